#pragma once
// Starts the game: the windows, the sound, the start dialog, the event loop.

#include <functional>

struct GameWindows;

// `prepare` runs once the windows exist and before the start dialog opens (tests fix the word there).
int runGame(int argc, char** argv, const std::function<void(GameWindows&)>& prepare = {});
