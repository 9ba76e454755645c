#pragma once
// The notebook's sense of time. The real clock waits on the event loop; the virtual one lets a test
// play a whole animation at once while still counting its milliseconds.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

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
