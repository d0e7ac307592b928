#pragma once

// The platform's side of WindowSystem.cpp; not for the window code. Each
// platform has its own source file behind this header (DisplayServersLinux.cpp,
// DisplayServersWindows.cpp), chosen by CMake.

#include "toolkit/WindowSystem.h"

#include <string_view>

namespace toolkit::detail {

// The platforms Qt tries when QT_QPA_PLATFORM names none, listed as that
// variable lists them.
std::string_view DefaultPlatforms();

// Whether the display server named by DISPLAY or WAYLAND_DISPLAY takes a
// connection now, asked through the same client library as Qt's platform
// plugin. True where it cannot be asked: Qt is left to decide.
bool ServerAnswers(DisplayServer server);

} // namespace toolkit::detail
