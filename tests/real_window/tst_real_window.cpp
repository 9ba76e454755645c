// The real program on a private X display: the start dialog is the first window, "Jouer" is clicked
// with the mouse, the main window comes up, and a short game is played with real key presses.

#include "x_window_driver.h"

#include <QProcess>
#include <QTest>

namespace {

constexpr int clientWidth = 1094, clientHeight = 560;
constexpr int notebookTop = 56;

using xdriver::dark;
using xdriver::reddish;
using xdriver::whiteish;
using xdriver::yellowish;

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

    QProcess game_;
    quint32 main_ = 0;
    int menuHeight_ = 0;

    void startGame(const QStringList& words) {
        QStringList args;
        for (const QString& w : words) {
            args << "--word" << w;
        }
        game_.setProcessChannelMode(QProcess::ForwardedChannels);
        game_.start(GORLO_UNDER_TEST, args);
        QVERIFY(game_.waitForStarted());
    }

    // Clicks "Jouer" in the start dialog and waits for the main window.
    void playFromDialog() {
        QList<quint32> windows;
        QVERIFY2(
            xdriver::waitFor(
                [&] { return (windows = xdriver::visibleWindows(game_.processId())).size() == 1; }, 15000),
            "the start dialog did not come up alone");
        const quint32 dialog = windows.front();
        QCOMPARE(xdriver::geometry(dialog).size(), QSize(544, 197));

        QVERIFY(xdriver::click(dialog, 440 + 37, 72 + 12));
        QVERIFY2(xdriver::waitFor(
                     [&] {
                         windows = xdriver::visibleWindows(game_.processId());
                         return windows.size() == 1 && windows.front() != dialog;
                     },
                     15000),
                 "the main window did not replace the start dialog");
        main_ = windows.front();
        const QRect frame = xdriver::geometry(main_);
        QCOMPARE(frame.width(), clientWidth);
        menuHeight_ = frame.height() - clientHeight;
        QVERIFY2(menuHeight_ > 10 && menuHeight_ < 60, qPrintable(QString::number(menuHeight_)));
    }

    // "Nouveau jeu" is written in yellow at (35, 8) of the client area.
    bool label3Shown(const QImage& shot) const {
        for (int y = menuHeight_ + 8; y < menuHeight_ + 24; ++y) {
            for (int x = 35; x < 115; ++x) {
                if (yellowish(shot.pixelColor(x, y))) {
                    return true;
                }
            }
        }
        return false;
    }

    QColor canvasPixel(const QImage& shot, int x, int y) const {
        return shot.pixelColor(x, menuHeight_ + notebookTop + y);
    }

  private slots:
    void cleanup() {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
    }

    void startDialogComesFirstThenTheMainWindowCentred() {
        startGame({});
        playFromDialog();
        if (QTest::currentTestFailed()) {
            return;
        }
        const QRect frame = xdriver::geometry(main_);
        // Xvfb's screen is 1600 x 1000 and there is no window manager to add a frame.
        QVERIFY(qAbs(frame.center().x() - 800) <= 2);
        QVERIFY(qAbs(frame.center().y() - 500) <= 2);
    }

    void shortGameIsPlayedWithRealKeys() {
        startGame({"MOT"});
        playFromDialog();
        if (QTest::currentTestFailed()) {
            return;
        }
        // Keys typed while the opening is drawn wait for it and then count.
        QVERIFY2(xdriver::waitFor([&] { return dark(canvasPixel(xdriver::grab(main_), 10, 446)); }, 10000),
                 "the gallows did not start");
        QVERIFY(xdriver::keys(main_, {"z", "m", "o", "t"}));

        QImage shot;
        const bool ended = (xdriver::waitFor(
            [&] {
                shot = xdriver::grab(main_);
                return label3Shown(shot);
            },
            40000));
        QVERIFY2(ended, "the game did not end with \"Nouveau jeu\" offered");

        // Gallows: the post and the base frame.
        QVERIFY(dark(canvasPixel(shot, 70, 200)));
        QVERIFY(dark(canvasPixel(shot, 100, 490)));
        // The wrong letter Z in the error row at x = 450: its top bar and its bottom bar.
        QVERIFY(dark(canvasPixel(shot, 475, 20)));
        QVERIFY(dark(canvasPixel(shot, 475, 110)));
        // ... and the head it cost.
        QVERIFY(dark(canvasPixel(shot, 230, 103)));
        // Three dashes and the three letters standing on them; nothing right of the third.
        for (int x : {310, 400, 500}) {
            QVERIFY2(dark(canvasPixel(shot, x, 490)), qPrintable(QString::number(x)));
        }
        QVERIFY(whiteish(canvasPixel(shot, 560, 490)));
        QVERIFY(dark(canvasPixel(shot, 305, 440))); // M's left stem
        QVERIFY(dark(canvasPixel(shot, 385, 440))); // O's left side
        QVERIFY(dark(canvasPixel(shot, 490, 440))); // T's stem
        // The red BRAVO.
        QVERIFY(reddish(canvasPixel(shot, 405, 230)));
    }
};

QTEST_GUILESS_MAIN(RealWindowTest)
#include "tst_real_window.moc"
