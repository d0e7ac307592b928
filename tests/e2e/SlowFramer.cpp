// A window manager that frames a new window the way a busy openbox does: it
// creates the frame window 1 x 1, puts the client inside at its frame offset
// (1, 20), and only some time later gives the frame its size, publishes
// _NET_FRAME_EXTENTS and tells the client where it is. A program that
// measures its frame in between sees a frame smaller than its own window.
//
// Usage: SlowFramer SECONDS_BEFORE_SIZING   (runs until killed)

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int FrameLeft = 1;
constexpr int FrameRight = 1;
constexpr int FrameTop = 20;
constexpr int FrameBottom = 5;

using Clock = std::chrono::steady_clock;

struct Framed {
    Window Client;
    Window Frame;
    Clock::time_point SizeAt;
    bool Sized;
};

// The synthetic ConfigureNotify a window manager owes a client it has moved
// (ICCCM 4.1.5): the client's place on the root window.
void TellClient(Display* display, const Framed& framed) {
    XSync(display, False);
    XWindowAttributes client{};
    XWindowAttributes frame{};
    XGetWindowAttributes(display, framed.Client, &client);
    XGetWindowAttributes(display, framed.Frame, &frame);
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = framed.Client;
    event.xconfigure.window = framed.Client;
    event.xconfigure.x = frame.x + FrameLeft;
    event.xconfigure.y = frame.y + FrameTop;
    event.xconfigure.width = client.width;
    event.xconfigure.height = client.height;
    XSendEvent(display, framed.Client, False, StructureNotifyMask, &event);
}

void SizeFrame(Display* display, Framed& framed, Atom extentsAtom) {
    XWindowAttributes client{};
    XGetWindowAttributes(display, framed.Client, &client);
    XResizeWindow(display, framed.Frame,
                  static_cast<unsigned>(client.width + FrameLeft + FrameRight),
                  static_cast<unsigned>(client.height + FrameTop + FrameBottom));
    const long extents[4] = {FrameLeft, FrameRight, FrameTop, FrameBottom};
    XChangeProperty(display, framed.Client, extentsAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(extents), 4);
    framed.Sized = true;
    TellClient(display, framed);
}

} // namespace

int main(int argc, char** argv) {
    const double delay = argc > 1 ? std::atof(argv[1]) : 1.0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "SlowFramer: no display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    Atom extentsAtom = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    // Like openbox, it announces _NET_FRAME_EXTENTS, so a client reads the
    // property once it is there and measures the window tree until then.
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&extentsAtom), 1);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    // The sign that a window manager has taken the screen (EWMH).
    const Atom checkAtom = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Window check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    for (const Window window : {root, check}) {
        XChangeProperty(display, window, checkAtom, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    }
    XSync(display, False);

    std::vector<Framed> windows;
    const auto find = [&](Window client) -> Framed* {
        for (Framed& framed : windows) {
            if (framed.Client == client) {
                return &framed;
            }
        }
        return nullptr;
    };
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapRequest) {
                const Window client = event.xmaprequest.window;
                if (find(client) == nullptr) {
                    XWindowAttributes attributes{};
                    XGetWindowAttributes(display, client, &attributes);
                    const Window frame =
                        XCreateSimpleWindow(display, root, attributes.x - FrameLeft,
                                            attributes.y - FrameTop, 1, 1, 0, 0, 0);
                    windows.push_back({client, frame,
                                       Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(delay)),
                                       false});
                    // The client's own moves and resizes come here, as
                    // they do to any window manager.
                    XSelectInput(display, frame, SubstructureRedirectMask);
                    XAddToSaveSet(display, client);
                    XReparentWindow(display, client, frame, 0, 0);
                    XMoveWindow(display, client, FrameLeft, FrameTop);
                    XMapWindow(display, frame);
                }
                XMapWindow(display, client);
            } else if (event.type == ConfigureRequest) {
                const XConfigureRequestEvent& request = event.xconfigurerequest;
                XWindowChanges changes{request.x,
                                       request.y,
                                       request.width,
                                       request.height,
                                       request.border_width,
                                       request.above,
                                       request.detail};
                unsigned long mask = request.value_mask;
                Framed* framed = find(request.window);
                if (framed != nullptr) {
                    // The client asks for its place on the root window; its
                    // frame goes there, and it stays at its offset inside.
                    XWindowAttributes frame{};
                    XGetWindowAttributes(display, framed->Frame, &frame);
                    XMoveWindow(display, framed->Frame,
                                (mask & CWX) != 0 ? request.x - FrameLeft : frame.x,
                                (mask & CWY) != 0 ? request.y - FrameTop : frame.y);
                    mask &= ~static_cast<unsigned long>(CWX | CWY | CWSibling | CWStackMode);
                }
                XConfigureWindow(display, request.window, static_cast<unsigned>(mask), &changes);
                if (framed != nullptr && framed->Sized) {
                    SizeFrame(display, *framed, extentsAtom);
                } else if (framed != nullptr) {
                    TellClient(display, *framed);
                }
            }
        }
        for (Framed& framed : windows) {
            if (!framed.Sized && Clock::now() >= framed.SizeAt) {
                SizeFrame(display, framed, extentsAtom);
            }
        }
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
