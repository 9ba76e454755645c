// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading trace scripts: which lines are events, which are skipped, which stop the run.
#include "core/game.h"
#include "core/pen.h"
#include "trace/trace_script.h"

#include <QTest>

using namespace gorlo;

using gorlo::trace::EventKind;
using gorlo::trace::ParsedLine;
using gorlo::trace::parseLine;

// Gives single lines to parseLine and checks which of three outcomes comes back: an event, a line
// to skip, or an unreadable one with a problem text. Most slots are table-driven, a _data slot
// supplying the rows for the slot of the same name. Accepted lines are checked for their kind and
// their arguments, and the drawing routines they name are also run on a fresh game and pen. The
// refused rows mostly sit just past the limits that the accepted rows reach.
class TraceScriptTest : public QObject {
    Q_OBJECT

  private slots:
    void eventsAreRead_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        // The largest unsigned 64-bit number; one more is refused further down.
        QTest::newRow("seed") << "seed 18446744073709551615" << int(EventKind::seed);
        QTest::newRow("word") << "word HALLEBARDE" << int(EventKind::word);
        QTest::newRow("level") << "level 4" << int(EventKind::level);
        QTest::newRow("jouer") << "jouer" << int(EventKind::jouer);
        QTest::newRow("tick") << "tick" << int(EventKind::tick);
        QTest::newRow("char") << "char a" << int(EventKind::character);
        // A # opens a comment only at the start of a line; as an argument it is an ordinary key.
        QTest::newRow("char hash") << "char #" << int(EventKind::character);
        QTest::newRow("char code") << "char U+0020" << int(EventKind::character);
        // A lone U is the letter itself, not an unfinished U+ code.
        QTest::newRow("char U") << "char U" << int(EventKind::character);
        QTest::newRow("char utf-8") << "char é" << int(EventKind::character);
        QTest::newRow("keydown") << "keydown 113" << int(EventKind::keydown);
        QTest::newRow("label3") << "label3" << int(EventKind::label3);
        QTest::newRow("menu") << "menu nouveau" << int(EventKind::menuNouveau);
        // Takes a character and then three numbers, with a negative one and the largest signed
        // 32-bit value among them.
        QTest::newRow("call letter") << "call ecrirelettre U+0041 -5 2147483647 4" << int(EventKind::call);
        QTest::newRow("call lettreb") << "call lettreb 1 2 3" << int(EventKind::call);
        QTest::newRow("call gallows") << "call boisdugorlo" << int(EventKind::call);
        QTest::newRow("call delai") << "call delai 20" << int(EventKind::call);
        QTest::newRow("state") << "state" << int(EventKind::state);
    }
    void eventsAreRead() {
        QFETCH(QString, line);
        QFETCH(int, kind);
        const ParsedLine parsed = parseLine(line.toStdString());
        // On failure this shows the parser's own explanation, and it stops before the event of a
        // line that was not accepted is looked at.
        QVERIFY2(parsed.kind == ParsedLine::Kind::event, parsed.problem.c_str());
        QCOMPARE(int(parsed.event.kind), kind);
    }

    // Every letter and every part of the figure answers to the name the game gives its routine.
    void drawingRoutinesAreCalledByTheirNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("arguments");
        // The names mix small and capital letters as the routines do, and case counts: lettreb is
        // known, while lettreB is refused below.
        for (const char* letter :
             {"lettreA", "lettreb", "lettrec", "lettreD", "lettreE", "lettreF",    "lettreG",
              "lettreH", "lettreI", "lettreJ", "lettreK", "lettreL", "lettreM",    "lettreN",
              "lettreO", "lettrep", "lettreQ", "lettreR", "lettreS", "lettreT",    "lettreU",
              "lettreV", "lettreW", "lettreX", "lettreY", "lettreZ", "exclamation"}) {
            // The arguments begin with a space because the test joins them straight onto the name.
            QTest::newRow(letter) << letter << " 100 200 4";
        }
        for (const char* part : {"tetegorlo", "cougorlo", "brasgauchegorlo", "brasdroitgorlo", "troncgorlo",
                                 "piedgauchegorlo", "pieddroitgorlo"}) {
            // Parts of the figure take no arguments, so nothing follows the name.
            QTest::newRow(part) << part << "";
        }
    }
    void drawingRoutinesAreCalledByTheirNames() {
        QFETCH(QString, name);
        QFETCH(QString, arguments);
        const ParsedLine parsed = parseLine(("call " + name + arguments).toStdString());
        QVERIFY2(parsed.kind == ParsedLine::Kind::event, parsed.problem.c_str());
        // The routine is reached through a pointer, which is why the event check has to come
        // first.
        QCOMPARE(parsed.event.routine->name, name.toStdString());
        gorlo::Game game;
        gorlo::Pen pen;
        parsed.event.routine->run(game, pen, parsed.event.args);
        // Each routine must leave something in the pen, so a name tied to a routine that draws
        // nothing fails here.
        QVERIFY(!pen.script().empty());
    }

    void argumentsAreKept() {
        ParsedLine p = parseLine("call ecrirelettre é -5 2147483647 4");
        // The character is kept apart from the numbers, which stay in the order they were written.
        QCOMPARE(p.event.routine->name, std::string_view("ecrirelettre"));
        QCOMPARE(p.event.args.character, u'é');
        QCOMPARE(p.event.args.numbers, (std::vector<std::int32_t>{-5, 2147483647, 4}));
        // Small hex digits are accepted in a code, and the result equals the letter typed
        // directly.
        QCOMPARE(parseLine("char U+00e9").event.character, u'é');
        // The highest value that four hex digits can write, and the last that fits in one 16-bit
        // character.
        QCOMPARE(parseLine("char U+FFFF").event.character, u'\xffff');
        // The top of the 16-bit key range; 65536 is refused below.
        QCOMPARE(parseLine("keydown 65535").event.key, std::uint16_t{65535});
        QCOMPARE(parseLine("level 3").event.level, gorlo::Level::difficile);
        QVERIFY(parseLine("word MOT").event.word == u"MOT");
        QCOMPARE(parseLine("seed 42").event.seed, std::uint64_t{42});
    }

    void blankLinesAndCommentsAreSkipped_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("empty") << "";
        // Spaces alone are skipped, but a space before an event makes the line unreadable, as the
        // refused rows show.
        QTest::newRow("spaces") << "   ";
        QTest::newRow("comment") << "# a win on MOT";
        QTest::newRow("bare hash") << "#";
    }
    void blankLinesAndCommentsAreSkipped() {
        QFETCH(QString, line);
        QCOMPARE(int(parseLine(line.toStdString()).kind), int(ParsedLine::Kind::skip));
    }

    void unreadableLinesAreRefused_data() {
        QTest::addColumn<QByteArray>("line"); // bytes, so that broken UTF-8 can be written
        QTest::newRow("unknown event") << QByteArray("jump");
        QTest::newRow("capitalised event") << QByteArray("Tick");
        QTest::newRow("extra argument") << QByteArray("tick 1");
        // Exactly one space separates the parts of a line; a second one is not swallowed.
        QTest::newRow("double space") << QByteArray("char  a");
        QTest::newRow("trailing space") << QByteArray("tick ");
        QTest::newRow("leading space") << QByteArray(" tick");
        QTest::newRow("seed negative") << QByteArray("seed -1");
        // One more than the largest 64-bit value: it must be refused, not wrap round to 0.
        QTest::newRow("seed too big") << QByteArray("seed 18446744073709551616");
        QTest::newRow("seed hex") << QByteArray("seed 0x10");
        QTest::newRow("seed missing") << QByteArray("seed");
        // Two letters here and eleven in the next row, either side of the accepted lengths: MOT
        // has 3 and HALLEBARDE 10.
        QTest::newRow("word too short") << QByteArray("word AB");
        QTest::newRow("word too long") << QByteArray("word ABCDEFGHIJK");
        QTest::newRow("word small letters") << QByteArray("word mot");
        QTest::newRow("word accent") << QByteArray("word ÉTÉ");
        QTest::newRow("level 0") << QByteArray("level 0");
        QTest::newRow("level 5") << QByteArray("level 5");
        QTest::newRow("char two letters") << QByteArray("char ab");
        QTest::newRow("char missing") << QByteArray("char");
        // A code needs four hex digits: two are too few here, and the five of the next row too
        // many.
        QTest::newRow("char short code") << QByteArray("char U+41");
        QTest::newRow("char long code") << QByteArray("char U+1F600");
        QTest::newRow("char bad code") << QByteArray("char U+00G0");
        // This character takes two 16-bit units in UTF-16, while an event has room for one.
        QTest::newRow("char beyond 16 bits") << QByteArray("char 😀");
        // The first byte of a two-byte sequence, with the second one missing.
        QTest::newRow("char broken utf-8") << QByteArray("char \xc3");
        QTest::newRow("keydown too big") << QByteArray("keydown 65536");
        QTest::newRow("keydown name") << QByteArray("keydown F2");
        QTest::newRow("menu other") << QByteArray("menu niveau");
        QTest::newRow("menu bare") << QByteArray("menu");
        QTest::newRow("call unknown") << QByteArray("call lettreB 1 2 3");
        QTest::newRow("call bare") << QByteArray("call");
        QTest::newRow("call too few") << QByteArray("call positionner 1");
        QTest::newRow("call too many") << QByteArray("call tetegorlo 1");
        QTest::newRow("call bad number") << QByteArray("call delai 2.5");
        QTest::newRow("call plus sign") << QByteArray("call delai +2");
        // One past the largest signed 32-bit number, which eventsAreRead accepts.
        QTest::newRow("call beyond 32 bits") << QByteArray("call delai 2147483648");
        QTest::newRow("call bad character") << QByteArray("call ecrirelettre AB 1 2 3");
    }
    void unreadableLinesAreRefused() {
        QFETCH(QByteArray, line);
        const ParsedLine parsed = parseLine(line.toStdString());
        // Unreadable is kept distinct from skipped, so a mistyped line cannot pass for a comment.
        QCOMPARE(int(parsed.kind), int(ParsedLine::Kind::unreadable));
        QVERIFY(!parsed.problem.empty());
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TraceScriptTest)
#include "tst_trace_script.moc"
