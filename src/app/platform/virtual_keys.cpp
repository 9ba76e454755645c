// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform/virtual_keys.h"

#include <Qt>

#include <array>
#include <utility>

namespace gorlo {

namespace {
// The keys outside the three runs that virtualKeyCode() computes. Both Return and Enter give 13,
// so the game cannot tell them apart by code. The array's size is written out and must grow with
// each entry added.
constexpr std::array<std::pair<int, std::uint16_t>, 22> namedKeys{{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},  {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},   {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},   {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},   {Qt::Key_Menu, 93},
}};
} // namespace

std::uint16_t virtualKeyCode(int qtKey) {
    // Qt numbers its letters, digits and function keys consecutively, as the codes do, so the
    // distance from the first key carries over: Key_C gives 65 + 2 = 67, Key_7 gives 55 and
    // Key_F24 gives 135.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return std::uint16_t(65 + (qtKey - Qt::Key_A));
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return std::uint16_t(48 + (qtKey - Qt::Key_0));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return std::uint16_t(112 + (qtKey - Qt::Key_F1));
    }
    for (const auto& [key, code] : namedKeys) {
        if (key == qtKey) {
            return code;
        }
    }
    return 0;
}

} // namespace gorlo
