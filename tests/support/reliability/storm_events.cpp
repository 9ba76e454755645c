// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/reliability/storm_events.h"

#include <Qt>

#include <array>
#include <random>

namespace gorlo::testkit {

namespace {

// Draws random input events from a seed and puts an event back into words. One generator is made
// for a storm and passed by reference down from the choice of act to the choice of key and letter,
// so each event depends on every number drawn before it. Adding, dropping or reordering a draw
// therefore changes all that follows for the same seed. Turning an event into text draws nothing
// and can be changed freely.
struct KeyChoice {
    int key;
    const char16_t* text;
    int modifiers;
};

// Keys that are no letter of the game: they must all be dropped without a trace.
const std::array<KeyChoice, 30> otherKeys{{
    {Qt::Key_0, u"0", 0},
    {Qt::Key_7, u"7", 0},
    {Qt::Key_9, u"9", 0},
    {Qt::Key_Space, u" ", 0},
    {Qt::Key_Eacute, u"é", 0},
    {Qt::Key_Egrave, u"è", 0},
    {Qt::Key_Ccedilla, u"ç", 0},
    {Qt::Key_Agrave, u"à", 0},
    {Qt::Key_Ecircumflex, u"ê", 0},
    {Qt::Key_Eacute, u"É", Qt::ShiftModifier},
    {Qt::Key_ssharp, u"ß", 0},
    {Qt::Key_unknown, u"œ", 0},
    {Qt::Key_unknown, u"\U0001F600", 0}, // two UTF-16 units, so two character events
    {Qt::Key_Tab, u"\t", 0},
    {Qt::Key_Return, u"\r", 0},
    {Qt::Key_Backspace, u"\b", 0},
    {Qt::Key_Escape, u"\x1b", 0},
    {Qt::Key_Delete, u"\x7f", 0},
    {Qt::Key_A, u"\x01", Qt::ControlModifier},
    {Qt::Key_Z, u"\x1a", Qt::ControlModifier},
    {Qt::Key_F1, u"", 0},
    {Qt::Key_F3, u"", 0},
    {Qt::Key_F12, u"", 0},
    {Qt::Key_Left, u"", 0},
    {Qt::Key_Up, u"", 0},
    {Qt::Key_Home, u"", 0},
    {Qt::Key_PageDown, u"", 0},
    {Qt::Key_Shift, u"", Qt::ShiftModifier},
    {Qt::Key_Control, u"", Qt::ControlModifier},
    {Qt::Key_CapsLock, u"", 0},
}};

// key() picks an index below 4, so the size here and that bound must change together.
const std::array<int, 4> f2Modifiers{0, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};

// Passed by reference everywhere: a copy would hand out the same numbers twice.
class Draw {
  public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}
    // 0 to n - 1; the small bias of a plain remainder does not matter to a storm.
    int below(int n) { return int(engine_() % std::uint64_t(n)); }
    // below(100) gives 0 to 99, so chance(35) holds for 0 to 34, which is 35 values in 100; 0
    // never holds and 100 always does.
    bool chance(int percent) { return below(100) < percent; }

  private:
    // The standard fixes this engine's sequence, and below() takes a plain remainder of it, so a
    // seed does not depend on the library's own distributions.
    std::mt19937_64 engine_;
};

StormEvent plain(StormAct act, int param = 0) {
    StormEvent e;
    e.act = act;
    e.param = param;
    return e;
}

StormEvent letter(Draw& draw) {
    const int k = draw.below(26);
    const bool upper = draw.chance(40);
    // Qt::Key_A to Qt::Key_Z follow one another as the letters do: k = 3 gives Key_D with "d", or
    // "D" and Shift. Text and modifier must agree on the case.
    return {StormAct::Key, Qt::Key_A + k, QChar(char16_t((upper ? u'A' : u'a') + k)),
            upper ? int(Qt::ShiftModifier) : 0};
}

// The limits add up: 55 in 100 any letter, 15 a letter of the word, 10 F2, 20 a key from the
// table. A roll of 62 is a letter of the word.
StormEvent key(Draw& draw) {
    const int roll = draw.below(100);
    if (roll < 55) {
        return letter(draw);
    }
    if (roll < 70) {
        // The word is known only at replay, so key and text stay empty and a position from 0 to 9
        // is kept. Braces evaluate left to right, which fixes the order of the two draws.
        return {StormAct::WordLetter, 0, {}, draw.chance(40) ? int(Qt::ShiftModifier) : 0, draw.below(10)};
    }
    if (roll < 80) {
        return {StormAct::Key, Qt::Key_F2, {}, f2Modifiers[std::size_t(draw.below(4))]};
    }
    const KeyChoice& k = otherKeys[std::size_t(draw.below(int(otherKeys.size())))];
    // fromUtf16 reads up to the closing zero, so u"" becomes an empty text.
    return {StormAct::Key, k.key, QString::fromUtf16(k.text), k.modifiers};
}

// Each limit is the running total in thousandths, so an act's share is the gap from the limit
// before: DialogLevel has 800 - 780 = 20 in 1000. Widening one share shifts or narrows its
// neighbours.
StormEvent anyEvent(Draw& draw) {
    const int roll = draw.below(1000);
    if (roll < 620) {
        StormEvent e = key(draw);
        // Of all the acts, only key presses are drawn as bursts.
        e.burst = draw.chance(35);
        return e;
    }
    if (roll < 700) {
        return plain(StormAct::Tick);
    }
    if (roll < 750) {
        return plain(StormAct::ClickLabel3);
    }
    if (roll < 765) {
        return plain(StormAct::MenuNouveauJeu);
    }
    if (roll < 780) {
        return plain(StormAct::MenuNiveau);
    }
    if (roll < 800) {
        return plain(StormAct::DialogLevel, 1 + draw.below(4));
    }
    if (roll < 815) {
        return plain(StormAct::DialogJouer);
    }
    if (roll < 820) {
        return plain(StormAct::DialogClose);
    }
    if (roll < 985) {
        // Mostly a few pauses, now and then a long stretch of a drawing.
        return plain(StormAct::Advance, draw.chance(80) ? 1 + draw.below(8) : 1 + draw.below(200));
    }
    return plain(StormAct::Drain);
}

// Function keys come first, then printable text, and whatever is left is shown by its key code and
// UTF-16 units.
QString keyName(const StormEvent& e) {
    if (e.key >= Qt::Key_F1 && e.key <= Qt::Key_F35) {
        return QStringLiteral("F%1").arg(e.key - Qt::Key_F1 + 1);
    }
    if (!e.text.isEmpty() && e.text.front().isPrint()) {
        return QStringLiteral("'%1'").arg(e.text);
    }
    QString name = QStringLiteral("key 0x%1").arg(e.key, 0, 16);
    for (const QChar ch : e.text) {
        name += QStringLiteral(" \\u%1").arg(ch.unicode(), 4, 16, QChar(u'0'));
    }
    return name;
}

QString modifierNames(int modifiers) {
    QString names;
    if (modifiers & Qt::ShiftModifier) {
        names += QStringLiteral("shift+");
    }
    if (modifiers & Qt::ControlModifier) {
        names += QStringLiteral("ctrl+");
    }
    if (modifiers & Qt::AltModifier) {
        names += QStringLiteral("alt+");
    }
    return names;
}

} // namespace

// The count only ends the loop, so a shorter storm is the beginning of a longer one from the same
// seed.
std::vector<StormEvent> makeStorm(std::uint64_t seed, std::size_t count) {
    Draw draw(seed);
    std::vector<StormEvent> storm;
    storm.reserve(count);
    while (storm.size() < count) {
        storm.push_back(anyEvent(draw));
    }
    return storm;
}

QString describe(const StormEvent& e) {
    QString line;
    switch (e.act) {
    case StormAct::Key:
        // Both texts go in with one call, so a percent sign in the typed text is not taken for a
        // place to fill.
        line = QStringLiteral("key %1%2").arg(modifierNames(e.modifiers), keyName(e));
        break;
    case StormAct::WordLetter:
        // Positions count from 0 in the event and from 1 for the reader; a position past the
        // word's end wraps round at replay.
        line = QStringLiteral("key %1letter %2 of the word").arg(modifierNames(e.modifiers)).arg(e.param + 1);
        break;
    case StormAct::Tick:
        line = QStringLiteral("tick");
        break;
    case StormAct::ClickLabel3:
        line = QStringLiteral("click \"Nouveau jeu\" label");
        break;
    case StormAct::MenuNouveauJeu:
        line = QStringLiteral("menu Option > Nouveau jeu");
        break;
    case StormAct::MenuNiveau:
        line = QStringLiteral("menu Option > Niveau");
        break;
    case StormAct::DialogLevel:
        line = QStringLiteral("start dialog: level %1").arg(e.param);
        break;
    case StormAct::DialogJouer:
        line = QStringLiteral("start dialog: Jouer");
        break;
    case StormAct::DialogClose:
        line = QStringLiteral("start dialog: close box");
        break;
    case StormAct::Advance:
        line = QStringLiteral("advance %1 pauses").arg(e.param);
        break;
    case StormAct::Drain:
        line = QStringLiteral("play everything waiting");
        break;
    }
    return e.burst ? line + QStringLiteral(" (burst)") : line;
}

} // namespace gorlo::testkit
