// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows icon file read back by hand: its directory, each bitmap's header, palette and mask, each
// PNG's own header, and every picture compared with the one drawn for the desktop at the same size.
// Then the generator run again must give the same bytes.

#include "support/process/run_process.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace gorlo;
using namespace gorlo::testkit;

// Qt Test runs initTestCase first, and it loads the icon file into icoBytes and parses its
// directory into entries, the two globals that the layout and picture tests read. If it fails,
// none of the other tests run. The picture test runs once per row of its _data function: findEntry
// picks the directory record, decodeBitmap or Qt's PNG reader turns its bytes into pixels, and
// compare measures them against the separate PNG of that size. The last two tests go back to the
// files on disk and hand them to other programs.
class IconFileTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void holdsTwelveImages();
    void imagesFillTheFileWithoutOverlap();
    void eachImageHasItsSizeDepthAndPicture_data();
    void eachImageHasItsSizeDepthAndPicture();
    void otherReadersAgree();
    void generatorGivesTheSameBytesAgain();
};

namespace {

const QString iconDir = QStringLiteral(GORLO_ICON_DIR);

// The fields stand in the order of the 16-byte directory record, and initTestCase fills them by
// position, so reordering them would mix up the values. A stored width or height of 0 means 256.
struct Entry {
    int width = 0;
    int height = 0;
    int colourCount = 0;
    int planes = 0;
    int bitCount = 0;
    quint32 bytes = 0;
    quint32 offset = 0;
};

// There is no bounds check here: the caller must know that two bytes exist at that offset. The
// offset need not be aligned.
quint16 u16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}
quint32 u32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}
// PNG numbers are big-endian, unlike everything in the icon directory and bitmap headers.
quint32 be32(const QByteArray& data, qsizetype at) {
    return qFromBigEndian<quint32>(data.constData() + at);
}

// Rounds a row up to whole 32-bit words, so the division must come before the multiplication. A
// 48-pixel mask row needs 6 bytes but takes (48 + 31) / 32 * 4 = 8.
int rowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

QByteArray icoBytes;
std::vector<Entry> entries;

// Compares the width only; the caller checks the height.
std::optional<Entry> findEntry(int size, int depth) {
    std::optional<Entry> found;
    for (const Entry& entry : entries) {
        const int width = entry.width == 0 ? 256 : entry.width;
        if (width == size && entry.bitCount == depth) {
            if (found) {
                return std::nullopt; // twice the same image is as wrong as none
            }
            found = entry;
        }
    }
    return found;
}

// A bitmap entry decoded the way Windows reads it: bottom row first, the mask making pixels see-through.
QImage decodeBitmap(const QByteArray& data, int size, int depth, QString* error) {
    // Each failure leaves its reason in the caller's string and returns a null image, which is how
    // the caller recognises it.
    const auto fail = [&](const QString& why) {
        *error = why;
        return QImage();
    };
    // The length is tested first, so that the header reads here and below stay inside the data.
    if (data.size() < 40 || u32(data, 0) != 40) {
        return fail("no 40-byte bitmap header");
    }
    if (static_cast<int>(u32(data, 4)) != size || static_cast<int>(u32(data, 8)) != 2 * size) {
        return fail("width must be the size and height twice the size (colours and mask)");
    }
    if (u16(data, 12) != 1 || u16(data, 14) != depth || u32(data, 16) != 0) {
        return fail("planes, depth or compression wrong");
    }
    // 16 palette entries at 4 bits, 256 at 8, none at 32.
    const int paletteEntries = depth <= 8 ? (1 << depth) : 0;
    const int colourBytes = size * rowBytes(size, depth);
    const int maskBytes = size * rowBytes(size, 1);
    // This field counts colours and mask but neither header nor palette: 16 pixels at 4 bits give
    // 16 * 8 + 16 * 4 = 192.
    if (static_cast<int>(u32(data, 20)) != colourBytes + maskBytes) {
        return fail("image size field does not match the rows");
    }
    // The exact total also keeps the pixel loop in range, since it indexes the data unchecked. For
    // 16 pixels at 4 bits it is 40 + 64 + 192 = 296.
    if (data.size() != 40 + 4 * paletteEntries + colourBytes + maskBytes) {
        return fail(QStringLiteral("entry holds %1 bytes, header promises %2")
                        .arg(data.size())
                        .arg(40 + 4 * paletteEntries + colourBytes + maskBytes));
    }
    const qsizetype paletteAt = 40;
    const qsizetype colourAt = paletteAt + 4 * paletteEntries;
    const qsizetype maskAt = colourAt + colourBytes;
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        const int storedRow = size - 1 - y;
        for (int x = 0; x < size; ++x) {
            const auto byte = [&](qsizetype at) { return static_cast<quint8>(data[at]); };
            QRgb colour;
            if (depth == 32) {
                const qsizetype at = colourAt + storedRow * rowBytes(size, 32) + 4 * x;
                // Bytes are stored blue, green, red, alpha, hence the reversed offsets.
                colour = qRgba(byte(at + 2), byte(at + 1), byte(at), byte(at + 3));
            } else {
                const qsizetype at = colourAt + storedRow * rowBytes(size, depth) + x * depth / 8;
                const int perByte = 8 / depth;
                // The leftmost pixel sits in the high bits. At 4 bits, pixels 4 and 5 share byte
                // 2: pixel 4 is shifted down by 4, pixel 5 by 0. At 8 bits the shift is 0.
                const int index = (byte(at) >> ((perByte - 1 - x % perByte) * depth)) & ((1 << depth) - 1);
                const qsizetype entry = paletteAt + 4 * index;
                colour = qRgb(byte(entry + 2), byte(entry + 1), byte(entry));
            }
            const bool masked = byte(maskAt + storedRow * rowBytes(size, 1) + x / 8) & (0x80 >> (x % 8));
            // At 32 bits the file's own alpha is kept, so that the next check really compares it
            // with the mask. Palette colours have no alpha and take theirs from the mask.
            if (masked && depth != 32) {
                colour = qRgba(0, 0, 0, 0);
            }
            if (masked != (qAlpha(colour) < 128)) {
                return fail(QStringLiteral("mask and colours disagree at %1,%2").arg(x).arg(y));
            }
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

// Average difference per colour channel over the pixels both pictures show, and whether they hide the
// same pixels.
struct Difference {
    double meanChannelError = 0;
    int transparencyMismatches = 0;
};

// Walks the drawn picture's area, so both must have the same size; an empty drawn picture would
// give a perfect score.
Difference compare(const QImage& decoded, const QImage& drawn) {
    Difference difference;
    double sum = 0;
    int counted = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = decoded.pixel(x, y);
            const QRgb b = drawn.pixel(x, y);
            const bool aShown = qAlpha(a) >= 128;
            if (aShown != (qAlpha(b) >= 128)) {
                // Such a pixel is only counted, and its colours stay out of the mean.
                ++difference.transparencyMismatches;
            } else if (aShown) {
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b));
                counted += 3;
            }
        }
    }
    difference.meanChannelError = counted ? sum / counted : 0;
    return difference;
}

// A missing file and an empty one both come back empty, so callers must check for that.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void IconFileTest::initTestCase() {
    icoBytes = readFile(iconDir + "/gorlo.ico");
    QVERIFY2(icoBytes.size() > 6, "gorlo.ico is missing or empty");
    QCOMPARE(u16(icoBytes, 0), quint16(0));
    QCOMPARE(u16(icoBytes, 2), quint16(1)); // an icon, not a cursor
    const int count = u16(icoBytes, 4);
    // The whole directory must be present before the loop reads it.
    QVERIFY(icoBytes.size() >= 6 + 16 * count);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        // Going through quint8 keeps bytes above 127 from turning negative where char is signed.
        // The byte at offset 3 is skipped.
        entries.push_back({static_cast<quint8>(icoBytes[at]), static_cast<quint8>(icoBytes[at + 1]),
                           static_cast<quint8>(icoBytes[at + 2]), u16(icoBytes, at + 4),
                           u16(icoBytes, at + 6), u32(icoBytes, at + 8), u32(icoBytes, at + 12)});
    }
}

void IconFileTest::holdsTwelveImages() {
    QCOMPARE(entries.size(), std::size_t(12));
}

void IconFileTest::imagesFillTheFileWithoutOverlap() {
    std::vector<std::pair<quint32, quint32>> ranges;
    for (const Entry& entry : entries) {
        ranges.emplace_back(entry.offset, entry.offset + entry.bytes);
    }
    // Sorted by offset, so the images may lie in another order than their directory records.
    std::sort(ranges.begin(), ranges.end());
    quint32 expectedStart = 6 + 16 * static_cast<quint32>(entries.size());
    for (const auto& [start, end] : ranges) {
        // Equality rules out a gap as well as an overlap. With twelve images the first must start
        // at 6 + 16 * 12 = 198.
        QCOMPARE(start, expectedStart);
        expectedStart = end;
    }
    // No bytes may follow the last image.
    QCOMPARE(qsizetype(expectedStart), icoBytes.size());
}

void IconFileTest::eachImageHasItsSizeDepthAndPicture_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("png");
    // How far the palette images may stray from the full-colour picture, per channel on average.
    QTest::addColumn<double>("tolerance");
    for (const int size : {16, 32, 48, 256}) {
        for (const int depth : {4, 8, 32}) {
            // At 32 bits the visible pixels must match exactly.
            const double tolerance = depth == 4 ? 12.0 : depth == 8 ? 6.0 : 0.0;
            QTest::addRow("%d px, %d bpp", size, depth) << size << depth << (size == 256) << tolerance;
        }
    }
}

void IconFileTest::eachImageHasItsSizeDepthAndPicture() {
    QFETCH(int, size);
    QFETCH(int, depth);
    QFETCH(bool, png);
    QFETCH(double, tolerance);

    const std::optional<Entry> entry = findEntry(size, depth);
    QVERIFY2(entry, "no image, or more than one, of this size and depth");
    // The side is stored in one byte: 48 stays 48, 256 becomes 0.
    QCOMPARE(entry->width, size % 256);
    QCOMPARE(entry->height, size % 256);
    QCOMPARE(entry->colourCount, depth == 4 ? 16 : 0);
    QCOMPARE(entry->planes, 1);
    const QByteArray data = icoBytes.mid(entry->offset, entry->bytes);
    // mid() cuts off at the end of the file, so a shorter result means the entry points past it.
    QCOMPARE(quint32(data.size()), entry->bytes);

    QImage decoded;
    if (png) {
        QVERIFY2(data.startsWith("\x89PNG\r\n\x1a\n"), "the 256-pixel images are PNG files");
        // The 8-byte signature and a 4-byte chunk length come first, which puts the chunk type at
        // 12 and its data at 16.
        QCOMPARE(data.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(be32(data, 16), quint32(size));
        QCOMPARE(be32(data, 20), quint32(size));
        const int bitDepth = static_cast<quint8>(data[24]);
        const int colourType = static_cast<quint8>(data[25]);
        if (depth == 32) {
            QCOMPARE(bitDepth, 8);
            QCOMPARE(colourType, 6); // RGBA
        } else {
            QCOMPARE(bitDepth, depth);
            QCOMPARE(colourType, 3); // palette
        }
        decoded = QImage::fromData(data, "PNG").convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!decoded.isNull());
    } else {
        QVERIFY2(!data.startsWith("\x89PNG"), "the small images are bitmaps");
        QString error;
        decoded = decodeBitmap(data, size, depth, &error);
        QVERIFY2(!decoded.isNull(), qPrintable(error));
    }

    const QImage drawn =
        QImage(iconDir + QStringLiteral("/gorlo-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
    // A PNG that cannot be loaded has size 0 by 0 and stops here, before compare could pass it
    // without looking at a pixel.
    QCOMPARE(drawn.size(), QSize(size, size));
    const Difference difference = compare(decoded, drawn);
    // The tolerance covers colours only; transparency must match at every depth.
    QCOMPARE(difference.transparencyMismatches, 0);
    QVERIFY2(difference.meanChannelError <= tolerance,
             qPrintable(QStringLiteral("mean error %1 per channel").arg(difference.meanChannelError)));
}

void IconFileTest::otherReadersAgree() {
    QImageReader reader(iconDir + "/gorlo.ico");
    QCOMPARE(reader.imageCount(), 12);
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        QVERIFY2(!reader.read().isNull(), qPrintable(reader.errorString()));
    }
    // With -b the output leaves out the file name and begins with the description.
    const ProcessResult file = runProcess("file", {"-b", iconDir + "/gorlo.ico"});
    QVERIFY2(file.finished && file.exitCode == 0, qPrintable(file.describe()));
    QVERIFY2(file.out.startsWith("MS Windows icon resource - 12 icons"), file.out.constData());
}

void IconFileTest::generatorGivesTheSameBytesAgain() {
    const QStringList sizes = QStringLiteral(GORLO_ICON_SIZES).split(',');
    QTemporaryDir again;
    QVERIFY(again.isValid());
    const ProcessResult run = runProcess(QStringLiteral(GORLO_MAKE_ICONS), QStringList{again.path()} + sizes);
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));

    QStringList files{"gorlo.ico", "icon_pixels.cpp"};
    for (const QString& size : sizes) {
        files << QStringLiteral("gorlo-%1.png").arg(size);
    }
    // Comparing whole lists makes an unexpected extra file fail just like a missing one.
    QCOMPARE(QDir(again.path()).entryList(QDir::Files, QDir::Name), [&] {
        QStringList sorted = files;
        sorted.sort();
        return sorted;
    }());
    for (const QString& name : files) {
        const QByteArray built = readFile(iconDir + "/" + name);
        // Without this, a file unreadable on both sides would compare as equal.
        QVERIFY2(!built.isEmpty(), qPrintable(name));
        QVERIFY2(readFile(again.filePath(name)) == built, qPrintable(name + " differs from the build's"));
    }
}

QTEST_GUILESS_MAIN(IconFileTest)
#include "tst_icon_file.moc"
