// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon/png_writer.h"

#include <QtEndian>

#include <array>
#include <cstdint>

namespace gorlo::icon {

namespace {

// Builds a PNG in memory as a QByteArray. Both encodePng overloads lay their pixels out as
// scanlines, each led by a zero filter byte, and pass them to encode, which writes the signature
// and then the chunks in the order PNG demands. appendChunk frames a payload with its length and
// checksum, so encode deals only in contents. Nothing is kept between calls.
constexpr int colourTypePalette = 3;
constexpr int colourTypeRgba = 6;

// PNG's CRC-32, worked bit by bit without a table: the register starts at all ones, takes the low
// bit first and is inverted at the end.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // The negated low bit is a mask of all ones or all zeros, so the polynomial is applied
            // only when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void appendBigEndian(QByteArray& out, std::uint32_t value) {
    std::array<char, 4> bytes{};
    qToBigEndian(value, bytes.data());
    out.append(bytes.data(), 4);
}

// The length counts the data alone, whereas the checksum covers the type as well, hence the joined
// copy.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png += typed;
    appendBigEndian(png, crc32(typed));
}

// Rows are each led by filter type 0 (none): the icons are small and the zlib stream does the rest.
QByteArray encode(int width, int height, int bitDepth, int colourType, const QByteArray& rows,
                  const QByteArray& palette, const QByteArray& transparency) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.append(static_cast<char>(bitDepth));
    header.append(static_cast<char>(colourType));
    header.append(3, '\0'); // deflate, adaptive filtering, no interlace
    appendChunk(png, "IHDR", header);
    // PLTE has to come before tRNS, and both before IDAT. The RGBA path passes both empty and so
    // writes neither.
    if (!palette.isEmpty()) {
        appendChunk(png, "PLTE", palette);
    }
    if (!transparency.isEmpty()) {
        appendChunk(png, "tRNS", transparency);
    }
    // qCompress puts the length in front of a plain zlib stream, which is what IDAT holds.
    appendChunk(png, "IDAT", qCompress(rows, 9).mid(4));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace

QByteArray encodePng(const QImage& argb) {
    // PNG stores colours not multiplied by alpha, as this format does.
    const QImage source = argb.convertToFormat(QImage::Format_ARGB32);
    QByteArray rows;
    rows.reserve(source.height() * (1 + 4 * source.width()));
    for (int y = 0; y < source.height(); ++y) {
        rows.append('\0');
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y);
            rows.append(static_cast<char>(qRed(pixel)));
            rows.append(static_cast<char>(qGreen(pixel)));
            rows.append(static_cast<char>(qBlue(pixel)));
            rows.append(static_cast<char>(qAlpha(pixel)));
        }
    }
    return encode(source.width(), source.height(), 8, colourTypeRgba, rows, {}, {});
}

QByteArray encodePng(const IndexedImage& image) {
    const int perByte = 8 / image.bitsPerPixel;
    QByteArray rows;
    for (int y = 0; y < image.height; ++y) {
        rows.append('\0');
        for (int x = 0; x < image.width; x += perByte) {
            int packed = 0;
            for (int i = 0; i < perByte; ++i) {
                // A row ends on a whole byte: at 4 bits and width 3, the second byte holds pixel 2
                // and a zero filler.
                const int index = x + i < image.width
                                      ? image.indices[static_cast<std::size_t>(y * image.width + x + i)]
                                      : 0;
                // The leftmost pixel lands in the high bits: indices 5 and 9 at 4 bits give 0x59.
                // An index too wide for the depth would spill into its neighbour.
                packed = (packed << image.bitsPerPixel) | index;
            }
            rows.append(static_cast<char>(packed));
        }
    }
    QByteArray palette;
    for (const QRgb colour : image.palette) {
        palette.append(static_cast<char>(qRed(colour)));
        palette.append(static_cast<char>(qGreen(colour)));
        palette.append(static_cast<char>(qBlue(colour)));
    }
    // Only entry 0 is see-through; PNG takes every entry after the listed ones as opaque.
    const QByteArray transparency(1, '\0');
    return encode(image.width, image.height, image.bitsPerPixel, colourTypePalette, rows, palette,
                  transparency);
}

} // namespace gorlo::icon
