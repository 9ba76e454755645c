// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a screen reader sees it, in-process: the notebook's words at each moment of a game,
// one change event per change and none for a dropped key, one announcement per move, the "Nouveau jeu"
// label as a button to press, the start dialog's names and the button that is never shown.

#include "app/accessibility/game_narrator.h"
#include "app/forms/clickable_label.h"
#include "app/forms/game_windows.h"
#include "player/notebook.h"
#include "support/app_kit/manual_clock.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace gorlo;
using namespace gorlo::testkit;

namespace {

// Something said, with whether the notebook was still drawing at that moment. The flag has to be
// stored with the text, because by the time a test reads the lists the drawing is over.
struct SpokenEvent {
    QString description;
    bool notebookPlaying = false;
};

// What the notebook tells a screen reader: its description's changes, and its announcements. With a
// screen reader's bus (QAccessible active), the events as Qt hands them to the platform's bridge (an
// announcement is the accessibility focus moving to one of the notebook's children); offscreen, where
// Qt sends none, each as the narrator makes it.
Notebook* watchedNotebook = nullptr;
QList<SpokenEvent> spoken;
QList<SpokenEvent> announced;

// Reads the notebook without checking the pointer: recordUpdate tests it first, and the narrator
// is connected only by a Started that has just set it.
void recordChange() {
    spoken.append({watchedNotebook->accessibleDescription(), watchedNotebook->isPlaying()});
}

// Installed once for the whole run, so it also gets events from windows built without a Started;
// the null pointer makes it ignore those.
void recordUpdate(QAccessibleEvent* event) {
    if (!watchedNotebook) {
        return;
    }
    if (event->object() == watchedNotebook && event->type() == QAccessible::DescriptionChanged) {
        recordChange();
    }
    QAccessibleInterface* iface = event->accessibleInterface();
    // An announcement is recognised by its parent being the notebook, and its words are the
    // child's accessible name. Focus events elsewhere, such as in the start dialog, are left out.
    if (event->type() == QAccessible::Focus && iface && iface->parent() &&
        iface->parent()->object() == watchedNotebook) {
        announced.append({iface->text(QAccessible::Name), watchedNotebook->isPlaying()});
    }
}

QAccessibleInterface* accessibleOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface) {
        // Ends the run at once, since callers use the returned pointer without checking it.
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return iface;
}

// A game taken as far as the press on the start dialog's button, with time under the test's
// control and the words known. The windows must stay the first member: the notebook and label
// pointers are looked up in them during initialization.
struct Started {
    GameWindows w;
    ManualClock* clock = nullptr;
    Notebook* notebook = w.Form1.findChild<Notebook*>("CAHIER");
    ClickableLabel* label3 = w.Form1.findChild<ClickableLabel*>("Label3");

    explicit Started(const QStringList& words) {
        auto owned = std::make_unique<ManualClock>();
        // The raw pointer is kept because ownership passes to the notebook on the next line; it is
        // good only as long as the notebook keeps this clock.
        clock = owned.get();
        notebook->setClock(std::move(owned));
        for (const QString& word : words) {
            // Words are queued in the order of the games: with "MOT" and "SOEUR", the second is
            // expected when a new game begins.
            w.Form1.game().draw().force(word.toStdU16String());
        }
        watchedNotebook = notebook;
        // The lists are shared by all tests in the program, so what an earlier one left must go
        // before this game says anything.
        spoken.clear();
        announced.clear();
        // With accessibility active, recordUpdate already gets Qt's events. Connecting the
        // narrator too would record each change twice.
        if (!QAccessible::isActive()) {
            auto* narrator = w.Form1.findChild<GameNarrator*>();
            QObject::connect(narrator, &GameNarrator::told, [] { recordChange(); });
            QObject::connect(narrator, &GameNarrator::announced, [this](const QString& words) {
                announced.append({words, notebook->isPlaying()});
            });
        }
        // Everything above has to be in place first: clock, words and recording must be ready
        // before the game can draw or speak.
        w.Form1.FormShow();
        QTest::mouseClick(w.Form5.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    }
    // Runs before the windows are destroyed, so events sent while they close find no notebook and
    // are ignored.
    ~Started() { watchedNotebook = nullptr; }

    // Asked through the accessible interface, as a screen reader would, rather than from the
    // widget's own property.
    QString description() { return accessibleOf(notebook)->text(QAccessible::Description); }
    // Plays all pending drawing without waiting in real time: when the notebook waits, the clock
    // jumps to its deadline; otherwise Qt's events are run. The guard bounds the loop, so a
    // drawing that does not end cannot hang the run.
    void playEverything() {
        for (int guard = 0; guard < 100000 && w.Form1.dispatcher().busy(); ++guard) {
            if (clock->waiting()) {
                clock->reachDeadline();
            } else {
                QCoreApplication::processEvents();
            }
        }
        // One more round delivers whatever was posted as the last drawing ended.
        QCoreApplication::processEvents();
    }
    // One input: a letter or digit typed, 'T' the timer's tick, '2' F2, '!' the label's "Press"
    // action, '#' the menu item "Nouveau jeu".
    void input(QChar step) {
        if (step == 'T') {
            // Calls the handler directly, so no test depends on the real timer's interval.
            w.Form1.Timer1Timer();
        } else if (step == '2') {
            QTest::keyClick(&w.Form1, Qt::Key_F2);
        } else if (step == '!') {
            QAccessibleActionInterface* actions = accessibleOf(label3)->actionInterface();
            // On failure this returns from input() only; the test is marked as failed but its
            // caller goes on.
            QVERIFY(actions);
            actions->doAction(QAccessibleActionInterface::pressAction());
        } else if (step == '#') {
            w.Form1.Nouveaujeu1Click();
        } else {
            // Sent to the form whatever has the focus. Case is kept, so 'E' and 'e' arrive as
            // different keys.
            QTest::keyClicks(&w.Form1, QString(step));
        }
    }
};

} // namespace

class GameAccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QAccessible::installUpdateHandler(recordUpdate);
        // Run with the accessibility bus, the bridge is on and the events themselves are counted.
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
            // The bridge may become active some time after start-up, hence the wait of up to 10
            // seconds. A failure here stops the tests instead of letting them fall back on the
            // narrator's signals.
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        }
    }

    void notebookIsAPictureNamedCahier() {
        // Plain windows without a Started: the start button has not been pressed, so the
        // description is the one from before the first game.
        GameWindows w;
        QAccessibleInterface* iface = accessibleOf(w.Form1.findChild<Notebook*>("CAHIER"));
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QCOMPARE(iface->text(QAccessible::Name), QString("Cahier"));
        QCOMPARE(iface->text(QAccessible::Description), QString("La partie va commencer."));
    }

    // Each step is an input; the drawing it starts plays to its end before the next input, unless the
    // next step is marked '+': then that input arrives while the drawing still plays, and waits.
    // `heard` are the notebook's descriptions in turn, `moves` the announcements.
    void notebookSpeaksEachMomentOfTheGame_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QStringList>("moves");

        // An announcement after a letter is the verdict on that letter followed by the new
        // description. For a new game it is the description alone, which is why mot3 and mot5
        // serve in both columns.
        const auto right = [](char letter, const QString& then) {
            return QString("Bonne lettre : %1. %2").arg(QChar(letter), then);
        };
        const auto wrong = [](char letter, const QString& then) {
            return QString("Mauvaise lettre : %1. %2").arg(QChar(letter), then);
        };
        const QString mot3 = "Nouvelle partie. Mot de 3 lettres : tiret tiret tiret.";
        const QString mot5 = "Nouvelle partie. Mot de 5 lettres : tiret tiret tiret tiret tiret.";
        const QString e =
            "Mot de 5 lettres : tiret tiret E tiret tiret. Aucune lettre fausse. 0 erreur sur 7.";
        const QString ea =
            "Mot de 5 lettres : tiret tiret E tiret tiret. Lettres fausses : A. 1 erreur sur 7.";
        // The descriptions after each of seven wrong letters for MOT; the seventh replaces the
        // count by the loss.
        const QStringList abcdefg{
            "Mot de 3 lettres : tiret tiret tiret. Lettres fausses : A. 1 erreur sur 7.",
            "Mot de 3 lettres : tiret tiret tiret. Lettres fausses : A, B. 2 erreurs sur 7.",
            "Mot de 3 lettres : tiret tiret tiret. Lettres fausses : A, B, C. 3 erreurs sur 7.",
            "Mot de 3 lettres : tiret tiret tiret. Lettres fausses : A, B, C, D. 4 erreurs sur 7.",
            "Mot de 3 lettres : tiret tiret tiret. Lettres fausses : A, B, C, D, E. 5 erreurs sur 7.",
            "Mot de 3 lettres : tiret tiret tiret. Lettres fausses : A, B, C, D, E, F. 6 erreurs sur 7.",
            "Perdu ! Le mot était MOT. F2 pour rejouer.",
        };
        // The announcements of that same lost game: k = 0 pairs A with the first sentence, k = 6
        // pairs G with "Perdu !". The opening one has no letter before it.
        QStringList lost{mot3};
        for (int k = 0; k < abcdefg.size(); ++k) {
            lost << wrong(char('A' + k), abcdefg[k]);
        }
        // In step with the keys s, o, a, e, u, r: the wrong A changes the list of wrong letters
        // and uncovers nothing.
        const QStringList soeur{
            "Mot de 5 lettres : S tiret tiret tiret tiret. Aucune lettre fausse. 0 erreur sur 7.",
            "Mot de 5 lettres : S O tiret tiret tiret. Aucune lettre fausse. 0 erreur sur 7.",
            "Mot de 5 lettres : S O tiret tiret tiret. Lettres fausses : A. 1 erreur sur 7.",
            "Mot de 5 lettres : S O E tiret tiret. Lettres fausses : A. 1 erreur sur 7.",
            "Mot de 5 lettres : S O E U tiret. Lettres fausses : A. 1 erreur sur 7.",
            "Gagné ! Le mot était SOEUR, trouvé avec 1 erreur sur 7. F2 pour rejouer.",
        };
        const QStringList mot{
            "Mot de 3 lettres : M tiret tiret. Aucune lettre fausse. 0 erreur sur 7.",
            "Mot de 3 lettres : M O tiret. Aucune lettre fausse. 0 erreur sur 7.",
            "Gagné ! Le mot était MOT, trouvé avec 0 erreur sur 7. F2 pour rejouer.",
        };
        const QString z = "Mot de 3 lettres : tiret tiret tiret. Lettres fausses : Z. 1 erreur sur 7.";

        // The start button has been pressed but no tick has come, so the notebook has nothing new
        // to say.
        QTest::newRow("before the first game")
            << QStringList{"SOEUR"} << "" << QStringList{} << QStringList{};
        QTest::newRow("after the gallows")
            << QStringList{"SOEUR"} << "T" << QStringList{mot5} << QStringList{mot5};
        QTest::newRow("right letter")
            << QStringList{"SOEUR"} << "Te" << QStringList{mot5, e} << QStringList{mot5, right('E', e)};
        QTest::newRow("wrong letter") << QStringList{"SOEUR"} << "Tea" << QStringList{mot5, e, ea}
                                      << QStringList{mot5, right('E', e), wrong('A', ea)};
        // After "Tea" come E, A and a again, then a digit, a space, F2, the label's action and a
        // second tick. During a game none of them may add a description or an announcement.
        QTest::newRow("repeated letters and other keys are dropped")
            << QStringList{"SOEUR"} << "TeaEAa5 2!T" << QStringList{mot5, e, ea}
            << QStringList{mot5, right('E', e), wrong('A', ea)};
        QTest::newRow("win") << QStringList{"SOEUR"} << "Tsoaeur" << QStringList{mot5} + soeur
                             << QStringList{mot5,
                                            right('S', soeur[0]),
                                            right('O', soeur[1]),
                                            wrong('A', soeur[2]),
                                            right('E', soeur[3]),
                                            right('U', soeur[4]),
                                            right('R', soeur[5])};
        QTest::newRow("loss") << QStringList{"MOT"} << "Tabcdefg" << QStringList{mot3} + abcdefg << lost;
        // The h comes after the loss and must leave no trace; F2 then starts the game with the
        // second word.
        QTest::newRow("new game by F2")
            << QStringList{"MOT", "SOEUR"} << "Tabcdefgh2" << QStringList{mot3} + abcdefg + QStringList{mot5}
            << lost + QStringList{mot5};
        QTest::newRow("new game by the label's Press action")
            << QStringList{"MOT", "SOEUR"} << "Tabcdefg!" << QStringList{mot3} + abcdefg + QStringList{mot5}
            << lost + QStringList{mot5};
        // Unlike F2 and the label, which the dropped-keys row shows doing nothing during a game,
        // the menu item abandons the current word.
        QTest::newRow("new game from the menu during a game")
            << QStringList{"SOEUR", "MOT"} << "Te#" << QStringList{mot5, e, mot3}
            << QStringList{mot5, right('E', e), mot3};
        // Both h and F2 arrive while the drawing for g still plays. The h is dropped when its turn
        // comes and F2 still starts the new game, so waiting input is judged by the state it meets
        // when handled.
        QTest::newRow("keys typed while the ending is drawn")
            << QStringList{"MOT", "SOEUR"} << "Tabcdefg+h+2"
            << QStringList{mot3} + abcdefg + QStringList{mot5} << lost + QStringList{mot5};
        // The second o waits like the others but repeats a letter already found, so four keys give
        // three descriptions.
        QTest::newRow("queued keys are spoken in order")
            << QStringList{"MOT"} << "Tm+o+o+t" << QStringList{mot3} + mot
            << QStringList{mot3, right('M', mot[0]), right('O', mot[1]), right('T', mot[2])};
        QTest::newRow("letters typed during the gallows count after it")
            << QStringList{"MOT"} << "T+z" << QStringList{mot3, z} << QStringList{mot3, wrong('Z', z)};
        // The notebook shows the same, so its description does not change; the new game is still news.
        QTest::newRow("same words for a new game: one description, two announcements")
            << QStringList{"MOT", "VIE"} << "T#" << QStringList{mot3} << QStringList{mot3, mot3};
    }

    void notebookSpeaksEachMomentOfTheGame() {
        QFETCH(QStringList, words);
        QFETCH(QString, steps);
        QFETCH(QStringList, heard);
        QFETCH(QStringList, moves);

        Started s(words);
        for (int i = 0; i < steps.size(); ++i) {
            // A '+' is not an input; it only marks the step after it, and the look-ahead below has
            // already dealt with it.
            if (steps[i] == '+') {
                continue;
            }
            const QString before = s.description();
            const qsizetype announcedBefore = announced.size();
            s.input(steps[i]);
            // Nothing is said before the drawing has played.
            QCOMPARE(s.description(), before);
            QCOMPARE(announced.size(), announcedBefore);
            // When the next input is marked, the drawing is left unfinished. The check on busy()
            // proves that the next input really arrives during it; without it the row could pass
            // with nothing waiting. The last step has no mark after it, so everything queued is
            // played before the lists are compared.
            if (i + 1 < steps.size() && steps[i + 1] == '+') {
                QVERIFY(s.w.Form1.dispatcher().busy());
                continue;
            }
            s.playEverything();
        }

        QStringList descriptions;
        for (const SpokenEvent& event : spoken) {
            descriptions << event.description;
            // False for each entry means that the words came after the drawing, not during it.
            QVERIFY2(!event.notebookPlaying, qPrintable(event.description));
        }
        QCOMPARE(descriptions, heard);
        // With nothing heard, the notebook must still give its sentence from before the first
        // game.
        QCOMPARE(s.description(), heard.isEmpty() ? QString("La partie va commencer.") : heard.last());
        QStringList announcements;
        for (const SpokenEvent& event : announced) {
            announcements << event.description;
            QVERIFY2(!event.notebookPlaying, qPrintable(event.description));
        }
        QCOMPARE(announcements, moves);
    }

    // The announcements are the notebook's only children: never on screen, never reached by Tab, the
    // last one holding the accessibility focus while the keyboard stays on the notebook.
    void announcementsAreNeverShownNorTabbedTo() {
        Started s({"MOT"});
        // Keyboard focus is given only in an active window, so the focus checks below would mean
        // nothing without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&s.w.Form1));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.notebook));
        for (const QChar step : QString("Tmz")) {
            s.input(step);
            s.playEverything();
        }
        QAccessibleInterface* notebook = accessibleOf(s.notebook);
        // Three moves have been announced by now, the new game, M and Z, yet there are two
        // children: their number does not grow with the announcements.
        QCOMPARE(notebook->childCount(), 2);
        int current = 0;
        for (int k = 0; k < notebook->childCount(); ++k) {
            QAccessibleInterface* announcement = notebook->child(k);
            QVERIFY(announcement);
            // Parent and index must agree with the way the child was reached, since a screen
            // reader may walk the tree in both directions.
            QCOMPARE(announcement->parent(), notebook);
            QCOMPARE(notebook->indexOfChild(announcement), k);
            QVERIFY(announcement->state().invisible);
            QVERIFY(announcement->state().offscreen);
            QVERIFY(announcement->rect().isEmpty());
            QCOMPARE(announcement->childCount(), 0);
            // Counted rather than expected at a fixed index, because either child may hold the
            // latest words. Exactly one must have the focus, and its name must be the last
            // announcement.
            if (announcement->state().focused) {
                ++current;
                QCOMPARE(announcement->text(QAccessible::Name), announced.last().description);
            }
        }
        QCOMPARE(current, 1);
        // Three presses are more than the two children, so a Tab stop on either of them would
        // show.
        for (int tab = 0; tab < 3; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.notebook));
        }
        // The notebook itself still reports focus, as the keyboard's place, beside the
        // announcement that holds the accessibility focus.
        QVERIFY(notebook->state().focused);
    }

    void newGameLabelIsAButtonOnlyWhileShown() {
        Started s({"MOT"});
        s.input('T');
        s.playEverything();
        // The same interface is questioned through the whole test, so it must answer from the
        // label's present state and not from the time it was first asked for.
        QAccessibleInterface* label = accessibleOf(s.label3);
        QCOMPARE(label->text(QAccessible::Name), QString("Nouveau jeu"));
        QCOMPARE(label->role(), QAccessible::Button);
        QVERIFY(label->state().invisible);
        // While the label is hidden the action interface exists but lists no action, so assistive
        // tools are offered nothing to press.
        QVERIFY(label->actionInterface());
        QVERIFY(label->actionInterface()->actionNames().isEmpty());

        // Seven wrong letters lose the game, and that is what brings the label up.
        for (const char letter : QByteArray("abcdefg")) {
            s.input(QChar(letter));
            s.playEverything();
        }
        QVERIFY(!label->state().invisible);
        QCOMPARE(label->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        QCOMPARE(label->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{"F2"});

        // Goes through the action interface, so this shows that the press offered to a screen
        // reader starts a game and hides the label again.
        s.input('!');
        s.playEverything();
        QVERIFY(label->state().invisible);
        QVERIFY(label->actionInterface()->actionNames().isEmpty());
        QVERIFY(s.w.Form1.game().state().enmarche);
    }

    // The dialog has a name for screen readers though its caption stays empty; its controls keep the
    // names they show.
    void startDialogIsNamedThoughUntitled_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::newRow("the dialog") << "TForm5"
                                    << "GORLO : joueur et niveau";
        QTest::newRow("easy") << "niveau1"
                              << "Facile";
        QTest::newRow("medium") << "niveau2"
                                << "Moyen";
        QTest::newRow("hard") << "niveau3"
                              << "Difficile";
        QTest::newRow("random") << "Niveau4"
                                << "Aléatoire";
        QTest::newRow("play") << "Button1"
                              << "Jouer";
    }

    void startDialogIsNamedThoughUntitled() {
        QFETCH(QString, object);
        QFETCH(QString, name);
        GameWindows w;
        QVERIFY(w.Form5.windowTitle().isEmpty());
        // findChild looks only among descendants, so the form itself has to be matched by its own
        // object name.
        QObject* found = object == w.Form5.objectName() ? &w.Form5 : w.Form5.findChild<QObject*>(object);
        QVERIFY(found);
        QCOMPARE(accessibleOf(found)->text(QAccessible::Name), name);
    }

    void nameFieldIsNamedByItsLabel() {
        GameWindows w;
        auto* edit = w.Form5.findChild<QLineEdit*>("Edit1");
        QAccessibleInterface* field = accessibleOf(edit);
        QCOMPARE(field->text(QAccessible::Name), QString("Nom du joueur"));
        // Besides the text, the link itself is checked: the field must point to exactly one label,
        // and that label must be Label1.
        const auto labels = field->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), w.Form5.findChild<QLabel*>("Label1"));
    }

    void neverShownButtonIsNotShowing() {
        Started s({"MOT", "VIE"});
        // This is the Button1 of Form1, not the one of the same name in Form5 that starts the
        // game.
        auto* hidden = s.w.Form1.findChild<QPushButton*>("Button1");
        // The form must be visible, or the button would count as invisible merely because its
        // window is.
        QVERIFY(s.w.Form1.isVisible());
        // Covers the gallows, seven wrong letters up to the loss, and a new game by F2, with the
        // button checked after each step.
        for (const char step : QByteArray("Tabcdefg2")) {
            s.input(QChar(step));
            s.playEverything();
            QVERIFY(accessibleOf(hidden)->state().invisible);
        }
    }
};

// Creates the full application object, which the windows, the key events and the focus checks
// need.
QTEST_MAIN(GameAccessibilityTest)
#include "tst_game_accessibility.moc"
