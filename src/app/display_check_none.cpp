#include "display_check.h"

// Only Qt's X11 platform aborts on a display it cannot reach; elsewhere Qt says so itself.
std::optional<std::string> unreachableDisplay(int, char**) {
    return std::nullopt;
}
