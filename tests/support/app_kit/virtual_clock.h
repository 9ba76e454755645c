// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock whose every deadline has already passed: a whole animation plays at once, its milliseconds
// still counted.

#include "player/playback_clock.h"

#include <algorithm>

namespace gorlo::testkit {

class VirtualClock final : public PlaybackClock {
  public:
    qint64 nowNs() const override { return now_; }
    bool waitUntil(qint64 deadlineNs, std::function<void()>) override {
        now_ = std::max(now_, deadlineNs);
        return true;
    }
    void cancel() override {}

  private:
    qint64 now_ = 0;
};

} // namespace gorlo::testkit
