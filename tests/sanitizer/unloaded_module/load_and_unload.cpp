// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads a module and unloads it, as Qt's Wayland plugin does with the OpenGL driver, then exits, when a
// sanitized program's leak check runs. Usage: load_and_unload [<module.so>]; with no module it loads
// nothing of its own, and only what a preloaded library does happens.

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: load_and_unload [<module.so>]\n");
        return 2;
    }
    if (argc == 1) {
        return 0;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "load_and_unload: %s\n", dlerror());
        return 2;
    }
    dlclose(module);
    return 0;
}
