// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package as a user gets it: built by CPack, passed by lintian, its dependencies all Debian's
// own runtime packages, installed with dpkg into an empty root, the game where Debian keeps games and
// its desktop entry's Exec found there, and the game started from there: it answers
// --version without a display, and under Xvfb maps its first window, with the game's icon, until it is
// killed. Run by CTest under tests/support/run-under-xvfb.sh.

#include "support/process/run_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace gorlo;
using namespace gorlo::testkit;

class InstalledPackageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void controlFieldsNameTheGame();
    void lintianFindsNoErrorNorWarning();
    void dependsOnlyOnDebianRuntimePackages();
    void freshDebianFindsEveryDependency();
    void installsExactlyTheGamesFiles();
    void installedIconsHaveTheirSizes();
    void installedCopyrightIsMachineReadable();
    void installedDesktopFilesPassTheValidators();
    void desktopEntryStartsTheInstalledGame();
    void installedGameAnswersWithoutADisplay_data();
    void installedGameAnswersWithoutADisplay();
    void installedGameMapsItsFirstWindowUntilKilled();
    void removesEveryFile();

  private:
    QString installed(const QString& path) const { return root_ + path; }
    QTemporaryDir work_;
    QString deb_;
    QString root_;
};

namespace {

const QString appId = QStringLiteral("fr.quintrax.Gorlo");
const QStringList iconSizes = QStringLiteral(GORLO_ICON_SIZES).split(',');

QString field(const QString& deb, const QString& name) {
    return QString::fromUtf8(runProcess("dpkg-deb", {"--field", deb, name}).out).trimmed();
}

// "a (>= 1), b | c" -> a, b, c
QStringList dependencyNames(const QString& depends) {
    QStringList names;
    for (const QString& alternative : depends.split(QRegularExpression("[,|]"), Qt::SkipEmptyParts)) {
        names << alternative.trimmed().section(' ', 0, 0).section(':', 0, 0);
    }
    return names;
}

// Debian keeps games' programs in /usr/games, which its users have on their PATH.
const QString gamePath = QStringLiteral("/usr/games/gorlo");

QSet<QString> expectedFiles() {
    QSet<QString> files{gamePath,
                        "/usr/share/applications/" + appId + ".desktop",
                        "/usr/share/metainfo/" + appId + ".metainfo.xml",
                        "/usr/share/doc/gorlo/copyright",
                        "/usr/share/doc/gorlo/changelog.gz",
                        "/usr/share/man/man6/gorlo.6.gz",
                        "/usr/share/man/fr/man6/gorlo.6.gz"};
    for (const QString& size : iconSizes) {
        files << QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size, appId);
    }
    return files;
}

QSet<QString> filesUnder(const QString& root, const QString& folder) {
    QSet<QString> files;
    QDirIterator it(root + folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next().mid(root.size());
    }
    return files;
}

QString desktopKey(const QString& desktopFile, const QString& key) {
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(key + "=")) {
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

} // namespace

void InstalledPackageTest::initTestCase() {
    QVERIFY(work_.isValid());
    const QString packages = work_.filePath("packages");
    const ProcessResult cpack =
        runProcess(QStringLiteral(GORLO_CPACK),
                   {"-G", "DEB", "--config", GORLO_BINARY_DIR "/CPackConfig.cmake", "-B", packages}, 300000);
    QVERIFY2(cpack.finished && cpack.exitCode == 0, qPrintable(cpack.describe()));
    const QStringList debs = QDir(packages).entryList({"*.deb"}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    deb_ = QDir(packages).filePath(debs.front());

    // An empty system as far as dpkg can tell: no package installed, so dependencies are not checked
    // here but below, against Debian's own packages.
    root_ = work_.filePath("root");
    for (const char* folder : {"/var/lib/dpkg/info", "/var/lib/dpkg/updates", "/var/lib/dpkg/triggers"}) {
        QVERIFY(QDir().mkpath(root_ + folder));
    }
    for (const char* file : {"/var/lib/dpkg/status", "/var/lib/dpkg/available"}) {
        QFile empty(root_ + file);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    const ProcessResult dpkg =
        runProcess("dpkg", {"--root=" + root_, "--log=/dev/null", "--force-depends", "--install", deb_});
    QVERIFY2(dpkg.finished && dpkg.exitCode == 0, qPrintable(dpkg.describe()));
}

void InstalledPackageTest::controlFieldsNameTheGame() {
    QCOMPARE(field(deb_, "Package"), QStringLiteral("gorlo"));
    QCOMPARE(field(deb_, "Version"), QStringLiteral(GORLO_PROJECT_VERSION));
    QCOMPARE(field(deb_, "Architecture"),
             QString::fromUtf8(runProcess("dpkg", {"--print-architecture"}).out).trimmed());
    QCOMPARE(field(deb_, "Section"), QStringLiteral("games"));
}

void InstalledPackageTest::lintianFindsNoErrorNorWarning() {
    // Informational tags (I:) are Debian's advice, and allowed: they are listed in the test's output.
    const ProcessResult lintian =
        runProcess("lintian", {"--display-info", "--fail-on", "error,warning", deb_}, 300000);
    QVERIFY2(lintian.finished,
             qPrintable("lintian did not run (scripts/setup.sh test installs it): " + lintian.describe()));
    QStringList faults;
    for (const QString& line : QString::fromUtf8(lintian.out).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("I: ")) {
            qInfo("lintian: %s", qPrintable(line));
        } else {
            faults << line;
        }
    }
    QVERIFY2(lintian.exitCode == 0 && faults.isEmpty(), qPrintable(lintian.describe()));
}

void InstalledPackageTest::dependsOnlyOnDebianRuntimePackages() {
    const QStringList names = dependencyNames(field(deb_, "Depends"));
    // dpkg-shlibdeps really ran (Qt's widgets come from the program's own links) and the fonts that
    // stand in for Tahoma and Times New Roman are asked for.
    for (const char* needed :
         {"libqt6widgets6", "libc6", "fonts-dejavu-core", "fonts-liberation", "fonts-wine"}) {
        QVERIFY2(names.contains(needed), qPrintable(needed + QStringLiteral(" not in ") + names.join(", ")));
    }
    // Wayland sessions run the game natively when Qt's Wayland plugin is there.
    QVERIFY(dependencyNames(field(deb_, "Recommends")).contains("qt6-wayland"));
    for (const QString& name : names) {
        QVERIFY2(!name.endsWith("-dev") && !name.endsWith("-dbg") && name != "gorlo", qPrintable(name));
        // Every one is a Debian package that this Debian machine has installed.
        const ProcessResult query =
            runProcess("dpkg-query", {"-W", "-f=${db:Status-Status}|${Maintainer}", name});
        QVERIFY2(query.finished && query.exitCode == 0, qPrintable(name + ": " + query.describe()));
        const QString status = QString::fromUtf8(query.out);
        QVERIFY2(status.startsWith("installed|"), qPrintable(name + ": " + status));
        QVERIFY2(status.contains("debian", Qt::CaseInsensitive), qPrintable(name + ": " + status));
    }
}

void InstalledPackageTest::freshDebianFindsEveryDependency() {
    // apt, told that nothing at all is installed, plans "apt install ./gorlo.deb" from Debian's package
    // lists: what a fresh Debian 12 would fetch.
    if (QDir("/var/lib/apt/lists").entryList({"*_Packages*"}, QDir::Files).isEmpty()) {
        QSKIP("apt has no package lists here (apt-get update was never run)");
    }
    const QString status = work_.filePath("empty-status");
    QFile empty(status);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const ProcessResult apt =
        runProcess("apt-get",
                   {"--simulate", "--no-install-recommends", "-o", "Dir::State::status=" + status, "-o",
                    "Debug::NoLocking=1", "install", deb_},
                   120000);
    QVERIFY2(apt.finished && apt.exitCode == 0, qPrintable(apt.describe()));
    QVERIFY2(apt.out.contains("Inst gorlo "), qPrintable(apt.describe()));
    QVERIFY2(apt.out.contains("Inst libqt6widgets6 "), qPrintable(apt.describe()));
}

void InstalledPackageTest::installsExactlyTheGamesFiles() {
    QCOMPARE(filesUnder(root_, "/usr"), expectedFiles());
    QVERIFY(QFileInfo(installed(gamePath)).isExecutable());
    const ProcessResult listed = runProcess("dpkg", {"--root=" + root_, "--listfiles", "gorlo"});
    QVERIFY2(listed.finished && listed.exitCode == 0, qPrintable(listed.describe()));
    for (const QString& file : expectedFiles()) {
        QVERIFY2(listed.out.contains((file + "\n").toUtf8()), qPrintable(file + " is not dpkg's"));
    }
}

void InstalledPackageTest::installedCopyrightIsMachineReadable() {
    QFile file(installed("/usr/share/doc/gorlo/copyright"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(text.contains("\nFiles: *\n"));
    QVERIFY(text.contains("\nLicense: GPL-3+\n"));
    QVERIFY(text.contains("/usr/share/common-licenses/GPL-3"));
}

void InstalledPackageTest::installedIconsHaveTheirSizes() {
    for (const QString& size : iconSizes) {
        const QString path =
            installed(QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size, appId));
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), QSize(size.toInt(), size.toInt()));
    }
}

void InstalledPackageTest::installedDesktopFilesPassTheValidators() {
    const ProcessResult entry =
        runProcess("desktop-file-validate", {installed("/usr/share/applications/" + appId + ".desktop")});
    QVERIFY2(entry.finished && entry.exitCode == 0, qPrintable(entry.describe()));
    const ProcessResult metainfo =
        runProcess("appstreamcli", {"validate", "--no-net", "--strict",
                                    installed("/usr/share/metainfo/" + appId + ".metainfo.xml")});
    QVERIFY2(metainfo.finished && metainfo.exitCode == 0, qPrintable(metainfo.describe()));
}

void InstalledPackageTest::desktopEntryStartsTheInstalledGame() {
    // The menus run Exec through the user's PATH, where /usr/games is.
    const QString exec = desktopKey(installed("/usr/share/applications/" + appId + ".desktop"), "Exec");
    QVERIFY2(!exec.contains('/'), qPrintable(exec));
    QCOMPARE("/usr/games/" + exec, gamePath);
    QVERIFY2(QFileInfo(installed(gamePath)).isExecutable(), qPrintable(exec + " is not in /usr/games"));
}

void InstalledPackageTest::installedGameAnswersWithoutADisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("startOfAnswer");
    QTest::newRow("--version") << "--version" << QStringLiteral("gorlo " GORLO_PROJECT_VERSION "\n");
    QTest::newRow("--help") << "--help" << QStringLiteral("Usage");
}

void InstalledPackageTest::installedGameAnswersWithoutADisplay() {
    QFETCH(QString, option);
    QFETCH(QString, startOfAnswer);
    // No display at all: the answer must come before Qt looks for one.
    const ProcessResult run = runProcess(installed(gamePath), {option}, 30000, withoutDisplay());
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
    QVERIFY2(QString::fromUtf8(run.out).startsWith(startOfAnswer), qPrintable(run.describe()));
}

void InstalledPackageTest::installedGameMapsItsFirstWindowUntilKilled() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        QSKIP("no display: run under tests/support/run-under-xvfb.sh");
    }
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // An argument the game does not know is ignored: the game starts as usual.
    game.start(installed(gamePath), {"--niveau=3"});
    QVERIFY2(game.waitForStarted(10000), qPrintable(game.errorString()));
    const QString pid = QString::number(game.processId());

    const ProcessResult search =
        runProcess("xdotool", {"search", "--sync", "--onlyvisible", "--pid", pid}, 30000);
    const bool mapped = search.finished && search.exitCode == 0;
    const QString window = QString::fromUtf8(search.out).split('\n', Qt::SkipEmptyParts).value(0);
    ProcessResult properties;
    if (mapped) {
        properties = runProcess("xprop", {"-id", window, "WM_CLASS"});
        // The first two numbers of the icon property are the first picture's width and height.
        const ProcessResult icon =
            runProcess("xprop", {"-id", window, "-f", "_NET_WM_ICON", "32c", " = $0, $1\n", "_NET_WM_ICON"});
        properties.out += icon.out;
    }

    game.terminate();
    const bool ended = game.waitForFinished(10000);
    if (!ended) {
        game.kill();
        game.waitForFinished();
    }
    QVERIFY2(mapped, qPrintable("no window of the game was mapped: " + search.describe()));
    QVERIFY2(ended, "the game did not end on SIGTERM");
    QVERIFY2(game.exitStatus() == QProcess::CrashExit || game.exitCode() == 0, "the game failed on SIGTERM");
    // The window carries the game's icon, and the class the desktop entry tells the taskbar to expect.
    const QString described = QString::fromUtf8(properties.out);
    const QRegularExpressionMatch iconSize =
        QRegularExpression("_NET_WM_ICON\\(CARDINAL\\) = (\\d+), (\\d+)").match(described);
    QVERIFY2(iconSize.hasMatch(), qPrintable(described));
    QCOMPARE(iconSize.captured(1), iconSize.captured(2));
    QVERIFY2(iconSizes.contains(iconSize.captured(1)), qPrintable(described));
    const QRegularExpressionMatch wmClass =
        QRegularExpression("WM_CLASS\\(STRING\\) = \"[^\"]*\", \"([^\"]*)\"").match(described);
    QVERIFY2(wmClass.hasMatch(), qPrintable(described));
    QCOMPARE(wmClass.captured(1),
             desktopKey(installed("/usr/share/applications/" + appId + ".desktop"), "StartupWMClass"));

    const ProcessResult afterwards = runProcess("xdotool", {"search", "--onlyvisible", "--pid", pid}, 10000);
    QVERIFY2(afterwards.out.trimmed().isEmpty(), qPrintable(afterwards.describe()));
}

void InstalledPackageTest::removesEveryFile() {
    const ProcessResult purge =
        runProcess("dpkg", {"--root=" + root_, "--log=/dev/null", "--purge", "gorlo"});
    QVERIFY2(purge.finished && purge.exitCode == 0, qPrintable(purge.describe()));
    QCOMPARE(filesUnder(root_, "/usr"), QSet<QString>{});
}

QTEST_GUILESS_MAIN(InstalledPackageTest)
#include "tst_installed_package.moc"
