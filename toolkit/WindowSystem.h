#pragma once

// What the program needs from the desktop before and around the application
// object: a window system to show its window on, and the name of the launcher
// that started it.

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

// The environment variables that decide whether Qt finds a window system.
struct WindowSystemEnvironment {
    std::string Platform;       // QT_QPA_PLATFORM
    std::string Display;        // DISPLAY
    std::string WaylandDisplay; // WAYLAND_DISPLAY
};

// The two display servers that Qt's platforms connect to.
enum class DisplayServer { X11, Wayland };

// True when one of the platforms that Qt would try can start. QT_QPA_PLATFORM
// lists them as "name[:options]" separated by ";"; when it is empty Qt tries
// xcb and wayland (on Windows: windows). xcb needs a DISPLAY and every
// wayland platform a WAYLAND_DISPLAY, and then a server that `answers`; any
// other platform (windows, offscreen, minimal, vnc, eglfs, ...) needs no
// display and is taken at its word. Names are matched without regard to
// case, as Qt does. `answers` is asked only about a server whose variable is
// set; without it every such server is taken to answer.
bool WindowSystemAvailable(const WindowSystemEnvironment& environment,
                           const std::function<bool(DisplayServer)>& answers = {});

// WindowSystemAvailable for this process's environment, asking the servers
// themselves as Qt's platform plugins will. When it is false, first writes to
// standard error, in Japanese and in English, that the program cannot start
// without a display, with the three variables as found; the Japanese names
// the program by its `title`, the English by the `command` that starts it.
// Call it before the application object exists: without a window system Qt
// aborts the process inside the application's constructor.
bool CheckWindowSystem(std::string_view title, std::string_view command);

// The desktop file (its name without ".desktop") that launches the program,
// so that the desktop matches the window to its launcher and icon.
void SetDesktopFileName(std::string_view desktopId);

} // namespace toolkit
