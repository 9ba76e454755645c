// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/system_cues.h"

#include "cues/audio_cue_player.h"

namespace gorlo {

std::unique_ptr<CueOutput> makeSystemCues() {
    return std::make_unique<AudioCuePlayer>();
}

} // namespace gorlo
