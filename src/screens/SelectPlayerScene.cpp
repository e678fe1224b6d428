/*
 * Runs the screen where both characters are chosen, then moves on to loading the match or back to
 * the world choice. The loadouts are drawn before any roulette spins, and a stopping roulette
 * takes its result from `DataCache`, so the spinning decides nothing. The roulettes are numbered
 * in one row over both cards, and starts, stops and results share that number. `buttonsEnabled`
 * gates swipes and the way out, and `leave` clears it; `roulettesRunning` tells `play` whether it
 * has to stop the roulettes itself.
 */
#include "screens/SelectPlayerScene.h"

#include "core/Catalog.h"
#include "screens/CharacterCard.h"
#include "screens/LoadingScene.h"
#include "screens/SelectWorldScene.h"
#include "screens/ShopLayer.h"
#include "screens/TutorialLayer.h"
#include "screens/widgets/BottomBar.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/MatchOptions.h"
#include "screens/widgets/Swipe.h"

#include <algorithm>

// Indexed by entry, which is card times slots per card plus slot. With three slots, entry 4 is 4 /
// 3 = card 1 and 4 % 3 = slot 1, the second roulette of player 2.
const std::array<SelectPlayerScene::Step, SelectPlayerScene::ROULETTES> SelectPlayerScene::ROULETTE_STARTS{
    &SelectPlayerScene::runRoulette01Player01, &SelectPlayerScene::runRoulette02Player01,
    &SelectPlayerScene::runRoulette03Player01, &SelectPlayerScene::runRoulette01Player02,
    &SelectPlayerScene::runRoulette02Player02, &SelectPlayerScene::runRoulette03Player02,
};

// Must keep the order of `ROULETTE_STARTS`, because `runRoulette` picks the stop by the same
// index.
const std::array<SelectPlayerScene::Step, SelectPlayerScene::ROULETTES> SelectPlayerScene::ROULETTE_STOPS{
    &SelectPlayerScene::stopRoulette01Player01, &SelectPlayerScene::stopRoulette02Player01,
    &SelectPlayerScene::stopRoulette03Player01, &SelectPlayerScene::stopRoulette01Player02,
    &SelectPlayerScene::stopRoulette02Player02, &SelectPlayerScene::stopRoulette03Player02,
};

SelectPlayerScene::SelectPlayerScene() {
    addMenuBackground(*this);
    buildCards();
    buildActionToggle();
    buildBottomBar();
    drawLoadouts(excludedKinds);
    // The starts are staggered by 0.05 s: entry 0 begins at 1.4 s and entry 5 at 1.65 s.
    for (int entry = 0; entry < ROULETTES; ++entry)
        after(1.4s + entry * 0.05s, [this, start = ROULETTE_STARTS[entry]] { (this->*start)(); });
    shop = add(make<ShopLayer>(), 10000);
    listenForTouches();
}

void SelectPlayerScene::buildCards() {
    const bool againstCpu = DataCache::GAME_MODE == GameMode::Cpu;
    // Has to be drawn before the cards are made, as the second card is built from this value.
    if (againstCpu)
        DataCache::PLAYER_2_SELECTED = static_cast<CHARACTER>(engine::random().below(CHARACTER_COUNT));
    cards = {add(make<CharacterCard>(STRINGS::PLAYER_1, DataCache::PLAYER_1_SELECTED, 0.3s, false,
                                     CharacterCard::Arrows{[this] { leftPlayer01(); }, [this] { rightPlayer01(); }})),
             add(make<CharacterCard>(againstCpu ? STRINGS::CPU : STRINGS::PLAYER_2, DataCache::PLAYER_2_SELECTED, 0.25s,
                                     againstCpu,
                                     CharacterCard::Arrows{[this] { leftPlayer02(); }, [this] { rightPlayer02(); }}))};

    // The cards wait beyond the right edge in their final order, then slide to either side of the
    // centre. If both are 150 wide, their left edges end at 0 - 150 = -150 and 150 - 150 = 0, so
    // they meet in the middle.
    for (float offset = 0; CharacterCard * card : cards) {
        card->anchor = Anchor::LEFT;
        card->position = {DataCache::WIN_WIDTH + 20 + offset, DataCache::WIN_HEIGHT_CENTER + 70};
        slideAndBounce(*card, {.to = fromCentre(offset - card->width(), 70), .squash = {0.8, 1}});
        offset += card->width();
    }
}

void SelectPlayerScene::buildActionToggle() {
    const Ref<Sprite> area = sprite("CasillaModoAction.png");
    const float middle = area->height() / 2;
    actionMode = area->add(make<SettingTick>(DataCache::BOARD_LINES), {.at = Vec2{area->width() - 27, middle}});
    area->add(label(localizedString(STRINGS::ACTION_MODE), {.scale = 0.55, .fit = {200}}),
              {.at = Vec2{0, middle + 18}, .anchor = Anchor::TOP_LEFT});
    const TextStyle hint{.scale = 0.3, .color = {160, 236, 232}, .wrap = 160, .align = Align::Left};
    area->add(label(localizedString(STRINGS::ACTION_MODE_INFO), hint),
              {.at = Vec2{0, middle}, .anchor = Anchor::TOP_LEFT});

    // The whole box is the button, not just the tick. It is kept as a member because `leave`
    // slides it out with the cards.
    actionToggle =
        addButton(*this, scaleButton(area, [this] { toggleActionMode(); }),
                  {.at = Vec2{DataCache::WIN_WIDTH + 20, DataCache::WIN_HEIGHT_CENTER - 90}, .anchor = Anchor::LEFT});
    slideAndBounce(*actionToggle, {.to = centredPosition(*actionToggle), .wait = 0.2s, .bounceAt = 0.65s});
}

void SelectPlayerScene::buildBottomBar() {
    using Button = BottomBar::Button;
    // The middle button shows the opponent, and `changeDifficulty` later rewrites that caption in
    // place.
    bar = add(make<BottomBar>(
        Button{.icon = "IconoVolver.png", .text = localizedString(STRINGS::BACK), .onTap = [this] { back(); }},
        Button{.text = opponentCaption(), .onTap = [this] { changeDifficulty(); }},
        Button{.icon = "IconoSiguiente.png", .text = localizedString(STRINGS::PLAY), .onTap = [this] { play(); }}));
    bar->addInfoButton(45, [this] { info(); });
    bar->slideInFrom(Edge::Right);
}

// Tells whether the first card's character can be played, not which one it is; `player1Character`
// gives that.
bool SelectPlayerScene::getPlayer1() const {
    return !cards[0]->isLocked();
}

bool SelectPlayerScene::getPlayer2() const {
    return !cards[1]->isLocked();
}

CHARACTER SelectPlayerScene::player1Character() const {
    return cards[0]->character();
}

CHARACTER SelectPlayerScene::player2Character() const {
    return cards[1]->character();
}

void SelectPlayerScene::turnPlayer(int player, int step) {
    // The card is refreshed only if the page really turned.
    if (cards[player]->turnPage(step))
        player == 0 ? updatePlayer01() : updatePlayer02();
}

void SelectPlayerScene::updatePlayer01() {
    cards[0]->updatePlayer();
}

void SelectPlayerScene::updatePlayer02() {
    cards[1]->updatePlayer();
}

void SelectPlayerScene::runRoulette(int entry) {
    // The flag is read when the start comes due, not when it was scheduled: `play` may have ended
    // the roulettes in between, and a late one would begin to spin on the way out. Each stop
    // follows its own start by 1 s, so entry 5 stops at about 2.65 s.
    if (roulettesRunning && cards[entry / CharacterCard::SLOTS]->spinRoulette(entry % CharacterCard::SLOTS))
        after(1s, [this, stop = ROULETTE_STOPS[entry]] { (this->*stop)(); });
}

void SelectPlayerScene::stopRoulette(int entry) {
    CharacterCard& card = *cards[entry / CharacterCard::SLOTS];
    const int slot = entry % CharacterCard::SLOTS;
    const POWER_UP kind = DataCache::PLAYER_POWER_UP[entry];
    // The last entry starts last, so its end stands for the end of all of them, and it alone
    // carries the callback that clears `roulettesRunning`.
    if (entry == ROULETTES - 1)
        card.stopRoulette(slot, kind, 0.9f, 3, [this] { setRoulettesRunningOff(); });
    else
        card.stopRoulette(slot, kind, 0.88f, 4);
}

bool SelectPlayerScene::onTouchBegan(Vec2 point) {
    if (!buttonsEnabled)
        return true;
    // A touch that hits neither picture leaves both flags false, and its moves then have no
    // effect.
    touchOnPlayer1 = cards[0]->isOnPicture(point);
    touchOnPlayer2 = cards[1]->isOnPicture(point);
    if (touchOnPlayer1 || touchOnPlayer2)
        touchStart = point;
    return true;
}

void SelectPlayerScene::onTouchMoved(Vec2 point) {
    if (!buttonsEnabled)
        return;
    for (int player = 0; player < std::ssize(cards); ++player) {
        bool& touchOnPlayer = player == 0 ? touchOnPlayer1 : touchOnPlayer2;
        if (const int step = touchOnPlayer ? swipeStep(touchStart, point) : 0) {
            // Cleared before the page turns, so one swipe turns one page however far the finger
            // goes on; the next needs a new touch.
            touchOnPlayer = false;
            turnPlayer(player, step);
        }
    }
}

void SelectPlayerScene::onTouchCancelled() {
    touchOnPlayer1 = touchOnPlayer2 = false;
}

void SelectPlayerScene::toggleActionMode() {
    if (buttonsEnabled)
        actionMode->toggle([this] { actionModeOn(); }, [this] { actionModeOff(); });
}

void SelectPlayerScene::actionModeOn() {
    actionMode->set(true);
}

void SelectPlayerScene::actionModeOff() {
    actionMode->set(false);
}

void SelectPlayerScene::changeDifficulty() {
    stepDifficulty(bar->caption(BottomBar::MIDDLE));
}

void SelectPlayerScene::info() {
    constexpr int FIRST_POWER_UP_PAGE = 5;
    // Made anew for each tap, unlike the shop, which the constructor makes once.
    add(make<TutorialLayer>(), 16)->enter(FIRST_POWER_UP_PAGE);
}

void SelectPlayerScene::play() {
    if (!getPlayer1() || !getPlayer2()) {
        // If both characters are locked, the first player's is offered first.
        const CHARACTER locked = getPlayer1() ? player2Character() : player1Character();
        shop->offer(*this, [this, locked] { shop->viewCharacters(infoOf(locked).storeIndex); });
        return;
    }
    if (!buttonsEnabled)
        return;
    SoundManager::playFX(FX::FORWARD);
    // Cleared before the stops run, so that starts still waiting find it false and don't spin.
    const bool revealing = std::exchange(roulettesRunning, false);
    if (revealing)
        for (const Step stop : ROULETTE_STOPS)
            (this->*stop)();
    // If the roulettes had to be stopped here, the panels wait 0.4 s before they slide, which
    // leaves the results on view for that time.
    leave(Edge::Left, revealing ? 0.4s : 0s, goToPlay);
}

void SelectPlayerScene::back() {
    if (!buttonsEnabled)
        return;
    SoundManager::playFX(FX::BACK);
    leave(Edge::Right, 0s, goBack);
}

void SelectPlayerScene::leave(Edge towards, Seconds wait, Callback next) {
    // From here on a second press on play or back returns early, so the scene is replaced only
    // once.
    buttonsEnabled = false;
    // Else an arrow pressed on the way out could carry a locked character into the match.
    for (CharacterCard* card : cards)
        card->freeze();
    for (Node* panel : std::array<Node*, 4>{cards[0], cards[1], actionToggle, bar})
        slideOut(*panel, towards, wait);
    // Counts the same wait as the panels, so the scene changes when they are out, not while they
    // still slide.
    after(wait + SLIDE_OUT_TIME, std::move(next));
}

void SelectPlayerScene::goToPlay() {
    replaceScene(LoadingScene::scene());
}

void SelectPlayerScene::goBack() {
    replaceScene(SelectWorldScene::scene());
}
