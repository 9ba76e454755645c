// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless GNOME Shell of the caller's own, ready for a player: its own runtime folder, a private
// session bus and a stand-in for the system bus, its Wayland socket and its Xwayland, a remote keyboard
// through mutter's remote desktop, the overview it starts in closed. The Shell shows its window list
// and its screenshots to GNOME's portal only: the kit owns the portal's bus name. GNOME Shell refuses to
// run as root; a root caller gets it run as "nobody", in a mount namespace of its own whose
// /tmp/.X11-unix mutter may write (it starts Xwayland only then).

#include "support/gnome_shell/private_bus.h"
#include "support/gnome_shell/signal_counter.h"
#include "support/gnome_shell/systemd_stand_in.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QImage>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace gorlo::testkit {

// The windows the Shell lists (org.gnome.Shell.Introspect.GetWindows) by id, each with its "title",
// "app-id", "client-type" (0 native Wayland, 1 X11), "is-hidden", "has-focus", "width" and "height".
using ShellWindows = QMap<qulonglong, QVariantMap>;

// The numbers of a CARDINAL property in what xprop printed: "_NET_WORKAREA(CARDINAL) = 0, 32, ...".
QList<int> xpropCardinals(const QString& xprop, const QString& property);

class GnomeShell {
  public:
    enum class Start {
        up,
        cannotRun, // the Shell ended at once: this machine cannot run it
        failed,
    };

    GnomeShell();
    ~GnomeShell();
    GnomeShell(const GnomeShell&) = delete;
    GnomeShell& operator=(const GnomeShell&) = delete;

    // Before start(): an application as its package installs it, its desktop entry where the Shell
    // looks and its program on the Shell's PATH as `programName` (GLib ignores an entry whose Exec it
    // cannot find).
    bool installApplication(const QString& desktopEntry, const QString& program, const QString& programName);
    // Starts the Shell on a 1600x1000 virtual monitor and waits until a player could use it; `problem`
    // says what went wrong otherwise (the end of the Shell's log among it).
    Start start(QString* problem);
    void stop();
    // Whether the Shell still runs, and the end of what it printed, for a failure's message.
    bool running() const { return shell_.state() == QProcess::Running; }
    QString logTail() const;

    // The environment a program gets in GNOME's Wayland session: XDG_SESSION_TYPE=wayland,
    // XDG_CURRENT_DESKTOP=GNOME, WAYLAND_DISPLAY and DISPLAY both set, the session bus, no platform
    // named; `runtimeDir` is its XDG_RUNTIME_DIR.
    QProcessEnvironment sessionEnvironment(const QString& runtimeDir) const;
    QString busAddress() const { return sessionBus_.address(); }
    // The Shell's Xwayland: its display and the authority file a client needs for it.
    QString xDisplay() const { return display_; }
    QString xAuthority() const { return xauthority_; }

    QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments = {});
    ShellWindows windows();
    std::optional<QVariantMap> window(const QString& title);
    // How many times the Shell has said that its window list changed (a window came or went): a caller
    // handling its events sees it the moment the Shell tells.
    int windowListChanges() const { return windowsChanged_.count(); }
    // The whole screen as the Shell composes it; null if the Shell refused.
    QImage screen();
    // A key of the remote keyboard, by its Linux input code.
    bool key(quint32 code, bool pressed);
    bool tap(quint32 code);
    // Alt+F4, GNOME's own key for the focused window's close box.
    bool closeFocusedWindow();
    // Runs an X client on the Shell's Xwayland and returns what it printed (empty if it failed).
    QString x(const QString& program, const QStringList& arguments);
    // The work area the Shell tells its Xwayland; invalid if it tells none.
    QRect workArea();

  private:
    QString failure(const QString& what) const;
    QString logFile() const { return logs_.filePath("gnome-shell.log"); }
    bool startRemoteKeyboard(QString* problem);

    QTemporaryDir root_; // runtime, home, buses, installed applications: readable by the Shell's user
    QTemporaryDir logs_;
    QString runtime_, home_, socket_, display_, xauthority_;
    PrivateBus sessionBus_;
    PrivateBus systemBus_;
    QProcess shell_;
    SystemdStandIn systemd_;
    SignalCounter windowsChanged_;
    std::optional<QDBusConnection> bus_;
    QString remoteSession_;
};

} // namespace gorlo::testkit
