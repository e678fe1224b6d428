// What the store's two pages look like.

#include "screens/ShopLayer.h"

#include "screens/ShopWindow.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/CoinCounter.h"
#include "screens/widgets/TabStrip.h"

namespace {

// One entry button of the front page: its picture and its resting place.
struct Section {
    std::string_view image;
    Vec2 offset; ///< From the window's centre.
};

// The order is shared with the list of callbacks in buildFrontPage and with sectionButtons, which
// are matched to this table by index alone. Moving a row here without moving its callback makes a
// picture open another section.
constexpr std::array<Section, 3> SECTIONS{{
    {"ShopPlayers.png", {15, 95}},
    {"ShopSkins.png", {105, 45}},
    {"ShopItems.png", {40, -35}},
}};

} // namespace

void ShopLayer::buildFrontPage() {
    frontPage = frame.panel->add(make<Layer>());
    frontPage->add(sprite("ShopMain.png"), {.at = fromCentre(0, 10)});
    const Caption greeting{localizedString(STRINGS::SELECT_SECTION), {.scale = 0.5, .wrap = 180}, {0, 5}};
    frontPage->add(captioned("TiendaBocadillo.png", greeting), {.at = fromCentre(60, 180)});
    const std::array<Callback, SECTIONS.size()> opens{
        [this] { goToShopAndViewPlayers(); }, [this] { goToShopAndViewSkins(); }, [this] { goToShopAndViewItems(); }};
    // The buttons get no place here. showFrontPage positions them and starts their movement, so it
    // has to run after this method has filled sectionButtons.
    for (std::size_t i = 0; i < SECTIONS.size(); ++i)
        sectionButtons[i] = addButton(*frontPage, scaleButton(SECTIONS[i].image, opens[i]));

    const Ref<Sprite> back = sprite("FakeButton70x70.png");
    back->add(sprite("IconoVolver.png"), {.at = back->centre()});
    addCaption(*back, {localizedString(STRINGS::BACK), {.scale = 0.5}, {0, -34}});
    addButton(*frontPage, scaleButton(back, [this] { close(); }), {.at = fromCentre(-110, -160)});

    const Ref<CoinCounter> counter = make<CoinCounter>();
    frontBalance = {counter.get(), counter->addSparkle(Sparkle::Timing::Early)};
    // Half of both widths added to the back button's x puts the counter edge to edge with it. With
    // widths of 70 and 130 the centre lands at -110 + 100 = -10, so the counter's left edge and
    // the back button's right edge are both at -75.
    addButton(*frontPage, scaleButton(counter, [this] { goToShopAndViewCoins(); }),
              {.at = fromCentre(-110 + (back->width() + counter->width()) / 2, -160)});
}

void ShopLayer::buildInnerPage() {
    innerPage = frame.panel->add(make<Layer>());
    innerPage->add(sprite("FondoShop.png"), {.at = fromCentre(0, 20)});
    window = innerPage->add(make<ShopWindow>([this](int step) { step > 0 ? right() : left(); }, [this] { buy(); }),
                            {.at = fromCentre(0, 100), .z = 1});
    Sprite* sign = innerPage->add(sprite("CartelShopSuelto.png"), {.at = fromCentre(0, 150), .z = 2});
    sign->add(sprite("TiendaCartel.png"), {.at = sign->centre()});
    addButton(*innerPage, scaleButton("AspaShop.png", [this] { closeShop(); }), {.at = fromCentre(105, 180), .z = 3});
    addButton(*innerPage, buyCoinsButton([this] { goToBuyCoins(); }), {.at = fromCentre(-80, -175), .z = 3});

    // The tabs follow the first three values of StoreTab, because updateTabVisibility passes the
    // current tab's number to the strip as an index. CoinPacks, number 3, has no entry here.
    const std::array<TabStrip::Tab, 3> sections{{{STRINGS::PLAYERS, [this] { goToTabPlayers(); }},
                                                 {STRINGS::SKINS, [this] { goToTabSkins(); }},
                                                 {STRINGS::POWER_UP, [this] { goToTabItems(); }}}};
    tabs = innerPage->add(make<TabStrip>(sections, 0.45f), {.at = fromCentre(0, -108), .z = 3});

    const Ref<CoinCounter> counter = make<CoinCounter>();
    innerBalance = {counter.get(), counter->addSparkle(Sparkle::Timing::Late)};
    counter->scale = 0.75f; // The picture's own: held, it goes to the press scale as every button does.
    addButton(*innerPage, scaleButton(counter, [this] { goToShopAndViewCoins(); }),
              {.at = fromCentre(45, -170), .z = 3});
}

void ShopLayer::showFrontPage() {
    state = State::FrontPage;
    frontPage->visible = true;
    innerPage->visible = false;
    for (std::size_t i = 0; Node * button : sectionButtons) {
        // The moves below are relative, so each button first returns to its resting place;
        // otherwise a page shown again in mid-movement would keep the shift. One round goes 10 up
        // and 10 down in 3 s.
        button->position = fromCentre() + SECTIONS[i++].offset;
        button->run(forever(sequence(moveBy(1.5s, {0, 10}, easeInOut(2)), moveBy(1.5s, {0, -10}, easeInOut(2)))));
    }
    frontBalance.sparkle->start();
}

// Only swaps the pages and starts what moves on the inner one. The product on display is set by
// updateTabVisibility.
void ShopLayer::enterShop() {
    state = State::InnerPage;
    frontPage->visible = false;
    innerPage->visible = true;
    swipes->start(*this, [this] { checkTouch(); });
    innerBalance.sparkle->start();
}

// Writes both counters, including the one on the hidden page, since switching pages does not
// refresh the number. Both pages must be built before this is called.
void ShopLayer::showBalance() {
    for (const Balance& balance : {frontBalance, innerBalance})
        setLabelNumber(balance.counter->number(), DataOnlineCache::iCoins);
}

// Brings the tab strip and the window in line with currentTab and the shown product. It goes
// through present, so every call also plays the window's flash.
void ShopLayer::updateTabVisibility() {
    tabs->highlight(static_cast<int>(currentTab));
    window->present(shownProduct(), currentTab);
}
