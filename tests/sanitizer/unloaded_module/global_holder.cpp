// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A module that does what a graphics driver does when it is loaded: it keeps a block, grown with
// realloc, in a global of its own for as long as it is mapped, and never frees it.

#include <cstdlib>

namespace {

void* heldTable = nullptr;

struct HoldTable {
    HoldTable() { heldTable = std::realloc(heldTable, 128); }
};

const HoldTable holdTable;

} // namespace
