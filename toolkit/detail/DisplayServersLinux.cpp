#include "toolkit/detail/DisplayServers.h"

#include <dlfcn.h>

namespace toolkit::detail {

namespace {

template <class Function> Function* Symbol(void* library, const char* name) {
    return reinterpret_cast<Function*>(dlsym(library, name));
}

} // namespace

std::string_view DefaultPlatforms() {
    return "xcb;wayland";
}

// Connects to the server and lets go at once, so that a server that is gone
// or refuses us is found before Qt would abort on it. The library is opened
// at run time, so that the program does not link it; where it is missing Qt's
// plugin cannot load either, and Qt is left to decide. It stays loaded, as
// the plugin loads it next.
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

} // namespace toolkit::detail
