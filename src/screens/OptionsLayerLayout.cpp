// What stands where on the options panel.

#include "screens/OptionsLayer.h"

#include "backend/BackendSDKUser.h"
#include "core/PlayerData.h"
#include "screens/TeamLayer.h"
#include "screens/TutorialLayer.h"
#include "screens/widgets/Buttons.h"

namespace {

constexpr float TEXT_SCALE = 0.65f;

struct FlagImage {
    Language language;
    std::string_view image;
};

// The order is that of the strip, from left to right. `asks` in `buildLanguages` runs parallel to
// it by index, so an entry that moves here must move there too.
constexpr std::array<FlagImage, 4> FLAGS{{
    {Language::Spanish, "BanderaES.png"},
    {Language::French, "BanderaFR.png"},
    {Language::German, "BanderaAl.png"},
    {Language::English, "BanderaEN.png"},
}};

/// One of the two buttons that stand side by side in a match.
struct MatchButtonLayout {
    std::string_view icon;
    float iconX;
    float textX;
    // The edge of the text that stands at `textX`: with LEFT the text grows to the right from
    // there, with RIGHT to the left.
    Vec2 textAnchor;
    float textWidth;
};

// The two are mirrored. Restart has its icon at 45 and its text from 72 to at most 72 + 62 = 134;
// Exit has its icon at 85 and its text from 55 back to at least 55 - 52 = 3.
constexpr MatchButtonLayout RESTART_BUTTON{"IconoReturn.png", 45, 72, Anchor::LEFT, 62};
constexpr MatchButtonLayout EXIT_BUTTON{"IconoVolver.png", 85, 55, Anchor::RIGHT, 52};

Ref<ScaleMenuItem> matchButton(const MatchButtonLayout& layout, STRINGS text, Callback onTap) {
    Ref<Sprite> face = sprite("FakeRetryExitButton.png");
    face->add(sprite(layout.icon), {.at = Vec2{layout.iconX, face->centre().y}});
    face->add(label(localizedString(text), {.scale = 0.5, .fit = {layout.textWidth}}),
              {.at = Vec2{layout.textX, face->centre().y}, .anchor = layout.textAnchor});
    return scaleButton(face, std::move(onTap));
}

} // namespace

// The build steps rely on the members set first: they hang everything on the frame's panel, and
// the tick takes its state from `soundIsOn`. The frame goes without animation in just one case, a
// match on a small device.
OptionsLayer::OptionsLayer(OptionsParent openedFrom, bool withLogin)
    : openedFrom(openedFrom),
      frame(*this, sprite("FondoShop.png"), {.animated = openedFrom == OptionsParent::MainMenu || !isSmallDevice()}),
      soundIsOn(DataCache::getPlayerData()->getSoundEnable()) {
    buildCommonButtons();
    if (openedFrom == OptionsParent::Match)
        buildMatchButtons();
    else
        buildLanguages();
    if (withLogin)
        buildLoginTab();

    // Made once and added to this layer, not to the panel, at a depth above it. `tutorial` and
    // `team` then only have to call `enter`.
    tutorialLayer = add(make<TutorialLayer>(), 10000);
    teamLayer = add(make<TeamLayer>(), 10000);
    // Starts in the hidden state that `close` leaves behind.
    visible = false;
}

void OptionsLayer::buildCommonButtons() {
    Node& panel = *frame.panel;
    panel.add(sprite("IconoOpciones.png"), {.at = Vec2{25, panel.height() - 15}});
    addButton(panel, scaleButton("CierreOpciones.png", [this] { close(); }),
              {.at = Vec2{panel.width() - 25, panel.height() - 10}});

    Ref<Sprite> soundFace =
        captioned("SoundButton.png", {localizedString(STRINGS::SOUND), {.scale = TEXT_SCALE}, {-15, 0}});
    // A child of the button's face, so it moves and scales with the button. The pointer is kept
    // for `showSound`.
    soundTick = soundFace->add(sprite("Tick.png"),
                               {.at = Vec2{soundFace->width() - 30, soundFace->centre().y}, .hidden = !soundIsOn});

    const Ref<MenuItem> column[] = {
        wideButton(localizedString(STRINGS::TUTORIAL), TEXT_SCALE, [this] { tutorial(); }),
        wideButton(localizedString(STRINGS::THE_TEAM), TEXT_SCALE, [this] { team(); }),
        scaleButton(soundFace, [this] { toggleSound(); }),
    };
    // The column starts 90 above the centre, and each button moves the next one down by its own
    // height plus 10. With buttons 40 high they stand at 90, 40 and -10.
    Vec2 place = fromCentre(panel, 0, 90);
    for (const Ref<MenuItem>& button : column) {
        addButton(panel, button, {.at = place});
        place.y -= button->height() + 10;
    }
}

void OptionsLayer::buildMatchButtons() {
    // Both variants share one layout, icon included; the mode decides the caption and the action.
    // Online the button reads QUIT and runs `abandon`, otherwise RESTART and `retry`.
    const Ref<MenuItem> left = DataCache::GAME_MODE == GameMode::Online
                                   ? matchButton(RESTART_BUTTON, STRINGS::QUIT, [this] { abandon(); })
                                   : matchButton(RESTART_BUTTON, STRINGS::RESTART, [this] { retry(); });
    // Both buttons are placed at this one point, the left one by its right edge and the right one
    // by its left edge, so they meet there whatever their widths.
    const Vec2 seam = fromCentre(*frame.panel, 0, -100);
    addButton(*frame.panel, left, {.at = seam, .anchor = Anchor::RIGHT});
    addButton(*frame.panel, matchButton(EXIT_BUTTON, STRINGS::EXIT, [this] { main(); }),
              {.at = seam, .anchor = Anchor::LEFT});
}

void OptionsLayer::buildLanguages() {
    Node& panel = *frame.panel;
    addCaption(panel, {localizedString(STRINGS::LANGUAGE), {.scale = TEXT_SCALE}, {0, -80}});
    Sprite* strip = panel.add(sprite("SoporteBanderas.png"), {.at = fromCentre(panel, 0, -110)});

    // In a language that has no flag the marker stays on the first.
    const std::array<Callback, FLAGS.size()> asks{[this] { askSetLanguageES(); }, [this] { askSetLanguageFR(); },
                                                  [this] { askSetLanguageGR(); }, [this] { askSetLanguageEN(); }};
    Vec2 place{24, strip->centre().y};
    // The marker is added before the flags, and its depth of 1 keeps it above them.
    languageMarker = strip->add(sprite("BanderaActivaMarco.png"), {.at = place, .z = 1});
    for (std::size_t i = 0; i < FLAGS.size(); ++i) {
        MenuItem* flag = addButton(*strip, plainButton(FLAGS[i].image, asks[i]), {.at = place});
        // The item is remembered because `setLanguage` later moves the marker to its position.
        flags[i] = {FLAGS[i].language, flag};
        if (FLAGS[i].language == DataCache::LANGUAGE)
            languageMarker->position = place;
        // Each flag moves the next by its own width: if they are 40 wide, they stand at 24, 64,
        // 104 and 144.
        place.x += flag->width();
    }
}

// Hangs by its top right corner 12 above the panel's lower edge, one depth below the panel, so
// that its top is covered and the rest sticks out underneath.
void OptionsLayer::buildLoginTab() {
    MenuItem* tab = addButton(*frame.panel, plainButton("LogonBase.png", [this] { loginButton(); }),
                              {.at = Vec2{frame.panel->width() - 10, 12}, .anchor = Anchor::TOP_RIGHT, .z = -1});
    logOutCaption = tab->add(sprite("LoginYes.png"), {.at = Vec2{68, 19}, .z = 1});
    logInCaption = tab->add(sprite("LoginOn.png"), {.at = Vec2{80, 19}, .z = 1});
    // Comes last because it writes through both captions.
    showLoginState(BackendSDKUser::isLoggedIn());
}

// Needs the login tab to be built. Exactly one caption is visible afterwards, and `loggedIn`
// matches it, which `loginButton` relies on to choose between login and logout.
void OptionsLayer::showLoginState(bool value) {
    loggedIn = value;
    logOutCaption->visible = loggedIn;
    logInCaption->visible = !loggedIn;
}
