// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/notebook.h"

#include "core/cue_output.h"
#include "core/layout.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

namespace gorlo {

namespace {
// When painting falls behind the pauses, the notebook catches up without waiting, but it still hands
// control back to the event loop this often so that the window keeps answering.
constexpr qint64 catchUpSliceNs = 8'000'000;
} // namespace

Notebook::Notebook(QWidget* parent) : QWidget(parent), clock_(std::make_unique<RealClock>()) {
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // The notebook holds the keyboard focus in the main window, so that a screen reader follows it and
    // reads out its description as the game goes; keys it does not use go on to the main window.
    setFocusPolicy(Qt::StrongFocus);
}

Notebook::~Notebook() = default;

void Notebook::setClock(std::unique_ptr<PlaybackClock> clock) {
    clock_->cancel();
    clock_ = std::move(clock);
}

bool Notebook::play(gorlo::PenScript script) {
    if (playing_) {
        return false;
    }
    script_ = std::move(script);
    next_ = 0;
    playing_ = true;
    startNs_ = clock_->nowNs();
    pausesNs_ = 0;
    step();
    return true;
}

void Notebook::stop() {
    clock_->cancel();
    script_.clear();
    next_ = 0;
    playing_ = false;
}

void Notebook::ensureCanvas() {
    if (image_) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    image_.emplace(QSize(gorlo::notebookWidth, gorlo::notebookHeight) * ratio, QImage::Format_RGB32);
    image_->setDevicePixelRatio(ratio);
    image_->fill(Qt::white);
    painter_.emplace(&*image_);
}

QImage Notebook::canvas() const {
    if (!image_) {
        return {};
    }
    if (image_->devicePixelRatio() == 1.0) {
        return *image_;
    }
    QImage scaled = image_->scaled(gorlo::notebookWidth, gorlo::notebookHeight);
    scaled.setDevicePixelRatio(1.0);
    return scaled;
}

void Notebook::showDrawnSoFar() {
    if (!dirty_.isEmpty()) {
        repaint(dirty_.intersected(rect()));
        dirty_ = QRect();
    }
}

void Notebook::step() {
    // A cue or label signal may reach code that stops or restarts the notebook; never re-enter.
    if (stepping_) {
        return;
    }
    stepping_ = true;
    const qint64 sliceStart = clock_->nowNs();
    while (playing_ && next_ < script_.size()) {
        const gorlo::PenOp& op = script_[next_++];
        switch (op.kind) {
        case gorlo::OpKind::Color:
        case gorlo::OpKind::Move:
        case gorlo::OpKind::Line:
            ensureCanvas();
            dirty_ |= painter_->apply(op);
            break;
        case gorlo::OpKind::Pause: {
            showDrawnSoFar();
            pausesNs_ += qint64(std::max(op.x, 0)) * 1'000'000;
            const qint64 deadline = startNs_ + pausesNs_;
            if (!clock_->waitUntil(deadline, [this] { step(); })) {
                stepping_ = false;
                return;
            }
            if (clock_->nowNs() - sliceStart > catchUpSliceNs) {
                stepping_ = false;
                QTimer::singleShot(0, this, [this] { step(); });
                return;
            }
            break;
        }
        case gorlo::OpKind::StartCue:
            if (cues_) {
                cues_->start(op.cue);
            }
            break;
        case gorlo::OpKind::ShowLabel3:
        case gorlo::OpKind::HideLabel3:
            showDrawnSoFar();
            emit label3VisibilityChanged(op.kind == gorlo::OpKind::ShowLabel3);
            break;
        case gorlo::OpKind::RepaintLabels:
            emit labelsRepaintRequested();
            break;
        }
    }
    stepping_ = false;
    if (playing_) {
        finish();
    }
}

void Notebook::finish() {
    // The last strokes of a script have no pause after them; they still belong on screen now.
    showDrawnSoFar();
    lastPlayNs_ = clock_->nowNs() - startNs_;
    script_.clear();
    next_ = 0;
    playing_ = false;
    emit finished();
}

void Notebook::paintEvent(QPaintEvent* event) {
    if (!image_) {
        return; // no picture yet: the window's background shows through
    }
    QPainter painter(this);
    const QRect area = event->rect();
    const qreal ratio = image_->devicePixelRatio();
    painter.drawImage(
        area, *image_,
        QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

} // namespace gorlo
