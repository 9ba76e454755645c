// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's memory: as loaded, as the main window's creation sets it, and as a new game resets it.
#include "core/game.h"
#include "core/game_state.h"

#include <QTest>

using namespace gorlo;

using gorlo::GameState;

class GameStateTest : public QObject {
    Q_OBJECT

  private slots:
    void stateAtLoadIsAllZero() {
        const GameState s;
        QVERIFY(s.mot.empty());
        QCOMPARE(s.nberreur, 0);
        QCOMPARE(s.gains, 0);
        QCOMPARE(s.nbrlettre, 0);
        QVERIFY(!s.enmarche);
        QVERIFY(!s.lancer);
        QVERIFY(!s.recommencer);
        QVERIFY(!s.valider);
        QCOMPARE(s.ltrtemp, u'\0');
        QCOMPARE(s.bois, 0);
        QCOMPARE(s.tete, 0);
        QVERIFY(s.nom.empty());
        for (int slot = 1; slot <= 17; ++slot) {
            QCOMPARE(s.errSlot(slot), u'\0');
        }
    }

    // What creating the main window sets is there as soon as the game exists.
    void aNewGameHoldsTheInitialState() {
        const gorlo::Game game;
        const GameState& s = game.state();
        QCOMPARE(s.nberreur, 0);
        QCOMPARE(s.gains, 0);
        QVERIFY(!s.enmarche);
        QVERIFY(!s.recommencer);
        QCOMPARE(s.ltrtemp, u'1');
        for (int slot = 1; slot <= 17; ++slot) {
            QCOMPARE(s.errSlot(slot), u'0');
        }
        QCOMPARE(s.bois, 1);
        QCOMPARE(s.tete, 1);
        // Left as loaded: no word before the first game, and nothing typed yet.
        QVERIFY(s.mot.empty());
        QVERIFY(s.nom.empty());
        QVERIFY(!s.valider);
        QVERIFY(!s.lancer);
        QCOMPARE(s.nbrlettre, 0);
    }

    void newGameResetClearsCountersMemoryAndGallows() {
        GameState s = endedGame();
        gorlo::newGameReset(s);
        QCOMPARE(s.nberreur, 0);
        QCOMPARE(s.gains, 0);
        QCOMPARE(s.ltrtemp, u'1');
        for (int slot = 1; slot <= 17; ++slot) {
            QCOMPARE(s.errSlot(slot), u'0');
        }
        QCOMPARE(s.bois, 1);
    }

    void newGameResetKeepsWhatOutlivesAGame() {
        GameState s = endedGame();
        gorlo::newGameReset(s);
        // The word is replaced by the next draw and the length by the next letter, not here; the
        // restart flag is the label's business, and enmarche is cleared by the new-game routine.
        QVERIFY(s.mot == u"MOT");
        QCOMPARE(s.nbrlettre, 3);
        QVERIFY(s.recommencer);
        QVERIFY(s.lancer);
        QVERIFY(s.valider);
        QVERIFY(s.enmarche);
        QCOMPARE(s.tete, 1);
    }

  private:
    static GameState endedGame() {
        GameState s = gorlo::initialState();
        s.mot = u"MOT";
        s.nberreur = 7;
        s.gains = 2;
        s.nbrlettre = 3;
        s.enmarche = true; // not a real ending, but shows that the reset leaves it alone
        s.lancer = true;
        s.recommencer = true;
        s.valider = true;
        s.ltrtemp = u'Q';
        s.bois = 7;
        s.err.fill(u'Q');
        return s;
    }
};

QTEST_GUILESS_MAIN(GameStateTest)
#include "tst_game_state.moc"
