#pragma once

#include "core/Game.h"

/// The first screen: shows the publisher's logo while it prepares all that the game takes for granted.
/// A change of language restarts the game from here.
class Loader : public Layer {
public:
    /// Holds the chosen engine::Language; absent until the player has chosen one.
    static constexpr std::string_view LANGUAGE_KEY = "LANGUAGE";

    static Ref<Scene> scene() { return sceneOf<Loader>(); }
    Loader();

private:
    void initResources();
    void launchGame();
    static void loadItems(); ///< The frame animations: LoaderAnimations.cpp
    static void loadPurchases();
};
