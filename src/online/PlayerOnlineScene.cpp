/*
 * Lets the player pick power-ups for an online match and has the account pay for them before the
 * match opens. holdPowerUp is the record of the choice; after a change
 * updatePowerUpsSelectedVisibility must run, to redraw holds and counts and copy the choice to
 * DataCache. Play moves `payment` from Open to Awaited. The answer leads to carry, which sets Made
 * and goes on to the loading screen, while a timeout returns to Open.
 */
#include "online/PlayerOnlineScene.h"

#include "core/Catalog.h"
#include "core/Localization.h"
#include "engine/HttpClient.h"
#include "online/AccountProfile.h"
#include "online/OnlineScene.h"
#include "online/ProfileChanges.h"
#include "screens/LoadingScene.h"
#include "screens/ShopLayer.h"
#include "screens/TutorialLayer.h"
#include "screens/widgets/BottomBar.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/OverlayFrame.h"

#include <algorithm>

namespace {

// One slot index serves this table, the stock in iOnlinePuQuant and the amounts spent, so their
// order must stay the same.
constexpr auto& slotPowerUp = STOCK_KINDS;
// The random choice, the count of available kinds and carry look only at slots below this number,
// while the grid draws all STOCK_SLOTS.
constexpr int KIND_COUNT = 9;
constexpr int GRID_COLUMNS = 4;

/// Slot 0 holds the magnifying glass, which is of use only while power-ups are hidden on the board.
int firstUsableSlot() {
    return DataCache::PU_BOARD ? 0 : 1;
}

Vec2 fromCentreLine(float x, float y) {
    return {DataCache::WIN_WIDTH_CENTER + x, y};
}

Ref<Sprite> createPowerUpSprite(POWER_UP kind) {
    return sprite(kind == POWER_UP::NONE ? "ItemComing.png" : powerUpIcon(kind));
}

void setCountLabel(TrueTypeLabel& label, int count) {
    label.setText(std::to_string(count));
}

} // namespace

Ref<Scene> PlayerOnlineScene::scene() {
    return sceneOf<PlayerOnlineScene>();
}

PlayerOnlineScene::PlayerOnlineScene() {
    addMenuBackground(*this);
    buildContent();
    buildBottomBar();
    // The holds are filled before they are first drawn, and buildContent has to come earlier
    // still, as it creates the sprites and count labels that the next call writes to.
    randomPowerUps();
    updatePowerUpsSelectedVisibility();
    shopLayer = add(make<ShopLayer>(), 10000);
}

void PlayerOnlineScene::buildContent() {
    const float top = DataCache::WIN_HEIGHT_CENTER + 120;
    // Starts to the right of the screen and slides to x = 0. The children can therefore be placed
    // in screen coordinates, which are right once the slide has ended.
    Node& content = *add(make<Node>(), {.at = Vec2{DataCache::WIN_WIDTH + 40, top}});

    content.add(sprite("EditProfileBaseAvatar.png"), {.at = fromCentreLine(0, -15.5)});
    content.add(sprite(infoOf(DataOnlineCache::characterSkin).profile), {.at = fromCentreLine(0, 0)});
    content.add(sprite("BaseItemsOnline.png"), {.at = fromCentreLine(0, -85)});
    for (int hold = 0; hold < HOLD_COUNT; ++hold)
        addHold(content, hold);
    content.add(sprite("OnlinePowerUpLabel.png"), {.at = fromCentreLine(0, -210)});
    for (int slot = 0; slot < STOCK_SLOTS; ++slot)
        addSlot(content, slot);
    content.add(sprite("CartelItemsOnline.png"), {.at = fromCentreLine(0, 55)});

    slideAndBounce(content, {.to = {0, top}});
}

// The sprite is remembered in holdSprites so that its picture can be changed later without
// rebuilding the button. Holds are 48 apart: 0, 1 and 2 stand at -48, 0 and 48 from the centre
// line.
void PlayerOnlineScene::addHold(Node& content, int hold) {
    const Ref<Sprite> socket = createPowerUpSprite(POWER_UP::PLACEHOLDER);
    holdSprites[hold] = socket.get();
    addButton(content, scaleButton(socket, [this, hold] { (this->*HOLD_ACTIONS.at(hold))(); }),
              {.at = fromCentreLine(48 * (hold - 1), -85)});
}

void PlayerOnlineScene::addSlot(Node& content, int slot) {
    const Ref<Sprite> icon = createPowerUpSprite(slotPowerUp[slot]);
    if (slot < firstUsableSlot())
        icon->opacity = 125;
    // Hidden for a slot without a power-up, but created all the same, because
    // updatePowerUpsBuyedCount writes to the label of each slot.
    Sprite* badge = icon->add(sprite("NumberItems.png"),
                              {.at = Vec2{3, icon->height() - 3}, .hidden = slotPowerUp[slot] == POWER_UP::NONE});
    countLabels[slot] = badge->add(make<TrueTypeLabel>("", "Slackey", 9), {.at = badge->centre()});
    // Slot 6, for example, is in column 2 of row 1, which gives x = -74 + 100 = 26 from the centre
    // line and y = -160 - 50 = -210.
    const int column = slot % GRID_COLUMNS;
    const int row = slot / GRID_COLUMNS;
    addButton(content, scaleButton(icon, [this, slot] { (this->*SLOT_ACTIONS.at(slot))(); }),
              {.at = fromCentreLine(-74 + 50 * column, -160 - 50 * row)});
}

void PlayerOnlineScene::buildBottomBar() {
    using Button = BottomBar::Button;
    BottomBar* bar = add(make<BottomBar>(
        Button{.icon = "IconoVolver.png", .text = localizedString(STRINGS::BACK), .onTap = [this] { back(); }},
        Button{.text = localizedString(STRINGS::SHOP), .onTap = [this] { shop(); }},
        Button{.icon = "IconoSiguiente.png", .text = localizedString(STRINGS::PLAY), .onTap = [this] { play(); }}));
    bar->addInfoButton(35, [this] { info(); });
    bar->slideInFrom(Edge::Right);
}

// The stock as the player should see it: a held power-up already counts as taken, so a stock of 3
// shows 2. Once the payment is made the stock is shown as it stands, without that second
// subtraction. A stock of 0 stays 0 even if the kind is held.
int PlayerOnlineScene::slotCount(int slot) const {
    const POWER_UP kind = slotPowerUp[slot];
    const int stock = DataOnlineCache::iOnlinePuQuant[slot];
    const bool takenFromStock = payment != Payment::Made && kind != POWER_UP::NONE && alreadyHasPowerUpSelected(kind);
    return takenFromStock && stock > 0 ? stock - 1 : stock;
}

std::optional<int> PlayerOnlineScene::getEmptyHold() const {
    for (int hold = 0; hold < HOLD_COUNT; ++hold)
        if (holdPowerUp[hold] == POWER_UP::NONE)
            return hold;
    return std::nullopt;
}

bool PlayerOnlineScene::alreadyHasPowerUpSelected(POWER_UP kind) const {
    return std::ranges::find(holdPowerUp, kind) != holdPowerUp.end();
}

// Counts kinds, not pieces: stocks of 5, 0 and 1 make 2.
int PlayerOnlineScene::getAvailablePU() const {
    int kinds = 0;
    for (int slot = firstUsableSlot(); slot < KIND_COUNT; ++slot)
        kinds += slotCount(slot) > 0;
    return kinds;
}

void PlayerOnlineScene::randomPowerUps() {
    // Capped by the kinds in stock, because the loop below draws until it has that many different
    // ones and would never end if asked for more. With two kinds in stock and three holds, the
    // third hold stays empty.
    const int wanted = std::min(getAvailablePU(), HOLD_COUNT);
    for (int hold = 0; hold < wanted;) {
        const int slot = engine::random().between(firstUsableSlot(), KIND_COUNT - 1);
        // A draw that is out of stock or already held is thrown away; `hold` advances only when
        // one is accepted.
        if (slotCount(slot) > 0 && !alreadyHasPowerUpSelected(slotPowerUp[slot]))
            holdPowerUp[hold++] = slotPowerUp[slot];
    }
}

void PlayerOnlineScene::clickPowerUp(int slot) {
    if (slot < firstUsableSlot())
        return;
    SoundManager::playFX(FX::BUTTON);

    const POWER_UP kind = slotPowerUp[slot];
    const std::optional<int> hold = getEmptyHold();
    if (kind == POWER_UP::NONE || alreadyHasPowerUpSelected(kind) || !hold)
        return;
    // Nothing left of this kind, so the shop opens on it. A purchase refreshes the counts but
    // doesn't fill the hold; that takes another tap.
    if (slotCount(slot) < 1)
        return shopLayer->viewItem(kind, [this] { updatePowerUpsBuyedCount(); });
    holdPowerUp[*hold] = kind;
    updatePowerUpsSelectedVisibility();
}

void PlayerOnlineScene::unselectActivedPowerUp(int hold) {
    SoundManager::playFX(FX::BACK);
    // Emptying the hold is enough to give the piece back, since slotCount works out the reduced
    // number from the holds.
    holdPowerUp[hold] = POWER_UP::NONE;
    updatePowerUpsSelectedVisibility();
}

void PlayerOnlineScene::updatePowerUpsSelectedVisibility() {
    for (int hold = 0; hold < HOLD_COUNT; ++hold) {
        if (holdPowerUp[hold] == POWER_UP::NONE)
            holdSprites[hold]->setImage(powerUpIcon(POWER_UP::PLACEHOLDER));
        else
            setHoldPowerUpFrame(*holdSprites[hold], holdPowerUp[hold]);
    }
    updatePowerUpsBuyedCount();

    // Whoever creates the match is its player 1.
    const bool isPlayer2 = !DataOnlineCache::bNewOnlineMatch;
    // One array carries both players' choices, player 1 in the first HOLD_COUNT places and player
    // 2 behind. With three holds, player 2 writes to indices 3 to 5. The reset empties the other
    // half too.
    DataCache::PLAYER_POWER_UP = {};
    std::ranges::copy(holdPowerUp, DataCache::PLAYER_POWER_UP.begin() + (isPlayer2 ? HOLD_COUNT : 0));
    DataOnlineCache::bOnlineUpdatePUPlayer2 = isPlayer2;
}

void PlayerOnlineScene::updatePowerUpsBuyedCount() {
    for (int slot = 0; slot < STOCK_SLOTS; ++slot)
        setCountLabel(*countLabels[slot], slotCount(slot));
}

void PlayerOnlineScene::shop() {
    shopLayer->offer(*this, [this] { shopLayer->show([this] { updatePowerUpsBuyedCount(); }); });
}

void PlayerOnlineScene::info() {
    add(make<TutorialLayer>(), 16)->enter(TutorialLayer::POWER_UPS_PAGE);
}

void PlayerOnlineScene::back() {
    if (payment != Payment::Open)
        return; // what is paid goes into the match
    SoundManager::playFX(FX::BACK);
    // Takes back the flag that updatePowerUpsSelectedVisibility may have set, as no loadout is
    // handed on when the player leaves this way.
    DataOnlineCache::bOnlineUpdatePUPlayer2 = false;
    replaceScene(OnlineScene::scene(), SCENE_FADE);
}

void PlayerOnlineScene::play() {
    using Online = DataOnlineCache;
    SoundManager::playFX(FX::FORWARD);
    // Open is the only state that may start a payment, so a second tap while one is awaited, or
    // after it is made, ends here.
    if (payment != Payment::Open)
        return;
    payment = Payment::Awaited;
    loading.emplace();
    Menu* const blocker = add(touchBlocker());
    // Paid from the stock as the account holds it, which another device of the account may be taking from now: the
    // match starts once the account has answered. Spent once per match: a match opened again before its first upload
    // carries what was paid for it.
    std::array<int, STOCK_SLOTS> spent{};
    // The difference is 1 for a held kind that is in stock and 0 otherwise: 4 - 3 for a held one,
    // 4 - 4 for the rest. It relies on slotCount still subtracting the holds, which it does until
    // `payment` is Made.
    for (int slot = 0; slot < STOCK_SLOTS; ++slot)
        spent[slot] = Online::iOnlinePuQuant[slot] - slotCount(slot);
    AccountProfile::payLoadout(ProfileChange::loadout(Online::matchKey(), spent),
                               guard([this](const ProfileChange& paid) {
                                   // An answer that arrives after the timeout finds Open and must
                                   // not start the match, since the player may be changing the
                                   // choice or leaving.
                                   if (payment == Payment::Awaited)
                                       carry(paid);
                               }));
    // An account that has not answered within the time of one request leaves the player free to try again, or to go
    // back. What its answer pays, if it comes, the next Play on this match carries.
    after(HttpLimits{}.totalTime, [this, blocker] {
        // The timer isn't cancelled by an answer, so it has to find out for itself whether there
        // is still something to give up.
        if (payment != Payment::Awaited)
            return;
        payment = Payment::Open;
        blocker->removeFromParent();
        loading.reset();
        showMessageBox(Localization::get().getErrorTitle(), Localization::get().getNoAnswerText());
    });
}

void PlayerOnlineScene::carry(const ProfileChange& paid) {
    // What was paid goes into the match: the choice without what the stock no longer covered, or what an earlier Play
    // on this match paid. The holds keep their order as far as they can.
    const auto isPaid = [&paid](POWER_UP kind) {
        // A negative change means that pieces of this kind were taken from the stock. NONE is
        // tested first, so that no slot is looked up for it.
        return kind != POWER_UP::NONE && paid.powerUps[stockSlotOf(kind)] < 0;
    };
    std::array<POWER_UP, HOLD_COUNT> carried{};
    auto next = carried.begin();
    // Paid kinds move up over unpaid ones: with A, B and C held and B not paid, the result starts
    // with A, C.
    for (const POWER_UP held : holdPowerUp)
        if (isPaid(held))
            *next++ = held;
    // Fills the places left with kinds that were paid for but are not in the present choice, as
    // after an earlier Play with other power-ups. The search in `carried` keeps a kind from going
    // in twice.
    for (int slot = 0; slot < KIND_COUNT && next != carried.end(); ++slot)
        if (isPaid(slotPowerUp[slot]) && std::ranges::find(carried, slotPowerUp[slot]) == carried.end())
            *next++ = slotPowerUp[slot];
    holdPowerUp = carried;
    // Set before the redraw, because slotCount reads it and would otherwise subtract the held
    // pieces again. The redraw in turn has to precede goToPlay, as it writes the paid loadout to
    // DataCache.
    payment = Payment::Made;
    updatePowerUpsSelectedVisibility();
    loading.reset();
    goToPlay();
}

void PlayerOnlineScene::goToPlay() {
    replaceScene(LoadingScene::scene(), SCENE_FADE);
}
