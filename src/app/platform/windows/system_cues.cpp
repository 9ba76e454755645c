// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/system_cues.h"

#include <windows.h>

#include <mmsystem.h>

#include <string>

namespace gorlo {

namespace {

// Windows plays the cues itself: each is a WAVE resource of the program, stored under its name in
// upper case (SONOK) and asked for in lower case ("sonok"), which the lookup ignores. SND_ASYNC
// returns at once and stops a sound still playing, so the newest cue wins; the result is not used,
// so a cue that cannot play leaves the game as it was.
class PlaySoundCues final : public CueOutput {
  public:
    void start(Cue cue) override {
        const std::string name = cueName(cue);
        const std::wstring wide(name.begin(), name.end());
        PlaySoundW(wide.c_str(), GetModuleHandleW(nullptr), SND_RESOURCE | SND_ASYNC);
    }
};

} // namespace

std::unique_ptr<CueOutput> makeSystemCues() {
    return std::make_unique<PlaySoundCues>();
}

} // namespace gorlo
