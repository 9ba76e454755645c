// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pen.h"

namespace gorlo {

const char* cueName(Cue cue) {
    switch (cue) {
    case Cue::sonok:
        return "sonok";
    case Cue::faute:
        return "faute";
    case Cue::songagne:
        return "songagne";
    case Cue::perdu:
        return "perdu";
    }
    return "";
}

} // namespace gorlo
