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
    // read every file twice. Picked by their ending rather than a name filter, which would bring in the
    // regular-expression engine at start-up for this alone.
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".png"))) {
            icon.addFile(folder.filePath(name));
        }
    }
    return icon;
}

} // namespace gorlo
