/*
 * Sends a window the polite close request of the window-manager protocol, over a short-lived X
 * connection of its own.
 */
#include "CloseWindow.h"

#include <X11/Xlib.h>

#include <stdexcept>

void askToClose(const std::string& display, unsigned long window) {
    ::Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        throw std::runtime_error("can't open the display " + display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection, window, False, NoEventMask, &event);
    // XSendEvent may leave the request in the client's buffer; closing the connection flushes it
    // to the server.
    XCloseDisplay(connection);
}
