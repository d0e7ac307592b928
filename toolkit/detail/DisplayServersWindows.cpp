#include "toolkit/detail/DisplayServers.h"

namespace toolkit::detail {

std::string_view DefaultPlatforms() {
    return "windows";
}

// Windows has no display server to ask: the desktop is there or the program
// was never started.
bool ServerAnswers(DisplayServer) {
    return true;
}

} // namespace toolkit::detail
