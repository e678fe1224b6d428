#pragma once

#include "core/Game.h"
#include "screens/widgets/OverlayFrame.h"

/// The sign that covers the board while the opponent is to move. Put aside, it still keeps touches off the board, and
/// any tap brings it back.
class WaitingDataLayer : public Layer {
public:
    /// Makes the current match the one whose turn a push announces.
    WaitingDataLayer();

    void show();

    /// What keeps touches off the board, and the black that dims it.
    Menu& fullWindowItem() const { return *frame.blocker; }
    ColorLayer& dimLayer() const { return *frame.dim; }

private:
    void hide();
    void launchSign();
    void goToMainScene();
    void setButtonsEnabled() { buttonsEnabled = true; }
    void setSignHidden() { signHidden = true; }

    OverlayFrame frame;
    bool buttonsEnabled = true;
    bool signHidden = false;
};
