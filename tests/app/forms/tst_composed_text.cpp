// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text the desktop composes for the main window (a dead key and a letter, an input method's commit),
// offscreen: it reaches the widget that holds the focus as input-method events, and each character of
// it is taken as a typed one. Only the Latin letters count; a key typed after it counts as ever.

#include "support/app_kit/test_game.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <string_view>

using namespace gorlo;
using testkit::TestGame;

namespace {

constexpr char16_t word[] = u"ZEBRE";

// The game with ZEBRE drawn and its opening played: letters count from now on.
struct Playing : TestGame {
    Playing() {
        forceWords({word});
        start();
        w.Form1.Timer1Timer();
    }
};

// Where the desktop sends composed text: the widget with the focus in the active window.
QWidget* focusOf(QWidget& window) {
    QWidget* focus = window.focusWidget();
    return focus ? focus : &window;
}

void commit(QWidget* target, const QString& text, const QString& preedit = {}) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

} // namespace

class ComposedTextTest : public QObject {
    Q_OBJECT

  private slots:
    void focusedWidgetTakesInputMethodText() {
        Playing g;
        QVERIFY(g.playUntilIdle());
        QWidget* focus = focusOf(g.w.Form1);
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(focus, &query);
        QVERIFY2(query.value(Qt::ImEnabled).toBool(), focus->metaObject()->className());
    }

    void composedCharactersCountAsTyped_data() {
        QTest::addColumn<QString>("composed"); // committed by the desktop, at once
        QTest::addColumn<QString>("preedit");  // shown while composing, never committed
        QTest::addColumn<QString>("typed");    // plain keys pressed after it
        QTest::addColumn<QString>("counted");  // the letters the game took, in order
        QTest::newRow("^ e: ê") << "ê"
                                << ""
                                << ""
                                << "";
        QTest::newRow("¨ i: ï") << "ï"
                                << ""
                                << ""
                                << "";
        QTest::newRow("^ z on X: ẑ") << "ẑ"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("accented capitals") << "ÊËÂÏÔÛÜŸẐ"
                                           << ""
                                           << ""
                                           << "";
        QTest::newRow("^ space: ^") << "^"
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("AltGr+e: €") << "€"
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("^ z on Windows: ^z") << "^z"
                                            << ""
                                            << ""
                                            << "Z";
        QTest::newRow("¨ q on Windows: ¨q") << "¨q"
                                            << ""
                                            << ""
                                            << "Q";
        QTest::newRow("an input method's plain letter") << "b"
                                                        << ""
                                                        << ""
                                                        << "B";
        QTest::newRow("two letters at once") << "ze"
                                             << ""
                                             << ""
                                             << "ZE";
        QTest::newRow("a pending dead key alone") << ""
                                                  << "^"
                                                  << ""
                                                  << "";
        QTest::newRow("a letter right after ê") << "ê"
                                                << ""
                                                << "r"
                                                << "R";
        QTest::newRow("a capital right after ï") << "ï"
                                                 << ""
                                                 << "B"
                                                 << "B";
        QTest::newRow("e typed after ê counts once") << "ê"
                                                     << ""
                                                     << "ee"
                                                     << "E";
    }

    void composedCharactersCountAsTyped() {
        QFETCH(QString, composed);
        QFETCH(QString, preedit);
        QFETCH(QString, typed);
        QFETCH(QString, counted);
        Playing g;
        QVERIFY(g.playUntilIdle());
        QWidget* focus = focusOf(g.w.Form1);
        commit(focus, composed, preedit);
        for (const QChar key : typed) {
            QTest::keyClicks(focus, QString(key));
        }
        QVERIFY(g.playUntilIdle());

        int gains = 0, errors = 0;
        for (const QChar letter : counted) {
            const auto found = std::u16string_view(word).find(letter.unicode());
            gains += int(std::count(std::begin(word), std::end(word), letter.unicode()));
            errors += found == std::u16string_view::npos;
        }
        QCOMPARE(g.state().gains, gains);
        QCOMPARE(g.state().nberreur, errors);
        if (!counted.isEmpty()) {
            QCOMPARE(QChar(g.state().ltrtemp), counted.back());
        }
    }

    // The main window itself takes composed text too, when nothing in it holds the focus.
    void mainWindowTakesComposedText() {
        Playing g;
        QVERIFY(g.playUntilIdle());
        commit(&g.w.Form1, "êz");
        QVERIFY(g.playUntilIdle());
        QCOMPARE(g.state().gains, 1);
        QCOMPARE(g.state().ltrtemp, u'Z');
    }
};

QTEST_MAIN(ComposedTextTest)
#include "tst_composed_text.moc"
