// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notebook's sense of time. The real clock waits on the event loop; tests give the notebook
// clocks of their own.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace gorlo {

class PlaybackClock {
  public:
    virtual ~PlaybackClock() = default;
    virtual qint64 nowNs() const = 0;
    // Returns true when the deadline has already passed; otherwise arranges for `wake` to run at the
    // deadline and returns false.
    virtual bool waitUntil(qint64 deadlineNs, std::function<void()> wake) = 0;
    virtual void cancel() = 0;
};

class RealClock final : public PlaybackClock {
  public:
    RealClock();
    qint64 nowNs() const override { return elapsed_.nsecsElapsed(); }
    bool waitUntil(qint64 deadlineNs, std::function<void()> wake) override;
    void cancel() override { timer_.stop(); }

  private:
    QElapsedTimer elapsed_;
    QTimer timer_;
    std::function<void()> wake_;
};

} // namespace gorlo
