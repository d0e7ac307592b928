/*
 * Decides from the environment, before Qt exists, whether any platform Qt would try can reach a
 * display, and says so on standard error when none can. CheckWindowSystem reads the three
 * variables and passes them, with the platform's ServerAnswers, to WindowSystemAvailable. That
 * function splits the platform list at each ';' and asks PlatformCanStart about each entry until
 * one can start. SetDesktopFileName stands apart and only hands the launcher's name to Qt.
 */
#include "toolkit/WindowSystem.h"

#include "toolkit/detail/DisplayServers.h"

#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

namespace toolkit {

namespace {

// An unset variable gives "" just as an empty one does, so the checks below treat both alike.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // Each char goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool PlatformCanStart(std::string_view name, const WindowSystemEnvironment& environment,
                      const std::function<bool(DisplayServer)>& answers) {
    // Options after ':' are dropped, and with no ':' the whole entry is kept, so "Wayland-EGL:x"
    // becomes "wayland-egl", a wayland platform; an empty entry, as in "xcb;;", starts nothing.
    const std::string platform = Lowered(name.substr(0, name.find(':')));
    if (platform.empty()) {
        return false;
    }
    if (platform == "xcb") {
        // By the short-circuit, answers is called only once DISPLAY is set and answers itself is
        // non-empty.
        return !environment.Display.empty() && (!answers || answers(DisplayServer::X11));
    }
    if (platform.starts_with("wayland")) {
        return !environment.WaylandDisplay.empty() && (!answers || answers(DisplayServer::Wayland));
    }
    return true;
}

} // namespace

bool WindowSystemAvailable(const WindowSystemEnvironment& environment,
                           const std::function<bool(DisplayServer)>& answers) {
    const std::string_view platforms =
        environment.Platform.empty() ? detail::DefaultPlatforms() : environment.Platform;
    std::size_t start = 0;
    // Using <= lets the entry after the last ';' be read, even an empty one: "xcb;wayland" gives
    // "xcb", then "wayland", and start ends at 12.
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        if (PlatformCanStart(platforms.substr(start, end - start), environment, answers)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool CheckWindowSystem(std::string_view title, std::string_view command) {
    const WindowSystemEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                              Variable("WAYLAND_DISPLAY")};
    if (WindowSystemAvailable(environment, detail::ServerAnswers)) {
        return true;
    }
    // The variables are printed in quotes so that an empty one shows as "".
    std::cerr << title
              << "を起動できません。ウィンドウを表示できる画面がありません。\n"
                 "デスクトップのセッションから起動してください。\n"
              << command
              << " cannot start: there is no display it can show its window on.\n"
                 "Start it from a desktop session.\n"
              << "(QT_QPA_PLATFORM=\"" << environment.Platform << "\", DISPLAY=\""
              << environment.Display << "\", WAYLAND_DISPLAY=\"" << environment.WaylandDisplay
              << "\")" << std::endl;
    return false;
}

void SetDesktopFileName(std::string_view desktopId) {
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(desktopId.data(), static_cast<qsizetype>(desktopId.size())));
}

} // namespace toolkit
