#pragma once

#include "backend/Json.h"
#include "core/Game.h"
#include "screens/PopUpLayer.h"

#include <vector>

class FreeCoinsBalloon;
class LoginLayer;
class OptionsLayer;
class ShopLayer;

/// The home screen. It has two faces: the title, when the game has just started, and the mode menu.
class MainScene : public Layer {
public:
    static Ref<Scene> scene() { return make<Scene>(create()); }
    static Ref<MainScene> create() { return make<MainScene>(); }
    MainScene();
    ~MainScene() override;

    /// The options panel has closed.
    void hideOptions() { buttonsEnabled = true; }
    void showLogin();
    /// The login panel has closed after a login: goes on as if VS Online were pressed again.
    void autoOpenOnline();
    /// The store has a balloon of its own, so the menu's fades away while the store is open.
    void showFreeCoins(bool shown);

    void onBackKey() override;

    bool buttonsEnabled = true;

private:
    static constexpr int OVERLAY_Z = 5;

    // The buttons' actions: MainScene.cpp

    void goToLocalGame() { chooseLocalMode(GameMode::Local); }
    void goToLocalAIGame() { chooseLocalMode(GameMode::Cpu); }
    void chooseLocalMode(GameMode mode);
    /// False while the buttons are inert. Otherwise they become so.
    bool takeModePress();
    void questionInitGame();
    void fadeAndInitGame();
    void fadeAndLaunchSavedGame() { fadeMenu(launchSaveGame); }
    /// Leaves only the backdrop, and then opens the next screen.
    void fadeMenu(Callback openNext);
    static void initGame();
    static void launchSaveGame();
    void goToShop();
    void showOptions();
    static void rate();
    static void openFree();
    static void exitGame() { platform().quit(); }
    void enableKeypad() { quitAsked = false; }
    void showPopUp(PopUpLayer::Content content, int z = OVERLAY_Z);

    Ref<OptionsLayer> optionsLayer;
    Ref<LoginLayer> loginLayer;
    ShopLayer* shopLayer = nullptr;
    bool quitAsked = false;
    bool leaving = false;

    // The logo and the title: MainSceneTitle.cpp

    void addLogo();
    void hangLogoFromTop();
    void raiseLogo(Callback onRaised = {});
    void setupTitleLayer();
    void showTitleLayer();
    void activeTitleLayer();
    void hideTitleLayer();

    Sprite* logo = nullptr;
    Layer* titleLayer = nullptr;
    Sprite* titleCharacters = nullptr;
    Sprite* titlePieces = nullptr;
    Sprite* titlePanel = nullptr;
    MenuItem* playItem = nullptr;
    bool titleReady = false;
    bool playPressedEarly = false;

    // The mode menu: MainSceneModes.cpp

    void setupModeLayer();
    Node* addVersusButton(std::string text, float aboveCentre, Seconds wait, Callback onTap);
    void addShopButton();
    void addOptionsButton();
    void addReviewButton();
    void addFooterButton(Ref<Sprite> face, Label& caption, float besideCentre, Seconds wait, Callback onTap);
    MenuItem* addModeButton(Ref<MenuItem> button, Placement placement);
    void showModeLayer();
    void activeModeLayer();

    Ref<Layer> modeLayer = make<Layer>();
    Sprite* modeBackground = nullptr;
    FreeCoinsBalloon* balloon = nullptr;
    std::vector<MenuItem*> modeButtons;
    std::vector<Callback> modeEntrances; ///< Each starts one part's way in.

    // The way online, and news from there: MainSceneOnline.cpp

    void goToOnlineGame();
    void checkVersionAgain();
    static void initOnlineGame();
    void showNotice(std::string message);
    void delaySearch();
    void anyMatchSearch(bool success, const Json& reply);
    void anyRequestSearch(bool success, const Json& reply);
    void oldMatchRemoved(bool success, const Json& reply);

    /// The "new" badge on VS Online. Null once a mode has been chosen, so that late search results are dropped.
    Sprite* pNewOnlineMatches = nullptr;
};
