// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// gorlo-make-icons OUTPUT_DIR SIZE...
// Draws the game's icon at each SIZE into OUTPUT_DIR/gorlo-SIZE.png, the same pixels as a C++ table
// into OUTPUT_DIR/icon_pixels.cpp (the window icon the program carries), and the Windows icon file
// OUTPUT_DIR/gorlo.ico. The same sources give the same bytes, so the icons are built, never stored.

#include "icon/ico_writer.h"
#include "icon/icon_picture.h"
#include "icon/indexed_image.h"
#include "icon/pixel_table_writer.h"
#include "icon/png_writer.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Windows takes 16, 32 and 48 pixels as bitmaps at each of the three depths; 256 pixels is too big for a
// bitmap worth its bytes and goes in as PNG.
constexpr int icoBitmapSizes[] = {16, 32, 48};
constexpr int icoPngSize = 256;
constexpr int icoDepths[] = {4, 8, 32};

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "gorlo-make-icons: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

gorlo::icon::IcoImage icoImage(int size, int depth) {
    const QImage picture = gorlo::icon::drawIcon(size);
    const bool png = size == icoPngSize;
    if (depth == 32) {
        return {size, depth, png ? gorlo::icon::encodePng(picture) : gorlo::icon::bitmapEntry(picture)};
    }
    const gorlo::icon::IndexedImage indexed = gorlo::icon::toIndexed(picture, depth);
    return {size, depth, png ? gorlo::icon::encodePng(indexed) : gorlo::icon::bitmapEntry(indexed)};
}

QByteArray windowsIcon() {
    std::vector<gorlo::icon::IcoImage> images;
    for (const int size : icoBitmapSizes) {
        for (const int depth : icoDepths) {
            images.push_back(icoImage(size, depth));
        }
    }
    for (const int depth : icoDepths) {
        images.push_back(icoImage(icoPngSize, depth));
    }
    return gorlo::icon::icoFile(images);
}

} // namespace

int main(int argc, char** argv) {
    // Strokes painted into images need no application object and no screen: the icons build anywhere.
    if (argc < 3) {
        std::fprintf(stderr, "usage: gorlo-make-icons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "gorlo-make-icons: cannot create %s\n", argv[1]);
        return 1;
    }
    std::vector<QImage> pictures;
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QByteArray(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "gorlo-make-icons: not a size: %s\n", argv[i]);
            return 2;
        }
        pictures.push_back(gorlo::icon::drawIcon(size));
        if (!write(out.filePath(QStringLiteral("gorlo-%1.png").arg(size)),
                   gorlo::icon::encodePng(pictures.back()))) {
            return 1;
        }
    }
    // One table per size, smallest first, whatever the order and repeats of the arguments.
    const auto bySize = [](const QImage& a, const QImage& b) { return a.width() < b.width(); };
    const auto sameSize = [](const QImage& a, const QImage& b) { return a.width() == b.width(); };
    std::sort(pictures.begin(), pictures.end(), bySize);
    pictures.erase(std::unique(pictures.begin(), pictures.end(), sameSize), pictures.end());
    if (!write(out.filePath(QStringLiteral("icon_pixels.cpp")), gorlo::icon::pixelTableSource(pictures))) {
        return 1;
    }
    return write(out.filePath(QStringLiteral("gorlo.ico")), windowsIcon()) ? 0 : 1;
}
