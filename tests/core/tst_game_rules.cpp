// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's handlers on their own: game starts, the letter check and the two endings.
#include "core/alphabet.h"
#include "core/gallows.h"
#include "core/game.h"
#include "support/core_kit/core_game.h"
#include "support/core_kit/script_text.h"

#include <QTest>

using namespace gorlo;

using gorlo::Game;
using gorlo::Pen;
using gorlo::PenScript;
using testkit::text;

namespace {

// A game whose first tick has come, on a word of our choosing; the opening drawing is dropped.
Game started(std::u16string_view word) {
    // Later checks can then compare a handler's output from its very first entry.
    return testkit::startedGame({word});
}

// Sends the keys one by one into a shared pen and returns what they drew together. Tests also call
// it just to bring a game to a certain state and ignore the result.
QStringList typed(Game& game, const std::u16string& keys) {
    Pen pen;
    for (char16_t key : keys) {
        game.CaracEntrer(pen, key);
    }
    return text(pen.take());
}

// The expected strokes come from the real letter routine, so these tests pin which letter is
// drawn, where and how wide; they do not check its shape.
QStringList letter(char16_t ch, std::int32_t x, std::int32_t y, std::int32_t width) {
    Pen pen;
    gorlo::ecrirelettre(pen, ch, x, y, width);
    return text(pen.take());
}

QStringList drawing(void (*part)(Pen&)) {
    Pen pen;
    part(pen);
    return text(pen.take());
}

// A white stroke 1000 wide from corner to corner covers the page. Black is set again at the end,
// or what follows would be drawn in white.
const QStringList wipe{"color 255 255 255", "move 0 0", "line 0 0 1000", "line 1020 500 1000", "color 0 0 0"};

} // namespace

// Drives the handlers directly, with no window or running timer: a test brings a game to some
// state, sends one more event into a pen, and compares the script and the game state. Sounds,
// labels and colours are entries in the same script as the strokes, so their order is checked
// along with the drawing.
class GameRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void firstTickStartsTheFirstGameOnABlankNotebook() {
        Pen pen;
        // The pen passed here receives the opening that started throws away.
        Game game = testkit::startedGame({u"MOT"}, &pen);
        const QStringList opening = text(pen.take());
        // No wipe and no reset: straight into the gallows, then the dashes.
        QCOMPARE(opening.first(), QStringLiteral("move 10 445"));
        QVERIFY(!opening.contains("color 255 255 255"));
        // The right end of the third dash: 300 + 2 * 80 + 60 = 520.
        QCOMPARE(opening.last(), QStringLiteral("line 520 490 3"));
        QVERIFY(game.state().mot == u"MOT");
        QVERIFY(game.state().enmarche);
        QVERIFY(game.state().lancer);
        QCOMPARE(game.state().bois, 7);

        // The timer keeps ticking after the start; with lancer set, a further tick must neither
        // draw nor pick another word.
        game.Timer1Timer(pen);
        QVERIFY(pen.script().empty());
        QVERIFY(game.state().mot == u"MOT");
    }

    void newGameWipesResetsAndStartsAgain() {
        Game game = started(u"MOT");
        // One hit and two misses leave the counters, the last letter and the slots changed, so the
        // zeros checked below can come only from the reset.
        typed(game, u"mAB");
        // The word is drawn during the click, so it has to be forced beforehand.
        game.draw().force(u"SAC");
        Pen pen;
        game.Button1Click(pen);
        const QStringList opening = text(pen.take());
        QCOMPARE(opening.mid(0, 7), wipe + QStringList({"labels repaint", "move 10 445"}));
        const gorlo::GameState& s = game.state();
        QVERIFY(s.mot == u"SAC");
        QCOMPARE(s.nberreur, 0);
        QCOMPARE(s.gains, 0);
        QCOMPARE(s.ltrtemp, u'1');
        QCOMPARE(QString::fromStdU16String({s.err.begin(), s.err.end()}),
                 QStringLiteral("00000000000000000"));
        // The gallows draws at stage 1 alone and leaves 7, so the new game has put the stage back
        // to 1 before drawing it.
        QCOMPARE(s.bois, 7);
        QVERIFY(s.enmarche);
        QCOMPARE(s.nbrlettre, 3); // the old word's length, until the first letter of this game
    }

    // A game started from the menu before the timer's first tick is the first game.
    void menuNewGameBeforeTheFirstTickIsTheFirstGame() {
        // Built by hand because startedGame would already have let the first tick through.
        Game game{gorlo::WordDraw(1)};
        game.niveaux.select(gorlo::Level::facile);
        game.draw().force(u"MOT");
        Pen pen;
        game.Nouveaujeu1Click(pen);
        const QStringList opening = text(pen.take());
        // This route hides the label and wipes even though nothing has been drawn yet, unlike a
        // start by the timer.
        QCOMPARE(opening.mid(0, 6), QStringList{"label3 hide"} + wipe);
        QVERIFY(game.state().lancer);
        QVERIFY(game.state().enmarche);

        // A different word is waiting, so a tick that wrongly started a second game would show up
        // in mot as well as in the pen.
        game.draw().force(u"SAC");
        game.Timer1Timer(pen);
        QVERIFY(pen.script().empty());
        QVERIFY(game.state().mot == u"MOT");
    }

    // Error n + 1 is written at x = 450 + 80 * n, from 450 to 930. The first six go to slots 1 to
    // 6 and the seventh jumps to 17, because slots 7 to 16 belong to the ten letter positions of
    // the word. The routine travels as a void*, a type QTest can store without registration, and
    // is cast back before the call.
    void wrongLetterGoesToTheErrorRowAndAddsAPart_data() {
        QTest::addColumn<int>("errorsBefore");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("slot");
        QTest::addColumn<void*>("part");
        const std::pair<int, void (*)(Pen&)> rows[] = {
            {1, gorlo::tetegorlo},       {2, gorlo::cougorlo},   {3, gorlo::brasgauchegorlo},
            {4, gorlo::brasdroitgorlo},  {5, gorlo::troncgorlo}, {6, gorlo::piedgauchegorlo},
            {17, gorlo::pieddroitgorlo},
        };
        for (int n = 0; n < 7; ++n) {
            QTest::addRow("%d errors before", n)
                << n << 450 + 80 * n << rows[n].first << reinterpret_cast<void*>(rows[n].second);
        }
    }
    void wrongLetterGoesToTheErrorRowAndAddsAPart() {
        QFETCH(int, errorsBefore);
        QFETCH(int, x);
        QFETCH(int, slot);
        QFETCH(void*, part);
        Game game = started(u"MOT");
        // None of these letters is in MOT. With two errors before, A and B are typed first and C
        // is the guess, at x 610 in slot 3.
        const std::u16string wrong = u"ABCDEFG";
        typed(game, wrong.substr(0, std::size_t(errorsBefore)));
        const char16_t guess = wrong[std::size_t(errorsBefore)];

        const QStringList drawn = typed(game, {guess});
        const QStringList expected = QStringList{"cue faute"} + letter(guess, x, 110, 4) +
                                     drawing(reinterpret_cast<void (*)(Pen&)>(part));
        // Compares the beginning alone, since the seventh error goes on to draw the ending after
        // its part.
        QCOMPARE(drawn.mid(0, expected.size()), expected);
        QCOMPARE(game.state().nberreur, errorsBefore + 1);
        QCOMPARE(game.state().errSlot(slot), guess);
        // Only the seventh ends the game.
        QCOMPARE(drawn.size() > expected.size(), errorsBefore == 6);
        QCOMPARE(game.state().enmarche, errorsBefore < 6);
    }

    // A is the 2nd and 7th letter, so it goes to x 300 + 80 = 380 and 300 + 6 * 80 = 780, ten
    // above the dashes, with the sound played for each. The typed key is lower case and is written
    // as a capital.
    void rightLetterIsWrittenOnEachOfItsDashes() {
        Game game = started(u"HALLEBARDE");
        const QStringList drawn = typed(game, u"a");
        const QStringList expected = QStringList{"cue sonok"} + letter(u'A', 380, 480, 4) +
                                     QStringList{"cue sonok"} + letter(u'A', 780, 480, 4);
        QCOMPARE(drawn, expected);
        const gorlo::GameState& s = game.state();
        // Counts dashes filled, not keys pressed: one key gave two.
        QCOMPARE(s.gains, 2);
        QCOMPARE(s.nbrlettre, 10);
        QCOMPARE(s.ltrtemp, u'A');
        // Position slots err8 and err13 hold it for good; the level slot err1 only until the next letter.
        QCOMPARE(QString::fromStdU16String({s.err.begin(), s.err.end()}),
                 QStringLiteral("A000000A0000A0000"));
        // H is the first letter and goes to slot 7, as position p uses slot 6 + p; that also puts
        // the two A's in 8 and 13.
        typed(game, u"H");
        QCOMPARE(QString::fromStdU16String({s.err.begin(), s.err.end()}),
                 QStringLiteral("H00000HA0000A0000"));
        // The last letter is now H, so comparing with ltrtemp could not reject this A; the slots
        // still hold it.
        QVERIFY(typed(game, u"a").isEmpty());
    }

    // Before a start, keys must leave no trace: ltrtemp keeps its initial '1' and no word length
    // is taken.
    void lettersNeedARunningGame() {
        Game game{gorlo::WordDraw(1)};
        game.niveaux.select(gorlo::Level::facile);
        QVERIFY(typed(game, u"AZmot").isEmpty());
        const gorlo::GameState& s = game.state();
        QCOMPARE(s.ltrtemp, u'1');
        QCOMPARE(s.nbrlettre, 0);
        QVERIFY(!s.valider);
    }

    void winDrawsBravoInRedAndOffersANewGame() {
        Game game = started(u"MOT");
        // Two of the three dashes are filled beforehand, so the next key is the winning one and
        // its script holds the whole ending.
        typed(game, u"MO");
        Pen pen;
        game.CaracEntrer(pen, u't');
        QStringList expected = QStringList{"cue sonok"} + letter(u'T', 460, 480, 4) +
                               QStringList{"cue songagne", "color 255 0 0"};
        const std::pair<char16_t, int> bravo[] = {
            {u'B', 400}, {u'R', 480}, {u'A', 560}, {u'V', 640}, {u'O', 720}};
        for (const auto& [ch, x] : bravo) {
            expected += letter(ch, x, 270, 5);
        }
        // The exclamation mark has a routine of its own; at 820 it continues the 80 spacing after
        // the O at 720.
        Pen mark;
        gorlo::exclamation(mark, 820, 270, 5);
        expected += text(mark.take());
        expected << "label3 show";
        QCOMPARE(text(pen.take()), expected);
        QVERIFY(!game.state().enmarche);
        QVERIFY(game.state().recommencer);
        QVERIFY(game.label3Visible());
        // Equal to the length of MOT: the game is won once every dash is filled.
        QCOMPARE(game.state().gains, 3);
    }

    void lossDrawsItsBannerInBlueAndRevealsTheWordInAqua() {
        Game game = started(u"MOT");
        typed(game, u"M");
        // Six misses bring the game to the brink, so G is the seventh and lands on the last place
        // of the error row, x 930.
        typed(game, u"ABCDEF");
        Pen pen;
        game.CaracEntrer(pen, u'G');
        QStringList expected = QStringList{"cue faute"} + letter(u'G', 930, 110, 4) +
                               drawing(gorlo::pieddroitgorlo) + QStringList{"cue perdu", "color 0 0 255"};
        // Letters stand 80 apart; the step from S at 640 to A at 760 is wider and makes the space
        // between the words. Each letter is followed by 10 ms, the last by 100 before the word is
        // revealed; the winning banner has no such pauses.
        const struct {
            char16_t ch;
            int x, y, pause;
        } banner[] = {
            {u'V', 400, 230, 10},  {u'O', 480, 230, 10}, {u'U', 560, 230, 10}, {u'S', 640, 230, 10},
            {u'A', 760, 230, 10},  {u'V', 840, 230, 10}, {u'E', 920, 230, 10}, {u'Z', 1000, 230, 10},
            {u'P', 500, 340, 10},  {u'E', 580, 340, 10}, {u'R', 660, 340, 10}, {u'D', 740, 340, 10},
            {u'U', 820, 340, 100},
        };
        for (const auto& l : banner) {
            expected += letter(l.ch, l.x, l.y, 5);
            expected << QStringLiteral("pause %1").arg(l.pause);
        }
        expected << "color 0 255 255";
        // The whole word, the M already found included, so it all shows in aqua.
        expected += letter(u'M', 300, 480, 4) + letter(u'O', 380, 480, 4) + letter(u'T', 460, 480, 4);
        // The restart is offered last in both endings, after the drawing is done.
        expected << "label3 show";
        QCOMPARE(text(pen.take()), expected);
        QCOMPARE(game.state().nberreur, 7);
        QVERIFY(!game.state().enmarche);
        QVERIFY(game.state().recommencer);
    }

    void f2StartsANewGameOnlyWhileTheRestartIsOffered_data() {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("starts");
        QTest::newRow("F2 during a game") << false << 113 << false;
        QTest::newRow("F2 after an ending") << true << 113 << true;
        QTest::newRow("F1 after an ending") << true << 112 << false;
        QTest::newRow("F3 after an ending") << true << 114 << false;
        QTest::newRow("Enter after an ending") << true << 13 << false;
        QTest::newRow("q after an ending") << true << int('Q') << false;
        // 113 + 256 = 369 has the same low byte as F2, so a handler comparing just eight bits
        // would take it for F2.
        QTest::newRow("F2 code plus 256") << true << 113 + 256 << false;
    }
    void f2StartsANewGameOnlyWhileTheRestartIsOffered() {
        QFETCH(bool, ended);
        QFETCH(int, key);
        QFETCH(bool, starts);
        Game game = started(u"MOT");
        if (ended) {
            // Spelling the word wins, which is what makes the restart available.
            typed(game, u"MOT");
        }
        Pen pen;
        game.FormKeyDown(pen, std::uint16_t(key));
        const QStringList drawn = text(pen.take());
        // A refused key must draw nothing whatever, so an empty script stands for no new game.
        QCOMPARE(!drawn.isEmpty(), starts);
        if (starts) {
            QCOMPARE(drawn.mid(0, 6), QStringList{"label3 hide"} + wipe);
            // The offer is used up by the restart, leaving F2 without effect until the next
            // ending.
            QVERIFY(!game.state().recommencer);
            QVERIFY(!game.label3Visible());
        }
    }

    // The same click is tried three times: during a game, after the win, and again once the
    // restart has hidden the label. The middle one alone starts a game.
    void hiddenLabelTakesNoClick() {
        Game game = started(u"MOT");
        Pen pen;
        game.clickLabel3UnlessHidden(pen);
        QVERIFY(pen.script().empty());
        typed(game, u"MOT");
        game.clickLabel3UnlessHidden(pen);
        // Taking the script here empties the pen, so the last check sees the third click alone.
        QCOMPARE(text(pen.take()).mid(0, 6), QStringList{"label3 hide"} + wipe);
        game.clickLabel3UnlessHidden(pen);
        QVERIFY(pen.script().empty());
    }
};

QTEST_GUILESS_MAIN(GameRulesTest)
#include "tst_game_rules.moc"
