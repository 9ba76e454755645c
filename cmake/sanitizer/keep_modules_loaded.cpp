// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the game's programs in a sanitized build only: every module a program loads stays
// loaded until it exits, so that LeakSanitizer, which checks at exit, still sees each module's globals
// and can name the library of any leak.
//
// Without it, a library that Qt or a driver unloads before exit takes its globals with it: a block
// that the library rightly keeps in a global for the whole run then looks leaked, from a module that
// no longer has a name, which no suppression by library can match. Mesa's software OpenGL driver,
// which Qt's Wayland plugin loads and unloads, does exactly that on AMD processors that report their
// L3 caches: it keeps a table of which cores share each cache (128 bytes per cache) for the life of
// the process, and never frees it.
//
// Defined in the program, this dlclose comes before the C library's and the sanitizer's own in every
// module's lookup, so a module is never unmapped; the program's behaviour is otherwise unchanged, as
// the game never unloads a module it still needs.

extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
