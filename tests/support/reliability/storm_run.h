// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a storm on a fresh set of the game's windows, offscreen, in virtual time: a clock that moves
// only when the storm says so, so that events arrive in the middle of drawings as well as between
// them. Every handler is checked as it ends; the run stops at the first broken rule.

#include "support/reliability/game_invariants.h"
#include "support/reliability/storm_events.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gorlo::testkit {

struct StormFailure {
    std::size_t event = 0; // index of the event after which the rule was found broken
    QString rule;
};

struct StormOutcome {
    std::optional<StormFailure> failure;
    std::size_t handlers = 0; // handlers the dispatcher ran
    std::size_t games = 0;    // games opened
    std::size_t wins = 0;
    std::size_t losses = 0;
};

// `wordSeed` seeds the word draw, so that the same events meet the same words.
StormOutcome playStorm(const std::vector<StormEvent>& events, std::uint64_t wordSeed,
                       const GameInvariants::ExtraRule& extra = {});

// Cuts a failing storm down to a shortest list of events that still breaks the same rule: the
// events up to the failure, then whole chunks left out as long as the rule still breaks (delta
// debugging), within `maxRuns` replays.
std::vector<StormEvent> shrinkStorm(const std::vector<StormEvent>& events, const StormFailure& failure,
                                    std::uint64_t wordSeed, const GameInvariants::ExtraRule& extra = {},
                                    int maxRuns = 400);

} // namespace gorlo::testkit
