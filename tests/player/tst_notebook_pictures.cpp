// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook's pictures at a few moments of a won and a lost game, offscreen on virtual time,
// pixel for pixel as tests/support/notebook_moments/golden holds them. The Windows build, under Wine,
// must show the same pictures on screen at the same moments (tests/clients/wine): both draw with the same Qt
// raster painter, so keeping these honest here keeps that comparison honest too. With
// GORLO_NOTEBOOK_PICTURES_OUT set to a folder, every picture seen is also written there.

#include "player/notebook.h"
#include "support/app_kit/test_game.h"
#include "support/notebook_moments/notebook_moments.h"

#include <QAbstractButton>
#include <QDir>
#include <QTest>

using namespace gorlo;
using namespace gorlo::testkit;

class NotebookPicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void notebookShowsTheGoldenPictures_data() { addPicturedGameRows(); }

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
