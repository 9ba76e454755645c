// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CAHIER, the notebook: plays pen scripts onto a white canvas, stroke by stroke, keeping to the
// pauses of the script without ever blocking the event loop.

#include "core/pen.h"
#include "painter/stroke_painter.h"
#include "player/playback_clock.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <optional>

namespace gorlo {

class CueOutput;

class Notebook : public QWidget {
    Q_OBJECT

  public:
    explicit Notebook(QWidget* parent = nullptr);
    ~Notebook() override;

    // The clock that paces the pauses; the notebook keeps it. A real clock by default.
    void setClock(std::unique_ptr<PlaybackClock> clock);
    void setCueOutput(CueOutput* cues) { cues_ = cues; }
    CueOutput* cueOutput() const { return cues_; }

    // Starts playing a script; `finished` follows its last operation. A script given while another
    // plays is refused: the dispatcher plays one at a time.
    bool play(gorlo::PenScript script);
    bool isPlaying() const { return playing_; }
    // Abandons the script under way without finishing it.
    void stop();

    // The canvas, in canvas pixels; null until the first drawing touches it.
    QImage canvas() const;
    bool hasCanvas() const { return image_.has_value(); }
    // Device pixels per canvas pixel: the canvas is drawn at the screen's own resolution.
    qreal canvasPixelRatio() const { return image_ ? image_->devicePixelRatio() : 1.0; }
    // The time the last script took, by its clock.
    qint64 lastPlayNs() const { return lastPlayNs_; }

  signals:
    void finished();
    void label3VisibilityChanged(bool shown);
    void labelsRepaintRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void step();
    void ensureCanvas();
    void showDrawnSoFar();
    void finish();

    std::unique_ptr<PlaybackClock> clock_;
    CueOutput* cues_ = nullptr;
    std::optional<QImage> image_;
    std::optional<StrokePainter> painter_;

    gorlo::PenScript script_;
    std::size_t next_ = 0;
    bool playing_ = false;
    bool stepping_ = false;
    qint64 startNs_ = 0;
    qint64 pausesNs_ = 0;
    qint64 lastPlayNs_ = 0;
    QRect dirty_;
};

} // namespace gorlo
