// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/native_caption.h"

#include "app/platform/x11_window_manager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace gorlo {

void emptyNativeCaption(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr) {
        return;
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Wayland: Qt sends the application's name for an empty title, with no way around it. The
        // closest to an empty title is a blank one, given to the native window only: the widget's own
        // title stays empty.
        handle->setTitle(QStringLiteral(" "));
        return;
    }
    // X11: the window manager reads the title from _NET_WM_NAME, and from WM_NAME when it knows no
    // better; both are left empty.
    x11::emptyTitle(*handle);
}

} // namespace gorlo
