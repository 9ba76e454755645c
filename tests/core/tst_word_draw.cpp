// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary and the word draw: which words each level can give, and how evenly.
#include "core/game.h"
#include "core/words.h"

#include <QTest>

#include <map>
#include <set>
#include <string>

using namespace gorlo;

using gorlo::Game;
using gorlo::Level;
using gorlo::WordDraw;
// Registers Level with Qt's meta-type system, through which the data tables store a Level column
// and QFETCH reads it back.
Q_DECLARE_METATYPE(Level)

namespace {

// The index must be 0, 1 or 2, for easy, medium and hard. This is also the order in which
// aleatoire joins the lists, which the tests below rely on.
const gorlo::WordList& listOf(int index) {
    const gorlo::WordList* lists[] = {&gorlo::easyWords, &gorlo::mediumWords, &gorlo::hardWords};
    return *lists[index];
}

// A set drops repeats and the empty slot is skipped, so the size of the result is the number of
// distinct words.
std::set<std::string> wordsOf(const gorlo::WordList& list) {
    std::set<std::string> words;
    for (std::string_view w : list) {
        if (!w.empty()) {
            words.emplace(w);
        }
    }
    return words;
}

std::string narrow(const std::u16string& word) {
    // Each UTF-16 unit becomes one char, which keeps the word intact only because the lists hold
    // nothing but A to Z.
    return {word.begin(), word.end()};
}

// How many times each word came out of `draws` draws at a level, from a fixed seed.
std::map<std::string, int> tally(Level level, int draws, std::uint64_t seed) {
    Game game{WordDraw(seed)};
    game.niveaux.select(level);
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i) {
        game.choixmots();
        // A word gets its entry when it first comes out, so the size of the map is the number of
        // different words drawn. An empty slot, if ever drawn, would show up as an extra entry.
        ++counts[narrow(game.state().mot)];
    }
    return counts;
}

} // namespace

class WordDrawTest : public QObject {
    Q_OBJECT

  private slots:
    void listsHoldTheirWordsByLength_data() {
        QTest::addColumn<int>("list");
        // Each row adds up to 49, for example 20 + 29 for the easy list: its 50 slots less the
        // empty one.
        QTest::addColumn<QList<int>>("countsByLength"); // words of 3, 4, ..., 10 letters
        QTest::newRow("easy") << 0 << QList<int>{20, 29, 0, 0, 0, 0, 0, 0};
        QTest::newRow("medium") << 1 << QList<int>{0, 0, 17, 18, 14, 0, 0, 0};
        QTest::newRow("hard") << 2 << QList<int>{0, 0, 0, 0, 1, 15, 20, 13};
    }
    void listsHoldTheirWordsByLength() {
        QFETCH(int, list);
        QFETCH(QList<int>, countsByLength);
        const gorlo::WordList& words = listOf(list);
        QList<int> counts(8, 0);
        for (std::size_t slot = 0; slot < words.size(); ++slot) {
            const std::string_view w = words[slot];
            // Slots are counted from 1 in the game and from 0 here, so the empty one is at index
            // 21. It must be skipped before the length check, which it would fail.
            if (slot + 1 == 22) {
                QVERIFY(w.empty());
                continue;
            }
            // This check also protects the counting below: lengths 3 to 10 map to indexes 0 to 7,
            // and a failed QVERIFY leaves the function before any other index is used.
            QVERIFY(w.size() >= 3 && w.size() <= 10);
            for (char ch : w) {
                QVERIFY2(ch >= 'A' && ch <= 'Z', std::string(w).c_str());
            }
            ++counts[int(w.size()) - 3];
        }
        QCOMPARE(counts, countsByLength);
        // The counts by length would not notice a word entered twice; the set would then hold
        // fewer than 49.
        QCOMPARE(wordsOf(words).size(), std::size_t{49});
    }

    void noWordIsInTwoLists() {
        std::set<std::string> all;
        for (int list = 0; list < 3; ++list) {
            const auto words = wordsOf(listOf(list));
            all.insert(words.begin(), words.end());
        }
        // Three lists of 49 make 147, and a word shared by two of them would lower the total.
        QCOMPARE(all.size(), std::size_t{147});
    }

    void aleatoireJoinsTheThreeListsInOrder() {
        QCOMPARE(gorlo::slotCount(Level::aleatoire), 150);
        for (int s = 1; s <= 150; ++s) {
            // Slot 72 gives list 71 / 50 = 1 and index 71 % 50 = 21, the empty slot of the medium
            // list. Slot 51 gives list 1, index 0, its first word.
            const std::string_view expected = listOf((s - 1) / 50)[std::size_t((s - 1) % 50)];
            QCOMPARE(gorlo::slotWord(Level::aleatoire, s), expected);
        }
        for (int empty : {22, 72, 122}) {
            QVERIFY(gorlo::slotWord(Level::aleatoire, empty).empty());
        }
        // The loop compares the lists with themselves, so these two literal words pin down which
        // list comes first and which last.
        QCOMPARE(gorlo::slotWord(Level::aleatoire, 1), std::string_view("LEGO"));
        QCOMPARE(gorlo::slotWord(Level::aleatoire, 150), std::string_view("SOCQUETTE"));
    }

    void eachLevelGivesEveryWordOfItsListAndNoOther_data() {
        QTest::addColumn<Level>("level");
        QTest::addColumn<int>("list");
        QTest::newRow("Facile") << Level::facile << 0;
        QTest::newRow("Moyen") << Level::moyen << 1;
        QTest::newRow("Difficile") << Level::difficile << 2;
    }
    void eachLevelGivesEveryWordOfItsListAndNoOther() {
        QFETCH(Level, level);
        QFETCH(int, list);
        constexpr int perWord = 400;
        // 49 × 400 = 19600 draws, so each word is expected 400 times with a standard deviation of
        // about 20. The fixed seed makes the result the same on every run.
        const auto counts = tally(level, 49 * perWord, 20240601);
        QCOMPARE(counts.size(), std::size_t{49});
        const auto words = wordsOf(listOf(list));
        for (const auto& [word, count] : counts) {
            QVERIFY2(words.count(word) == 1, word.c_str());
            // Five standard deviations either side: a fair draw stays well within.
            QVERIFY2(count > perWord - 100 && count < perWord + 100,
                     (word + ": " + std::to_string(count)).c_str());
        }
    }

    void aleatoireTakesAboutAThirdFromEachList() {
        constexpr int draws = 30000;
        const auto counts = tally(Level::aleatoire, draws, 77);
        // With 30000 draws each word is expected about 204 times, so one that is missing points to
        // a slot that cannot be reached.
        QCOMPARE(counts.size(), std::size_t{147});
        for (int list = 0; list < 3; ++list) {
            int fromList = 0;
            for (const std::string& word : wordsOf(listOf(list))) {
                // at() throws for a word that never came out, hence the test by count() first.
                fromList += counts.count(word) ? counts.at(word) : 0;
            }
            const double share = double(fromList) / draws;
            // One third is 0.333 and the standard deviation of the share about 0.0027, so the
            // bounds leave more than eight of them on either side.
            QVERIFY2(share > 0.31 && share < 0.357, std::to_string(share).c_str());
        }
    }

    void noLevelCheckedLeavesTheWordAsItWas() {
        Game game{WordDraw(5)};
        // A word is put in beforehand so that "left alone" can be told from "cleared", and another
        // is queued to show if the draw goes ahead anyway.
        game.state().mot = u"AVANT";
        game.draw().force(u"FORCE");
        game.choixmots();
        QVERIFY(game.state().mot == u"AVANT");
        // The queued word still waits for the next real draw.
        game.niveaux.select(Level::moyen);
        game.choixmots();
        QVERIFY(game.state().mot == u"FORCE");
    }

    void queuedWordsComeOutInOrderBeforeDrawnOnes() {
        Game game{WordDraw(5)};
        game.niveaux.select(Level::facile);
        // HALLEBARDE is too long for the easy list, whose words have 3 or 4 letters. A queued word
        // is thus taken whatever the level.
        game.draw().force(u"HALLEBARDE");
        game.draw().force(u"MOT");
        game.choixmots();
        QVERIFY(game.state().mot == u"HALLEBARDE");
        game.choixmots();
        QVERIFY(game.state().mot == u"MOT");
        game.choixmots();
        QVERIFY(wordsOf(gorlo::easyWords).count(narrow(game.state().mot)) == 1);
    }

    void theLevelIsReadAtEveryDraw() {
        Game game{WordDraw(9)};
        game.niveaux.select(Level::facile);
        game.choixmots();
        QVERIFY(wordsOf(gorlo::easyWords).count(narrow(game.state().mot)) == 1);
        // The same game goes on with another level. Easy words have at most 4 letters and hard
        // ones at least 7, so the two checks cannot both accept a word.
        game.niveaux.select(Level::difficile);
        game.choixmots();
        QVERIFY(wordsOf(gorlo::hardWords).count(narrow(game.state().mot)) == 1);
    }

    void levelButtonsAreReadInDialogOrder() {
        gorlo::LevelButtons buttons;
        QVERIFY(!buttons.selected());
        buttons.Niveau4 = true;
        QCOMPARE(*buttons.selected(), Level::aleatoire);
        // Set directly, since select() would uncheck the others and leave no conflict to resolve.
        buttons.niveau2 = true; // never so in the dialog, but the first checked one wins
        QCOMPARE(*buttons.selected(), Level::moyen);
        buttons.select(Level::difficile);
        QVERIFY(!buttons.niveau1 && !buttons.niveau2 && buttons.niveau3 && !buttons.Niveau4);
    }

    void randomStaysBelowItsBound_data() {
        QTest::addColumn<uint>("bound");
        // A bound of 1 leaves 0 as the only answer, and the last two do not fit in a signed 32-bit
        // integer, so a slip into signed arithmetic would show.
        for (uint bound : {1u, 2u, 3u, 50u, 150u, 1000003u, 0x80000001u, 0xFFFFFFFFu}) {
            QTest::addRow("%u", bound) << bound;
        }
    }
    void randomStaysBelowItsBound() {
        QFETCH(uint, bound);
        WordDraw draw(3);
        for (int i = 0; i < 2000; ++i) {
            QVERIFY(draw.Random(bound) < bound);
        }
    }

    // The engine's outputs are fixed by the C++ standard and the sampling is our own, so a seed
    // gives these drawnSlots on every standard library; traces made anywhere agree. (Worked out apart
    // from this code, from the engine's reference definition.)
    void aSeedGivesTheSameSlotsEverywhere() {
        WordDraw draw(5489);
        QList<uint> drawnSlots;
        for (int i = 0; i < 8; ++i) {
            drawnSlots << draw.Random(50);
        }
        QCOMPARE(drawnSlots, (QList<uint>{30, 8, 20, 22, 46, 48, 29, 28}));
        // Seeding again must restart the sequence, with nothing left over from the eight numbers
        // already taken.
        draw.seed(5489);
        QCOMPARE(draw.Random(50), drawnSlots.front());
    }
};

QTEST_GUILESS_MAIN(WordDrawTest)
#include "tst_word_draw.moc"
