// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A broken machine: no display to show the game on, and sound resources damaged or missing. The game
// says the first in one line and leaves cleanly; it plays on through the second, the damaged cues
// silent and the others heard.

#include "cues/audio_cue_player.h"
#include "cues/audio_cue_sound.h"
#include "player/notebook.h"
#include "support/app_kit/test_game.h"
#include "support/reliability/offscreen_noise.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <mutex>

using namespace gorlo;
using namespace gorlo::testkit;

namespace {

// A display number no X server answers on this machine.
QString deadDisplay() {
    // An X server listening locally has a socket file named after its number. If X4711 exists,
    // 4712 is tried next, and the result is then ":4712".
    int number = 4711;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
        ++number;
    }
    return QStringLiteral(":%1").arg(number);
}

// Counts, per sound, how often a voice was asked to play it.
class PlayCounter {
  public:
    // The mutex keeps the counts right even if a voice is played from another thread than the one
    // that reads them.
    void played(const QString& sound) {
        const std::lock_guard lock(mutex_);
        ++plays_[sound];
    }
    int plays(const QString& sound) {
        const std::lock_guard lock(mutex_);
        // A sound that was never played gets an entry of 0 here, so asking for it is valid; this
        // insertion is why the method is not const.
        return plays_[sound];
    }

  private:
    std::mutex mutex_;
    std::map<QString, int> plays_;
};

// Makes no sound, but reports each start to the counter under the name of its sound. The counter
// is held by reference and must outlive the voice.
class CountingVoice final : public CueVoice {
  public:
    CountingVoice(QString sound, PlayCounter& counter) : sound_(std::move(sound)), counter_(counter) {}
    void playFromStart() override { counter_.played(sound_); }
    void stop() override {}

  private:
    QString sound_;
    PlayCounter& counter_;
};

// Gives an empty array when the resource can't be opened, so callers have to check the size where
// it matters.
QByteArray embeddedSound(const char* name) {
    QFile file(soundResourcePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void type(TForm1& form, const QString& keys) {
    for (const QChar key : keys) {
        // Qt's letter keys are numbered in alphabetical order: "v" becomes "V", 21 places after
        // "A", and so Qt::Key_V. This holds for A to Z only. The event's text keeps the letter as
        // given.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (key.toUpper().unicode() - u'A'), Qt::NoModifier, key);
        // Delivered at once, so the form has dealt with one key before the next is made, and the
        // event can live on the stack.
        QCoreApplication::sendEvent(&form, &press);
    }
}

} // namespace

// The display faults are tried on the real program in a process of its own, since it has to end
// there. The sound faults are tried inside this process, where the resources can be swapped and
// the plays counted.
class FaultsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { dropOffscreenRaiseWarnings(); }

    void withoutADisplayTheGameSaysSoInOneLineAndEnds_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("DISPLAY not set") << QString() << QString() << QStringList();
        QTest::newRow("DISPLAY names no server") << deadDisplay() << QString() << QStringList();
        QTest::newRow("X11 asked for by name") << QString() << QStringLiteral("xcb") << QStringList();
        // With "offscreen" the game would open without a display and go on running, so it ends
        // only if the option beats the variable.
        QTest::newRow("-platform xcb over another platform")
            << deadDisplay() << QStringLiteral("offscreen") << QStringList{"-platform", "xcb"};
        QTest::newRow("-display naming no server")
            << QString() << QString() << QStringList{"-display", deadDisplay()};
        // A Wayland session whose compositor is gone, and no X server to fall back on.
        QTest::newRow("Wayland session, no compositor")
            << QString() << QStringLiteral("session:wayland") << QStringList();
        QTest::newRow("Wayland asked for by name, no compositor")
            << deadDisplay() << QStringLiteral("wayland") << QStringList();
    }

    void withoutADisplayTheGameSaysSoInOneLineAndEnds() {
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(QStringList, arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The machine running the test may have a working display, so whatever could lead the game
        // to it is removed before the row's own values go in.
        for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}) {
            environment.remove(QString::fromLatin1(name));
        }
        if (!display.isEmpty()) {
            environment.insert("DISPLAY", display);
        }
        // A marker of this table, not a platform name: it describes a Wayland session and leaves
        // QT_QPA_PLATFORM unset, so that the game makes its own choice.
        if (platform == QLatin1String("session:wayland")) {
            environment.insert("XDG_SESSION_TYPE", "wayland");
            environment.insert("WAYLAND_DISPLAY", "gorlo-no-compositor");
        } else if (!platform.isEmpty()) {
            environment.insert("QT_QPA_PLATFORM", platform);
        }

        QProcess game;
        game.setProcessEnvironment(environment);
        game.start(GORLO_PROGRAM, arguments);
        QVERIFY(game.waitForStarted());
        // A game that found a display after all would stay open; the limit of one minute turns
        // that into a failure.
        QVERIFY2(game.waitForFinished(60'000), "the game did not end by itself");
        const QString errors = QString::fromLocal8Bit(game.readAllStandardError());
        // Qt by itself aborts when no platform can be opened, which would count as a crash. The
        // game has to end normally, yet with an exit code other than 0.
        QVERIFY2(game.exitStatus() == QProcess::NormalExit, "the game crashed (and dumped its core)");
        QVERIFY2(game.exitCode() != 0, qPrintable(errors));
        // Empty parts are dropped, or the line break at the end of the message would count as a
        // second line.
        const QStringList lines = errors.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().contains("cannot open display"), qPrintable(lines.front()));
        QVERIFY(game.readAllStandardOutput().isEmpty());
    }

    void damagedAndMissingSoundsLeaveTheirCuesSilentAndTheGameGoesOn() {
        // The program's own sounds give way to a set where FAUTE is cut off in its header and PERDU
        // is missing altogether.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The good sounds have to be read before the program's own resources are removed further
        // down.
        const QByteArray faute = embeddedSound("faute");
        // Makes sure that the sound was really read and that keeping 30 bytes cuts something off.
        QVERIFY(faute.size() > 44);
        const std::map<QString, QByteArray> files{
            {"SONOK", embeddedSound("sonok")},
            {"SONGAGNE", embeddedSound("songagne")},
            {"FAUTE", faute.left(30)},
        };
        QString qrc = "<RCC><qresource prefix=\"/sounds\">";
        for (const auto& [name, bytes] : files) {
            QFile out(dir.filePath(name));
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
            qrc += QStringLiteral("<file>%1</file>").arg(name);
        }
        qrc += "</qresource></RCC>";
        QFile qrcFile(dir.filePath("broken.qrc"));
        QVERIFY(qrcFile.open(QIODevice::WriteOnly) && qrcFile.write(qrc.toUtf8()) > 0);
        // Writes out what is still buffered, so that rcc, a separate process, reads the whole
        // file.
        qrcFile.close();
        QCOMPARE(
            QProcess::execute(GORLO_RCC, {"-binary", qrcFile.fileName(), "-o", dir.filePath("broken.rcc")}),
            0);
        // The built-in set has to go first; otherwise the intact sounds would still be found under
        // the same paths, "perdu" among them.
        Q_CLEANUP_RESOURCE(gorlo_sounds);
        QVERIFY(QResource::registerResource(dir.filePath("broken.rcc")));
        QVERIFY(soundResourcePath("perdu").isEmpty());

        PlayCounter counter;
        // The player gets its voices from this function, so each sound it can use ends in a
        // counting voice and no audio device is needed. The counter is declared first and so
        // destroyed last.
        AudioCuePlayer cues([&counter](const CueSound& sound) {
            return std::make_unique<CountingVoice>(sound.name, counter);
        });
        cues.settle();
        QVERIFY(cues.hasVoice(Cue::sonok));
        QVERIFY(cues.hasVoice(Cue::songagne));
        // A damaged file and a missing one end alike, with no voice for the cue.
        QVERIFY(!cues.hasVoice(Cue::faute));
        QVERIFY(!cues.hasVoice(Cue::perdu));

        testkit::TestGame game(testkit::Clock::virtualTime);
        GameWindows& w = game.w;
        w.Form1.setCueOutput(&cues);
        // Set before the start, so that the first game has VIE and the one after F2 has MOT.
        game.forceWords({u"VIE", u"MOT"});
        game.start();
        w.Form1.Timer1Timer();
        // One right letter, then seven wrong ones: a loss without its sound.
        type(w.Form1, "vabcdfgh");
        QVERIFY(game.playUntilIdle());
        QVERIFY(w.Form1.game().state().recommencer);
        // "v" is in VIE; a, b, c, d, f, g and h are not, which makes the seven errors.
        QCOMPARE(w.Form1.game().state().nberreur, 7);
        QVERIFY(!testkit::child<QWidget>(w.Form1, "Label3")->isHidden());
        // The next game is won, to its fanfare.
        QTest::keyClick(&w.Form1, Qt::Key_F2);
        type(w.Form1, "mot");
        QVERIFY(game.playUntilIdle());
        QCOMPARE(w.Form1.game().state().gains, 3);
        QVERIFY(w.Form1.game().state().recommencer);
        QVERIFY(!testkit::child<QWidget>(w.Form1, "Label3")->isHidden());

        cues.settle();
        // One right letter in the lost game, "v", and three in the won one, "m", "o" and "t": 1 +
        // 3 = 4.
        QCOMPARE(counter.plays("sonok"), 4);
        QCOMPARE(counter.plays("songagne"), 1);
        // Seven wrong letters and a loss called for these two cues, yet no voice was asked to play
        // them.
        QCOMPARE(counter.plays("faute"), 0);
        QCOMPARE(counter.plays("perdu"), 0);
        // The form holds a pointer to the local player, which is taken back before the locals are
        // destroyed.
        w.Form1.setCueOutput(nullptr);
    }
};

QTEST_MAIN(FaultsTest)
#include "tst_faults.moc"
