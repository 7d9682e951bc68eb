/*
 * Answers window questions by asking the X server itself, over the display connection and window
 * id that SDL already holds. Both queries first go through X11Handles, and its failure selects
 * their neutral answer.
 */
#include "engine/backend/X11Desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace engine {
namespace {

bool X11Handles(SDL_Window* window, Display*& display, ::Window& x11Window) {
    if (window == nullptr) return false;
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of the struct the caller has, so it must be set
    // before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    x11Window = info.info.x11.window;
    return display != nullptr;
}

} // namespace

bool X11Desktop::HasWindowManager(SDL_Window* window) {
    Display* display = nullptr;
    ::Window x11Window = 0;
    if (!X11Handles(window, display, x11Window)) return true;
    // A window manager that follows the desktop conventions names its check window on the root.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The lookup does not create the atom, so None means no client has ever used the name on this
    // server.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &remaining, &data);
    // A missing property still returns Success, with type None, so the type and count must be
    // tested as well.
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return found;
}

bool X11Desktop::ServerSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    ::Window x11Window = 0;
    if (!X11Handles(window, display, x11Window)) return false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, x11Window, &attributes) == 0) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

} // namespace engine
