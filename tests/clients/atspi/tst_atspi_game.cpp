// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game played through AT-SPI alone, as a blind player with a screen reader would: the player
// script reads the accessibility tree and its change events, types real X keys and never sees the
// word. Runs under its own Xvfb and session bus (see CMakeLists.txt).

#include "support/process/run_process.h"

#include <QTest>

class AtspiGameTest : public QObject {
    Q_OBJECT

  private slots:
    void wholeGameThroughTheAccessibilityTree_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("expect");
        QTest::addColumn<QString>("restart");

        // With the letters tried from the most frequent, SOEUR is found after five wrong letters and
        // JOYSTICK is lost; the player script knows neither.
        QTest::newRow("win, new game by the label's Press action")
            << GORLO_UNDER_TEST << QStringList{"SOEUR", "MOT"} << "win"
            << "press";
        QTest::newRow("loss, new game by F2") << GORLO_UNDER_TEST << QStringList{"JOYSTICK", "MOT"} << "loss"
                                              << "f2";
        QTest::newRow("the shipped program, a word drawn at random")
            << GORLO_PROGRAM << QStringList{} << "any"
            << "press";
    }

    void wholeGameThroughTheAccessibilityTree() {
        QFETCH(QString, program);
        QFETCH(QStringList, words);
        QFETCH(QString, expect);
        QFETCH(QString, restart);

        QStringList arguments{PLAYER_SCRIPT, "--game", program, "--expect", expect, "--restart", restart};
        for (const QString& word : words) {
            arguments << "--word" << word;
        }
        // A deadline only: the script itself waits on the game's events, each with its own deadline.
        const gorlo::testkit::ProcessResult player = gorlo::testkit::runProcess(
            "/usr/bin/python3", arguments, 240'000, QProcessEnvironment::systemEnvironment(), {},
            gorlo::testkit::StandardError::InOutput);
        const QByteArray& output = player.out;
        QVERIFY2(player.finished, qPrintable(player.describe()));
        QVERIFY2(player.exitCode == 0, output.constData());
        qInfo().noquote() << output.trimmed();
    }
};

QTEST_GUILESS_MAIN(AtspiGameTest)
#include "tst_atspi_game.moc"
