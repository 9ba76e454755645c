// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The offscreen platform cannot raise a window and says so each time a dialog opens. A storm opens
// the level dialog hundreds of times: that one line is dropped so that it buries nothing else.

#include <QString>
#include <QtGlobal>

namespace gorlo::testkit {

inline void dropOffscreenRaiseWarnings() {
    static QtMessageHandler previous = nullptr;
    previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text == QLatin1String("This plugin does not support raise()")) {
                return;
            }
            previous(type, context, text);
        });
}

} // namespace gorlo::testkit
