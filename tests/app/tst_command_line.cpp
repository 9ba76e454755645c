// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The only two options the game answers, anywhere among Qt's own arguments; everything else starts the
// game as if there were no command line at all.

#include "app/command_line.h"

#include <QTest>

#include <sstream>
#include <string>
#include <vector>

using namespace gorlo;

// Passes argument lists to handleCommandLine() and compares the exit code and the text it writes.
// An empty code means that the game should start, a value that the program should end with it.
// handle() turns the Qt strings into a C argument list and collects both results in an Outcome.
// The declaration below lets QTest carry the optional code as a table column.
Q_DECLARE_METATYPE(std::optional<int>)

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void answersOnlyVersionAndHelp_data();
    void answersOnlyVersionAndHelp();
    void helpNamesBothOptions();
};

namespace {

struct Outcome {
    std::optional<int> exitCode;
    std::string printed;
};

// Puts the program's name in front, as a real command line has it, so callers give only what
// follows it.
Outcome handle(const QStringList& arguments) {
    std::vector<std::string> storage{"gorlo"};
    for (const QString& argument : arguments) {
        storage.push_back(argument.toStdString());
    }
    // Pointers are taken only once storage is complete. A growing vector moves its strings, and
    // short ones hold their characters inside the object, so earlier pointers would be left
    // dangling.
    std::vector<char*> argv;
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::ostringstream out;
    const std::optional<int> code = handleCommandLine(static_cast<int>(storage.size()), argv.data(), out);
    return {code, out.str()};
}

// The closing line break is part of the expected text, so a version followed by anything else on
// its line fails.
const QString versionLine = QStringLiteral("gorlo " GORLO_PROJECT_VERSION "\n");
const QString helpMark = QStringLiteral("Usage");

} // namespace

void CommandLineTest::answersOnlyVersionAndHelp_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<int>>("exitCode");
    QTest::addColumn<QString>("startOfOutput");

    // Has no value: the game is to start.
    const std::optional<int> starts;
    QTest::newRow("no argument") << QStringList{} << starts << QString();
    QTest::newRow("--version") << QStringList{"--version"} << std::optional<int>(0) << versionLine;
    QTest::newRow("--help") << QStringList{"--help"} << std::optional<int>(0) << helpMark;
    QTest::newRow("Qt's -platform") << QStringList{"-platform", "offscreen"} << starts << QString();
    // The option comes third here, after one of Qt's and its value, and must still be found.
    QTest::newRow("Qt's -style, then --version")
        << QStringList{"-style", "fusion", "--version"} << std::optional<int>(0) << versionLine;
    QTest::newRow("first of the two wins")
        << QStringList{"--help", "--version"} << std::optional<int>(0) << helpMark;
    QTest::newRow("a word") << QStringList{"HALLEBARDE"} << starts << QString();
    QTest::newRow("unknown option") << QStringList{"--niveau=3"} << starts << QString();
    // Near misses: one dash, a capital letter and the short form are not the two options and start
    // the game.
    QTest::newRow("single dash") << QStringList{"-version"} << starts << QString();
    QTest::newRow("other case") << QStringList{"--Version"} << starts << QString();
    QTest::newRow("short help") << QStringList{"-h"} << starts << QString();
}

void CommandLineTest::answersOnlyVersionAndHelp() {
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<int>, exitCode);
    QFETCH(QString, startOfOutput);

    const Outcome outcome = handle(arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    const QString printed = QString::fromStdString(outcome.printed);
    // Every string starts with an empty one, so rows that expect no output need an exact
    // comparison.
    if (startOfOutput.isEmpty()) {
        QCOMPARE(printed, QString());
    } else {
        QVERIFY2(printed.startsWith(startOfOutput), qPrintable(printed));
    }
}

void CommandLineTest::helpNamesBothOptions() {
    const QString help = QString::fromStdString(handle({"--help"}).printed);
    QVERIFY(help.contains("--version"));
    QVERIFY(help.contains("--help"));
    // Looks for one French and one English word, so the help has to give this notice in both
    // languages.
    QVERIFY2(help.contains(QStringLiteral("ignorés")) && help.contains("ignored"), qPrintable(help));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
