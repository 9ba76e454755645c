// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/native_caption.h"

#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace gorlo {

// Windows keeps an empty caption as it is; only Qt writes the application's name there, so the
// caption is set again, empty, on the native window.
void emptyNativeCaption(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr) {
        return;
    }
    SetWindowTextW(reinterpret_cast<HWND>(handle->winId()), L"");
}

} // namespace gorlo
