// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook's pictures at a few moments of a won and a lost game, offscreen on virtual time,
// pixel for pixel as tests/wine/golden holds them. The Windows build, under Wine, must show the same
// pictures on screen at the same moments (tests/wine): both draw with the same Qt raster painter, so
// keeping these honest here keeps that comparison honest too.
// With GORLO_NOTEBOOK_PICTURES_OUT set to a folder, every picture seen is also written there.

#include "notebook.h"
#include "notebook_moments.h"
#include "test_game.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>

using namespace gorlo;
using namespace gorlo::testkit;

Q_DECLARE_METATYPE(gorlo::testkit::PicturedGame)

namespace {

// Pixels that differ, or -1 when the sizes do.
qint64 differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return count;
}

} // namespace

class NotebookPicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void notebookShowsTheGoldenPictures_data() {
        QTest::addColumn<PicturedGame>("game");
        for (const PicturedGame& game : picturedGames()) {
            QTest::newRow(game.name.c_str()) << game;
        }
    }

    void notebookShowsTheGoldenPictures() {
        QFETCH(PicturedGame, game);
        TestGame play(Clock::virtualTime);
        play.forceWords({std::u16string(game.word.begin(), game.word.end())});
        levelButton(play.w.Form5, Level::facile)->click();
        play.start();
        play.holdTimer();
        play.w.Form1.Timer1Timer();
        const QString out = qEnvironmentVariable("GORLO_NOTEBOOK_PICTURES_OUT");
        for (const NotebookMoment& moment : game.moments) {
            for (char key : moment.keys) {
                QTest::keyClick(&play.w.Form1, key);
            }
            QVERIFY(play.playUntilIdle());
            const QImage seen = play.w.Form1.CAHIER()->canvas().convertToFormat(QImage::Format_RGB32);
            const QString name = QString::fromStdString(moment.picture) + ".png";
            if (!out.isEmpty()) {
                QVERIFY(seen.save(QDir(out).filePath(name)));
            }
            const QImage golden =
                QImage(QDir(GORLO_NOTEBOOK_GOLDEN_DIR).filePath(name)).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!golden.isNull(), qPrintable(name + " is missing"));
            const qint64 differing = differingPixels(seen, golden);
            QVERIFY2(differing == 0,
                     qPrintable(QStringLiteral("%1: %2 pixels differ").arg(name).arg(differing)));
        }
    }
};

QTEST_MAIN(NotebookPicturesTest)
#include "tst_notebook_pictures.moc"
