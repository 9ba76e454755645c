#pragma once
// The offscreen platform cannot raise a window and says so each time a dialog opens. A storm opens
// the level dialog hundreds of times: that one line is dropped so that it buries nothing else.

#include <QString>
#include <QtGlobal>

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
