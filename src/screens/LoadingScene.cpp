/*
 * Plays the entrance of title, sign and bar, and then opens the match. The constructor starts the
 * chain launchTitle, launchSign, launchBar, and the last link picks the way on: a fixed wait, a
 * search for a match by its id, or the match already held in memory. A fetched or held online
 * match must get through storeMatch before its next screen opens. When there is none to open, or
 * storing fails, the player goes to the lobby or the main menu.
 */
#include "screens/LoadingScene.h"

#include "backend/BackendSDKData.h"
#include "core/Localization.h"
#include "core/PlayerData.h"
#include "match/GameScene.h"
#include "online/Documents.h"
#include "online/OnlineScene.h"
#include "online/PlayerOnlineScene.h"
#include "online/Queries.h"
#include "online/TurnCheck.h"
#include "screens/MainScene.h"
#include "screens/widgets/BottomBar.h"
#include "screens/widgets/Motion.h"

#include <cmath>

namespace {

using Online = DataOnlineCache;

std::string randomTip() {
    const Localization& texts = Localization::get();
    const std::array tips{texts.GetTip1Text(), texts.GetTip2Text(), texts.GetTip3Text()};
    // The bound comes from the array's size, so a further tip only has to be added to the array.
    return tips[engine::random().below(std::ssize(tips))];
}

} // namespace

LoadingScene::LoadingScene() {
    layerThis = this;
    DataCache::B_INIT_ANIM_GAMESCENE = true;

    addMenuBackground(*this);
    buildTitle();
    buildBar();
    launchTitle();
    startUpdates();
}

// When one loading screen replaces another, the newer may already have registered itself, and its
// pointer must survive the older one's end.
LoadingScene::~LoadingScene() {
    if (layerThis == this)
        layerThis = nullptr;
}

void LoadingScene::buildTitle() {
    // Anchored by its left edge a whole window width right of the centre, so it starts out of
    // sight. In a window 320 wide, a title 300 wide slides from x = 480 to 160 - 150 = 10, which
    // centres it.
    title =
        add(sprite("PersonajesPortada.png"),
            {.at = fromCentre(DataCache::WIN_WIDTH, isSmallDevice() ? 25 : 45), .anchor = Anchor::BOTTOM_LEFT, .z = 1});
    const Vec2 foot{title->centre().x, 35};
    title->add(sprite("LogoPortada.png"), {.at = foot, .scale = 0.9});
    // Flat at first and anchored at its top, so that launchSign unrolls it downwards from behind
    // the title.
    sign = title->add(sprite("CartelaLoading.png"), {.at = foot, .anchor = Anchor::TOP, .scale = Scale{1, 0}, .z = -1});
    sign->add(label(randomTip(), {.scale = 0.4, .wrap = 160, .fit = {170, 115}}),
              {.at = Vec2{sign->centre().x, sign->height() - 45}, .anchor = Anchor::TOP, .z = 10});
}

void LoadingScene::buildBar() {
    // The mirror image of the title: anchored by its right edge, it waits beyond the window's left
    // side, and launchBar moves that edge to half a bar's width past the centre.
    bar = add(
        sprite("BarraLoading.png"),
        {.at = Vec2{-DataCache::WIN_WIDTH_CENTER, isSmallDevice() ? 15 : 45}, .anchor = Anchor::BOTTOM_RIGHT, .z = 2});
    gears = {bar->add(sprite("EngranajeGrande.png"), {.at = Vec2{180, 55}, .anchor = Vec2{0.5, 0.54}}),
             bar->add(sprite("EngranajeMediano.png"), {.at = Vec2{155, 29}, .anchor = Vec2{0.52, 0.5}}),
             bar->add(sprite("EngranajePequeño.png"), {.at = Vec2{185, 20}, .anchor = Vec2{0.55, 0.5}})};
}

void LoadingScene::update(Seconds) {
    // A fixed step of 5 degrees per update, whatever time has passed. The remainder keeps the
    // angle below 360: 355 + 5 becomes 0.
    for (Sprite* gear : gears)
        gear->rotation = std::fmod(gear->rotation + 5, 360.f);
}

void LoadingScene::launchTitle() {
    slideAndBounce(*title, {.to = {DataCache::WIN_WIDTH_CENTER - title->width() / 2, title->position.y}});
    after(0.6s, [this] { launchSign(); });
}

void LoadingScene::launchSign() {
    sign->run(scaleTo(0.6s, 1, bounceOut()));
    // Not chained to the sign's action: the bar slides in while the sign is still unrolling.
    launchBar();
}

void LoadingScene::launchBar() {
    slideAndBounce(*bar, {.to = {DataCache::WIN_WIDTH_CENTER + bar->width() / 2, bar->position.y}});

    // Neither a local match nor a new online one has anything to fetch, so only the wait keeps the
    // tip on screen.
    if (DataCache::GAME_MODE != GameMode::Online || Online::bNewOnlineMatch)
        after(3.5s, goToGame);
    else if (!Online::idGameOnlineNeedLoad.empty())
        loadOnlineMatch();
    else
        saveAndGoToGame();
}

void LoadingScene::loadOnlineMatch() {
    // Taking the id also empties it, so a later loading screen does not fetch the same match
    // again.
    const std::string matchId = std::exchange(Online::idGameOnlineNeedLoad, {});
    BackendSDKData::search(Collection::MATCHES, QueryMatchById(matchId), guard([this](bool success, const Json& reply) {
                               // A newer push may have put another screen in this one's place.
                               if (Engine::get().upcomingScene() == parent())
                                   refreshMatchData(success, reply);
                           }));
}

void LoadingScene::refreshMatchData(bool success, const Json& reply) {
    Online::bNewOnlineMatch = false;
    // An empty reply counts as a failure, and must be caught here because front() below needs at
    // least one element.
    if (!success || reply.size() == 0)
        return goToOnlineScene();

    switch (adoptMatch(MatchDocument::fromJson(reply.elements().front()))) {
    case MatchOpening::OwnTurn:
    case MatchOpening::Waiting: return saveAndGoToGame();
    case MatchOpening::Finished:
    case MatchOpening::Foreign: return goToOnlineScene();
    case MatchOpening::Loadout:
        // Checked now, before any power-up is spent on it.
        if (storeMatch())
            replaceScene(PlayerOnlineScene::scene(), SCENE_FADE);
    }
}

// bWaitingTurn chooses which turn is stored, and its opposite goes to the withdrawal. On false the
// change of scene has already been ordered, so callers must not open another screen.
bool LoadingScene::storeMatch() {
    if (Online::bWaitingTurn ? turns::storeOwnTurn() : turns::storeReceivedTurn())
        return true;
    turns::withdrawFromDamagedMatch(!Online::bWaitingTurn);
    goToOnlineScene();
    return false;
}

void LoadingScene::saveAndGoToGame() {
    if (storeMatch())
        goToGame();
}

void LoadingScene::goToGame() {
    replaceScene(GameScene::scene(), SCENE_FADE);
}

void LoadingScene::goToOnlineScene() {
    replaceScene(Online::isConectedBackend ? OnlineScene::scene() : MainScene::scene(), SCENE_FADE);
}
