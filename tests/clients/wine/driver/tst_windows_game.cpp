// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows game under Wine, driven from Linux with real X clicks and keys: a won and a lost game,
// with fixed words. notebookAsOnLinux: at each moment the notebook on screen is, pixel for pixel, the
// picture the Linux build draws (tests/support/notebook_moments/golden, kept honest by tests/player).
// cuesInOrder: the cues that Wine plays into a PulseAudio server of the test's own, recorded, are the game's,
// in order.
//
// Environment: GORLO_WINDOWS_GAME, the game as the tests start it (.exe); GORLO_NOTEBOOK_GOLDEN_DIR;
// GORLO_SOUND_DIR, the game's WAVE files; GORLO_FAILURES_DIR, where a picture that did not match is
// saved (the system's temporary folder otherwise); GORLO_FIRST_DISPLAY, the first X display number
// to try.

#include "clients/wine/driver/cue_recogniser.h"
#include "clients/wine/driver/wine_desktop.h"
#include "support/notebook_moments/notebook_moments.h"
#include "support/pulse_probe/pulse_probe.h"
#include "support/x_window/x_window_driver.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace gorlo::testkit;

namespace {

// A fresh prefix starts the game in about ten seconds; a busy machine may take several times that.
constexpr int startDeadlineMs = 90'000;
// Each moment is drawn in real time, the banners in several seconds.
constexpr int pictureDeadlineMs = 60'000;
constexpr int soundDeadlineMs = 30'000;
// Silence that marks the end of the game's sounds: well above the longest quiet stretch inside one.
constexpr int gapMs = 500;

const QStringList cueNames = {"SONOK", "FAUTE", "SONGAGNE", "PERDU"};

QString environment(const char* name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty()) {
        qFatal("%s is not set (tests/clients/wine/CMakeLists.txt sets it)", name);
    }
    return value;
}

// The cues the core starts for these keys, on this word, once the letters are drawn: one a letter,
// then the game's end.
QStringList expectedCues(const PicturedGame& game) {
    QStringList cues;
    int errors = 0;
    QString found;
    for (const NotebookMoment& moment : game.moments) {
        for (char key : moment.keys) {
            const QChar letter = QChar::fromLatin1(key).toUpper();
            if (QString::fromStdString(game.word).contains(letter)) {
                cues << "SONOK";
                found += letter;
            } else {
                cues << "FAUTE";
                ++errors;
            }
        }
    }
    if (errors > 6) {
        cues << "PERDU";
    } else if (found.size() == int(game.word.size())) {
        cues << "SONGAGNE";
    }
    return cues;
}

} // namespace

class WindowsGameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WineDesktop> desktop_;
    MonitorRecorder recorder_;
    CueRecogniser recogniser_;
    qint64 soundFrom_ = -1;

    // Plays the game from its start dialog to its end, waiting at each moment until the notebook
    // shows its picture.
    void play(const PicturedGame& game, const std::function<void(const QString&)>& atMoment,
              const std::function<void()>& beforeClosing = {}) {
        WindowsGame windows(*desktop_);
        QVERIFY(windows.start(environment("GORLO_WINDOWS_GAME"), {QString::fromStdString(game.word)}));
        const QString problem = windows.playFromDialog(startDeadlineMs);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QDir golden(environment("GORLO_NOTEBOOK_GOLDEN_DIR"));
        for (const NotebookMoment& moment : game.moments) {
            QVERIFY(windows.type(moment.keys));
            const QString name = QString::fromStdString(moment.picture) + ".png";
            const QImage picture = QImage(golden.filePath(name)).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!picture.isNull(), qPrintable(name + " is missing"));
            const QImage expected = picture.copy(QRect(QPoint(0, 0), notebookArea().size()));
            QImage seen;
            const bool shown = waitServing(
                [&] {
                    seen = windows.notebook();
                    return differingPixels(seen, expected) == 0;
                },
                pictureDeadlineMs);
            if (!shown) {
                const QString failures = qEnvironmentVariable("GORLO_FAILURES_DIR", QDir::tempPath());
                const QString saved = QDir(failures).filePath(QStringLiteral("wine-") + name);
                seen.save(saved);
                QFAIL(qPrintable(QStringLiteral("%1 never came: %2 pixels still differ after %3 s; what the "
                                                "screen showed is in %4")
                                     .arg(name)
                                     .arg(differingPixels(seen, expected))
                                     .arg(pictureDeadlineMs / 1000)
                                     .arg(saved)));
            }
            atMoment(name);
        }
        if (beforeClosing) {
            beforeClosing();
        }
        QVERIFY(windows.stop(30000));
    }

    // What was heard since the game began, as raw 16-bit stereo at 44.1 kHz, for a look at what went
    // wrong.
    void saveHeard(const QString& tag) {
        const QString failures = qEnvironmentVariable("GORLO_FAILURES_DIR", QDir::tempPath());
        QFile raw(QDir(failures).filePath(QStringLiteral("wine-cues-%1.raw").arg(tag)));
        if (raw.open(QIODevice::WriteOnly)) {
            const auto& samples = recorder_.samples();
            raw.write(reinterpret_cast<const char*>(samples.data() + soundFrom_ * 2),
                      qint64(samples.size() - std::size_t(soundFrom_) * 2) * 2);
            qInfo("what was heard is in %s", qPrintable(raw.fileName()));
        }
    }

    // Plays the game once, recording what the sink hears, and names the cues heard in order; sound
    // that is none of them goes to `unexplained`.
    QStringList hearGame(const PicturedGame& game, QStringList* unexplained) {
        QStringList names;
        if (!recorder_.waitUntil([this] { return recorder_.silentFor(gapMs); }, soundDeadlineMs)) {
            QTest::qFail("the sink never fell silent", __FILE__, __LINE__);
            return names;
        }
        const qint64 from = soundFrom_ = recorder_.frames();
        // The game's last cue plays on after its last picture; the game is closed once it is over.
        bool ended = false;
        play(
            game, [](const QString&) {},
            [&] {
                ended = recorder_.waitUntil([this] { return recorder_.silentFor(gapMs); }, soundDeadlineMs);
            });
        if (QTest::currentTestFailed()) {
            return names;
        }
        if (!ended) {
            QTest::qFail("the game's sounds did not end", __FILE__, __LINE__);
            return names;
        }
        const std::vector<HeardCue> heard = recogniser_.recognise(recorder_.samples(), from, unexplained);
        for (const HeardCue& cue : heard) {
            names << cue.name;
            qInfo("%s from %.3f s to %.3f s%s", qPrintable(cue.name), double(cue.firstFrame - from) / 44100,
                  double(cue.endFrame - from) / 44100, cue.whole ? "" : ", cut off");
        }
        if (!heard.empty() && !heard.back().whole &&
            heard.back().unheardFrames >= CueRecogniser::sampleRate / 2) {
            qWarning("%s was not heard to its end", qPrintable(heard.back().name));
        }
        return names;
    }

  private slots:
    void initTestCase() {
        desktop_ = std::make_unique<WineDesktop>();
        QString why;
        QVERIFY2(desktop_->start(&why), qPrintable(why));
        QVERIFY2(recorder_.start(desktop_->pulseAddress(), &why), qPrintable(why));
        QVERIFY2(recogniser_.load(environment("GORLO_SOUND_DIR"), cueNames, &why), qPrintable(why));
    }

    void notebookAsOnLinux_data() { addPicturedGameRows(); }

    void notebookAsOnLinux() {
        QFETCH(PicturedGame, game);
        QElapsedTimer clock;
        clock.start();
        play(game, [&](const QString& name) {
            qInfo("%s shown after %.1f s", qPrintable(name), clock.elapsed() / 1000.0);
        });
    }

    void cuesInOrder_data() { notebookAsOnLinux_data(); }

    void cuesInOrder() {
        QFETCH(PicturedGame, game);
        const QStringList expected = expectedCues(game);
        // What is checked is the order of the cues heard: a cue missing, doubled, out of order or the
        // wrong one fails. On a loaded machine Wine's PulseAudio player runs dry now and then, leaving
        // holes and repeated pieces inside a cue, and a cue's end may be lost in them: those are told,
        // not failed on, since they are Wine's, not the game's. Now and then it garbles a cue past
        // recognition: a game whose recording holds sound like none of the cues is played again, a
        // few times at most; a clean recording with the wrong cues fails at once.
        constexpr int attempts = 3;
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            QStringList unexplained;
            const QStringList names = hearGame(game, &unexplained);
            if (QTest::currentTestFailed()) {
                return;
            }
            if (!unexplained.isEmpty()) {
                qWarning("not recognised, taken for Wine's player running dry:\n%s",
                         qPrintable(unexplained.join('\n')));
            }
            if (names == expected || unexplained.isEmpty() || attempt == attempts) {
                QCOMPARE(names, expected);
                return;
            }
            qWarning("heard %s, not %s: the game is played again", qPrintable(names.join(' ')),
                     qPrintable(expected.join(' ')));
            saveHeard(QStringLiteral("%1-%2").arg(QTest::currentDataTag()).arg(attempt));
        }
    }

    void cleanup() {
        if (QTest::currentTestFailed() && soundFrom_ >= 0) {
            saveHeard(QTest::currentDataTag());
        }
        soundFrom_ = -1;
    }

    void cleanupTestCase() { desktop_.reset(); }
};

QTEST_GUILESS_MAIN(WindowsGameTest)
#include "tst_windows_game.moc"
