// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility/announcement_accessible.h"

namespace gorlo {

QWindow* AnnouncementAccessible::window() const {
    return notebook_->window();
}

QString AnnouncementAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? words_ : QString();
}

QAccessible::State AnnouncementAccessible::state() const {
    // Never drawn: a sighted player sees the same words on the notebook.
    QAccessible::State s;
    s.invisible = true;
    s.offscreen = true;
    s.readOnly = true;
    s.focusable = true;
    s.focused = current_;
    return s;
}

} // namespace gorlo
