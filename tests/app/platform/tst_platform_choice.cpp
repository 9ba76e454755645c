// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window-system platform the game asks Qt for, from the session it is started in: Xwayland on
// GNOME's and KDE's Wayland sessions, Qt's own choice everywhere else, the player's always first.

#include "app/platform/platform_choice.h"

#include <QTest>

using namespace gorlo;

// Checks the choice in two steps. preferredPlatform feeds hand-made session descriptions to the
// function of the same name and compares its optional answer, without touching the environment.
// choosePlatformSetsQtsVariable then sets the real variables of this process, passes a C-style
// argument list to choosePlatform() and reads back QT_QPA_PLATFORM. In both tables an empty string
// stands for something absent.
class PlatformChoiceTest : public QObject {
    Q_OBJECT

  private slots:
    void preferredPlatform_data() {
        QTest::addColumn<QString>("qtPlatform");
        // True when the player gave a platform option on the command line.
        QTest::addColumn<bool>("platformOption");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("currentDesktop");
        QTest::addColumn<QString>("display");
        // Empty: Qt's own choice.
        QTest::addColumn<QString>("expected");

        // Qt tries the names in a semicolon-separated list in order, so "xcb;wayland" means X11
        // first and Wayland if that fails.
        QTest::newRow("GNOME Wayland session") << "" << false << "wayland"
                                               << "GNOME"
                                               << ":0"
                                               << "xcb;wayland";
        // The desktop variable is a colon-separated list, and GNOME counts in second place as well
        // as in first.
        QTest::newRow("Ubuntu's GNOME") << "" << false << "wayland"
                                        << "ubuntu:GNOME"
                                        << ":0"
                                        << "xcb;wayland";
        // The display is ":1" here: which number it has makes no difference, only that there is
        // one.
        QTest::newRow("GNOME Classic") << "" << false << "wayland"
                                       << "GNOME-Classic:GNOME"
                                       << ":1"
                                       << "xcb;wayland";
        QTest::newRow("KDE Plasma Wayland session") << "" << false << "wayland"
                                                    << "KDE"
                                                    << ":1"
                                                    << "xcb;wayland";
        QTest::newRow("desktop name in lower case") << "" << false << "wayland"
                                                    << "kde"
                                                    << ":0"
                                                    << "xcb;wayland";
        // The same as the first row but for the display: without an X server to connect to,
        // nothing is chosen.
        QTest::newRow("GNOME without Xwayland") << "" << false << "wayland"
                                                << "GNOME"
                                                << ""
                                                << "";
        QTest::newRow("sway") << "" << false << "wayland"
                              << "sway"
                              << ":0"
                              << "";
        QTest::newRow("no desktop named") << "" << false << "wayland"
                                          << ""
                                          << ":0"
                                          << "";
        // Names are compared whole: "GNOME-Flashback" is one entry and not equal to GNOME, while
        // "GNOME-Classic:GNOME" above has a second entry that is.
        QTest::newRow("a desktop whose name only holds GNOME") << "" << false << "wayland"
                                                               << "GNOME-Flashback"
                                                               << ":0"
                                                               << "";
        QTest::newRow("GNOME on X11") << "" << false << "x11"
                                      << "GNOME"
                                      << ":0"
                                      << "";
        // Desktop and display would both do, but without "wayland" as the session type there is no
        // choice to make.
        QTest::newRow("no session type") << "" << false << ""
                                         << "KDE"
                                         << ":0"
                                         << "";
        // Everything else here is as in the first row, so only the player's variable can account
        // for the empty result. No value is returned, even though the player's wish is known.
        QTest::newRow("the player's QT_QPA_PLATFORM") << "wayland" << false << "wayland"
                                                      << "GNOME"
                                                      << ":0"
                                                      << "";
        QTest::newRow("the player's -platform") << "" << true << "wayland"
                                                << "KDE"
                                                << ":0"
                                                << "";
    }

    void preferredPlatform() {
        QFETCH(QString, qtPlatform);
        QFETCH(bool, platformOption);
        QFETCH(QString, sessionType);
        QFETCH(QString, currentDesktop);
        QFETCH(QString, display);
        QFETCH(QString, expected);
        const SessionEnvironment session{.qtPlatform = qtPlatform.toStdString(),
                                         .platformOption = platformOption,
                                         .sessionType = sessionType.toStdString(),
                                         .currentDesktop = currentDesktop.toStdString(),
                                         .x11Display = display.toStdString()};
        // The namespace is needed: inside this class the bare name means the test function itself.
        const std::optional<std::string> chosen = gorlo::preferredPlatform(session);
        // No choice has to be an empty optional. One that held an empty string would fail here, as
        // it has a value where none is expected.
        QCOMPARE(chosen.has_value(), !expected.isEmpty());
        if (chosen) {
            QCOMPARE(QString::fromStdString(*chosen), expected);
        }
    }

    // What the game does with the choice, on its own environment.
    void choosePlatformSetsQtsVariable_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chosen") << "" << QStringList{"gorlo"} << "xcb;wayland";
        QTest::newRow("the player's variable") << "wayland" << QStringList{"gorlo"} << "wayland";
        // Empty here means that the variable stays unset, since the option already tells Qt what
        // to use.
        QTest::newRow("the player's option") << "" << QStringList{"gorlo", "-platform", "wayland"} << "";
        QTest::newRow("the player's long option")
            << "" << QStringList{"gorlo", "--platform", "wayland"} << "";
    }

    void choosePlatformSetsQtsVariable() {
        QFETCH(QString, given);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        // These three describe a session for which "xcb;wayland" would be chosen, so a row with
        // another result owes it to the player's own setting.
        qputenv("XDG_SESSION_TYPE", "wayland");
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        qputenv("DISPLAY", ":0");
        if (given.isEmpty()) {
            // All rows run in one process, and the row before may have left a value. Without this,
            // "the player's option" would start with the "wayland" of the row above it.
            qunsetenv("QT_QPA_PLATFORM");
        } else {
            qputenv("QT_QPA_PLATFORM", given.toUtf8());
        }
        // Owns the bytes that argv points into, so it has to live until the call is over.
        QList<QByteArray> storage;
        std::vector<char*> argv;
        for (const QString& argument : arguments) {
            storage << argument.toUtf8();
        }
        // Taken by reference, so that data() points into the stored array and not into a copy that
        // ends with the loop step.
        for (QByteArray& argument : storage) {
            argv.push_back(argument.data());
        }
        // A C argument list ends with a null pointer that argc does not count: three arguments
        // give argc 3 and four entries.
        argv.push_back(nullptr);
        choosePlatform(static_cast<int>(storage.size()), argv.data());
        // An unset variable also reads as an empty string, which is how the two option rows pass.
        QCOMPARE(qEnvironmentVariable("QT_QPA_PLATFORM"), expected);
    }
};

// Only a QCoreApplication is created, so no platform plugin is loaded and the test needs no
// display.
QTEST_GUILESS_MAIN(PlatformChoiceTest)
#include "tst_platform_choice.moc"
