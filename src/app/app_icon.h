#pragma once
// The game's icon, the gallows and the hanged man drawn with the game's own pen, at every size the
// desktop asks for.

#include <QIcon>

QIcon gorloIcon();
