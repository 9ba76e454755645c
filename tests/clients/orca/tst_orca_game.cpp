// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game heard through Debian's own screen reader, Orca: the player script starts openbox,
// speech-dispatcher and Orca on the test's private display and buses, opens the game ten times to its
// start dialog, then wins one game and loses the next knowing only what Orca said (its debug log's
// "SPEECH OUTPUT:" lines). Each row reports one thing the session checked; the time from each key to
// the end of its drawing, and from there to Orca's words, is printed as the benchmark.

#include "support/process/run_process.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

constexpr int startsInARow = 10;

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

} // namespace

class OrcaGameTest : public QObject {
    Q_OBJECT

    QJsonObject result_;
    QString failure_;  // why the session could not report at all
    QString unlisted_; // why the player script could not name its checks

    void printTimings() {
        QList<double> drawn, spoken;
        QStringList lines;
        for (const QJsonValue& value : result_.value("timings").toArray()) {
            const QJsonObject t = value.toObject();
            drawn << t.value("key_to_drawn_ms").toDouble();
            spoken << t.value("drawn_to_speech_ms").toDouble();
            lines << QString("%1 %2 ms + %3 ms")
                         .arg(t.value("letter").toString())
                         .arg(t.value("key_to_drawn_ms").toInt(), 5)
                         .arg(t.value("drawn_to_speech_ms").toInt(), 4);
        }
        qInfo().noquote() << "each letter: key to the end of its drawing + from there to Orca's words:\n  " +
                                 lines.join("\n  ");
        if (!spoken.isEmpty()) {
            qInfo("drawing's end to Orca's words: median %.0f ms, worst %.0f ms  target < 300 ms",
                  median(spoken), *std::max_element(spoken.begin(), spoken.end()));
        }
    }

    QString lastWords() const {
        QStringList lines;
        const QJsonArray speech = result_.value("speech").toArray();
        for (qsizetype i = std::max<qsizetype>(0, speech.size() - 25); i < speech.size(); ++i) {
            const QJsonArray line = speech[i].toArray();
            lines << line[0].toString() + "  " + line[1].toString();
        }
        return "Orca's last words:\n  " + lines.join("\n  ");
    }

  private slots:
    void initTestCase() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString resultFile = dir.filePath("result.json");
        // A deadline only: the script waits on each utterance with a deadline of its own.
        const gorlo::testkit::ProcessResult player = gorlo::testkit::runProcess(
            "/usr/bin/python3",
            {PLAYER_SCRIPT, "--game", GORLO_UNDER_TEST, "--starts", QString::number(startsInARow), "--result",
             resultFile},
            240'000, QProcessEnvironment::systemEnvironment(), {}, gorlo::testkit::StandardError::InOutput);
        const QByteArray& output = player.out;
        QFile file(resultFile);
        if (!player.succeeded() || !file.open(QIODevice::ReadOnly)) {
            failure_ = "the player script did not finish: " + QString::fromLocal8Bit(output + player.err);
            return;
        }
        result_ = QJsonDocument::fromJson(file.readAll()).object();
        if (!output.trimmed().isEmpty()) {
            qInfo().noquote() << output.trimmed();
        }
        printTimings();
    }

    void check_data() {
        QTest::addColumn<QString>("check");
        // The checks are named once, by the player script that makes them.
        const gorlo::testkit::ProcessResult listed =
            gorlo::testkit::runProcess("/usr/bin/python3", {PLAYER_SCRIPT, "--list-checks"}, 30000);
        const QStringList checks = QString::fromUtf8(listed.out).split('\n', Qt::SkipEmptyParts);
        if (!listed.succeeded() || checks.isEmpty()) {
            unlisted_ = "the player script did not list its checks: " + listed.describe();
            QTest::newRow("the player script's checks") << QString();
            return;
        }
        for (const QString& check : checks) {
            QTest::newRow(qPrintable(check)) << check;
        }
    }

    void check() {
        QFETCH(QString, check);
        QVERIFY2(unlisted_.isEmpty(), qPrintable(unlisted_));
        QVERIFY2(failure_.isEmpty(), qPrintable(failure_));
        const QString fatal = result_.value("fatal").toString();
        const QJsonObject problems = result_.value("problems").toObject();
        QVERIFY2(problems.contains(check), "the session does not report this check");
        QStringList seen;
        for (const QJsonValue& p : problems.value(check).toArray()) {
            seen << p.toString();
        }
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join("\n") + "\n" + lastWords()));
        // A session cut short has not seen everything it checks.
        QVERIFY2(fatal.isEmpty(), qPrintable("the session stopped: " + fatal + "\n" + lastWords()));
    }
};

QTEST_GUILESS_MAIN(OrcaGameTest)
#include "tst_orca_game.moc"
