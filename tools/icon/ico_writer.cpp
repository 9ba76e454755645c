// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon/ico_writer.h"

#include <QtEndian>

#include <cstdint>

namespace gorlo::icon {

namespace {

constexpr int bitmapInfoHeaderSize = 40;
constexpr int directoryHeaderSize = 6;
constexpr int directoryEntrySize = 16;

void put16(QByteArray& out, int value) {
    char bytes[2];
    qToLittleEndian(static_cast<std::uint16_t>(value), bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, std::int64_t value) {
    char bytes[4];
    qToLittleEndian(static_cast<std::uint32_t>(value), bytes);
    out.append(bytes, 4);
}

// Bitmap rows are padded to whole 32-bit words.
int rowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The mask says, one bit a pixel, which pixels let the background through; the colour bitmap sits
// above it in the same header, hence the doubled height.
QByteArray header(int size, int bitsPerPixel) {
    const int imageBytes = size * (rowBytes(size, bitsPerPixel) + rowBytes(size, 1));
    QByteArray out;
    put32(out, bitmapInfoHeaderSize);
    put32(out, size);
    put32(out, 2 * size);
    put16(out, 1); // planes
    put16(out, bitsPerPixel);
    put32(out, 0); // no compression
    put32(out, imageBytes);
    put32(out, 0); // pixels per metre, unused
    put32(out, 0);
    put32(out, 0); // every palette entry is used
    put32(out, 0);
    return out;
}

// Bitmaps are stored bottom row first.
template <typename IsTransparent> QByteArray mask(int size, IsTransparent isTransparent) {
    QByteArray out;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(rowBytes(size, 1), '\0');
        for (int x = 0; x < size; ++x) {
            if (isTransparent(x, y)) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out += row;
    }
    return out;
}

} // namespace

QByteArray bitmapEntry(const IndexedImage& image) {
    const int size = image.width;
    QByteArray out = header(size, image.bitsPerPixel);
    for (const QRgb colour : image.palette) {
        out.append(static_cast<char>(qBlue(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qRed(colour)));
        out.append('\0');
    }
    const int perByte = 8 / image.bitsPerPixel;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(rowBytes(size, image.bitsPerPixel), '\0');
        for (int x = 0; x < size; ++x) {
            const int index = image.indices[static_cast<std::size_t>(y * size + x)];
            const int shift = (perByte - 1 - x % perByte) * image.bitsPerPixel;
            row[x / perByte] = static_cast<char>(row[x / perByte] | (index << shift));
        }
        out += row;
    }
    out += mask(size, [&](int x, int y) { return image.isTransparent(x, y); });
    return out;
}

QByteArray bitmapEntry(const QImage& argb) {
    const QImage image = argb.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    QByteArray out = header(size, 32);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.append(static_cast<char>(qBlue(pixel)));
            out.append(static_cast<char>(qGreen(pixel)));
            out.append(static_cast<char>(qRed(pixel)));
            out.append(static_cast<char>(qAlpha(pixel)));
        }
    }
    out += mask(size, [&](int x, int y) { return qAlpha(image.pixel(x, y)) < 128; });
    return out;
}

QByteArray icoFile(const std::vector<IcoImage>& images) {
    QByteArray out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon, not a cursor
    put16(out, static_cast<int>(images.size()));
    std::int64_t offset = directoryHeaderSize + directoryEntrySize * static_cast<std::int64_t>(images.size());
    for (const IcoImage& image : images) {
        // One byte holds the side, so 256 is written as 0; only 4-bit images count their colours.
        out.append(static_cast<char>(image.size % 256));
        out.append(static_cast<char>(image.size % 256));
        out.append(static_cast<char>(image.bitsPerPixel == 4 ? 16 : 0));
        out.append('\0');
        put16(out, 1); // planes
        put16(out, image.bitsPerPixel);
        put32(out, image.data.size());
        put32(out, offset);
        offset += image.data.size();
    }
    for (const IcoImage& image : images) {
        out += image.data;
    }
    return out;
}

} // namespace gorlo::icon
