// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The gallows and the hanged figure: their paths, pen widths and pacing.
#include "core/gallows.h"
#include "core/layout.h"
#include "support/core_kit/script_text.h"

#include <QTest>

#include <functional>
#include <map>
#include <utility>

using namespace gorlo;

using gorlo::OpKind;
using gorlo::Pen;
using gorlo::PenScript;
using Drawing = std::function<void(Pen&)>;
// Lets QTest store a std::function in its data tables and QFETCH read it back. The macro has to
// stand outside any namespace; the Point columns need no such line, since Qt registers std::pair
// by itself.
Q_DECLARE_METATYPE(Drawing)

namespace {

using Point = std::pair<std::int32_t, std::int32_t>;

// Gives each drawing a fresh pen, so the script holds that drawing and nothing else.
PenScript drawn(const Drawing& drawing) {
    Pen pen;
    drawing(pen);
    return pen.take();
}

// Stage 1 is the one at which boisdugorlo draws, and it needs a variable because it writes the new
// stage back.
PenScript gallows() {
    std::int32_t bois = 1;
    Pen pen;
    gorlo::boisdugorlo(pen, bois);
    return pen.take();
}

// Moves and pauses are dropped, so a pen lift shows up as a jump between two neighbouring points,
// and a zero-length line as the same point twice.
std::vector<Point> linePoints(const PenScript& script) {
    std::vector<Point> points;
    for (const gorlo::PenOp& op : testkit::only(script, OpKind::Line)) {
        points.emplace_back(op.x, op.y);
    }
    return points;
}

// y of the stepped path at each x it passes.
std::map<std::int32_t, std::int32_t> yByX(const PenScript& script) {
    // A later point at the same x overwrites the earlier one. That suits the arms and legs, which
    // advance along x; an upright part would shrink to a single entry.
    std::map<std::int32_t, std::int32_t> ys;
    for (const auto& [x, y] : linePoints(script)) {
        ys[x] = y;
    }
    return ys;
}

// Wrapped here because the type streamed into a QTest row has to be exactly the column's type: a
// bare function name would not be turned into a Drawing by operator<<.
const Drawing leftArm = gorlo::brasgauchegorlo;
const Drawing rightArm = gorlo::brasdroitgorlo;

} // namespace

// Records each drawing with a Pen and checks the script in two forms: as text where the exact
// order of moves, lines and pauses matters, and as points or pause totals where a path has too
// many steps to list. The gallows takes a stage by reference and changes it; the figure's parts
// take the pen alone.
class GallowsTest : public QObject {
    Q_OBJECT

  private slots:
    // The table the game, gorlo-trace and the icon read: seven parts, head first, under their names.
    void figurePartsComeHeadFirstUnderTheirRoutinesNames() {
        QStringList names;
        for (const gorlo::FigurePart& part : gorlo::figureParts) {
            // The length is passed along, so the name need not end in a zero.
            names << QString::fromLatin1(part.routineName.data(), qsizetype(part.routineName.size()));
        }
        QCOMPARE(names, QStringList({"tetegorlo", "cougorlo", "brasgauchegorlo", "brasdroitgorlo",
                                     "troncgorlo", "piedgauchegorlo", "pieddroitgorlo"}));
    }

    // A path of n pixels takes n + 1 steps, as its first step stands still, and a figure part adds
    // one pause after its pen-down: the neck's 30 pixels give 31 + 1 = 32 pauses, 64 ms. The
    // gallows has seven runs of 45, 170, 45, 170, 425, 160 and 33 pixels: 1048 + 7 = 1055 pauses
    // of 2 ms, plus the 20 ms wait, make 2130.
    void pausesAddUpAsTabled_data() {
        QTest::addColumn<Drawing>("drawing");
        QTest::addColumn<int>("pause");
        QTest::addColumn<int>("count");
        QTest::addColumn<long>("sum");
        // The lambda supplies the stage argument a Drawing has no room for, starting again from 1
        // at each call.
        QTest::newRow("gallows") << Drawing([](Pen& pen) {
            std::int32_t bois = 1;
            gorlo::boisdugorlo(pen, bois);
        }) << 2 << 1055 << 2130L;
        QTest::newRow("head") << Drawing(gorlo::tetegorlo) << 50 << 9 << 450L;
        QTest::newRow("neck") << Drawing(gorlo::cougorlo) << 2 << 32 << 64L;
        QTest::newRow("left arm") << leftArm << 2 << 102 << 204L;
        QTest::newRow("right arm") << rightArm << 2 << 102 << 204L;
        QTest::newRow("trunk") << Drawing(gorlo::troncgorlo) << 2 << 149 << 298L;
        QTest::newRow("left leg") << Drawing(gorlo::piedgauchegorlo) << 2 << 52 << 104L;
        QTest::newRow("right leg") << Drawing(gorlo::pieddroitgorlo) << 2 << 52 << 104L;
    }
    void pausesAddUpAsTabled() {
        QFETCH(Drawing, drawing);
        QFETCH(int, pause);
        QFETCH(int, count);
        QFETCH(long, sum);
        const PenScript script = drawn(drawing);
        // Counts the pauses of this one length; the sum on the next line would also show a stray
        // pause of another length.
        QCOMPARE(testkit::pauseCount(script, pause), count);
        QCOMPARE(testkit::pauseSum(script), sum);
        // Every drawing but the head moves a pixel per pause; the gallows also waits once before the post.
        if (pause == gorlo::pacing::d) {
            // Without a length, pauseCount takes in pauses of every length, so this proves there
            // are no others: 1056 for the gallows, the tabled count for the rest.
            QCOMPARE(testkit::pauseCount(script),
                     count + (qstrcmp(QTest::currentDataTag(), "gallows") == 0 ? 1 : 0));
        }
    }

    void gallowsIsDrawnOnlyAtStageOne_data() {
        QTest::addColumn<int>("bois");
        for (int bois : {0, 2, 3, 6, 7, 8, -1}) {
            QTest::addRow("bois %d", bois) << bois;
        }
    }
    void gallowsIsDrawnOnlyAtStageOne() {
        QFETCH(int, bois);
        // The call gets a copy to write to, so bois keeps the original value for the comparison
        // below.
        std::int32_t stage = bois;
        Pen pen;
        gorlo::boisdugorlo(pen, stage);
        QVERIFY(pen.script().empty());
        QCOMPARE(stage, bois);
    }

    void gallowsLeavesStageSevenSoASecondCallDrawsNothing() {
        std::int32_t bois = 1;
        Pen pen;
        gorlo::boisdugorlo(pen, bois);
        QCOMPARE(bois, 7);
        // take also empties the pen, which is why the check after the second call sees that call's
        // output alone.
        QVERIFY(!pen.take().empty());
        gorlo::boisdugorlo(pen, bois);
        QVERIFY(pen.script().empty());
        QCOMPARE(bois, 7);
    }

    // The base frame is drawn down, right, up and left from its top-left corner, each run starting
    // where the last stopped; the post is the only place the pen is lifted.
    void gallowsGrowsOnePixelAtATimeFromCornerToCorner() {
        const PenScript script = gallows();
        const QStringList moves = testkit::text(testkit::only(script, OpKind::Move));
        // The frame and the post start with a move; the beam and the rope go on from where the pen
        // stands.
        QCOMPARE(moves, (QStringList{"move 10 445", "move 70 445"}));
        for (const gorlo::PenOp& line : testkit::only(script, OpKind::Line)) {
            QCOMPARE(line.width, 3);
        }
        const std::vector<Point> points = linePoints(script);
        // The first four runs close the frame back at (10, 445), so that corner is listed twice;
        // then come the post, the beam and the short drop to (230, 53), where the head begins.
        const std::vector<Point> corners{{10, 445}, {10, 490}, {180, 490}, {180, 445}, {10, 445},
                                         {70, 445}, {70, 20},  {230, 20},  {230, 53}};
        // Collects the points where the path stops or restarts. Nothing comes before the first
        // point to mark it as a turn, so it is put in by hand.
        std::vector<Point> turns{points.front()};
        for (std::size_t i = 1; i < points.size(); ++i) {
            const auto [x0, y0] = points[i - 1];
            const auto [x1, y1] = points[i];
            // Distance along x plus distance along y: a diagonal step counts as 2 and fails the
            // check for 1 below.
            const int step = std::abs(x1 - x0) + std::abs(y1 - y0);
            if (step == 0) {
                turns.push_back(points[i]); // a run starts again at the point where it stands
            } else if (std::pair{x0, y0} == Point{10, 445} && std::pair{x1, y1} == Point{70, 445}) {
                turns.push_back(points[i - 1]); // the frame closes here, and the pen is put down
                turns.push_back(points[i]);     // again for the post
            } else {
                QCOMPARE(step, 1);
            }
        }
        // No further run restarts on the end of the rope, so the loop cannot have recorded it.
        turns.push_back(points.back());
        // Each corner appears twice: where a run ends and where the next one starts on it.
        std::vector<Point> distinct;
        // Merges neighbouring duplicates and no others, so the second visit to (10, 445) stays in
        // the list.
        for (const Point& p : turns) {
            if (distinct.empty() || distinct.back() != p) {
                distinct.push_back(p);
            }
        }
        QCOMPARE(distinct, corners);
        // The post waits 20 ms after the frame and is put down with a zero-length line.
        const QStringList text = testkit::text(script);
        // The frame also passes (70, 445), but with a line, so searching for the move finds the
        // start of the post.
        const auto post = text.indexOf("move 70 445");
        QCOMPARE(text.at(post - 1), QStringLiteral("pause 20"));
        QCOMPARE(text.at(post + 1), QStringLiteral("line 70 445 3"));
        QCOMPARE(text.at(0), QStringLiteral("move 10 445"));
        QCOMPARE(text.at(1), QStringLiteral("line 10 445 3"));
        QCOMPARE(text.at(2), QStringLiteral("line 10 445 3")); // the first step stands still
        // The gallows pauses after its final step too, unlike the head, which ends on a line.
        QCOMPARE(text.last(), QStringLiteral("pause 2"));
    }

    // The head starts at (230, 53), where the rope ends, and closes there; its lowest middle point
    // (230, 103) is where the neck begins. It puts the pen down twice, first at the gallows' width
    // 3 and then at its own width 2. Ten lines with a pause between neighbours give the nine
    // pauses of 50 ms.
    void headIsOutlinedInSegments() {
        Pen pen;
        gorlo::tetegorlo(pen);
        const QStringList expected{
            "move 230 53",    "line 230 53 3", "pause 50",       "move 230 53", "line 230 53 2",  "pause 50",
            "line 205 53 2",  "pause 50",      "line 195 83 2",  "pause 50",    "line 210 103 2", "pause 50",
            "line 230 103 2", "pause 50",      "line 250 103 2", "pause 50",    "line 265 83 2",  "pause 50",
            "line 255 53 2",  "pause 50",      "line 230 53 2",
        };
        QCOMPARE(testkit::text(pen.take()), expected);
    }

    // The parts join by shared points: the neck and both arms end at (230, 133), where the trunk
    // starts, and the trunk ends at (230, 280), where both legs start. The arms are thus drawn
    // from the hand inwards. Steps are the pixels along the followed axis plus one on the spot:
    // 147 + 1 for the trunk, 50 + 1 for a leg, which follows x although it drops 110.
    void figurePartsMeetOnTheCentreLine_data() {
        QTest::addColumn<Drawing>("drawing");
        QTest::addColumn<Point>("start");
        QTest::addColumn<Point>("end");
        QTest::addColumn<int>("steps");
        QTest::newRow("neck") << Drawing(gorlo::cougorlo) << Point{230, 103} << Point{230, 133} << 31;
        QTest::newRow("left arm") << leftArm << Point{130, 103} << Point{230, 133} << 101;
        QTest::newRow("right arm") << rightArm << Point{330, 103} << Point{230, 133} << 101;
        QTest::newRow("trunk") << Drawing(gorlo::troncgorlo) << Point{230, 133} << Point{230, 280} << 148;
        QTest::newRow("left leg") << Drawing(gorlo::piedgauchegorlo) << Point{230, 280} << Point{180, 390}
                                  << 51;
        QTest::newRow("right leg") << Drawing(gorlo::pieddroitgorlo) << Point{230, 280} << Point{280, 390}
                                   << 51;
    }
    void figurePartsMeetOnTheCentreLine() {
        QFETCH(Drawing, drawing);
        QFETCH(Point, start);
        QFETCH(Point, end);
        QFETCH(int, steps);
        const PenScript script = drawn(drawing);
        const QStringList text = testkit::text(script);
        // A pen-down at the start point, a pause, then one step per pixel along the path.
        const QString startLine = QStringLiteral("line %1 %2 2").arg(start.first).arg(start.second);
        QCOMPARE(text.mid(0, 3), (QStringList{QStringLiteral("move %1 %2").arg(start.first).arg(start.second),
                                              startLine, "pause 2"}));
        QCOMPARE(text.at(3), startLine); // the first step is on the spot
        const std::vector<Point> points = linePoints(script);
        // The pen-down is a line as well, hence one point more than there are steps.
        QCOMPARE(int(points.size()), 1 + steps);
        QCOMPARE(points.back(), end);
        // Points 0 and 1 both lie on the start, so the first real advance is from 1 to 2.
        for (std::size_t i = 2; i < points.size(); ++i) {
            const int dx = std::abs(points[i].first - points[i - 1].first);
            const int dy = std::abs(points[i].second - points[i - 1].second);
            // Sloped parts advance along x and may cover several rows in one step: a leg drops 110
            // rows over 50 columns. Their y is therefore not held to one pixel.
            const bool upright = start.first == end.first;
            QCOMPARE(upright ? dy : dx, 1); // one pixel along the axis it follows
        }
        for (const gorlo::PenOp& line : testkit::only(script, OpKind::Line)) {
            QCOMPARE(line.width, 2);
        }
        QCOMPARE(text.last(), QStringLiteral("pause 2"));
    }

    // The left arm falls 30 rows over 100 columns, 0.3 per pixel from y 103. At x 135 that is
    // 104.5, giving 104; at 145 it is 107.5, giving 108; at 155 it is 110.5, giving 110. These
    // rows show ties going to the even neighbour, which rounding halves always up or always down
    // would miss.
    void armsPassThroughTheirTabledRows_data() {
        QTest::addColumn<int>("leftX");
        QTest::addColumn<int>("rightX");
        QTest::addColumn<int>("y");
        QTest::newRow("hands") << 130 << 330 << 103;
        QTest::newRow("x 135 / 325, a half rounded down") << 135 << 325 << 104;
        QTest::newRow("x 145 / 315") << 145 << 315 << 108;
        QTest::newRow("x 155 / 305") << 155 << 305 << 110;
        QTest::newRow("shoulder") << 230 << 230 << 133;
    }
    void armsPassThroughTheirTabledRows() {
        QFETCH(int, leftX);
        QFETCH(int, rightX);
        QFETCH(int, y);
        // at throws when the path never reaches this x, where operator[] would quietly insert a 0.
        QCOMPARE(yByX(drawn(leftArm)).at(leftX), y);
        QCOMPARE(yByX(drawn(rightArm)).at(rightX), y);
    }

    // The axis is x = 230, so x on one side matches 460 - x on the other: hand 130 with 330, foot
    // 180 with 280.
    void armsAndLegsAreMirrorImages_data() {
        QTest::addColumn<Drawing>("left");
        QTest::addColumn<Drawing>("right");
        QTest::newRow("arms") << leftArm << rightArm;
        QTest::newRow("legs") << Drawing(gorlo::piedgauchegorlo) << Drawing(gorlo::pieddroitgorlo);
    }
    void armsAndLegsAreMirrorImages() {
        QFETCH(Drawing, left);
        QFETCH(Drawing, right);
        const auto leftYs = yByX(drawn(left));
        const auto rightYs = yByX(drawn(right));
        // The loop looks up left columns on the right side; equal sizes rule out extra columns on
        // the right that it would never visit.
        QCOMPARE(leftYs.size(), rightYs.size());
        for (const auto& [x, y] : leftYs) {
            QCOMPARE(rightYs.at(460 - x), y);
        }
    }

    // The value is v / den, kept as two integers so that a tie is exact. Ties go to the even side
    // in both directions, 97.5 to 98 but 46.5 to 46. The negative rows matter because C++ integer
    // division truncates towards zero: -2.5 must stay at -2, while -2.6 goes on to -3.
    void halvesRoundToTheEvenNeighbour_data() {
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("den");
        QTest::addColumn<int>("rounded");
        QTest::newRow("40.5") << 405 << 10 << 40;
        QTest::newRow("46.5") << 465 << 10 << 46;
        QTest::newRow("97.5") << 975 << 10 << 98;
        QTest::newRow("91.5") << 915 << 10 << 92;
        QTest::newRow("0.5") << 5 << 10 << 0;
        QTest::newRow("1.5") << 15 << 10 << 2;
        QTest::newRow("2.5") << 25 << 10 << 2;
        QTest::newRow("39, exact") << 390 << 10 << 39;
        QTest::newRow("43.6") << 436 << 10 << 44;
        QTest::newRow("43.4") << 434 << 10 << 43;
        QTest::newRow("398.2") << 1991 << 5 << 398;
        QTest::newRow("-1.5") << -15 << 10 << -2;
        QTest::newRow("-2.5") << -25 << 10 << -2;
        QTest::newRow("-2.6") << -26 << 10 << -3;
    }
    void halvesRoundToTheEvenNeighbour() {
        QFETCH(int, v);
        QFETCH(int, den);
        QFETCH(int, rounded);
        QCOMPARE(gorlo::R(v, den), rounded);
    }

    // A figure part keeps no stage, in contrast to the gallows: it draws again at every call, and
    // its script does not depend on where the pen was left.
    void aFigurePartDrawnTwiceRepeatsItself() {
        Pen pen;
        gorlo::troncgorlo(pen);
        const PenScript once = pen.take();
        // Two calls go into one pen without a take between them, so the scripts are joined and can
        // be compared with the single one doubled.
        gorlo::troncgorlo(pen);
        gorlo::troncgorlo(pen);
        PenScript twice = once;
        twice.insert(twice.end(), once.begin(), once.end());
        QCOMPARE(testkit::text(pen.take()), testkit::text(twice));
    }
};

QTEST_GUILESS_MAIN(GallowsTest)
#include "tst_gallows.moc"
