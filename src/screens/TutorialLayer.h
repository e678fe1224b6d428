#pragma once

#include "core/Game.h"
#include "screens/widgets/OverlayFrame.h"
#include "screens/widgets/Swipe.h"

/// Ten illustrated pages that explain the game. It shows nothing until it is entered, and may be entered again.
class TutorialLayer : public Layer {
public:
    /// True, or absent, while the tutorial is still to open by itself at the start of a match.
    static constexpr std::string_view DUE_KEY = "TUTORIAL";
    /// The first page about single power-ups.
    static constexpr int POWER_UPS_PAGE = 5;

    TutorialLayer();

    /// Pages count from 0.
    void enter(int firstPage);

private:
    void buildPicture();
    void addPagingButton(float besideCentre, std::string_view icon, float iconX, STRINGS text, float textX,
                         Callback onTap);

    void next();
    void previous();
    void close();
    void setValues();
    /// The swipe's poll, every `interval` seconds while the tutorial is open.
    void checkTouch(float /*interval*/) { swipe.checkTouch(); }
    void endTouch() { swipe.endTouch(); }

    OverlayFrame frame;
    const Ref<Sprite> picture = sprite("Tutorial1.png");
    // Where a swipe over the picture has come to.
    bool swipeArmed = true;
    bool touchSeen = false;
    bool touchOnPicture = false;
    SwipePoll swipe;
    Sprite* whiteFlash = nullptr;
    Label* titleLabel = nullptr;
    Label* bodyLabel = nullptr;
    int page = 0;
    bool isOpen = false;
};
