#pragma once

#include "backend/Json.h"
#include "core/Game.h"

#include <array>

/// The screen before every match, with a tip to read. Online, it also fetches the match and makes it ready.
class LoadingScene : public Layer {
public:
    static Ref<Scene> scene() { return sceneOf<LoadingScene>(); }
    LoadingScene();
    ~LoadingScene() override;

    /// The live loading screen, if any.
    static inline LoadingScene* layerThis = nullptr;

    void update(Seconds elapsed) override;

private:
    void buildTitle();
    void buildBar();
    void launchTitle();
    void launchSign();
    void launchBar();

    void loadOnlineMatch();
    static void refreshMatchData(bool success, const Json& reply);
    static void saveAndGoToGame();
    static void goToGame();
    /// For when there is no match to open: the lobby, or the main menu while logged out.
    static void goToOnlineScene();
    /// False when the match's records are damaged; the player is then told, and on the way to the lobby.
    static bool storeMatch();

    Sprite* title = nullptr;
    Sprite* sign = nullptr;
    Sprite* bar = nullptr;
    std::array<Sprite*, 3> gears{};
};
