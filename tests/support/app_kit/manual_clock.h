// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock that stands still until the test moves it: an animation stays "in the middle" for as long as
// the test wants, with no real waiting.

#include "player/playback_clock.h"

namespace gorlo::testkit {

class ManualClock final : public PlaybackClock {
  public:
    qint64 nowNs() const override { return now_; }
    bool waitUntil(qint64 deadlineNs, std::function<void()> wake) override {
        if (deadlineNs <= now_) {
            return true;
        }
        deadline_ = deadlineNs;
        wake_ = std::move(wake);
        return false;
    }
    void cancel() override { wake_ = nullptr; }

    bool waiting() const { return bool(wake_); }
    // Moves time to the pending deadline and lets the animation go on.
    void reachDeadline() {
        if (!wake_) {
            return;
        }
        now_ = deadline_;
        auto wake = std::move(wake_);
        wake_ = nullptr;
        wake();
    }

  private:
    qint64 now_ = 0;
    qint64 deadline_ = 0;
    std::function<void()> wake_;
};

} // namespace gorlo::testkit
