// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sound cues as this system plays them: Qt Multimedia on Linux, the system's own
// PlaySoundW on Windows. Either way a cue starts at once, the newest cuts off the one playing, and a
// cue that cannot play stays silent.

#include "core/cue_output.h"

#include <memory>

namespace gorlo {

// Made after the application object and destroyed before it.
std::unique_ptr<CueOutput> makeSystemCues();

} // namespace gorlo
