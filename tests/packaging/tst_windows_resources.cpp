// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows resources of gorlo.exe, compiled by the MinGW resource compiler and read back from the
// compiled file: the icon group and its twelve images, the manifest, the four sounds and the version
// record.

#include "support/process/run_process.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <vector>

using namespace gorlo;
using namespace gorlo::testkit;

// Compiles gorlo.rc with windres, takes the resulting .res bytes apart and compares them with the
// source icon, sounds and manifest and with the project's version. The initial step fills a
// file-wide list of resources, which the later checks read directly or by type, so it has to come
// first. Two parsers share the little-endian readers and the 4-byte alignment: one splits the file
// into resources, the other turns the version resource into a tree of blocks. Lookups in that tree
// return pointers into it, so a test keeps the root in a local variable while it uses them.
class WindowsResourcesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void compilesToAnObjectFile();
    void iconGroupHoldsTheTwelveImagesOfTheIconFile();
    void manifestIsEmbeddedAsTheProgramsOwn();
    void soundsAreWaveResourcesInFrench();
    void manifestAsksForCommonControlsAndInvokerRights();
    void versionNumbersAreTheProjects();
    void versionStringsNameTheGame_data();
    void versionStringsNameTheGame();
    void stringTableMatchesTheTranslation();

  private:
    // Holds both compiled outputs; the directory is removed along with the test object.
    QTemporaryDir work_;
};

namespace {

// These are the type numbers Windows predefines. A resource whose type is a text gets -1 instead,
// so a search for one of these numbers does not return it.
constexpr int rtIcon = 3;
constexpr int rtGroupIcon = 14;
constexpr int rtVersion = 16;
constexpr int rtManifest = 24;

const QString rcFile = QStringLiteral(GORLO_SOURCE_DIR "/packaging/windows/gorlo.rc");
const QString manifestFile = QStringLiteral(GORLO_SOURCE_DIR "/packaging/windows/gorlo.manifest");
const QString icoFile = QStringLiteral(GORLO_ICON_DIR "/gorlo.ico");

// Reads the low byte first: the bytes 34 12 give 0x1234. The offset may be odd, but both bytes
// must lie inside the data.
quint16 u16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 u32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}
// Rounds up to the next multiple of four and leaves a multiple as it is: 5 becomes 8, and 8 stays
// 8.
qsizetype align4(qsizetype at) {
    return (at + 3) & ~qsizetype(3);
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell a missing file apart has to check for emptiness.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both output formats go through this one list, so the .res file the tests inspect and the object
// file come from the same script and the same include directories.
QStringList compilerArguments(const QString& output, const QString& format) {
    // The host's C preprocessor stands in for MinGW's gcc, which Debian ships apart from the binutils.
    return {"--preprocessor=cpp",
            "-I",
            GORLO_GENERATED_DIR,
            "-I",
            GORLO_ICON_DIR,
            "-I",
            GORLO_SOUND_DIR,
            "-I",
            GORLO_SOURCE_DIR "/packaging/windows",
            "-i",
            rcFile,
            "-O",
            format,
            "-o",
            output};
}

// A type or a name: a number, or (-1 and) a text.
struct ResourceKey {
    int number = -1;
    QString text;
};

// When the header gives a text for the type or the name, the matching number is -1 and the text
// field is filled; otherwise the text stays empty.
struct Resource {
    int type = 0;
    int id = 0;
    QByteArray data;
    QString typeName;
    QString name;
    int language = 0;
};

// A type or name in a resource header: 0xFFFF and a number, or a UTF-16 text ended by a zero.
ResourceKey readKey(const QByteArray& res, qsizetype& at) {
    ResourceKey key;
    if (u16(res, at) == 0xFFFF) {
        // The marker and the number take two bytes each, hence the step of four.
        key.number = u16(res, at + 2);
        at += 4;
        return key;
    }
    // The size test ends the loop on data that stops before the closing zero.
    while (at + 1 < res.size() && u16(res, at) != 0) {
        key.text += QChar(u16(res, at));
        at += 2;
    }
    // Steps over the closing zero. The key "WAVE" thus takes 10 bytes: four units of two bytes and
    // the zero.
    at += 2;
    return key;
}

// A .res file is a run of resources, each a header (sizes, type, name, flags, language) and its data,
// on 4-byte boundaries.
std::vector<Resource> parseRes(const QByteArray& res) {
    std::vector<Resource> resources;
    qsizetype at = 0;
    // The two sizes at the start of a header need 8 bytes; fewer than that left over ends the run.
    while (at + 8 <= res.size()) {
        const quint32 dataSize = u32(res, at);
        const quint32 headerSize = u32(res, at + 4);
        // A second offset walks through the header, because both sizes count from its start, which
        // `at` must keep.
        qsizetype p = at + 8;
        const ResourceKey type = readKey(res, p);
        const ResourceKey name = readKey(res, p);
        // The type and name vary in length, so the fixed fields after them start at the next
        // 4-byte boundary.
        p = align4(p);
        // Four bytes of data version and two of memory flags come before the language.
        const int language = u16(res, p + 6);
        resources.push_back(
            {type.number, name.number, res.mid(at + headerSize, dataSize), type.text, name.text, language});
        // The padding after the data is not counted in its size. A 32-byte header with 5 bytes of
        // data ends at 37, and the next resource starts at 40.
        at = align4(at + headerSize + dataSize);
    }
    return resources;
}

// Filled once by initTestCase and only read afterwards. It lives at file scope so that the free
// helper functions can reach it.
std::vector<Resource> compiled;

// Returns copies in file order, or an empty vector when there is no resource of that type.
std::vector<Resource> ofType(int type) {
    std::vector<Resource> found;
    for (const Resource& resource : compiled) {
        if (resource.type == type) {
            found.push_back(resource);
        }
    }
    return found;
}

// A block of the version record: a key, a value (binary, or UTF-16 text) and blocks inside it.
struct VersionBlock {
    QString key;
    QByteArray value;
    // Also decides the unit in which the value's length is counted.
    bool text = false;
    std::vector<VersionBlock> children;
};

// Reads the block at the given offset, then calls itself for each block between its value and its
// end. The whole record is passed down every time, because the 4-byte boundaries count from the
// start of the record and not from the nested block.
VersionBlock parseVersionBlock(const QByteArray& data, qsizetype at) {
    VersionBlock block;
    // The length covers the header, the key, the value and the nested blocks, so it bounds
    // everything read below.
    const qsizetype end = at + u16(data, at);
    const int valueLength = u16(data, at + 2);
    block.text = u16(data, at + 4) == 1;
    qsizetype p = at + 6;
    while (p + 1 < end && u16(data, p) != 0) {
        block.key += QChar(u16(data, p));
        p += 2;
    }
    // Skips the key's closing zero, then the padding. For "VS_VERSION_INFO" at offset 0, the
    // 6-byte header and 15 characters end at 36, the zero at 38, and the value starts at 40.
    p = align4(p + 2);
    // A text's length counts 16-bit units and a binary value's counts bytes, so a length of 6
    // means 12 bytes for a text.
    const int valueBytes = block.text ? 2 * valueLength : valueLength;
    block.value = data.mid(p, valueBytes);
    p = align4(p + valueBytes);
    // A nested block needs at least its 6-byte header; less than that before the end is padding.
    while (p + 6 <= end) {
        block.children.push_back(parseVersionBlock(data, p));
        // A block's own length leaves out the padding before its next sibling, so the offset is
        // aligned again.
        p = align4(p + u16(data, p));
    }
    return block;
}

// Looks at direct children only and returns the first match, or null. The pointer goes into the
// given block, which must outlive it.
const VersionBlock* child(const VersionBlock& block, const QString& key) {
    for (const VersionBlock& inside : block.children) {
        if (inside.key == key) {
            return &inside;
        }
    }
    return nullptr;
}

// Stops at the first zero or at the end of the data, so the closing zero is not part of the
// result.
QString textOf(const QByteArray& utf16) {
    QString text;
    for (qsizetype i = 0; i + 1 < utf16.size(); i += 2) {
        const quint16 unit = u16(utf16, i);
        if (unit == 0) {
            break;
        }
        text += QChar(unit);
    }
    return text;
}

// With no version resource, or more than one, the block comes back empty; its empty key then fails
// the tests that look for a name or a table.
VersionBlock versionRecord() {
    const std::vector<Resource> versions = ofType(rtVersion);
    return versions.size() == 1 ? parseVersionBlock(versions.front().data, 0) : VersionBlock{};
}

// Insists on a single table, so the tests cannot pick one language among several by chance. The
// result points into the root.
const VersionBlock* stringTable(const VersionBlock& root) {
    const VersionBlock* strings = child(root, "StringFileInfo");
    return strings && strings->children.size() == 1 ? &strings->children.front() : nullptr;
}

} // namespace

// Qt Test calls this before the other tests and skips them if it fails, so they can rely on the
// compiled list being filled.
void WindowsResourcesTest::initTestCase() {
    QVERIFY(work_.isValid());
    const QString res = work_.filePath("gorlo.res");
    const ProcessResult run = runProcess("x86_64-w64-mingw32-windres", compilerArguments(res, "res"));
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
    compiled = parseRes(readFile(res));
    QVERIFY(!compiled.empty());
    for (const Resource& resource : compiled) {
        // Only the sounds have a type of their own, "WAVE", and names.
        QVERIFY2(resource.type >= 0 || resource.typeName == "WAVE", qPrintable(resource.typeName));
    }
}

void WindowsResourcesTest::compilesToAnObjectFile() {
    // What a MinGW build of the game links into gorlo.exe.
    const QString object = work_.filePath("gorlo.rc.obj");
    const ProcessResult run = runProcess("x86_64-w64-mingw32-windres", compilerArguments(object, "coff"));
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
    const ProcessResult sections = runProcess("x86_64-w64-mingw32-objdump", {"-h", object});
    // Windows resources are linked from the .rsrc section, so its presence shows that the object
    // file carries them.
    QVERIFY2(sections.finished && sections.exitCode == 0 && sections.out.contains(".rsrc"),
             qPrintable(sections.describe()));
}

void WindowsResourcesTest::iconGroupHoldsTheTwelveImagesOfTheIconFile() {
    const std::vector<Resource> groups = ofType(rtGroupIcon);
    QCOMPARE(groups.size(), std::size_t(1));
    // The reference stays valid because the copied resources live in the local vector above;
    // taking it from a temporary would leave it dangling.
    const QByteArray& group = groups.front().data;
    const QByteArray ico = readFile(icoFile);
    QVERIFY(ico.size() > 6);
    // In an icon directory, type 1 stands for icons, as opposed to cursors.
    QCOMPARE(u16(group, 2), quint16(1));
    const int count = u16(group, 4);
    QCOMPARE(count, 12);
    QCOMPARE(count, int(u16(ico, 4)));
    QCOMPARE(ofType(rtIcon).size(), std::size_t(12));

    for (int i = 0; i < count; ++i) {
        // The group keeps the icon file's directory entry, less its offset, plus the image's resource id.
        const qsizetype entry = 6 + 14 * i;
        // Entries take 16 bytes in the file but 14 in the group, as a 4-byte offset gives way to a
        // 2-byte id. For i = 2 they start at 38 and 34.
        const qsizetype icoEntry = 6 + 16 * i;
        QCOMPARE(group.mid(entry, 12), ico.mid(icoEntry, 12));
        const int id = u16(group, entry + 12);
        // Stays empty if no icon has the id, and the comparison below then fails.
        QByteArray image;
        for (const Resource& resource : ofType(rtIcon)) {
            if (resource.id == id) {
                image = resource.data;
            }
        }
        // In the icon file's entry, the image's size is at byte 8 and its offset at byte 12.
        QCOMPARE(image, ico.mid(u32(ico, icoEntry + 12), u32(ico, icoEntry + 8)));
    }
}

void WindowsResourcesTest::soundsAreWaveResourcesInFrench() {
    // PlaySoundW finds each cue by its name among the program's WAVE resources.
    QStringList names;
    for (const Resource& resource : compiled) {
        if (resource.typeName != "WAVE") {
            continue;
        }
        names << resource.name;
        // The name is a text, so the number must have kept the value that readKey gives to texts.
        QCOMPARE(resource.id, -1);
        // The Windows language identifier for French as used in France.
        QCOMPARE(resource.language, 0x040C);
        const QByteArray file = readFile(QStringLiteral(GORLO_SOUND_DIR "/%1.wav").arg(resource.name));
        QVERIFY(!file.isEmpty());
        QCOMPARE(resource.data, file);
    }
    // Sorting makes the order in the script irrelevant, while the comparison still catches a
    // missing, extra or repeated sound.
    names.sort();
    QCOMPARE(names, QStringList({"FAUTE", "PERDU", "SONGAGNE", "SONOK"}));
}

void WindowsResourcesTest::manifestIsEmbeddedAsTheProgramsOwn() {
    const std::vector<Resource> manifests = ofType(rtManifest);
    QCOMPARE(manifests.size(), std::size_t(1));
    QCOMPARE(manifests.front().id, 1); // the one Windows reads when it starts the program
    QCOMPARE(manifests.front().data, readFile(manifestFile));
}

// Reads the manifest from the source tree; the test before this one shows that the embedded copy
// has the same bytes.
void WindowsResourcesTest::manifestAsksForCommonControlsAndInvokerRights() {
    QFile file(manifestFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString commonControls;
    QString executionLevel;
    QStringList dpiSettings;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto attributes = xml.attributes();
        if (xml.name() == u"assemblyIdentity" &&
            attributes.value(QLatin1String("name")) == u"Microsoft.Windows.Common-Controls") {
            commonControls = attributes.value(QLatin1String("version")).toString();
        } else if (xml.name() == u"requestedExecutionLevel") {
            executionLevel = attributes.value(QLatin1String("level")).toString();
        } else if (xml.name().startsWith(u"dpiAware")) {
            // The prefix matches both dpiAware and dpiAwareness. Collecting the names lets a
            // failure show which setting was found.
            dpiSettings << xml.name().toString();
        }
    }
    // Malformed XML also ends the loop, so without this check the values read up to the error
    // would be compared.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(commonControls, QStringLiteral("6.0.0.0"));
    QCOMPARE(executionLevel, QStringLiteral("asInvoker"));
    QCOMPARE(dpiSettings, QStringList{});
}

void WindowsResourcesTest::versionNumbersAreTheProjects() {
    const VersionBlock root = versionRecord();
    QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
    // The size of the fixed part, which the offsets below rely on.
    QCOMPARE(root.value.size(), 52);
    QCOMPARE(u32(root.value, 0), quint32(0xFEEF04BD)); // the fixed part's signature

    const QStringList parts = QStringLiteral(GORLO_PROJECT_VERSION).split('.');
    QCOMPARE(parts.size(), 3);
    // Each 32-bit number packs two parts of the version. Version 1.2.3 would give 0x00010002 here
    // and 0x00030000 below, with a fourth part of zero.
    const quint32 high = (parts[0].toUInt() << 16) | parts[1].toUInt();
    const quint32 low = parts[2].toUInt() << 16;
    QCOMPARE(u32(root.value, 8), high); // file version
    QCOMPARE(u32(root.value, 12), low);
    QCOMPARE(u32(root.value, 16), high); // product version
    QCOMPARE(u32(root.value, 20), low);
    QCOMPARE(u32(root.value, 36), quint32(1)); // an application
}

void WindowsResourcesTest::versionStringsNameTheGame_data() {
    const QString fourPart = QStringLiteral(GORLO_PROJECT_VERSION ".0");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("description") << "FileDescription"
                                 << "Jeux (ludiciel)";
    QTest::newRow("product") << "ProductName"
                             << "Gorlo";
    QTest::newRow("internal name") << "InternalName"
                                   << "Gorlo";
    QTest::newRow("original file name") << "OriginalFilename"
                                        << "Gorlo";
    QTest::newRow("file version") << "FileVersion" << fourPart;
    QTest::newRow("product version") << "ProductVersion" << fourPart;
}

void WindowsResourcesTest::versionStringsNameTheGame() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    // Kept in a local variable because the table and the entry found below point into it.
    const VersionBlock root = versionRecord();
    const VersionBlock* table = stringTable(root);
    QVERIFY2(table, "no single string table in the version record");
    const VersionBlock* entry = child(*table, key);
    QVERIFY2(entry, qPrintable(key + " is missing"));
    // textOf would decode a binary value just as readily, so the type of the block is checked on
    // its own.
    QVERIFY(entry->text);
    QCOMPARE(textOf(entry->value), value);
}

void WindowsResourcesTest::stringTableMatchesTheTranslation() {
    // Windows finds the strings through the language and code page that VarFileInfo announces.
    const VersionBlock root = versionRecord();
    const VersionBlock* table = stringTable(root);
    QVERIFY(table);
    const VersionBlock* variables = child(root, "VarFileInfo");
    QVERIFY(variables);
    const VersionBlock* translation = child(*variables, "Translation");
    QVERIFY(translation);
    // Four bytes are exactly one pair of language and code page.
    QCOMPARE(translation->value.size(), 4);
    // Each number is padded to four hexadecimal digits, as in the table's key: 0x040C and 0x04B0
    // would give "040c04b0".
    const QString announced = QStringLiteral("%1%2")
                                  .arg(u16(translation->value, 0), 4, 16, QChar('0'))
                                  .arg(u16(translation->value, 2), 4, 16, QChar('0'));
    // The formatted digits are lower-case, so the key is lowered before the comparison.
    QCOMPARE(table->key.toLower(), announced);
}

QTEST_GUILESS_MAIN(WindowsResourcesTest)
#include "tst_windows_resources.moc"
