// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/app_icon.h"

#include <QDir>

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
    // Without a size, each picture is read once and kept at its own size; asking its size first would
    // read every file twice.
    for (const QString& name : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        icon.addFile(folder.filePath(name));
    }
    return icon;
}

} // namespace gorlo
