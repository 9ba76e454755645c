// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/playback_clock.h"

namespace gorlo {

RealClock::RealClock() {
    elapsed_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (wake_) {
            auto wake = std::move(wake_);
            wake_ = nullptr;
            wake();
        }
    });
}

bool RealClock::waitUntil(qint64 deadlineNs, std::function<void()> wake) {
    const qint64 remaining = deadlineNs - nowNs();
    if (remaining <= 0) {
        return true;
    }
    wake_ = std::move(wake);
    // Timers count whole milliseconds; rounding up never wakes early, and since every deadline is
    // measured from the animation's start, the rounding never adds up.
    timer_.start(int((remaining + 999'999) / 1'000'000));
    return false;
}

} // namespace gorlo
