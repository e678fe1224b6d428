#pragma once

#include "core/Game.h"
#include "screens/widgets/OverlayFrame.h"

class TeamLayer;
class TutorialLayer;

enum class OptionsParent { MainMenu, Match };

/// The options panel: tutorial, credits and sound, then the languages (main menu) or Restart and Exit (match).
/// Its owner keeps it, and adds it before each `show`; it removes itself when it closes.
class OptionsLayer : public Layer {
public:
    OptionsLayer(OptionsParent openedFrom, bool withLogin);

    void show();
    /// Exit: saves the match and goes to the main menu.
    void main();

private:
    // The layout: OptionsLayerLayout.cpp

    void buildCommonButtons();
    void buildMatchButtons();
    void buildLanguages();
    void buildLoginTab();
    void showLoginState(bool value);

    // The actions: OptionsLayer.cpp

    /// False while the buttons are inert. Otherwise plays the sound, and they become so.
    bool takePress(std::string_view sound);
    void setButtonsEnabledOn() { buttonsEnabled = true; }
    void close();
    void closeCallbackScene();
    void tutorial();
    void team();
    void loginButton();

    void toggleSound();
    void soundOn();
    void soundOff();
    void showSound(bool on);

    void askSetLanguageES() {
        askSetLanguage(Language::Spanish, [this] { setLanguageES(); });
    }
    void askSetLanguageFR() {
        askSetLanguage(Language::French, [this] { setLanguageFR(); });
    }
    void askSetLanguageGR() {
        askSetLanguage(Language::German, [this] { setLanguageGR(); });
    }
    void askSetLanguageEN() {
        askSetLanguage(Language::English, [this] { setLanguageEN(); });
    }
    void setLanguageES() { setLanguage(Language::Spanish); }
    void setLanguageFR() { setLanguage(Language::French); }
    void setLanguageGR() { setLanguage(Language::German); }
    void setLanguageEN() { setLanguage(Language::English); }
    /// Unless it is the language in use, asks before `setStep` restarts the game in it.
    void askSetLanguage(Language language, Callback setStep);
    void setLanguage(Language language);
    static void reloadGame();

    void retry();
    void abandon();
    static void goToRetryGame();
    static void goToMainScene();

    const OptionsParent openedFrom;
    OverlayFrame frame;
    TutorialLayer* tutorialLayer = nullptr;
    TeamLayer* teamLayer = nullptr;
    Sprite* soundTick = nullptr;
    Sprite* languageMarker = nullptr;
    struct Flag {
        Language language;
        const Node* item;
    };
    std::array<Flag, 4> flags{};     ///< From left to right.
    Sprite* logOutCaption = nullptr; ///< Null without the login tab, as is the next.
    Sprite* logInCaption = nullptr;

    bool buttonsEnabled = true;
    bool closing = false;
    bool soundIsOn;
    bool loggedIn = false; ///< What the tab shows.
};
