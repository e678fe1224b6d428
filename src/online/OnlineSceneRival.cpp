/*
 * Shows another player's standing on the board and lets the user mark that player as a favourite.
 * setRival has to come first, as it stores the player and opens the visit that guards the profile
 * reply; showRivalView then swaps the view in and sends the request. Both use `board`, so
 * addListBoard must have run before them.
 */
#include "online/OnlineSceneRival.h"

#include "backend/BackendSDKData.h"
#include "online/Documents.h"
#include "online/LoginLayer.h"
#include "online/Queries.h"
#include "online/RivalView.h"
#include "screens/SelectWorldScene.h"

#include <algorithm>

void OnlineSceneRival::setRival(const ListedPlayer& player) {
    rival = player;
    visit.emplace();
    board->rival->setName(rival.name);
}

void OnlineSceneRival::createGame() {
    // The match has to be the current one before the world selection is built.
    prepareAcceptedMatch();
    leaveFor(SelectWorldScene::scene(), SCENE_FADE);
}

void OnlineSceneRival::addListBoard(const ListBoard::Layout& layout, const std::array<TabStrip::Tab, 3>& tabs,
                                    RivalView::Taps taps) {
    board = add(make<ListBoard>(layout, tabs, std::move(taps)));
}

void OnlineSceneRival::showRivalView() {
    board->showRival();
    searchProfileUser();
}

void OnlineSceneRival::searchProfileUser() {
    // The switch is set from the favourites at hand, so it is right before the profile arrives.
    if (std::ranges::count(favouriteIds(), rival.id) > 0)
        favOn();
    else
        favOff();
    BackendSDKData::search(Collection::PROFILES, QueryProfileByUserId(rival.id),
                           visit->guard([this](bool ok, const Json& reply) { onUpdateProfileVS(ok, reply); }));
}

void OnlineSceneRival::onUpdateProfileVS(bool ok, const Json& reply) {
    if (!ok)
        return;
    // An answer without a profile shows the values of a default document, while a failed request
    // leaves the view unchanged.
    const auto profile =
        reply.size() > 0 ? UserProfileDocument::fromJson(reply.elements().front()) : UserProfileDocument{};
    board->rival->setStanding(profile.shownScore(), profile.win, profile.lose);
}

void OnlineSceneRival::toggleFav() {
    SoundManager::playFX(FX::BUTTON);
    if (rivalIsFavourite) {
        favOff();
        LoginLayer::removeFavorites(rival.id);
    } else {
        favOn();
        LoginLayer::addFavorites(rival.id);
    }
}

void OnlineSceneRival::favOn() {
    rivalIsFavourite = true;
    board->rival->showFavourite(true);
}

void OnlineSceneRival::favOff() {
    rivalIsFavourite = false;
    board->rival->showFavourite(false);
}
