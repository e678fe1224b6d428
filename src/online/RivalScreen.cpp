/*
 * Fills the rival's card in two steps: setRival names the player, then searchProfileUser, which
 * needs that id and visit, sets the switch and asks for the standing.
 */
#include "online/RivalScreen.h"

#include "backend/BackendSDKData.h"
#include "online/Documents.h"
#include "online/LoginLayer.h"
#include "online/Queries.h"
#include "online/RivalView.h"

#include <algorithm>

void RivalScreen::setRival(const ListedPlayer& player) {
    rival = player;
    // Each rival gets a new visit, and the search's reply is guarded by the one current when it
    // was sent.
    visit.emplace();
    rivalView->setName(rival.name);
}

void RivalScreen::searchProfileUser() {
    if (std::ranges::count(favouriteIds(), rival.id) > 0)
        favOn();
    else
        favOff();
    BackendSDKData::search(Collection::PROFILES, QueryProfileByUserId(rival.id),
                           visit->guard([this](bool ok, const Json& reply) { onUpdateProfileVS(ok, reply); }));
}

void RivalScreen::onUpdateProfileVS(bool ok, const Json& reply) {
    if (!ok)
        return;
    // No profile found shows a default document's standing; a failed search leaves the card
    // unchanged.
    const auto profile =
        reply.size() > 0 ? UserProfileDocument::fromJson(reply.elements().front()) : UserProfileDocument{};
    rivalView->setStanding(profile.shownScore(), profile.win, profile.lose);
}

// The switch turns at once, without waiting for the backend.
void RivalScreen::toggleFav() {
    SoundManager::playFX(FX::BUTTON);
    if (rivalIsFavourite) {
        favOff();
        LoginLayer::removeFavorites(rival.id);
    } else {
        favOn();
        LoginLayer::addFavorites(rival.id);
    }
}

void RivalScreen::favOn() {
    rivalIsFavourite = true;
    rivalView->showFavourite(true);
}

void RivalScreen::favOff() {
    rivalIsFavourite = false;
    rivalView->showFavourite(false);
}
