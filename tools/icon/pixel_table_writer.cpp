// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon/pixel_table_writer.h"

namespace gorlo::icon {

namespace {

constexpr int pixelsPerLine = 8;

// The width is part of the array's name, so each picture needs a different width or the generated
// source defines the same name twice.
QByteArray pixelArray(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray out = "const std::uint32_t pixels" + QByteArray::number(argb.width()) + "[] = {";
    int column = 0;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            // The count runs on across rows, so lines break every eight pixels, not at row ends.
            out += column++ % pixelsPerLine == 0 ? "\n   " : "";
            // Zero padding keeps leading digits: a fully transparent black pixel gives "0",
            // written as 0x00000000u.
            out += " 0x" + QByteArray::number(argb.pixel(x, y), 16).rightJustified(8, '0') + "u,";
        }
    }
    return out + "\n};\n\n";
}

} // namespace

QByteArray pixelTableSource(const std::vector<QImage>& pictures) {
    QByteArray source = "// Drawn by gorlo-make-icons: the game's icon, 0xAARRGGBB pixels row by row.\n"
                        "#include \"icon/icon_pixels.h\"\n\n"
                        "namespace gorlo::icon {\n\nnamespace {\n\n";
    // Built apart and appended after the loop, because its entries, such as {16, pixels16}, name
    // arrays that must be defined first.
    QByteArray table = "const DrawnIcon icons[] = {\n";
    for (const QImage& picture : pictures) {
        source += pixelArray(picture);
        const QByteArray size = QByteArray::number(picture.width());
        table += "    {" + size + ", pixels" + size + "},\n";
    }
    source += table + "};\n\n} // namespace\n\n";
    source +=
        "std::span<const DrawnIcon> drawnIcons() {\n    return icons;\n}\n\n} // namespace gorlo::icon\n";
    return source;
}

} // namespace gorlo::icon
