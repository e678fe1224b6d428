#pragma once

#include "core/Game.h"

/// Fills a window-sized page with a wooden panel under a sign that bears `lettering`, and adds a close button
/// `closeX` to the right of the centre.
void buildSignedPage(Node& page, std::string_view lettering, float closeX, Callback onClose);
