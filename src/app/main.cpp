// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_game.h"

int main(int argc, char** argv) {
    return gorlo::runGame(argc, argv);
}
