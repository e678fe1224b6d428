#pragma once

#include "core/Game.h"
#include "screens/widgets/OverlayFrame.h"

/// The credits. They show nothing until they are entered, and may be entered again.
class TeamLayer : public Layer {
public:
    TeamLayer();

    void enter();

private:
    void close();

    OverlayFrame frame;
    bool isOpen = false;
};
