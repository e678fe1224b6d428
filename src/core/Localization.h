#pragma once

#include "core/Strings.h"
#include "engine/Language.h"

#include <array>
#include <string>

/// One text in every language.
struct Translations {
    const char* english;
    const char* spanish;
    const char* french;
    const char* german;
};

/// Every text that the game shows, in English, Spanish, French and German. Any other language reads English.
class Localization {
public:
    static Localization& get();

    void setLanguage(engine::Language code) { language = code; }

    /// A short text in the current language. The reference is valid for the life of the process.
    const std::string& getStringID(STRINGS id) const;
    const std::string& getStringIDEnglish(STRINGS id) const;
    const std::string& getStringIDSpanish(STRINGS id) const;
    const std::string& getStringIDFrench(STRINGS id) const;
    /// Despite its name, the German text.
    const std::string& getStringIDItalian(STRINGS id) const;

    // The pages of the tutorial.
    std::string GetTutorial1TextTitle() const;
    std::string GetTutorial1Text() const;
    std::string GetTutorial2TextTitle() const;
    std::string GetTutorial2Text() const;
    std::string GetTutorial3TextTitle() const;
    std::string GetTutorial3Text() const;
    std::string GetTutorial4TextTitle() const;
    std::string GetTutorial4Text() const;
    std::string GetTutorial5TextTitle() const;
    std::string GetTutorial5Text() const;
    std::string GetTutorial6TextTitle() const;
    std::string GetTutorial6Text() const;
    std::string GetTutorial7TextTitle() const;
    std::string GetTutorial7Text() const;
    std::string GetTutorial8TextTitle() const;
    std::string GetTutorial8Text() const;
    std::string GetTutorial9TextTitle() const;
    std::string GetTutorial9Text() const;
    std::string GetTutorial10TextTitle() const;
    std::string GetTutorial10Text() const;

    // The tips of the loading screen.
    std::string GetTip1Text() const;
    std::string GetTip2Text() const;
    std::string GetTip3Text() const;

    // Notices, invitations and captions.
    std::string getStringPopUpShop() const;
    std::string getStringInviteFriends() const;
    std::string getFacebookInviteText() const;
    std::string GetFreeCoinsText() const;
    std::string GetRevengeText() const;
    std::string GetUpgradeVersionText() const;
    std::string GetMaintenanceText() const;
    std::string GetSearchText() const;
    /// The warning that idle matches expire.
    std::string GetExpiredText() const;
    /// The news that `count` matches have expired.
    std::string GetExpiredText(int count) const;

    // When online play goes wrong.
    std::string getNoAnswerText() const;
    std::string getConnectionErrorTitle() const;
    std::string getTurnNotSentText() const;
    std::string getSendAgainText() const;
    std::string getRetryText() const;
    std::string getLeaveText() const;
    std::string getErrorTitle() const;
    std::string getDamagedMatchText() const;

private:
    using Column = std::array<std::string, STRING_COUNT>;

    Localization();
    std::string translate(const Translations& text) const;

    engine::Language language = engine::Language::Spanish;
    Column english, spanish, french, german;
};
