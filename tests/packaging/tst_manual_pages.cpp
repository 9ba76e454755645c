// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page gorlo(6), in English and in French: man renders each without a warning, and each holds
// the text of `gorlo --help` in its own language (the usage, every option and every sentence), besides
// what the game is.

#include "app/command_line.h"
#include "support/process/run_process.h"

#include <QRegularExpression>
#include <QTest>

#include <sstream>

using namespace gorlo;
using namespace gorlo::testkit;

class ManualPagesTest : public QObject {
    Q_OBJECT

  private slots:
    void manRendersThePage_data();
    void manRendersThePage();
};

namespace {

// The help, cut by language: each option's line gives the option and its French and English words after
// " / "; each paragraph of sentences says it in French, then in English.
struct Help {
    QString usage;
    QStringList french;
    QStringList english;
};

Help help() {
    std::ostringstream out;
    std::string program = "gorlo";
    std::string option = "--help";
    char* argv[] = {program.data(), option.data(), nullptr};
    handleCommandLine(2, argv, out);
    Help help;
    const QRegularExpression optionLine("^\\s+(--\\S+)\\s+(.+) / (.+)$");
    bool french = true;
    for (const QString& line : QString::fromStdString(out.str()).split('\n')) {
        const QRegularExpressionMatch match = optionLine.match(line);
        if (line.startsWith("Usage : ")) {
            help.usage = line.mid(8);
        } else if (match.hasMatch()) {
            help.french << match.captured(1) + " " + match.captured(2);
            help.english << match.captured(1) + " " + match.captured(3);
        } else if (line.isEmpty()) {
            french = true;
        } else {
            (french ? help.french : help.english) << line;
            french = !french;
        }
    }
    return help;
}

QString simplified(const QByteArray& text) {
    // man fills lines and pads them; the text is the same words in the same order.
    return QString::fromUtf8(text).simplified();
}

} // namespace

void ManualPagesTest::manRendersThePage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("nameLine");
    QTest::addColumn<QStringList>("helpLines");
    const Help text = help();
    QVERIFY2(!text.usage.isEmpty() && text.french.size() >= 4 && text.english.size() == text.french.size(),
             "gorlo --help is not cut as expected: the usage, then French and English");
    QTest::newRow("English") << "gorlo.6"
                             << "NAME gorlo - hand-drawn French hangman game"
                             << QStringList{text.english} + QStringList{text.usage};
    QTest::newRow("French") << "gorlo.fr.6" << QStringLiteral("NOM gorlo - jeu du pendu dessiné à la main")
                            << QStringList{text.french} + QStringList{text.usage};
}

void ManualPagesTest::manRendersThePage() {
    QFETCH(QString, page);
    QFETCH(QString, nameLine);
    QFETCH(QStringList, helpLines);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("MANWIDTH", "80");
    // As lintian runs it: every warning of the formatter shown.
    const ProcessResult man = runProcess(
        "man", {"--warnings", "-E", "UTF-8", "-l", GORLO_SOURCE_DIR "/packaging/linux/man/" + page}, 60000,
        environment);
    QVERIFY2(man.succeeded(), qPrintable(man.describe()));
    QVERIFY2(man.err.isEmpty(), qPrintable(man.describe()));
    const QString rendered = simplified(man.out);
    QVERIFY2(rendered.startsWith("GORLO(6)"), qPrintable(rendered));
    QVERIFY2(rendered.contains(nameLine), qPrintable(rendered));
    for (const QString& line : helpLines) {
        QVERIFY2(rendered.contains(line.simplified()), qPrintable(line + "\nnot in:\n" + rendered));
    }
}

QTEST_GUILESS_MAIN(ManualPagesTest)
#include "tst_manual_pages.moc"
