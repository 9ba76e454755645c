#include "run_game.h"

int main(int argc, char** argv) {
    return runGame(argc, argv);
}
