// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five windows of the game, created hidden in their classic order: the main window first.

#include "app/forms/tform1.h"
#include "app/forms/tform2.h"
#include "app/forms/tform3.h"
#include "app/forms/tform4.h"
#include "app/forms/tform5.h"

namespace gorlo {

struct GameWindows {
    TForm1 Form1;
    TForm2 Form2{&Form1};
    TForm3 Form3{&Form1};
    TForm4 Form4{&Form1};
    TForm5 Form5{&Form1};

    GameWindows() { Form1.setWindows(&Form2, &Form3, &Form4, &Form5); }
};

} // namespace gorlo
