// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The resources of the linked gorlo.exe, read as Windows reads them: the file opened as an image of
// resources, each found by type and name. The sounds PlaySoundW plays are the very files the build
// generated, the icon group Explorer shows holds the icon file's twelve images and Windows can pick and
// draw one at each size, the manifest is the program's own and the version record gives the product's
// version.

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <windows.h>

class ExeResourcesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void soundsAreTheGeneratedFiles_data();
    void soundsAreTheGeneratedFiles();
    void firstIconGroupHoldsTheIconFilesTwelveImages();
    void windowsDrawsTheIconAtEachSize_data();
    void windowsDrawsTheIconAtEachSize();
    void manifestIsTheProgramsOwn();
    void versionRecordGivesTheProductVersion_data();
    void versionRecordGivesTheProductVersion();

  private:
    HMODULE module_ = nullptr;
};

namespace {

// The test is built on Linux and runs under Wine, whose drive Z: is the Unix root.
QString windowsPath(const QString& unixPath) {
    return QStringLiteral("Z:") + QDir::toNativeSeparators(unixPath);
}

const QString exeFile = windowsPath(QStringLiteral(GORLO_EXE));

QByteArray readFile(const QString& unixPath) {
    QFile file(windowsPath(unixPath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString lastError() {
    return QStringLiteral("Windows error %1").arg(GetLastError());
}

// A resource's bytes, or nothing when the module has no such resource.
QByteArray resource(HMODULE module, const wchar_t* type, const wchar_t* name) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) {
        return {};
    }
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? QByteArray(static_cast<const char*>(data), SizeofResource(module, found)) : QByteArray();
}

const wchar_t* numbered(int id) {
    return MAKEINTRESOURCEW(id);
}

quint16 u16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 u32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

BOOL CALLBACK keepFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first) {
    *reinterpret_cast<ULONG_PTR*>(first) = reinterpret_cast<ULONG_PTR>(name);
    return FALSE;
}

} // namespace

void ExeResourcesTest::initTestCase() {
    // As a data file: no code of the game runs, and its resources are reached as Windows' shell reaches
    // them.
    module_ = LoadLibraryExW(reinterpret_cast<const wchar_t*>(exeFile.utf16()), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY2(module_, qPrintable(exeFile + ": " + lastError()));
}

void ExeResourcesTest::cleanupTestCase() {
    if (module_) {
        FreeLibrary(module_);
    }
}

void ExeResourcesTest::soundsAreTheGeneratedFiles_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"SONOK", "FAUTE", "SONGAGNE", "PERDU"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void ExeResourcesTest::soundsAreTheGeneratedFiles() {
    QFETCH(QString, name);
    // How PlaySoundW finds a sound given by name with SND_RESOURCE.
    const QByteArray embedded = resource(module_, L"WAVE", reinterpret_cast<const wchar_t*>(name.utf16()));
    QVERIFY2(!embedded.isEmpty(), qPrintable(name + " is not a WAVE resource of gorlo.exe"));
    const QByteArray generated = readFile(QStringLiteral(GORLO_SOUND_DIR "/%1.wav").arg(name));
    QVERIFY(!generated.isEmpty());
    QCOMPARE(embedded, generated);
}

void ExeResourcesTest::firstIconGroupHoldsTheIconFilesTwelveImages() {
    // Explorer, the taskbar and the window frames show the program's first icon group.
    ULONG_PTR first = 0;
    EnumResourceNamesW(module_, RT_GROUP_ICON, keepFirstName, reinterpret_cast<LONG_PTR>(&first));
    QCOMPARE(first, ULONG_PTR(1));

    const QByteArray group = resource(module_, RT_GROUP_ICON, numbered(1));
    const QByteArray ico = readFile(QStringLiteral(GORLO_ICON_DIR "/gorlo.ico"));
    QVERIFY(group.size() >= 6);
    QVERIFY(ico.size() >= 6);
    QCOMPARE(u16(group, 2), quint16(1)); // an icon, not a cursor
    const int count = u16(group, 4);
    QCOMPARE(count, 12);
    QCOMPARE(group.size(), 6 + 14 * count);
    QCOMPARE(int(u16(ico, 4)), count);
    for (int i = 0; i < count; ++i) {
        // Each entry of the group is the icon file's own, the offset in the file replaced by the
        // number of the image's resource.
        const qsizetype entry = 6 + 14 * i;
        const qsizetype icoEntry = 6 + 16 * i;
        QCOMPARE(group.mid(entry, 12), ico.mid(icoEntry, 12));
        const QByteArray image = resource(module_, RT_ICON, numbered(u16(group, entry + 12)));
        QCOMPARE(image, ico.mid(u32(ico, icoEntry + 12), u32(ico, icoEntry + 8)));
    }
}

void ExeResourcesTest::windowsDrawsTheIconAtEachSize_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 256}) {
        QTest::addRow("%dx%d", size, size) << size;
    }
}

void ExeResourcesTest::windowsDrawsTheIconAtEachSize() {
    QFETCH(int, size);
    // The image Windows picks for a size, as LoadImageW does, must be that size and one it can decode
    // (the three largest are PNG).
    QByteArray group = resource(module_, RT_GROUP_ICON, numbered(1));
    QVERIFY(!group.isEmpty());
    const int id =
        LookupIconIdFromDirectoryEx(reinterpret_cast<PBYTE>(group.data()), TRUE, size, size, LR_DEFAULTCOLOR);
    QVERIFY2(id > 0, qPrintable(lastError()));
    int pickedWidth = -1;
    for (int i = 0; i < u16(group, 4); ++i) {
        const qsizetype entry = 6 + 14 * i;
        if (u16(group, entry + 12) == id) {
            const int width = quint8(group.at(entry));
            pickedWidth = width == 0 ? 256 : width; // the directory writes 256 as 0
        }
    }
    QCOMPARE(pickedWidth, size);
    QByteArray image = resource(module_, RT_ICON, numbered(id));
    QVERIFY(!image.isEmpty());
    // Asked for no size, Windows decodes the image at its own.
    HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(image.data()), DWORD(image.size()), TRUE,
                                          0x00030000, 0, 0, LR_DEFAULTCOLOR);
    QVERIFY2(icon, qPrintable(lastError()));
    ICONINFO info{};
    const bool read = GetIconInfo(icon, &info);
    BITMAP bitmap{};
    const int bitmapBytes =
        read ? GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap) : 0;
    if (info.hbmColor) {
        DeleteObject(info.hbmColor);
    }
    if (info.hbmMask) {
        DeleteObject(info.hbmMask);
    }
    DestroyIcon(icon);
    QVERIFY(read);
    QVERIFY(bitmapBytes > 0);
    QCOMPARE(int(bitmap.bmWidth), size);
}

void ExeResourcesTest::manifestIsTheProgramsOwn() {
    // Resource 1 of type 24: the manifest Windows reads when it starts the program.
    const QByteArray manifest = resource(module_, numbered(24), numbered(1));
    QVERIFY2(!manifest.isEmpty(), "gorlo.exe has no manifest of its own");
    QCOMPARE(manifest, readFile(QStringLiteral(GORLO_SOURCE_DIR "/packaging/windows/gorlo.manifest")));
}

void ExeResourcesTest::versionRecordGivesTheProductVersion_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("product name") << "ProductName"
                                  << "Gorlo";
    QTest::newRow("product version") << "ProductVersion" << QStringLiteral(GORLO_PROJECT_VERSION ".0");
    QTest::newRow("file version") << "FileVersion" << QStringLiteral(GORLO_PROJECT_VERSION ".0");
}

void ExeResourcesTest::versionRecordGivesTheProductVersion() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    // What Explorer's Details tab reads.
    const auto* path = reinterpret_cast<const wchar_t*>(exeFile.utf16());
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    QVERIFY2(size > 0, qPrintable(lastError()));
    QByteArray record(size, '\0');
    QVERIFY2(GetFileVersionInfoW(path, 0, size, record.data()), qPrintable(lastError()));

    void* found = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(record.constData(), L"\\", &found, &length));
    QCOMPARE(length, UINT(sizeof(VS_FIXEDFILEINFO)));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(found);
    QCOMPARE(fixed->dwSignature, DWORD(0xFEEF04BD));
    const QString numbers = QStringLiteral("%1.%2.%3.%4")
                                .arg(HIWORD(fixed->dwProductVersionMS))
                                .arg(LOWORD(fixed->dwProductVersionMS))
                                .arg(HIWORD(fixed->dwProductVersionLS))
                                .arg(LOWORD(fixed->dwProductVersionLS));
    QCOMPARE(numbers, QStringLiteral(GORLO_PROJECT_VERSION ".0"));

    // The strings are found through the language and code page the record announces.
    QVERIFY(VerQueryValueW(record.constData(), L"\\VarFileInfo\\Translation", &found, &length));
    QCOMPARE(length, UINT(4));
    const auto* translation = static_cast<const WORD*>(found);
    const QString query = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                              .arg(translation[0], 4, 16, QChar('0'))
                              .arg(translation[1], 4, 16, QChar('0'))
                              .arg(key);
    QVERIFY2(
        VerQueryValueW(record.constData(), reinterpret_cast<const wchar_t*>(query.utf16()), &found, &length),
        qPrintable(query + " is missing"));
    QCOMPARE(QString::fromWCharArray(static_cast<const wchar_t*>(found)), value);
}

QTEST_GUILESS_MAIN(ExeResourcesTest)
#include "tst_exe_resources.moc"
