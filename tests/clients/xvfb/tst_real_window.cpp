// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a private X display: the start dialog is the first window, "Jouer" is clicked
// with the mouse, the main window comes up, and a short game is played with real key presses.

#include "support/game_session/game_session.h"
#include "support/x_window/x_desktop.h"
#include "support/x_window/x_window_driver.h"

#include <QTest>

#include <memory>

using namespace gorlo;

namespace {

constexpr int startDeadlineMs = 15'000;

using testkit::dark;
using testkit::reddish;
using testkit::whiteish;

// The width of each picture in a window's icon (_NET_WM_ICON: width, height, then the pixels, for
// each picture in turn).
QStringList iconWidths(xcb_window_t window) {
    const testkit::XServer x;
    const QByteArray bytes = x.property(window, x.atom("_NET_WM_ICON"), 1 << 20);
    const auto* longs = reinterpret_cast<const quint32*>(bytes.constData());
    const qsizetype count = bytes.size() / 4;
    QStringList widths;
    for (qsizetype at = 0; at + 2 <= count; at += 2 + qsizetype(longs[at]) * longs[at + 1]) {
        widths << QString::number(longs[at]);
    }
    return widths;
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::GameSession> game_;

    // Starts the game with these words for its draws and clicks "Jouer" in the start dialog, which
    // must come up first and alone at its own size; the main window then replaces it.
    void startAndPlay(const QStringList& words) {
        game_ = std::make_unique<testkit::GameSession>();
        QVERIFY(game_->start(words));
        const QString problem = game_->playFromDialog(startDeadlineMs);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(game_->startDialogSize(), QSize(544, 197));
    }

  private slots:
    void cleanup() {
        if (QTest::currentTestFailed() && game_) {
            qInfo("the game's error output:\n%s", qPrintable(game_->errors()));
        }
        game_.reset();
    }

    void startDialogComesFirstThenTheMainWindowCentred() {
        startAndPlay({});
        if (QTest::currentTestFailed()) {
            return;
        }
        const QRect frame = testkit::geometry(game_->mainWindow());
        // Xvfb's screen is 1600 x 1000 and there is no window manager to add a frame.
        QVERIFY(qAbs(frame.center().x() - 800) <= 2);
        QVERIFY(qAbs(frame.center().y() - 500) <= 2);
        // The main window carries the game's icon at every drawn size, as the start dialog did.
        QCOMPARE(iconWidths(game_->mainWindow()), QStringLiteral(GORLO_ICON_SIZES).split(','));
    }

    void shortGameIsPlayedWithRealKeys() {
        startAndPlay({"MOT"});
        if (QTest::currentTestFailed()) {
            return;
        }
        // Keys typed while the opening is drawn wait for it and then count.
        QVERIFY2(testkit::waitFor([&] { return dark(game_->canvasPixel(game_->grab(), 10, 446)); }, 10000),
                 "the gallows did not start");
        QVERIFY(testkit::keys(game_->mainWindow(), {"z", "m", "o", "t"}));

        QImage shot;
        const bool ended = (testkit::waitFor(
            [&] {
                shot = game_->grab();
                return game_->label3Shown(shot);
            },
            40000));
        QVERIFY2(ended, "the game did not end with \"Nouveau jeu\" offered");

        // Gallows: the post and the base frame.
        QVERIFY(dark(game_->canvasPixel(shot, 70, 200)));
        QVERIFY(dark(game_->canvasPixel(shot, 100, 490)));
        // The wrong letter Z in the error row at x = 450: its top bar and its bottom bar.
        QVERIFY(dark(game_->canvasPixel(shot, 475, 20)));
        QVERIFY(dark(game_->canvasPixel(shot, 475, 110)));
        // ... and the head it cost.
        QVERIFY(dark(game_->canvasPixel(shot, 230, 103)));
        // Three dashes and the three letters standing on them; nothing right of the third.
        for (int x : {310, 400, 500}) {
            QVERIFY2(dark(game_->canvasPixel(shot, x, 490)), qPrintable(QString::number(x)));
        }
        QVERIFY(whiteish(game_->canvasPixel(shot, 560, 490)));
        QVERIFY(dark(game_->canvasPixel(shot, 305, 440))); // M's left stem
        QVERIFY(dark(game_->canvasPixel(shot, 385, 440))); // O's left side
        QVERIFY(dark(game_->canvasPixel(shot, 490, 440))); // T's stem
        // The red BRAVO.
        QVERIFY(reddish(game_->canvasPixel(shot, 405, 230)));
    }
};

QTEST_GUILESS_MAIN(RealWindowTest)
#include "tst_real_window.moc"
