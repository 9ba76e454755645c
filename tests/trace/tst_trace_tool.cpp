// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The gorlo-trace program itself: the committed golden traces, standard input, and how it stops
// on a line it cannot read.
#include "support/process/run_process.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The defaults stand for a run that gave no result: a status of -1 matches none of the statuses 0,
// 1 and 2 that the tests expect.
struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the real program with its own process and streams, so the tests see what a shell would see.
// An empty input is the default for the tests that name a script file instead.
Result runTool(const QStringList& args, const QByteArray& input = {}) {
    gorlo::testkit::ProcessResult run = gorlo::testkit::runProcess(
        QStringLiteral(GORLO_TRACE_EXE), args, 60000, QProcessEnvironment::systemEnvironment(), input);
    // A run that did not finish drops whatever it printed and returns the default Result, so the
    // status comparison fails in the calling test.
    if (!run.finished) {
        return {};
    }
#ifdef Q_OS_WIN
    // Windows' standard output is text: each line ends in CR LF there, as Windows' own tools print.
    run.out.replace("\r\n", "\n");
#endif
    return {run.exitCode, run.out, run.err};
}

// A file that cannot be opened reads as empty, which is why goldenTracesMatch checks for content
// before it compares.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray{};
}

const QString golden = QStringLiteral(GORLO_GOLDEN_DIR);

} // namespace

class TraceToolTest : public QObject {
    Q_OBJECT

  private slots:
    void goldenTracesMatch_data() {
        QTest::addColumn<QString>("script");
        const QStringList scripts = QDir(golden).entryList({"*.script"}, QDir::Files, QDir::Name);
        // A wrong or emptied folder lists no scripts, and without this check there would be no
        // rows to compare and nothing to show for it.
        QVERIFY(scripts.size() >= 5);
        for (const QString& script : scripts) {
            QTest::newRow(script.toUtf8().constData()) << QDir(golden).filePath(script);
        }
    }
    void goldenTracesMatch() {
        QFETCH(QString, script);
        // The replacement is made on a copy, because script itself is still needed as the tool's
        // argument.
        const QByteArray expected = contents(QString(script).replace(".script", ".trace"));
        QVERIFY(!expected.isEmpty());
        const Result result = runTool({script});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, expected);
    }

    void readsStandardInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("dash") << QStringList{"-"};
        QTest::newRow("no argument") << QStringList{};
    }
    void readsStandardInput() {
        QFETCH(QStringList, args);
        const Result result = runTool(args, contents(golden + "/alphabet.script"));
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, contents(golden + "/alphabet.trace"));
    }

    void unreadableLineStopsTheRun_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("printed");
        // Comments count as lines: the bad one is the third. The output holds only the first call,
        // since the last one, though readable, comes after the stop.
        QTest::newRow("unknown event after a comment")
            << QByteArray("call delai 5\n# next, a typo\nbogus\ncall delai 6\n") << 3
            << QByteArray("pause 5\n");
        QTest::newRow("two characters on the first line")
            << QByteArray("char ab\ntick\n") << 1 << QByteArray();
        QTest::newRow("small letters in a word after a blank line")
            << QByteArray("\ncall positionner 1 2\nword mot\n") << 3 << QByteArray("move 1 2\n");
        // The last line must be read, and refused, even without a newline to close it.
        QTest::newRow("no newline at the end")
            << QByteArray("call delai 1\ncall delai x") << 2 << QByteArray("pause 1\n");
    }
    void unreadableLineStopsTheRun() {
        QFETCH(QByteArray, script);
        QFETCH(int, line);
        QFETCH(QByteArray, printed);
        const Result result = runTool({"-"}, script);
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, printed);
        // One newline means one message and no follow-on errors from the lines after the bad one.
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY2(result.err.contains(QStringLiteral("line %1:").arg(line).toUtf8()), result.err.constData());
    }

    void windowsLineEndingsAreRead() {
        const Result result = runTool({"-"}, "call delai 7\r\nstate\r\n");
        QCOMPARE(result.status, 0);
        // Only the beginning is compared, as the state line goes on after this text. A carriage
        // return left on the first line would spoil the match.
        QVERIFY(result.out.startsWith("pause 7\nstate mot= "));
    }

    void missingScriptIsReported() {
        const Result result = runTool({golden + "/no-such.script"});
        // Status 1 keeps a script that cannot be opened apart from a line that cannot be read,
        // which gives 2.
        QCOMPARE(result.status, 1);
        QVERIFY(result.out.isEmpty());
        QVERIFY(result.err.contains("cannot open"));
    }
};

QTEST_GUILESS_MAIN(TraceToolTest)
#include "tst_trace_tool.moc"
