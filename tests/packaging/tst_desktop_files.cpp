// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop entry and the AppStream metadata: what the freedesktop validators say of them, the French
// names a menu shows, and that both describe the same program at the project's version.

#include "support/process/run_process.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>
#include <QXmlStreamReader>

using namespace gorlo;
using namespace gorlo::testkit;

// Runs two external validators over the Linux packaging files, then reads both files itself and
// compares what they say. Two small readers feed the comparisons: one turns the desktop entry into
// a map of keys and values, the other picks a few elements out of the AppStream XML. Both return
// an empty result when their file cannot be opened, so a missing file shows up as a failed check.
// The tests share only constant paths and read the files afresh, so they can run in any order.
class DesktopFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void validatorsAccept_data();
    void validatorsAccept();
    void menuShowsTheGameInFrench_data();
    void menuShowsTheGameInFrench();
    void metadataDescribesTheSameProgram();
};

namespace {

const QString appId = QStringLiteral("fr.quintrax.Gorlo");
// The path is joined at compile time from GORLO_SOURCE_DIR, so the tests read the source tree and
// not an installed copy.
const QString desktopFile = QStringLiteral(GORLO_SOURCE_DIR "/packaging/linux/fr.quintrax.Gorlo.desktop");
const QString metainfoFile =
    QStringLiteral(GORLO_SOURCE_DIR "/packaging/linux/fr.quintrax.Gorlo.metainfo.xml");

// The keys of the [Desktop Entry] group, as a menu reads them.
QMap<QString, QString> desktopEntry() {
    QMap<QString, QString> keys;
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return keys;
    }
    bool inEntry = false;
    while (!file.atEnd()) {
        // Trimming drops the line ending and any indentation, so the tests for '[' and '#' below
        // look at the first visible character.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('[')) {
            // Every group header sets the flag again, so the keys of a later group cannot replace
            // those of the main one.
            inEntry = line == "[Desktop Entry]";
        } else if (inEntry && line.contains('=') && !line.startsWith('#')) {
            // Only the first '=' separates: "Exec=a --b=c" gives the key "Exec" and the value "a
            // --b=c". A translated key such as "Name[fr]" stays a key of its own and does not
            // replace "Name".
            keys.insert(line.section('=', 0, 0).trimmed(), line.section('=', 1).trimmed());
        }
    }
    return keys;
}

struct Metainfo {
    QString id;
    QString launchable;
    QString binary;
    QStringList releases;
    QString name;
};

// Makes one pass over the XML and goes by element name alone, whatever the parent element. Where a
// single-valued element occurs twice, the last one read is kept; releases keep their document
// order.
Metainfo metainfo() {
    Metainfo info;
    QFile file(metainfoFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return info;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        // This view is compared before readElementText moves the reader on; it must not be used
        // after that call.
        const QStringView name = xml.name();
        if (name == u"id") {
            info.id = xml.readElementText();
        } else if (name == u"launchable") {
            info.launchable = xml.readElementText();
        } else if (name == u"binary") {
            info.binary = xml.readElementText();
        } else if (name == u"release") {
            info.releases << xml.attributes().value(QLatin1String("version")).toString();
        } else if (name == u"name" && xml.attributes().value(QLatin1String("xml:lang")).isEmpty()) {
            // Only a name without a language gets here, so translations do not replace the default
            // name.
            info.name = xml.readElementText();
        }
    }
    return info;
}

} // namespace

void DesktopFilesTest::validatorsAccept_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop-file-validate") << "desktop-file-validate" << QStringList{desktopFile};
    // --strict fails on warnings too; only pedantic hints may remain. The one there is,
    // cid-contains-uppercase-letter, stays: the id fr.quintrax.Gorlo also names the installed desktop
    // entry, icons and metadata, which a lower-case id would rename under the users' menus and panels.
    QTest::newRow("appstreamcli") << "appstreamcli"
                                  << QStringList{"validate", "--no-net", "--strict", metainfoFile};
}

void DesktopFilesTest::validatorsAccept() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    const ProcessResult result = runProcess(program, arguments);
    QVERIFY2(result.finished && result.exitCode == 0, qPrintable(result.describe()));
    // The search covers both output streams, so a warning printed along with a zero exit code
    // still fails the row.
    QVERIFY2(!result.out.contains("warning") && !result.err.contains("warning"),
             qPrintable(result.describe()));
}

void DesktopFilesTest::menuShowsTheGameInFrench_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("type") << "Type"
                          << "Application";
    QTest::newRow("name") << "Name"
                          << "Jeu du Gorlo";
    QTest::newRow("generic name") << "GenericName"
                                  << "Jeu du pendu";
    QTest::newRow("comment") << "Comment"
                             << QStringLiteral("Trouvez le mot caché avant que le bonhomme soit pendu");
    // The closing semicolon belongs to the desktop entry's list format, and the value is compared
    // literally.
    QTest::newRow("categories") << "Categories"
                                << "Game;LogicGame;";
    QTest::newRow("icon") << "Icon" << appId;
    QTest::newRow("program") << "Exec"
                             << "gorlo";
    QTest::newRow("no terminal") << "Terminal"
                                 << "false";
}

void DesktopFilesTest::menuShowsTheGameInFrench() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QMap<QString, QString> entry = desktopEntry();
    // Without this check, a missing file or group would be reported as a wrong value in every row.
    QVERIFY2(!entry.isEmpty(), "no [Desktop Entry] group");
    QCOMPARE(entry.value(key), value);
}

void DesktopFilesTest::metadataDescribesTheSameProgram() {
    const Metainfo info = metainfo();
    QCOMPARE(info.id, appId);
    QCOMPARE(info.launchable, QFileInfo(desktopFile).fileName());
    // The two can be equal because Exec is the bare program name; an argument added there would
    // break this comparison.
    QCOMPARE(info.binary, desktopEntry().value("Exec"));
    QCOMPARE(info.name, desktopEntry().value("Name"));
    QVERIFY2(!info.releases.isEmpty(), "no release listed");
    // The first release in document order has to carry the project's version, so raising the
    // version also means adding a release at the top of the metadata.
    QCOMPARE(info.releases.first(), QStringLiteral(GORLO_PROJECT_VERSION));
}

QTEST_GUILESS_MAIN(DesktopFilesTest)
#include "tst_desktop_files.moc"
