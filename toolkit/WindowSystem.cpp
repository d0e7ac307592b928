#include "toolkit/WindowSystem.h"

#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool PlatformCanStart(std::string_view name, const WindowSystemEnvironment& environment) {
    const std::string platform = Lowered(name.substr(0, name.find(':')));
    if (platform.empty()) {
        return false;
    }
    if (platform == "xcb") {
        return !environment.Display.empty();
    }
    if (platform.starts_with("wayland")) {
        return !environment.WaylandDisplay.empty();
    }
    return true;
}

} // namespace

bool WindowSystemAvailable(const WindowSystemEnvironment& environment) {
    const std::string_view platforms =
        environment.Platform.empty() ? std::string_view("xcb;wayland") : environment.Platform;
    std::size_t start = 0;
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        if (PlatformCanStart(platforms.substr(start, end - start), environment)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool CheckWindowSystem() {
    const WindowSystemEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                              Variable("WAYLAND_DISPLAY")};
    if (WindowSystemAvailable(environment)) {
        return true;
    }
    std::cerr << "ゾメルカを起動できません。ウィンドウを表示する画面がありません。\n"
                 "デスクトップのセッションから起動してください。\n"
                 "zomeruka cannot start: there is no display to show its window on.\n"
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
