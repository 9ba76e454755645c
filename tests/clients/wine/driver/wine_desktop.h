// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows game under Wine as a Windows player would have it, on a desktop that is all the test's
// own: a private X display, a fresh Wine prefix with Windows' Tahoma in its fonts folder, and a
// PulseAudio server with a null sink that Wine plays into. A WindowsGame is one launch of the game
// there, driven with real X clicks and keys.

#include "support/pulse_probe/pulse_probe.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace gorlo::testkit {

// The game's windows as laid out: the start dialog's client area and, in it, the "Facile" level and
// "Jouer"; the main window's client area under its menu bar.
constexpr QSize dialogClientSize(544, 197);
constexpr QPoint facileInDialog(31 + 14, 144 + 8), jouerInDialog(440 + 37, 72 + 12);
constexpr QSize mainClientSize(1094, 560);

class WineDesktop {
  public:
    ~WineDesktop();
    // Starts the display and the sound server and makes the prefix; on failure says why.
    bool start(QString* why);
    QString pulseAddress() const { return pulse_.address(); }
    // From now on the prefix's programs run in a Wine virtual desktop of this size, one X window in
    // which Wine frames their windows and hands them the keyboard itself, as Windows does.
    bool useVirtualDesktop(QSize size, QString* why);
    // From now on a window manager, openbox, frames the windows on the display, as on a Linux player's
    // desktop; false, with the reason, if it did not take the display.
    bool useWindowManager(QString* why);
    // Runs a Windows program in the prefix; it is not waited for.
    bool launch(QProcess& process, const QString& program, const QStringList& arguments) const;
    // Ends every Windows program of the prefix, and waits until its Wine server has gone.
    bool endWine(int deadlineMs);

  private:
    bool startXvfb(QString* why);
    bool makePrefix(QString* why);
    QProcessEnvironment wineEnvironment() const;
    bool runWine(const QStringList& arguments, int deadlineMs, QString* output = nullptr) const;
    bool runWineserver(const QString& option, int deadlineMs) const;

    QProcess xvfb_;
    QProcess windowManager_;
    QString display_;
    QTemporaryDir prefix_;
    PulseServer pulse_;
};

// A top-level window as the X server shows it.
struct ShownWindow {
    quint32 id = 0;
    QRect frame;
};

// What the start dialog's caption must be: the game's is empty, as designed; another program's may be
// anything.
enum class DialogCaption { empty, any };

class WindowsGame {
  public:
    explicit WindowsGame(WineDesktop& desktop) : desktop_(desktop) {}
    ~WindowsGame();

    // Starts the game with these words for its draws.
    bool start(const QString& program, const QStringList& words);
    // Waits for the start dialog, which must come up in front with its own size (and, unless told
    // otherwise, an empty caption); what went wrong, if anything.
    QString waitForDialog(int deadlineMs, DialogCaption caption = DialogCaption::empty);
    // The start dialog's X window, once it has come up.
    quint32 dialog() const { return dialog_; }
    // Waits for the start dialog if it has not come up yet, clicks "Facile" and "Jouer", and waits for
    // the main window alone; what went wrong, if anything.
    QString playFromDialog(int deadlineMs, DialogCaption caption = DialogCaption::empty);
    // Real key presses to the main window (one key per character).
    bool type(const std::string& keys);
    // Real key presses to the main window, named as xdotool names them ("alt", "F2", "50+26").
    bool press(const QStringList& names, int delayMs = 12);
    // The notebook's part of the main window as the X server shows it: all of it but the last row,
    // which the window's client area cuts off.
    QImage notebook() const;
    // One pixel of the notebook on screen, in canvas pixels: quick enough to be read every few
    // milliseconds.
    QColor notebookPixel(QPoint at) const;
    // Milliseconds since the game was started, by the test's clock; when the click on "Jouer" was
    // sent, when the game took it (the dialog left the screen) and when the main window was seen
    // replacing the dialog, on the same clock (-1 until then).
    double elapsedMs() const { return double(clock_.nsecsElapsed()) / 1e6; }
    double jouerSentMs() const { return jouerSentMs_; }
    double jouerClickedMs() const { return jouerClickedMs_; }
    double mainShownMs() const { return mainShownMs_; }
    // Ends the game and every Wine process with it.
    bool stop(int deadlineMs);

  private:
    WineDesktop& desktop_;
    QProcess process_;
    quint32 dialog_ = 0;
    quint32 main_ = 0;
    int menuHeight_ = 0;
    QElapsedTimer clock_;
    double jouerSentMs_ = -1;
    double jouerClickedMs_ = -1;
    double mainShownMs_ = -1;
};

// Polls `condition` every `intervalMs` until it holds or the deadline passes, serving the test's own
// events meanwhile (the sound recorder reads its pipe on them).
bool waitServing(const std::function<bool()>& condition, int deadlineMs, int intervalMs = 20);
// Dark pixels (ink) in a rectangle of a screenshot.
bool anyDark(const QImage& shot, QRect area);
// Where the notebook shows in the main window's client area, in canvas pixels from its top left.
QRect notebookArea();
// The viewable windows in `parent` (the screen's root when 0), bottom first: Wine's top-level
// windows (under a window manager, the windows it manages, without its frames), or in a virtual
// desktop, those in the desktop's window.
QList<ShownWindow> shownWindows(quint32 parent = 0);
// The window's name (WM_NAME), empty when it has none.
QString windowName(quint32 window);

} // namespace gorlo::testkit
