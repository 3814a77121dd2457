/*
 * Opens a connection to the named display, walks the direct children of its root window and sends
 * a synthetic Return to those that have no class hint and bear exactly the given title. No state
 * outlives a call. A result of zero can mean that no window matched or that the display could not
 * be opened.
 */
#include "x_windows.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace purrlens::test {
namespace {

bool HasClass(Display* x, Window window) {
    XClassHint hint{};
    if (!XGetClassHint(x, window, &hint)) return false;
    // Xlib allocates both strings on success, so they are released here although only their
    // presence matters.
    XFree(hint.res_name);
    XFree(hint.res_class);
    return true;
}

// The name as its bytes, whatever its encoding: SDL writes UTF-8, which XFetchName refuses.
bool Titled(Display* x, Window window, const std::string& title) {
    XTextProperty name{};
    if (!XGetWMName(x, window, &name)) return false;
    const bool named =
        name.value && title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
    if (name.value) XFree(name.value);
    return named;
}

void PressReturn(Display* x, Window root, Window window) {
    XEvent event{};
    event.xkey.display = x;
    event.xkey.window = window;
    event.xkey.root = root;
    // Keycodes depend on the server's keyboard mapping, so the code is looked up on this
    // connection.
    event.xkey.keycode = XKeysymToKeycode(x, XK_Return);
    event.xkey.same_screen = True;
    for (const int type : {KeyPress, KeyRelease}) {
        event.xkey.type = type;
        // The mask has to match the event type, since it selects which clients receive the event.
        XSendEvent(x, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
}

}  // namespace

int AnswerMessageBoxes(const std::string& display, const std::string& title) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return 0;
    Window root = DefaultRootWindow(x);
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    int answered = 0;
    if (XQueryTree(x, root, &rootReturn, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            if (HasClass(x, children[i]) || !Titled(x, children[i], title)) continue;
            PressReturn(x, root, children[i]);
            ++answered;
        }
        if (children) XFree(children);
    }
    XCloseDisplay(x);  // sends what is queued
    return answered;
}

}  // namespace purrlens::test
