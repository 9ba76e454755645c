// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook plays pen scripts: the same picture in virtual and in real time, strokes on screen
// before each pause, the white wipe over the whole canvas, nothing at all before the first drawing.

#include "core/layout.h"
#include "player/notebook.h"
#include "support/app_kit/virtual_clock.h"

#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <QTimer>

using namespace gorlo;
using namespace gorlo::testkit;

namespace {

// Plays short pen scripts on a real notebook and checks the canvas, the painted areas and the
// order of signals. One shared script, with a fixed number of pauses, serves the timing, painting
// and pixel ratio tests, and a helper plays any script to its end or gives up at a deadline. The
// clock is what varies: a virtual one for most tests, the notebook's own for real time, and one
// that records what was painted before each pause. A clock has to be set before the script is
// played.
PenScript strokes(int pauseMs) {
    Pen pen;
    pen.setColor(black);
    pen.positionner(10, 445);
    pen.deplacement(10, 445, 3);
    // From 446 to 490 there are 45 steps, each with its pause; the one after the first red stroke
    // makes the 46 that the tests count on.
    for (int y = 446; y <= 490; ++y) {
        pen.deplacement(10, y, 3);
        pen.delai(pauseMs);
    }
    pen.setColor(red);
    pen.positionner(400, 180);
    pen.deplacement(430, 270, 5);
    pen.delai(pauseMs);
    pen.deplacement(460, 180, 5);
    return pen.take();
}

// Returns false if the script is still playing at the deadline, so a stalled playback fails a test
// and does not hang it.
bool playToEnd(Notebook& notebook, PenScript script, int deadlineMs = 10000) {
    QEventLoop loop;
    // Connected before play, because a script may finish before play returns.
    QObject::connect(&notebook, &Notebook::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    notebook.play(std::move(script));
    // If it has already finished, the signal is past, and entering the loop would only wait for
    // the deadline.
    if (notebook.isPlaying()) {
        loop.exec();
    }
    return !notebook.isPlaying();
}

// Records, at every pause, what the notebook had painted on screen since the pause before.
class WatchingClock final : public PlaybackClock, public QObject {
  public:
    // As an event filter, the clock sees the notebook's paint events before the notebook does.
    explicit WatchingClock(Notebook* notebook) { notebook->installEventFilter(this); }
    qint64 nowNs() const override { return now_; }
    // Time jumps straight to the deadline and the callback is not used, so the pauses cost no real
    // time.
    bool waitUntil(qint64 deadlineNs, std::function<void()>) override {
        paintedBeforePause.push_back(painted_);
        // Cleared at each pause, so an entry holds only what was painted since the one before.
        // What is painted after the last pause gets no entry.
        painted_ = QRegion();
        now_ = deadlineNs;
        return true;
    }
    void cancel() override {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_ += static_cast<QPaintEvent*>(event)->region();
        }
        // Lets the event go on to the notebook, which still has to paint.
        return false;
    }
    std::vector<QRegion> paintedBeforePause;

  private:
    QRegion painted_;
    qint64 now_ = 0;
};

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

} // namespace

class NotebookTest : public QObject {
    Q_OBJECT

  private slots:
    void showsNothingBeforeTheFirstDrawing() {
        Notebook notebook;
        QVERIFY(!notebook.hasCanvas());
        Pen pen;
        pen.delai(5);
        notebook.setClock(std::make_unique<VirtualClock>());
        QVERIFY(playToEnd(notebook, pen.take()));
        QVERIFY2(!notebook.hasCanvas(), "a pause alone is not a drawing access");

        // Moving the pen without drawing a stroke is already enough to create the canvas.
        pen.positionner(0, 0);
        QVERIFY(playToEnd(notebook, pen.take()));
        QVERIFY(notebook.hasCanvas());
        const QImage canvas = notebook.canvas();
        QCOMPARE(canvas.size(), QSize(notebookWidth, notebookHeight));
        QCOMPARE(pixel(canvas, 0, 0), QColor(Qt::white));
        QCOMPARE(pixel(canvas, 1091, 504), QColor(Qt::white));
    }

    void virtualAndRealTimeDrawTheSamePicture() {
        Notebook virtualBook;
        virtualBook.setClock(std::make_unique<VirtualClock>());
        QVERIFY(playToEnd(virtualBook, strokes(2)));
        // 46 pauses of 2 ms make exactly 92,000,000 ns in virtual time; in real time the pauses
        // can only run longer, hence the lower bound further down.
        QCOMPARE(virtualBook.lastPlayNs(), qint64(46) * 2'000'000);

        Notebook realBook;
        QVERIFY(playToEnd(realBook, strokes(2)));
        QVERIFY(realBook.lastPlayNs() >= qint64(46) * 2'000'000);
        QCOMPARE(realBook.canvas(), virtualBook.canvas());

        const QImage canvas = virtualBook.canvas();
        QCOMPARE(pixel(canvas, 10, 470), QColor(Qt::black));
        // Just above the point at (430, 270) where the two red strokes meet.
        QCOMPARE(pixel(canvas, 430, 268), QColor(Qt::red));
        QCOMPARE(pixel(canvas, 200, 200), QColor(Qt::white));
    }

    void strokesAreOnScreenBeforeEachPause() {
        Notebook notebook;
        notebook.resize(notebookWidth, notebookHeight);
        notebook.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notebook));
        // Created once the window is exposed, so the window's first full paint does not count
        // towards the first pause.
        auto clock = std::make_unique<WatchingClock>(&notebook);
        WatchingClock* watching = clock.get();
        notebook.setClock(std::move(clock));
        QVERIFY(playToEnd(notebook, strokes(80)));

        QCOMPARE(watching->paintedBeforePause.size(), std::size_t(46));
        for (int i = 0; i < 45; ++i) {
            // The step down to y = 446 + i was painted before its pause began, and only a small area.
            const QRegion painted = watching->paintedBeforePause[std::size_t(i)];
            QVERIFY2(painted.contains(QPoint(10, 446 + i)), qPrintable(QString("pause %1").arg(i)));
            // The stroke is only 3 wide, so a wide area would mean that far more than the new step
            // was repainted.
            QVERIFY(painted.boundingRect().width() < 20);
        }
        // The middle of the first red stroke, from (400, 180) to (430, 270), which comes before
        // the last pause.
        QVERIFY(watching->paintedBeforePause.back().contains(QPoint(415, 225)));
    }

    void wipeWhitensEveryPixel() {
        Notebook notebook;
        notebook.setClock(std::make_unique<VirtualClock>());
        Pen pen;
        // Scribble over the corners and the edges first, in every colour the game uses.
        const Rgb colours[] = {black, red, blue, aqua};
        for (int i = 0; i < 4; ++i) {
            pen.setColor(colours[i]);
            // The parity of i swaps the ends: even strokes run from the top left to the bottom
            // right, odd ones from the bottom left to the top right.
            pen.positionner(0, 504 * (i % 2));
            pen.deplacement(1091, 504 * (1 - i % 2), 9);
        }
        pen.positionner(1020, 490);
        pen.deplacement(1091, 504, 5);
        pen.setColor(white);
        pen.positionner(0, 0);
        // The wipe is a white pen 1000 wide, set down at the corner and then drawn across in one
        // stroke.
        pen.deplacement(0, 0, 1000);
        pen.deplacement(pos10, 500, 1000);
        pen.setColor(black);
        QVERIFY(playToEnd(notebook, pen.take()));

        // In this format each pixel is one QRgb with full alpha, so a scan line can be read as an
        // array and compared with qRgb.
        const QImage canvas = notebook.canvas().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < canvas.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            for (int x = 0; x < canvas.width(); ++x) {
                if (line[x] != qRgb(255, 255, 255)) {
                    QFAIL(qPrintable(QString("pixel (%1, %2) is not white").arg(x).arg(y)));
                }
            }
        }
    }

    void drawsAtTheScreensPixelRatio() {
        Notebook notebook;
        notebook.resize(notebookWidth, notebookHeight);
        notebook.show();
        QVERIFY(QTest::qWaitForWindowExposed(&notebook));
        notebook.setClock(std::make_unique<VirtualClock>());
        QVERIFY(playToEnd(notebook, strokes(2)));
        QCOMPARE(notebook.canvasPixelRatio(), notebook.devicePixelRatioF());
        const QImage shown = notebook.grab().toImage();
        // The grabbed image is measured in device pixels, so the logical size is multiplied by the
        // ratio.
        QCOMPARE(shown.size(), QSize(notebookWidth, notebookHeight) * notebook.devicePixelRatioF());
    }

    void strokesAreClippedAtTheEdges() {
        Notebook notebook;
        notebook.setClock(std::make_unique<VirtualClock>());
        Pen pen;
        // Starts above and to the left of the canvas and ends beyond its far corner; the canvas
        // must keep its size.
        pen.positionner(-50, -50);
        pen.deplacement(2000, 900, 4);
        QVERIFY(playToEnd(notebook, pen.take()));
        QCOMPARE(notebook.canvas().size(), QSize(notebookWidth, notebookHeight));
    }

    void cuesAndLabelsFollowTheScriptOrder() {
        Notebook notebook;
        notebook.setClock(std::make_unique<VirtualClock>());
        // Both connections append to this one list, which is what makes the order between
        // different signals visible.
        QStringList seen;
        connect(&notebook, &Notebook::label3VisibilityChanged, this,
                [&](bool shown) { seen << (shown ? "show" : "hide"); });
        connect(&notebook, &Notebook::labelsRepaintRequested, this, [&] { seen << "repaint"; });
        Pen pen;
        pen.showLabel3(false);
        pen.repaintLabels();
        pen.delai(10);
        pen.showLabel3(true);
        QVERIFY(playToEnd(notebook, pen.take()));
        QCOMPARE(seen, QStringList({"hide", "repaint", "show"}));
    }
};

QTEST_MAIN(NotebookTest)
#include "tst_notebook.moc"
