// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played through the trace runner, event by event as the window delivers them.
#include "trace/trace_run.h"

#include <QTest>

using namespace gorlo;
using namespace gorlo::testkit;

namespace {

// Each test feeds a short script to runTrace and checks the lines that come back: sound cues,
// drawing commands, label changes and printed states. The small helpers below build the scripts,
// and lettersAt runs the letter routines by themselves so that expected drawings need not be
// written out. Every run is separate, so tests share no game. A recurring check prints the state
// before and after an event: two equal neighbouring lines show that the event neither drew nor
// changed anything.
const QString wipe = "color 255 255 255\nmove 0 0\nline 0 0 1000\nline 1020 500 1000\ncolor 0 0 0\n";

// What writing these letters draws on their own, to compare a game's drawing with.
QStringList lettersAt(const QString& word, const QList<int>& xs, int y, int width) {
    // Needs one x for every letter of the word. The letters are drawn in a run of their own, so
    // the result holds their drawing lines and nothing from a game.
    QString script;
    for (qsizetype i = 0; i < word.size(); ++i) {
        script += QStringLiteral("call ecrirelettre %1 %2 %3 %4\n").arg(word[i]).arg(xs[i]).arg(y).arg(width);
    }
    return runTrace(script).lines;
}

// Sets the word, then sends the tick that begins the game; "jouer" alone leaves it waiting, as
// lettersBeforeTheFirstGameAreIgnored shows.
QString start(const QString& word) {
    return QStringLiteral("word %1\njouer\ntick\n").arg(word);
}

// One key event per character, with its case kept as given.
QString chars(const QString& letters) {
    QString script;
    for (QChar ch : letters) {
        script += QStringLiteral("char %1\n").arg(ch);
    }
    return script;
}

} // namespace

class TraceGamesTest : public QObject {
    Q_OBJECT

  private slots:
    void findingEveryLetterWins() {
        const TraceRun run = runTrace(start("MOT") + chars("mOt") + "state\n");
        // Ends with "state", so the line before the last is the final thing the game itself
        // printed.
        QCOMPARE(run.status, 0);
        QCOMPARE(run.cues(), (QStringList{"cue sonok", "cue sonok", "cue sonok", "cue songagne"}));
        QCOMPARE(run.lines.at(run.lines.size() - 2), QStringLiteral("label3 show"));
        // In err, found letters stand from index 6 by their place in the word, here MOT at 6 to 8.
        // The T at index 0 is the last key typed, in the place the first wrong letter would take.
        QCOMPARE(run.states().last(),
                 QStringLiteral("state mot=MOT nberreur=0 gains=3 nbrlettre=3 enmarche=0 lancer=1 "
                                "recommencer=1 bois=7 ltrtemp=T err=T00000MOT00000000"));
        QCOMPARE(run.count("color 255 0 0"), 1);
        QCOMPARE(run.count("color 0 255 255"), 0); // a win reveals nothing
    }

    // The shortest and the longest word that a script accepts. Each row has seven wrong letters,
    // the number that loses a game, and none of them occurs in its word.
    void lossRevealsTheWholeWordInAqua_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("wrong");
        QTest::newRow("3 letters") << "SEC"
                                   << "ABDFGHI";
        QTest::newRow("10 letters") << "TELEVISION"
                                    << "ABCDFGH";
    }
    void lossRevealsTheWholeWordInAqua() {
        QFETCH(QString, word);
        QFETCH(QString, wrong);
        // The first letter must occur only once in the word, since each place it fills plays its
        // own "cue sonok" and just one is expected below.
        const TraceRun run = runTrace(start(word) + chars(word.left(1)) + chars(wrong) + "state\n");
        QStringList expectedCues{"cue sonok"};
        for (int i = 0; i < 7; ++i) {
            expectedCues << "cue faute";
        }
        expectedCues << "cue perdu";
        QCOMPARE(run.cues(), expectedCues);
        QList<int> xs;
        for (int k = 0; k < word.size(); ++k) {
            // The letters of the word stand 80 apart from x = 300: SEC at 300, 380 and 460.
            xs << 300 + 80 * k;
        }
        // The found first letter is written again with the others: the whole word turns aqua.
        QCOMPARE(run.between("color 0 255 255", "label3 show"), lettersAt(word, xs, 480, 4));
        QCOMPARE(run.count("color 0 0 255"), 1);
        QVERIFY(run.states().last().contains(" nberreur=7 "));
        QVERIFY(run.states().last().contains(" enmarche=0 lancer=1 recommencer=1 "));
        // The seventh wrong letter goes to the last place of the error row, then the right leg.
        const QStringList last = lettersAt(wrong.right(1), {930}, 110, 4);
        // The search starts one line before the last "cue faute" so that it finds that cue itself.
        // What follows is cut to the length of the letter's drawing, because a part of the figure
        // comes after it.
        QCOMPARE(
            run.between("cue faute", "cue perdu", run.lines.lastIndexOf("cue faute") - 1).mid(0, last.size()),
            last);
    }

    void aLetterFoundTwiceCountsTwice() {
        // The two L of HALLEBARDE are at indexes 2 and 3, hence x = 300 + 80 * 2 = 460 and 540.
        const TraceRun run = runTrace(start("HALLEBARDE") + "char L\nstate\n");
        QCOMPARE(run.cues(), (QStringList{"cue sonok", "cue sonok"}));
        const QStringList first = lettersAt("L", {460}, 480, 4);
        const QStringList second = lettersAt("L", {540}, 480, 4);
        QCOMPARE(run.between("cue sonok", "cue sonok"), first);
        // Starting from the last cue skips the first L, so this covers the second drawing up to
        // the printed state.
        QCOMPARE(run.between("cue sonok", "state", run.lines.lastIndexOf("cue sonok")), second);
        QCOMPARE(run.states().last(),
                 QStringLiteral("state mot=HALLEBARDE nberreur=0 gains=2 nbrlettre=10 enmarche=1 "
                                "lancer=1 recommencer=0 bois=7 ltrtemp=L err=L0000000LL0000000"));
    }

    void aLetterCountsOnceWhateverItsCase() {
        const TraceRun run =
            runTrace(start("MOT") + "char e\nstate\nchar E\nchar e\nchar m\nstate\nchar M\nstate\n");
        QCOMPARE(run.cues(), (QStringList{"cue faute", "cue sonok"}));
        // Nothing at all is drawn for a letter typed again: E and e go straight on to the M.
        const qsizetype firstState = run.lines.indexOf(run.states().first());
        // The line right after the first state is already the cue for m, so neither E nor e left a
        // trace.
        QCOMPARE(run.lines.at(firstState + 1), QStringLiteral("cue sonok"));
        // The last two lines are the states before and after the capital M.
        QCOMPARE(run.lines.at(run.lines.size() - 2), run.lines.last()); // and M after m
        QVERIFY(run.lines.last().contains(" nberreur=1 gains=1 "));
        QCOMPARE(run.count("move 10 445"), 1); // and only the first game's gallows
    }

    // Includes the characters just outside the ASCII letter ranges, @ and [ around the capitals, `
    // and { around the small letters, to catch a range check that is off by one. Codes stand in
    // for characters that a script line could not show, such as a space or a carriage return.
    void keysThatAreNotLatinLettersAreIgnored_data() {
        QTest::addColumn<QString>("key");
        for (const char* key : {"1", "U+0020", "é", "ç", "É", "@", "[", "`", "{", "~", "U+000D", "U+0000",
                                "U+00FF", "U+0130", "#"}) {
            QTest::newRow(key) << QString::fromUtf8(key);
        }
    }
    void keysThatAreNotLatinLettersAreIgnored() {
        QFETCH(QString, key);
        const TraceRun run = runTrace(start("MOT") + "state\nchar " + key + "\nstate\n");
        // This check and the next make both states equal and adjacent, so the key changed nothing
        // and drew nothing.
        QCOMPARE(run.lines.last(), run.states().first());
        QCOMPARE(run.lines.at(run.lines.size() - 2), run.states().first());
    }

    void lettersBeforeTheFirstGameAreIgnored() {
        // One M comes before "jouer" and one O between it and the first tick. The single line
        // expected is the untouched starting state, where even the word is not yet taken.
        const TraceRun run = runTrace("word MOT\nchar M\njouer\nchar O\nstate\n");
        QCOMPARE(run.lines, (QStringList{"state mot= nberreur=0 gains=0 nbrlettre=0 enmarche=0 lancer=0 "
                                         "recommencer=0 bois=1 ltrtemp=1 err=00000000000000000"}));
    }

    void sixErrorsThenTheCompletingLetterWins() {
        // M and O are found, A to F are wrong, and T completes the word one error short of a loss.
        const TraceRun run = runTrace(start("MOT") + chars("MOABCDEFT") + "state\n");
        QCOMPARE(run.cues(),
                 (QStringList{"cue sonok", "cue sonok", "cue faute", "cue faute", "cue faute", "cue faute",
                              "cue faute", "cue faute", "cue sonok", "cue songagne"}));
        QVERIFY(run.states().last().contains(
            " nberreur=6 gains=3 nbrlettre=3 enmarche=0 lancer=1 recommencer=1 "));
        // These 17 characters are the whole err field: six wrong letters at 0 to 5, MOT from 6,
        // and the final T at 16, where a seventh wrong letter would have gone.
        QCOMPARE(run.states().last().right(17), QStringLiteral("ABCDEFMOT0000000T"));
    }

    // The label and the key restart only once a game has ended, so a second press finds a game
    // under way and does nothing. The menu starts a new game at any time.
    void restartsAfterAnEnding_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("worksDuringAGame");
        QTest::addColumn<bool>("worksTwiceInARow");
        QTest::newRow("F2") << "keydown 113" << false << false;
        QTest::newRow("label") << "label3" << false << false;
        QTest::newRow("menu") << "menu nouveau" << true << true;
    }
    void restartsAfterAnEnding() {
        QFETCH(QString, trigger);
        QFETCH(bool, worksDuringAGame);
        QFETCH(bool, worksTwiceInARow);
        const QString restart = trigger + "\n";
        const QString marker = "label3 hide"; // every new game opens with it

        const TraceRun during = runTrace(start("MOT") + "word SAC\n" + restart + "state\n");
        // The first tick starts its game without this line, so the count covers restarts only.
        QCOMPARE(during.count(marker), worksDuringAGame ? 1 : 0);
        QCOMPARE(during.cues(), QStringList{}); // an abandoned game gets no ending

        // Two words are queued so that a trigger that works twice has one for each game. The first
        // restart must take SAC, the one queued first.
        const TraceRun after = runTrace(start("MOT") + chars("MOT") + "word SAC\nword LIT\n" + restart +
                                        "state\n" + restart + "state\n");
        QCOMPARE(after.count(marker), worksTwiceInARow ? 2 : 1);
        // Runs from the end of the won game to the first printed state. join() puts no newline
        // after the last line, so one is added to match the text of wipe.
        const QString firstRestart = after.between("label3 show", "state").join(u'\n') + "\n";
        QVERIFY(firstRestart.startsWith(marker + "\n" + wipe + "labels repaint\nmove 10 445\n"));
        QVERIFY(after.states().first().startsWith(
            "state mot=SAC nberreur=0 gains=0 nbrlettre=3 enmarche=1 lancer=1 "
            "recommencer=0 bois=7 ltrtemp=1 err=00000000000000000"));
    }

    void newGameFromTheMenuAbandonsTheGameUnderWay() {
        const TraceRun run = runTrace(start("MOT") + chars("MA") + "word TIC\nmenu nouveau\nstate\n");
        // Straight from the wrong A to the new game: no ending, no sound.
        const QStringList restart = run.between("cue faute", "state");
        const qsizetype opening = restart.indexOf("label3 hide");
        // Must be above 0: the drawing for the wrong A comes between its cue and the new game.
        QVERIFY(opening > 0);
        QCOMPARE(restart.mid(0, opening).filter(QRegularExpression("^(cue|color)")), QStringList{});
        // Eight lines: the label, the five of the wipe, the repaint and the first stroke of the
        // gallows.
        QCOMPARE(restart.mid(opening, 8),
                 (QStringList{"label3 hide", "color 255 255 255", "move 0 0", "line 0 0 1000",
                              "line 1020 500 1000", "color 0 0 0", "labels repaint", "move 10 445"}));
        QCOMPARE(run.states().last(),
                 QStringLiteral("state mot=TIC nberreur=0 gains=0 nbrlettre=3 enmarche=1 lancer=1 "
                                "recommencer=0 bois=7 ltrtemp=1 err=00000000000000000"));
    }

    // A game started from the menu before the timer's first tick is the first game: the tick that
    // follows starts nothing over it.
    void newGameBeforeTheFirstTickIsTheFirstGame() {
        const TraceRun run = runTrace("word MOT\njouer\nmenu nouveau\nstate\nword SAC\ntick\nstate\n");
        QCOMPARE(run.lines.first(), QStringLiteral("label3 hide"));
        const QStringList states = run.states();
        QCOMPARE(states.size(), 2);
        // SAC was waiting when the tick came; a state still showing MOT proves that the tick did
        // not take it.
        QCOMPARE(run.lines.at(run.lines.size() - 2), states[0]); // the tick drew nothing
        QCOMPARE(run.lines.last(), states[0]);
        QVERIFY(states[0].startsWith("state mot=MOT nberreur=0 gains=0 nbrlettre=0 enmarche=1 lancer=1 "));
    }

    void ticksAfterTheFirstChangeNothing() {
        // The first tick is already in start(), so the two here are repeats.
        const TraceRun run = runTrace(start("MOT") + "state\ntick\ntick\nstate\n");
        QCOMPARE(run.lines.last(), run.states().first());
        QCOMPARE(run.lines.at(run.lines.size() - 2), run.states().first());
    }

    void aTickStartsTheGameEvenBeforeJouer() {
        // The runner hands a tick to the game as it comes; the window only sends them once "Jouer" is
        // pressed.
        const TraceRun run = runTrace("word MOT\ntick\nstate\n");
        QVERIFY(run.states().last().contains("mot=MOT"));
        QVERIFY(run.states().last().contains(" lancer=1 "));
    }

    void aSeededDrawGivesTheSameWords() {
        const QString script =
            "seed 99\nlevel 4\njouer\ntick\nstate\nmenu nouveau\nstate\nmenu nouveau\nstate\n";
        const QStringList first = runTrace(script).states();
        QCOMPARE(runTrace(script).states(), first);
        // Guards against a seed that is ignored, which the comparison above would not notice. The
        // script is copied first because replace() changes the string in place.
        QVERIFY(first != runTrace(QString(script).replace("seed 99", "seed 100")).states());
    }
};

QTEST_GUILESS_MAIN(TraceGamesTest)
#include "tst_trace_games.moc"
