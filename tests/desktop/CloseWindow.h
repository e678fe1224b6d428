#pragma once

#include <string>

/// Asks the window to close, as a window manager does when its close button is pressed.
void askToClose(const std::string& display, unsigned long window);
