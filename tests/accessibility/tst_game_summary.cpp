// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words a screen reader gets for the game, read from the game's state alone.
#include "core_game.h"
#include "game_summary.h"

#include <QTest>

using namespace gorlo;

using gorlo::GameState;

namespace {

// The state the game itself leaves once `word` is drawn and `typed` is typed, letter by letter.
GameState played(const std::u16string& word, const std::u16string& typed) {
    // The letters go through the game's own handler, so counters, found letters and wrong letters
    // agree with one another as in a real game. The pen is there because the handler needs one;
    // what it collects is not looked at.
    gorlo::Game game = testkit::startedGame({word});
    gorlo::Pen pen;
    for (const char16_t letter : typed) {
        game.CaracEntrer(pen, letter);
    }
    return game.state();
}

} // namespace

class GameSummaryTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives the word, the keys typed and the exact sentence expected. The rows also fix
    // the French plural: 0 and 1 take "erreur", 2 and more take "erreurs".
    void summaryTellsTheGame_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("summary");

        QTest::newRow("nothing typed yet") << "MOT"
                                           << ""
                                           << "Nouvelle partie. Mot de 3 lettres : _ _ _.";
        QTest::newRow("one right letter")
            << "MOT"
            << "O"
            << "Mot de 3 lettres : _ O _. Aucune lettre fausse. 0 erreur sur 7.";
        QTest::newRow("one wrong letter") << "MOT"
                                          << "A"
                                          << "Mot de 3 lettres : _ _ _. Lettres fausses : A. 1 erreur sur 7.";
        // One L uncovers both places, the third and the fourth, and the word has the longest
        // length a script accepts, 10 letters.
        QTest::newRow("a letter found twice")
            << "HALLEBARDE"
            << "LZ"
            << "Mot de 10 lettres : _ _ L L _ _ _ _ _ _. Lettres fausses : Z. 1 erreur sur 7.";
        // A right letter typed after a wrong one takes the wrong one's successor slot, not its own.
        QTest::newRow("wrong letters in the order typed")
            << "SOEUR"
            << "EASIO"
            << "Mot de 5 lettres : S O E _ _. Lettres fausses : A, I. 2 erreurs sur 7.";
        // Six is the highest count that still leaves the game open; one more wrong letter loses
        // it.
        QTest::newRow("six wrong letters")
            << "MOT"
            << "ABCDEF"
            << "Mot de 3 lettres : _ _ _. Lettres fausses : A, B, C, D, E, F. 6 erreurs sur 7.";
        QTest::newRow("win") << "MOT"
                             << "MOT"
                             << "Gagné ! Le mot était MOT, trouvé avec 0 erreur sur 7. F2 pour rejouer.";
        QTest::newRow("win after six errors")
            << "MOT"
            << "ABCDEFMOT"
            << "Gagné ! Le mot était MOT, trouvé avec 6 erreurs sur 7. F2 pour rejouer.";
        // E, A, N, R, U, L and D are the seven wrong letters; S, I, T and O are right and cost
        // nothing. The loss comes with the final D.
        QTest::newRow("loss") << "JOYSTICK"
                              << "EASINTRULOD"
                              << "Perdu ! Le mot était JOYSTICK. F2 pour rejouer.";
    }

    void summaryTellsTheGame() {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        QFETCH(QString, summary);
        const GameState s = played(word.toStdU16String(), typed.toStdU16String());
        // fromStdString reads the summary as UTF-8, which the accented words such as "Gagné"
        // depend on.
        QCOMPARE(QString::fromStdString(gorlo::gameSummary(s)), summary);
    }

    void beforeTheFirstGameTheGameIsAboutToStart() {
        // No word has been drawn in this state, so the summary must not speak of a length or of
        // errors.
        GameState s = gorlo::initialState();
        QCOMPARE(QString::fromStdString(gorlo::gameSummary(s)), QString("La partie va commencer."));
    }
};

// No application object is created: the test handles only game state and strings.
QTEST_APPLESS_MAIN(GameSummaryTest)
#include "tst_game_summary.moc"
