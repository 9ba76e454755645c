// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words a screen reader gets for the game, read from the game's state alone: the whole state, and
// what is said after each move.
#include "core/game_summary.h"
#include "support/core_kit/core_game.h"

#include <QTest>

using namespace gorlo;

using gorlo::GameState;

namespace {

// The state the game itself leaves once `word` is drawn and `typed` is typed, letter by letter.
GameState played(const std::u16string& word, const std::u16string& typed) {
    // The word is queued in a real game and the letters go through CaracEntrer one by one, so the
    // slots, counters and end flags in the returned state are those that play leaves, not values
    // set by hand.
    gorlo::Game game = testkit::startedGame({word});
    gorlo::Pen pen;
    for (const char16_t letter : typed) {
        game.CaracEntrer(pen, letter);
    }
    // The return type is a value, so the state is copied out before the local game is destroyed.
    return game.state();
}

} // namespace

// Both tables drive a real game and compare whole French sentences, so a change of wording,
// punctuation or plural in the summary must be repeated in the rows here.
class GameSummaryTest : public QObject {
    Q_OBJECT

  private slots:
    void summaryTellsTheGame_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("summary");

        // With no letter typed the text opens with "Nouvelle partie" and leaves out the error
        // count; the first letter, right or wrong, switches to the form with the count.
        QTest::newRow("nothing typed yet") << "MOT"
                                           << ""
                                           << "Nouvelle partie. Mot de 3 lettres : tiret tiret tiret.";
        QTest::newRow("one right letter")
            << "MOT"
            << "O"
            << "Mot de 3 lettres : tiret O tiret. Aucune lettre fausse. 0 erreur sur 7.";
        QTest::newRow("one wrong letter")
            << "MOT"
            << "A"
            << "Mot de 3 lettres : tiret tiret tiret. Lettres fausses : A. 1 erreur sur 7.";
        // The single L fills places 3 and 4 of HALLEBARDE, giving two dashes, L L, then six
        // dashes. The Z is the one error.
        QTest::newRow("a letter found twice") << "HALLEBARDE"
                                              << "LZ"
                                              << "Mot de 10 lettres : tiret tiret L L tiret tiret tiret "
                                                 "tiret tiret tiret. Lettres fausses : Z. 1 erreur sur 7.";
        // A right letter typed after a wrong one takes the wrong one's successor slot, not its own.
        QTest::newRow("wrong letters in the order typed")
            << "SOEUR"
            << "EASIO"
            << "Mot de 5 lettres : S O E tiret tiret. Lettres fausses : A, I. 2 erreurs sur 7.";
        // Six is the highest count at which the game is still open: the seventh wrong letter ends
        // it, as the loss row shows.
        QTest::newRow("six wrong letters")
            << "MOT"
            << "ABCDEF"
            << "Mot de 3 lettres : tiret tiret tiret. Lettres fausses : A, B, C, D, E, F. 6 erreurs sur 7.";
        // "erreur" stays singular for 0 and 1 and takes its s from 2 on, in the win sentence as in
        // the running one.
        QTest::newRow("win") << "MOT"
                             << "MOT"
                             << "Gagné ! Le mot était MOT, trouvé avec 0 erreur sur 7. F2 pour rejouer.";
        QTest::newRow("win after six errors")
            << "MOT"
            << "ABCDEFMOT"
            << "Gagné ! Le mot était MOT, trouvé avec 6 erreurs sur 7. F2 pour rejouer.";
        // S, I, T and O are in JOYSTICK; E, A, N, R, U, L and D are not. D is therefore the
        // seventh error and ends the game, after which the text gives the word but no error count.
        QTest::newRow("loss") << "JOYSTICK"
                              << "EASINTRULOD"
                              << "Perdu ! Le mot était JOYSTICK. F2 pour rejouer.";
    }

    void summaryTellsTheGame() {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        QFETCH(QString, summary);
        const GameState s = played(word.toStdU16String(), typed.toStdU16String());
        // fromStdString reads the bytes as UTF-8, which the accents of "Gagné" and "était" need to
        // compare equal.
        QCOMPARE(QString::fromStdString(gorlo::gameSummary(s)), summary);
    }

    // Each step is an input to the game: a letter, 'T' the timer's tick, '2' F2, '#' the menu item
    // "Nouveau jeu". The announcement compares the states before and after the last step.
    void announcementTellsTheMove_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("announcement");

        // Shared by the rows that end in a new game: whatever came before, the announcement must
        // not mention it.
        const QString newMot = "Nouvelle partie. Mot de 3 lettres : tiret tiret tiret.";
        QTest::newRow("the first game") << QStringList{"MOT"} << "T" << newMot;
        // Letters of the word are typed in lower case here because a capital T is the timer's
        // tick. The announcement still gives the capital.
        QTest::newRow("right letter") << QStringList{"MOT"} << "To"
                                      << "Bonne lettre : O. Mot de 3 lettres : tiret O tiret. Aucune lettre "
                                         "fausse. 0 erreur sur 7.";
        QTest::newRow("wrong letter, in lower or upper case")
            << QStringList{"MOT"} << "ToA"
            << "Mauvaise lettre : A. Mot de 3 lettres : tiret O tiret. Lettres fausses : A. 1 erreur sur 7.";
        QTest::newRow("a letter found twice")
            << QStringList{"HALLEBARDE"} << "Tzl"
            << "Bonne lettre : L. Mot de 10 lettres : tiret tiret L L tiret tiret tiret tiret tiret tiret. "
               "Lettres fausses : Z. 1 erreur sur 7.";
        // The last t completes MOT after one error, the z. The announcement joins the verdict on
        // the letter to the win sentence, in place of the dashes.
        QTest::newRow("the winning letter")
            << QStringList{"MOT"} << "Tmzot"
            << "Bonne lettre : T. Gagné ! Le mot était MOT, trouvé avec 1 erreur sur 7. F2 pour rejouer.";
        QTest::newRow("the losing letter")
            << QStringList{"MOT"} << "Tabcdefg"
            << "Mauvaise lettre : G. Perdu ! Le mot était MOT. F2 pour rejouer.";
        // VIE has three letters like MOT, so the same sentence fits the second game.
        QTest::newRow("new game by F2") << QStringList{"MOT", "VIE"} << "Tmot2" << newMot;
        // Going from five letters to three shows that the new word is the one described, and that
        // the e typed before is forgotten.
        QTest::newRow("new game from the menu during a game")
            << QStringList{"SOEUR", "MOT"} << "Te#" << newMot;
    }

    void announcementTellsTheMove() {
        QFETCH(QStringList, words);
        QFETCH(QString, steps);
        QFETCH(QString, announcement);

        gorlo::Game game{gorlo::WordDraw(1)};
        // A draw with no level checked leaves the word alone, even with words queued, so a level
        // has to be selected first.
        game.niveaux.select(gorlo::Level::facile);
        for (const QString& word : words) {
            game.draw().force(word.toStdU16String());
        }
        gorlo::Pen pen;
        // This has to be a copy: a reference would follow the game, and the two states compared at
        // the end would be one and the same.
        GameState before = game.state();
        for (const QChar step : steps) {
            // Taken again ahead of each step, so after the loop it holds the state just before the
            // last one. For "ToA" that is the game with O already found, and only the A is
            // announced.
            before = game.state();
            if (step == 'T') {
                game.Timer1Timer(pen);
            } else if (step == '2') {
                game.FormKeyDown(pen, gorlo::vkF2);
            } else if (step == '#') {
                game.Nouveaujeu1Click(pen);
            } else {
                game.CaracEntrer(pen, step.unicode());
            }
        }
        QCOMPARE(QString::fromStdString(gorlo::gameAnnouncement(before, game.state())), announcement);
    }

    // The initial state has no word, so the summary must not try to describe one of zero letters.
    void beforeTheFirstGameTheGameIsAboutToStart() {
        GameState s = gorlo::initialState();
        QCOMPARE(QString::fromStdString(gorlo::gameSummary(s)), QString("La partie va commencer."));
    }
};

QTEST_APPLESS_MAIN(GameSummaryTest)
#include "tst_game_summary.moc"
