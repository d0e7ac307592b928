#include "toolkit/WindowSystem.h"

#include <QGuiApplication>
#include <QString>

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

namespace toolkit {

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

bool PlatformCanStart(std::string_view name, const WindowSystemEnvironment& environment,
                      const std::function<bool(DisplayServer)>& answers) {
    const std::string platform = Lowered(name.substr(0, name.find(':')));
    if (platform.empty()) {
        return false;
    }
    if (platform == "xcb") {
        return !environment.Display.empty() && (!answers || answers(DisplayServer::X11));
    }
    if (platform.starts_with("wayland")) {
        return !environment.WaylandDisplay.empty() && (!answers || answers(DisplayServer::Wayland));
    }
    return true;
}

// The platforms Qt tries when QT_QPA_PLATFORM names none.
#ifdef _WIN32
constexpr std::string_view DefaultPlatforms = "windows";
#else
constexpr std::string_view DefaultPlatforms = "xcb;wayland";
#endif

#ifdef _WIN32
// Windows has no display server to ask: the desktop is there or the program
// was never started.
bool ServerAnswers(DisplayServer) {
    return true;
}
#else
template <class Function> Function* Symbol(void* library, const char* name) {
    return reinterpret_cast<Function*>(dlsym(library, name));
}

// Connects to the server named by DISPLAY or WAYLAND_DISPLAY and lets go at
// once, through the same client library as Qt's platform plugin, so that a
// server that is gone or refuses us is found before Qt would abort on it. The
// library is opened at run time, so that the program does not link it; where
// it is missing Qt's plugin cannot load either, and Qt is left to decide. It
// stays loaded, as the plugin loads it next.
bool ServerAnswers(DisplayServer server) {
    switch (server) {
    case DisplayServer::X11: {
        void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
        auto* connect =
            xcb != nullptr ? Symbol<void*(const char*, int*)>(xcb, "xcb_connect") : nullptr;
        auto* hasError =
            xcb != nullptr ? Symbol<int(void*)>(xcb, "xcb_connection_has_error") : nullptr;
        auto* disconnect = xcb != nullptr ? Symbol<void(void*)>(xcb, "xcb_disconnect") : nullptr;
        if (connect == nullptr || hasError == nullptr || disconnect == nullptr) {
            return true;
        }
        void* connection = connect(nullptr, nullptr);
        const bool answered = connection != nullptr && hasError(connection) == 0;
        disconnect(connection); // also frees a connection that failed
        return answered;
    }
    case DisplayServer::Wayland: {
        void* wayland = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
        auto* connect = wayland != nullptr
                            ? Symbol<void*(const char*)>(wayland, "wl_display_connect")
                            : nullptr;
        auto* disconnect =
            wayland != nullptr ? Symbol<void(void*)>(wayland, "wl_display_disconnect") : nullptr;
        if (connect == nullptr || disconnect == nullptr) {
            return true;
        }
        void* display = connect(nullptr);
        if (display == nullptr) {
            return false;
        }
        disconnect(display);
        return true;
    }
    }
    return true;
}
#endif

} // namespace

bool WindowSystemAvailable(const WindowSystemEnvironment& environment,
                           const std::function<bool(DisplayServer)>& answers) {
    const std::string_view platforms =
        environment.Platform.empty() ? DefaultPlatforms : environment.Platform;
    std::size_t start = 0;
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        if (PlatformCanStart(platforms.substr(start, end - start), environment, answers)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool CheckWindowSystem() {
    const WindowSystemEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                              Variable("WAYLAND_DISPLAY")};
    if (WindowSystemAvailable(environment, ServerAnswers)) {
        return true;
    }
    std::cerr << "ゾメルカを起動できません。ウィンドウを表示できる画面がありません。\n"
                 "デスクトップのセッションから起動してください。\n"
                 "zomeruka cannot start: there is no display it can show its window on.\n"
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
