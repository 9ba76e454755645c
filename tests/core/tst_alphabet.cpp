// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-drawn alphabet: every letter's lines, widths and pauses, as the game writes them.
#include "core/alphabet.h"
#include "core/layout.h"
#include "support/core_kit/script_text.h"

#include <QTest>

#include <limits>
#include <utility>
#include <vector>

using namespace gorlo;

using gorlo::LetterRoutine;
using gorlo::OpKind;
using gorlo::Pen;
using gorlo::PenScript;
// Lets QTest carry a LetterRoutine in a data column. The macro has to stand outside any namespace,
// and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(LetterRoutine)

namespace {

// strokesOf and lettersStayInsideTheirCell subtract this base to get back the offsets the table is
// written in. The two values differ, so a routine that swapped x and y would give other offsets.
constexpr std::int32_t baseX = 200;
constexpr std::int32_t baseY = 300;
constexpr std::int32_t width = 4;

// Each call uses a fresh pen, so the script holds this one letter and nothing before it. The last
// argument is the line width handed to the routine.
PenScript drawn(LetterRoutine routine, std::int32_t tail = width) {
    Pen pen;
    routine(pen, baseX, baseY, tail);
    return pen.take();
}

// Goes through ecrirelettre, which picks the routine from the character, where drawn calls a given
// routine directly. Base and width are the same in both, so their scripts can be compared
// operation for operation.
PenScript written(char16_t letter) {
    Pen pen;
    gorlo::ecrirelettre(pen, letter, baseX, baseY, width);
    return pen.take();
}

// The strokes as the alphabet table writes them, "dx,dy dx,dy / dx,dy ...": a move starts a
// stroke, and the zero-length line that puts the pen down is not a point of its own.
QString strokesOf(const PenScript& script) {
    // For L the pen records a move to 205,210, a line to that same point, then lines to 205,300
    // and 250,300, with pauses between. The result is "5,-90 5,0 50,0": the pen-down line is
    // dropped and the pauses are passed over.
    QStringList strokes;
    QStringList points;
    bool penJustMoved = false;
    std::pair<std::int32_t, std::int32_t> moveTo;
    for (const gorlo::PenOp& op : script) {
        const QString point = QStringLiteral("%1,%2").arg(op.x - baseX).arg(op.y - baseY);
        if (op.kind == OpKind::Move) {
            // The first move has no stroke before it to store.
            if (!points.isEmpty()) {
                strokes << points.join(u' ');
            }
            points = QStringList{point};
            penJustMoved = true;
            moveTo = {op.x, op.y};
        } else if (op.kind == OpKind::Line) {
            // Both conditions matter. O ends on the point it started from, and that last line is
            // kept because the flag was cleared by the first line. The exclamation dot goes from
            // 30,0 straight to 30,-3, so its first line is a point of its own. A pause leaves the
            // flag alone, which is why R's leg, paused between move and pen-down line, is still
            // recognised.
            const bool penDown = penJustMoved && std::pair{op.x, op.y} == moveTo;
            if (!penDown) {
                points << point;
            }
            penJustMoved = false;
        }
    }
    // No move follows the last stroke to store it, so it is added here.
    strokes << points.join(u' ');
    return strokes.join(QStringLiteral(" / "));
}

} // namespace

// Most tests are driven by data: QTest calls the slot ending in _data first, then the test once
// for each row it added. Five of them share letterTable, with 27 rows, and fetch just the columns
// they need. The others spell out whole scripts or check the game's own letter table and the
// choice of routine by character.
class AlphabetTest : public QObject {
    Q_OBJECT

  private:
    // A letter of the alphabet drawn by the routine the game's table gives it; the exclamation mark,
    // which is no letter, by its own.
    static void addLetter(char16_t letter, const char* strokes, int pauses) {
        // A null entry means the character is not in the game's table. Any such character added to
        // the rows would be tested against exclamation, not just the mark itself.
        const gorlo::AlphabetLetter* entry = gorlo::findLetter(letter);
        const LetterRoutine routine = entry ? entry->draw : gorlo::exclamation;
        // The values must follow the order and types of the columns in letterTable: letter,
        // routine, strokes, pauses.
        QTest::newRow(QString(QChar(letter)).toLatin1().constData())
            << letter << routine << QString::fromLatin1(strokes) << pauses;
    }

    // Offsets are from the letter's base point, with negative y going up. The pause count follows
    // from the strokes: each point listed is one line, pen-down lines included, and the last line
    // has no pause. A lists 3 + 2 points, so 5 lines and 4 pauses. R and the exclamation mark are
    // the two exceptions.
    static void letterTable() {
        QTest::addColumn<char16_t>("letter");
        QTest::addColumn<LetterRoutine>("routine");
        QTest::addColumn<QString>("strokes");
        QTest::addColumn<int>("pauses");
        // clang-format off
        addLetter(u'A', "5,0 30,-90 55,0 / 20,-45 40,-45", 4);
        addLetter(u'B', "5,-90 5,-45 5,0 / 5,-90 30,-90 50,-75 50,-70 50,-55 45,-50 40,-45 5,-45 / 40,-45 50,-35 50,-5 45,0 5,0", 15);
        addLetter(u'C', "50,-90 10,-90 5,-85 5,-5 10,0 50,0", 5);
        addLetter(u'D', "5,-90 5,0 / 5,-90 50,-35 50,-5 45,0 5,0", 6);
        addLetter(u'E', "5,-90 5,0 50,0 / 5,-90 50,-90 / 5,-45 50,-45", 6);
        addLetter(u'F', "5,-90 5,0 / 5,-90 50,-90 / 5,-45 50,-45", 5);
        addLetter(u'G', "50,-90 10,-90 5,-85 5,-5 10,0 50,0 50,-50 30,-50", 7);
        addLetter(u'H', "5,-90 5,0 / 50,-90 50,0 / 5,-50 50,-50", 5);
        addLetter(u'I', "30,-90 30,0 / 10,-90 45,-90 / 10,0 45,0", 5);
        addLetter(u'J', "5,-90 50,-90 / 35,-90 35,-35 25,0 15,0 5,-35", 6);
        addLetter(u'K', "5,-90 5,0 / 5,-50 50,-90 / 5,-50 50,0", 5);
        addLetter(u'L', "5,-90 5,0 50,0", 2);
        addLetter(u'M', "5,-90 5,0 / 5,-90 25,-50 / 50,-90 25,-50 / 50,-90 50,0", 7);
        addLetter(u'N', "5,-90 5,0 / 5,-90 50,0 / 50,-90 50,0", 5);
        addLetter(u'O', "45,-90 10,-90 5,-85 5,-5 10,0 40,0 50,-5 50,-85 45,-90", 8);
        addLetter(u'P', "5,-90 5,-45 5,0 / 5,-90 30,-90 50,-75 50,-70 50,-55 45,-50 40,-45 5,-45", 10);
        addLetter(u'Q', "45,-90 10,-90 5,-85 5,-15 10,-10 40,-10 50,-15 50,-85 45,-90 / 35,-25 50,0", 10);
        // 13 points would give 12 pauses; the thirteenth comes between the move to the leg and its
        // pen-down line.
        addLetter(u'R', "5,-90 5,-45 5,0 / 5,-90 30,-90 50,-75 50,-70 50,-55 45,-50 25,-45 5,-45 / 25,-45 55,0", 13);
        addLetter(u'S', "50,-90 15,-90 5,-80 5,-65 15,-55 40,-55 50,-45 50,-10 40,0 5,0", 9);
        addLetter(u'T', "30,-90 30,0 / 5,-90 50,-90", 3);
        addLetter(u'U', "5,-90 5,-10 15,0 40,0 50,-10 50,-90", 5);
        addLetter(u'V', "5,-90 30,0 50,-90", 2);
        addLetter(u'W', "5,-90 20,0 30,-50 40,0 55,-90", 4);
        addLetter(u'X', "5,-90 50,0 / 50,-90 5,0", 3);
        addLetter(u'Y', "5,-90 30,-50 / 50,-90 5,0", 3);
        addLetter(u'Z', "5,-90 50,-90 5,0 50,0", 3);
        // Five points but four lines, since the dot's first point is reached by the move alone;
        // hence 3 pauses and not 4.
        addLetter(u'!', "30,-90 30,-20 / 30,0 30,-3 30,0", 3);
        // clang-format on
    }

  private slots:
    void strokesFollowTheAlphabetTable_data() { letterTable(); }
    void strokesFollowTheAlphabetTable() {
        QFETCH(LetterRoutine, routine);
        QFETCH(QString, strokes);
        QCOMPARE(strokesOf(drawn(routine)), strokes);
    }

    void pauseCountsFollowTheAlphabetTable_data() { letterTable(); }
    void pauseCountsFollowTheAlphabetTable() {
        QFETCH(LetterRoutine, routine);
        QFETCH(int, pauses);
        const PenScript script = drawn(routine);
        QCOMPARE(testkit::pauseCount(script), pauses);
        // The same count with and without a length means that no pause has another length than
        // pacing::c. The sum below then fixes that length at 80: for A, 4 pauses make 320. The L
        // suffix gives both sides of the comparison the type long.
        QCOMPARE(testkit::pauseCount(script, gorlo::pacing::c), pauses);
        QCOMPARE(testkit::pauseSum(script), 80L * pauses);
    }

    // A pause after every line but the last, none after a move (R's leg apart), and the pen put
    // down at each stroke's first point before anything else is drawn (the exclamation dot apart).
    void everyLineButTheLastIsFollowedByAPause_data() { letterTable(); }
    void everyLineButTheLastIsFollowedByAPause() {
        QFETCH(char16_t, letter);
        QFETCH(LetterRoutine, routine);
        const PenScript script = drawn(routine);
        // front and back below may not be called on an empty script.
        QVERIFY(!script.empty());
        QCOMPARE(script.front().kind, OpKind::Move);
        QCOMPARE(script.back().kind, OpKind::Line);
        int movesFollowedByPause = 0;
        // Stops one short of the end, so next exists and the final line, which has no pause after
        // it, is not asked for one.
        for (std::size_t i = 0; i + 1 < script.size(); ++i) {
            const gorlo::PenOp& op = script[i];
            const gorlo::PenOp& next = script[i + 1];
            if (op.kind == OpKind::Line) {
                QCOMPARE(next.kind, OpKind::Pause);
            } else if (op.kind == OpKind::Move) {
                // Looks past a pause to the line that puts the pen down. Index i + 2 exists here
                // because the script was just shown to end in a line, so a pause cannot be its
                // last operation.
                const gorlo::PenOp& down = next.kind == OpKind::Pause ? script.at(i + 2) : next;
                movesFollowedByPause += next.kind == OpKind::Pause ? 1 : 0;
                QCOMPARE(down.kind, OpKind::Line);
                // The mark's bar, whose move is at index 0, is still checked; its dot is let off
                // because its first line goes 3 up from the move instead of staying on the point.
                if (letter != u'!' || i == 0) {
                    QCOMPARE(std::pair(down.x, down.y), std::pair(op.x, op.y));
                }
            }
        }
        QCOMPARE(movesFollowedByPause, letter == u'R' ? 1 : 0);
    }

    // Pins the full sequence, including the widths and the places of the pauses, which strokesOf
    // leaves out. From base 100,200 the table's 5,-90 becomes 105,110 and the leg's start 25,-45
    // becomes 125,155. Step 12 holds the pause that follows a move.
    void lettreRMakesItsCallsInOrder() {
        Pen pen;
        gorlo::lettreR(pen, 100, 200, 4);
        const QStringList expected{
            "move 105 110",   "line 105 110 4", "pause 80",                   // 1
            "line 105 155 4", "pause 80",                                     // 2
            "line 105 200 4", "pause 80",                                     // 3
            "move 105 110",   "line 105 110 4", "pause 80",                   // 4
            "line 130 110 4", "pause 80",                                     // 5
            "line 150 125 4", "pause 80",                                     // 6
            "line 150 130 4", "pause 80",                                     // 7
            "line 150 145 4", "pause 80",                                     // 8
            "line 145 150 4", "pause 80",                                     // 9
            "line 125 155 4", "pause 80",                                     // 10
            "line 105 155 4", "pause 80",                                     // 11
            "move 125 155",   "pause 80",       "line 125 155 4", "pause 80", // 12
            "line 155 200 4",                                                 // 13
        };
        QCOMPARE(testkit::text(pen.take()), expected);
    }

    // From base 820,270 the bar runs from 850,180 to 850,250. The dot is a short line up to 267 at
    // width 5 + 1 = 6, then one back down to 270 at the plain width.
    void exclamationMarkHasABarAndAWiderDot() {
        Pen pen;
        gorlo::exclamation(pen, 820, 270, 5);
        const QStringList expected{
            "move 850 180", "line 850 180 5", "pause 80", "line 850 250 5", "pause 80",
            "move 850 270", "line 850 267 6", "pause 80", "line 850 270 5",
        };
        QCOMPARE(testkit::text(pen.take()), expected);
    }

    void widthReachesEveryLine_data() { letterTable(); }
    void widthReachesEveryLine() {
        QFETCH(char16_t, letter);
        QFETCH(LetterRoutine, routine);
        // 7 differs from the default width of 4, so a routine that drew with a fixed 4 would fail
        // here.
        const PenScript lines = testkit::only(drawn(routine, 7), OpKind::Line);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Counting lines only, the mark has pen-down at 0, the bar at 1, the dot's upward line
            // at 2 and its return at 3. Index 2 is the one drawn a unit wider, 7 + 1 = 8.
            const bool dot = letter == u'!' && i == 2;
            QCOMPARE(lines[i].width, dot ? 8 : 7);
        }
        QCOMPARE(lines.back().width, 7);
    }

    // Only A, R and W reach 55 and only I keeps within 10 to 45; all stand 90 high on the base.
    void lettersStayInsideTheirCell_data() { letterTable(); }
    void lettersStayInsideTheirCell() {
        QFETCH(char16_t, letter);
        QFETCH(LetterRoutine, routine);
        const PenScript script = drawn(routine);
        // The starting values lie far outside any letter, so the first point replaces them. A
        // script without points would leave top at 1000 and fail below.
        std::int32_t left = 1000, right = -1000, top = 1000, bottom = -1000;
        for (const gorlo::PenOp& op : script) {
            // Pauses must be kept out: their x is a length, and 80 - 200 would count as a left
            // edge of -120.
            if (op.kind == OpKind::Move || op.kind == OpKind::Line) {
                left = std::min(left, op.x - baseX);
                right = std::max(right, op.x - baseX);
                top = std::min(top, op.y - baseY);
                bottom = std::max(bottom, op.y - baseY);
            }
        }
        QCOMPARE(top, -90);
        QCOMPARE(bottom, 0);
        if (letter == u'!') {
            QCOMPARE(left, 30);
            QCOMPARE(right, 30);
        } else if (letter == u'I') {
            QCOMPARE(left, 10);
            QCOMPARE(right, 45);
        } else {
            QCOMPARE(left, 5);
            const bool wide = letter == u'A' || letter == u'R' || letter == u'W';
            QCOMPARE(right, wide ? 55 : 50);
        }
        // A alone starts from the bottom corner; every other begins on the top line.
        QCOMPARE(script.front().y - baseY, letter == u'A' ? 0 : -90);
    }

    // Off the canvas is still a place to write: points are taken as they are, and at the very
    // ends of the 32-bit range they wrap as the game's integers do.
    void baseOffTheCanvasIsTakenAsItIs_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("left of and below the canvas")
            << -100 << 2000 << QStringList{"move -95 1910",   "line -95 1910 4", "pause 80",
                                           "line -95 2000 4", "pause 80",        "line -50 2000 4"};
        // 2147483647 + 5 wraps to -2147483644, and the lowest int less 90 wraps to 2147483558.
        // Overflow in plain signed addition is undefined in C++, so the routines must add in a way
        // that wraps by definition.
        QTest::newRow("end of the range") << 2147483647 << std::numeric_limits<int>::min()
                                          << QStringList{"move -2147483644 2147483558",
                                                         "line -2147483644 2147483558 4",
                                                         "pause 80",
                                                         "line -2147483644 -2147483648 4",
                                                         "pause 80",
                                                         "line -2147483599 -2147483648 4"};
    }
    void baseOffTheCanvasIsTakenAsItIs() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QStringList, expected);
        Pen pen;
        gorlo::lettreL(pen, x, y, 4);
        QCOMPARE(testkit::text(pen.take()), expected);
    }

    void ecrirelettreWritesTheLetterOfEitherCase_data() {
        QTest::addColumn<char16_t>("capital");
        QTest::addColumn<LetterRoutine>("routine");
        // The rows come from the game's own table, so this test follows it; which letters the
        // table holds is checked by alphabetRunsFromAToZUnderItsRoutinesNames.
        for (const gorlo::AlphabetLetter& letter : gorlo::alphabet) {
            QTest::newRow(QString(QChar(letter.capital)).toLatin1().constData())
                << letter.capital << letter.draw;
        }
    }
    void ecrirelettreWritesTheLetterOfEitherCase() {
        QFETCH(char16_t, capital);
        QFETCH(LetterRoutine, routine);
        const QStringList expected = testkit::text(drawn(routine));
        QCOMPARE(testkit::text(written(capital)), expected);
        // Capitals and small letters lie the same distance apart throughout, so B, 66, becomes b,
        // 98. The sum is an int and has to be cast back to a character.
        QCOMPARE(testkit::text(written(static_cast<char16_t>(capital - u'A' + u'a'))), expected);
    }

    // The table every writer of letters reads: A to Z, each under the name its routine is called by.
    void alphabetRunsFromAToZUnderItsRoutinesNames() {
        QString capitals;
        QStringList names;
        for (const gorlo::AlphabetLetter& letter : gorlo::alphabet) {
            capitals += QChar(letter.capital);
            // The length is passed along with the pointer, so the name need not end in a zero
            // byte.
            names << QString::fromLatin1(letter.routineName.data(), qsizetype(letter.routineName.size()));
        }
        // One string checks order, number and duplicates together. The names below are compared
        // exactly, case included: lettreb, lettrec and lettrep have a small last letter, the
        // others a capital.
        QCOMPARE(capitals, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        QCOMPARE(names,
                 QStringList({"lettreA", "lettreb", "lettrec", "lettreD", "lettreE", "lettreF", "lettreG",
                              "lettreH", "lettreI", "lettreJ", "lettreK", "lettreL", "lettreM", "lettreN",
                              "lettreO", "lettrep", "lettreQ", "lettreR", "lettreS", "lettreT", "lettreU",
                              "lettreV", "lettreW", "lettreX", "lettreY", "lettreZ"}));
    }

    // The first eight are the neighbours of the two letter ranges: @ just before A, the six codes
    // between Z and a, and { just after z. A range check off by one at either end would draw for
    // one of them. The exclamation mark is here too, because ecrirelettre does not write it
    // although exclamation can.
    void codesOutsideTheLettersDrawNothing_data() {
        QTest::addColumn<char16_t>("code");
        const std::pair<const char*, char16_t> codes[] = {
            {"@", u'@'},         {"[", u'['},         {"backslash", u'\\'},  {"]", u']'},
            {"^", u'^'},         {"_", u'_'},         {"backquote", u'`'},   {"{", u'{'},
            {"0", u'0'},         {"9", u'9'},         {"space", u' '},       {"!", u'!'},
            {"e acute", u'é'},   {"E acute", u'É'},   {"c cedilla", u'ç'},   {"code 0", u'\0'},
            {"escape", u'\x1b'}, {"delete", u'\x7f'}, {"U+FFFF", u'\xffff'},
        };
        for (const auto& [name, code] : codes) {
            QTest::newRow(name) << code;
        }
    }
    void codesOutsideTheLettersDrawNothing() {
        QFETCH(char16_t, code);
        // Empty means that not even a move or a pause was recorded.
        QVERIFY(written(code).empty());
    }
};

// Runs without a display, since the letters go no further than a pen's script. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(AlphabetTest)
#include "tst_alphabet.moc"
