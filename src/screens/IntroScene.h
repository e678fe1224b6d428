#pragma once

#include "core/Game.h"

/// The splash: the title's landscape opens up behind the publisher's and the maker's signs.
class IntroScene : public Layer {
public:
    static Ref<Scene> scene() { return sceneOf<IntroScene>(); }
    IntroScene();

private:
    void addLandscape();
    void addSign(std::string_view image, float belowCentre, Action entrance);
    void goToMain();

    /// Built in advance, so that the automatic login finds the menu's login panel.
    Ref<Scene> mainMenu;
};
