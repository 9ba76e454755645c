// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into one of the game's own programs (LD_PRELOAD), it does in that program what Qt's Wayland
// plugin does with the OpenGL driver: as the program starts, a library loads a module and unloads it.
// The module named by GORLO_HOLDER_MODULE keeps a block in a global; whether the program's leak check
// then reports that block tells whether the program kept the module loaded.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct LoadAndUnload {
    LoadAndUnload() {
        const char* path = std::getenv("GORLO_HOLDER_MODULE");
        if (path == nullptr) {
            std::fprintf(stderr, "preloaded_loader: GORLO_HOLDER_MODULE is not set\n");
            std::_Exit(2);
        }
        void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            std::fprintf(stderr, "preloaded_loader: %s\n", dlerror());
            std::_Exit(2);
        }
        // From a library, as the toolkit's own call: the program's definition of dlclose, if it has
        // one, comes first in the lookup.
        dlclose(module);
    }
};

const LoadAndUnload loadAndUnload;

} // namespace
