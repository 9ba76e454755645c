// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/app_icon.h"

#include <QDir>
#include <QImageReader>

// The icons sit in a static library: nothing would pull their resource file into the program unless it
// is named from code that the program uses. Outside any namespace, as the resource's symbol is global.
static void loadIconResources() {
    Q_INIT_RESOURCE(gorlo_icons);
}

namespace gorlo {

QIcon gorloIcon() {
    loadIconResources();
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QString path = folder.filePath(name);
        icon.addFile(path, QImageReader(path).size());
    }
    return icon;
}

} // namespace gorlo
