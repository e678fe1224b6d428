/*
 * Builds the lobby and decides what its board shows: matches, challenges, a rival or the player's
 * own statistics. A tab press stores the tab and updateTabVisibility empties the board and starts
 * the matching load; pulling the list fully and letting go repeats it. Replies arrive later and
 * count only while layerThis is this scene, so it is set before the first load and cleared on
 * leaving. Exits animate the board and bar away first, then go through leaveFor.
 */
#include "online/OnlineScene.h"

#include "core/Catalog.h"
#include "core/Localization.h"
#include "engine/KeyValueStore.h"
#include "online/ListBoard.h"
#include "online/LoginLayer.h"
#include "online/OnlineChallengeScene.h"
#include "online/OwnProfile.h"
#include "online/ProfileScene.h"
#include "screens/MainScene.h"
#include "screens/PopUpLayer.h"
#include "screens/ShopLayer.h"
#include "screens/widgets/BottomBar.h"
#include "screens/widgets/Buttons.h"

namespace {

// The rival view's button is given its Waiting form, in keeping with challengePofile, which does
// nothing here.
constexpr ListBoard::Layout BOARD{.image = "BasePerfil.png",
                                  .tabsY = -175,
                                  .statusY = 5,
                                  .listY = -150,
                                  .rivalY = 0,
                                  .rivalButton = RivalView::Button::Waiting};

// Drops the results and flags of the previous match, so that none of them is taken for the state
// of the one opened next. The saved-game flag is in the persistent store, so it has to be reset
// there as well.
void forgetLastMatch() {
    DataOnlineCache::OnlineBoolDeleteChallenge = false;
    DataOnlineCache::bOnlineUpdatePUPlayer2 = false;
    DataOnlineCache::bWaitingTurn = false;
    DataOnlineCache::bNewOnlineMatch = false;
    DataOnlineCache::OnlineIDDeleteChallenge.clear();
    DataOnlineCache::abandon.clear();
    DataOnlineCache::idlose.clear();
    DataOnlineCache::idwon.clear();
    store().setBool("GAME_SAVED_ONLINE", false);
}

} // namespace

OnlineScene* OnlineScene::layerThis = nullptr;
int OnlineScene::m_iIDList = 0;
int OnlineScene::m_iIDListChallenges = 0;

Ref<Scene> OnlineScene::scene(LobbyTab firstTab) {
    return sceneOf<OnlineScene>(firstTab);
}

// The statistics are built once and held by a Ref, so they outlive being taken off the board at
// each tab change. The purchase callback uses shopLayer, which is set only at the end of the
// constructor; it runs on a tap, not here.
OnlineScene::OnlineScene(LobbyTab firstTab) : tab(firstTab), stats(make<OwnStats>([this] { buyCoins(); })) {
    DataCache::GAME_MODE = GameMode::Online;
    forgetLastMatch();
    layerThis = this;

    addMenuBackground(*this);
    buildBoard();
    buildBottomBar();
    // Needs the board from buildBoard, and layerThis already set, since the replies to the load
    // started here are compared with it.
    updateTabVisibility();
    startUpdates();
    shopLayer = add(make<ShopLayer>());

    LoginLayer::pLayerThis = nullptr;
    LoginLayer::getDataProfile(true);
    warnOfExpiryOnce();
}

OnlineScene::~OnlineScene() {
    // The next lobby can be constructed before this one is destroyed. The pointer then belongs to
    // the new scene and must be left alone; the same goes for the list's parent below.
    if (layerThis == this)
        layerThis = nullptr;
    if (TableViewLayer::m_pParent == this)
        TableViewLayer::m_pParent = nullptr;
}

void OnlineScene::buildBoard() {
    // The order follows the first three values of LobbyTab, because updateTabVisibility passes the
    // tab to the board as a number. Rival is 7 and so matches none of these entries.
    const std::array<TabStrip::Tab, 3> tabs{{
        {STRINGS::IN_PROGRESS, [this] { goToTabMatches(); }},
        {STRINGS::REQUESTS, [this] { goToTabRequests(); }},
        {STRINGS::STATS, [this] { goToTabStadistics(); }},
    }};
    addListBoard(BOARD, tabs, {.onSwitch = [this] { toggleFav(); }, .onButton = [this] { challengePofile(); }});
    // Draws on `board`, so it has to follow addListBoard.
    updateProfilePlayer();
    board->add(sprite("CartelProfileBig.png"), {.at = fromCentre(*board, 0, 170), .z = 6});
    addButton(*board, scaleButton("EditPerfil.png", [this] { editProfile(); }),
              {.at = Vec2{board->width() - 40, board->height() - 18}, .z = 8});
    slideBoardIn(*board, Edge::Left, 20);
}

/// The portrait, and the rank below it.
void OnlineScene::updateProfilePlayer() {
    board->add(sprite(infoOf(DataOnlineCache::characterSkin).profile), {.at = fromCentre(*board, 0, 127), .z = 4});
    Sprite* plaque = board->add(sprite("BaseRango.png"), {.at = fromCentre(*board, 0, 50), .z = 5});
    setStarsProfile(*plaque, {"EstrellaRango1.png", "EstrellaRango2.png", "EstrellaRango3.png"}, {62.5, 35});
}

void OnlineScene::buildBottomBar() {
    using Button = BottomBar::Button;
    bar = add(make<BottomBar>(
        Button{.icon = "IconoVolver.png", .text = localizedString(STRINGS::BACK), .onTap = [this] { main(); }},
        Button{.text = localizedString(STRINGS::SHOP), .onTap = [this] { shop(); }},
        Button{.icon = "BotonRetar.png",
               .text = localizedString(STRINGS::CHALLENGE),
               .onTap = [this] { challenge(); },
               .iconAt = Vec2{40, 37}}));
    // With a screen 320 wide and a panel 300 wide this is 20 - 320 - 300 = -600, so the bar starts
    // well to the left, on the side the board comes from.
    bar->slideInFrom(20 - DataCache::WIN_WIDTH - bar->panelSize().width);
}

void OnlineScene::warnOfExpiryOnce() {
    constexpr std::string_view KEY = "WARNING_EXPIRED";
    // -1 is the default for a key that was never written; another stored value means that the
    // notice has been shown.
    if (store().getInt(KEY, -1) != -1)
        return;
    // Stored and flushed before the notice appears, so that closing the game while it is open
    // doesn't bring it back at the next start.
    store().setInt(KEY, 1);
    store().flush();
    add(make<PopUpLayer>(PopUpLayer::Content{.message = Localization::get().GetExpiredText(),
                                             .first = {localizedString(STRINGS::ACCEPT)},
                                             .messageScale = 0.4f}),
        10000);
}

// std::exchange stores the new tab and returns the old one, so the test compares the two. Requests
// pressed on Requests reloads, Stats pressed on Stats does nothing, and Stats pressed from the
// rival view shows the statistics.
void OnlineScene::goToTab(LobbyTab pressed) {
    SoundManager::playFX(FX::BUTTON);
    // A list is reloaded by its own tab; the statistics have nothing to reload.
    if (std::exchange(tab, pressed) != pressed || pressed != LobbyTab::Stats)
        updateTabVisibility();
}

void OnlineScene::updateTabVisibility() {
    board->clear(static_cast<int>(tab));
    stats->removeFromParent();
    // Emptied together with `documents`, as an entry of one belongs to the entry at the same index
    // of the other.
    players.clear();
    documents.clear();

    switch (tab) {
    case LobbyTab::InProgress: searchMatchYourTurn(); break;
    case LobbyTab::Requests: searchChallengesRecieved(); break;
    // Needs an earlier setRival: the profile request is guarded by `visit`, which is empty until
    // then.
    case LobbyTab::Rival: showRivalView(); break;
    case LobbyTab::Stats:
        board->add(stats, {.at = board->centre()});
        fadeInTree(*stats);
        runActionCoinsStar01();
        runActionCoinsStar02();
        break;
    }
}

void OnlineScene::runActionCoinsStar01() {
    stats->startSparkle(0);
}

void OnlineScene::runActionCoinsStar02() {
    stats->startSparkle(1);
}

void OnlineScene::update(Seconds) {
    stats->updateCoins(); // A load of the profile, or a save that undoes a purchase, may change them.
    // There is no list while one is loading or while the statistics or the rival are shown, so
    // neither the empty message nor the pull applies.
    if (!board->list)
        return;
    // Without a pull hint the status line is free for the empty message, which is set in any case
    // but visible only when there are no rows. A full pull reloads only once the finger is off, so
    // one drag can't start a load in each frame.
    if (!board->showPullHint()) {
        board->showStatus(localizedString(STRINGS::NO_MATCHES));
        board->status->visible = players.empty();
    } else if (board->list->pull() == TableViewLayer::Pull::Full && !board->list->isDragging()) {
        updateTabVisibility();
    }
}

void OnlineScene::main() {
    // Lets only the first call through, whether from the button or the back key, so the delayed
    // change of scene is scheduled once.
    if (!std::exchange(buttonsEnabled, false))
        return;
    SoundManager::playFX(FX::BACK);
    board->stopLoading();
    fadeOutTree(*board);
    fadeOutTree(*bar);
    after(0.25s, [this] { goToMain(); });
}

void OnlineScene::shop() {
    shopLayer->show();
}

void OnlineScene::buyCoins() {
    shopLayer->viewCoins(1, [this] { stats->updateCoins(); });
}

void OnlineScene::challenge() {
    slideOutThen([this] { goToChallenge(); });
}

void OnlineScene::editProfile() {
    slideOutThen([this] { goToProfileScene(); });
}

// Moves the board and the bar away and runs `goOn` after SLIDE_OUT_TIME, so that the scene changes
// once they have had time to leave.
void OnlineScene::slideOutThen(Callback goOn) {
    slideAwayTo(*board, -20);
    slideAwayTo(*bar, -200);
    after(SLIDE_OUT_TIME, std::move(goOn));
}

void OnlineScene::goToMain() {
    DataCache::LOAD_MAIN_SCREEN = false;
    leaveFor(MainScene::scene());
}

void OnlineScene::goToChallenge() {
    // Set before the next scene is built, so that the value is in place during its construction.
    DataCache::CHALLENGE_SCENE_FROM_LEFT = true;
    leaveFor(OnlineChallengeScene::scene());
}

void OnlineScene::goToProfileScene() {
    leaveFor(ProfileScene::scene(false));
}

void OnlineScene::leaveFor(Ref<Scene> next, Seconds fade) {
    // Cleared before the scenes are swapped: this object may live on for a while, and a reply in
    // that time must find that it is no longer the live lobby.
    layerThis = nullptr;
    board->stopLoading();
    stopActions();
    replaceScene(std::move(next), fade);
}
