#include "online/RivalView.h"

#include "backend/BackendSDKData.h"
#include "online/Documents.h"
#include "online/LoginLayer.h"
#include "online/Queries.h"
#include "screens/widgets/Buttons.h"

#include <algorithm>

namespace {

constexpr float BUTTONS_Y = -128;

Ref<MenuItem> pillButton(std::string_view image, STRINGS text, Callback onTap) {
    return twoImageButton(image, image, {localizedString(text), {.scale = 0.4}}, 2, std::move(onTap));
}

} // namespace

std::vector<std::string> favouriteIds() {
    const auto first = DataOnlineCache::FavoritesFriends.begin();
    std::vector ids(first, first + DataOnlineCache::FavoritesNumFriends);
    std::erase(ids, "");
    return ids;
}

RivalView::RivalView(Button button) {
    add(sprite("ProfileRivalBase.png"), {.at = Vec2{0, BUTTONS_Y}});

    Ref<Sprite> box = sprite("ContenedorFavoritos.png");
    tick = box->add(sprite("Tick.png"), {.at = box->centre()});
    box->add(label("Favorito", {.scale = 0.55, .fit = {52}}),
             {.at = Vec2{box->width() - 38, box->height() / 2}, .anchor = Anchor::RIGHT});
    addButton(*this, scaleButton(box, [this] { toggleFav(); }),
              {.at = Vec2{85, BUTTONS_Y}, .anchor = Anchor::RIGHT, .z = 10});

    waitingButton = addButton(*this, pillButton("EnEspera.png", STRINGS::WAITING, [] {}), {.at = Vec2{-50, BUTTONS_Y}});
    if (button == Button::Challenge) {
        challengeButton = addButton(*this, pillButton("TuTurno.png", STRINGS::CHALLENGE, [this] { challengePofile(); }),
                                    {.at = Vec2{-50, BUTTONS_Y}});
        offerChallenge(true);
    }
}

void RivalView::offerChallenge(bool offered) {
    if (!challengeButton)
        return;
    challengeButton->visible = challengeButton->enabled = offered;
    waitingButton->visible = !offered;
    waitingButton->enabled = false;
}

void RivalView::setRival(const ListedPlayer& player) {
    rival = player;
    visit.emplace();
    setName(rival.name);
}

void RivalView::searchProfileUser() {
    if (std::ranges::count(favouriteIds(), rival.id) > 0)
        favOn();
    else
        favOff();
    BackendSDKData::search(Collection::PROFILES, QueryProfileByUserId(rival.id),
                           visit->guard(std::bind_front(&RivalView::onUpdateProfileVS, this)));
}

void RivalView::onUpdateProfileVS(bool ok, const Json& reply) {
    if (!ok)
        return;
    const auto profile =
        reply.size() > 0 ? UserProfileDocument::fromJson(reply.elements().front()) : UserProfileDocument{};
    setStanding(profile.shownScore(), profile.win, profile.lose);
}

void RivalView::toggleFav() {
    SoundManager::playFX(FX::BUTTON);
    if (tick->visible) {
        favOff();
        LoginLayer::removeFavorites(rival.id);
    } else {
        favOn();
        LoginLayer::addFavorites(rival.id);
    }
}

void RivalView::challengePofile() {
    sendChallenge(rival.id, rival.name, visit->guard(std::bind_front(&RivalView::onEndCreateChallenge, this)));
}

void RivalView::onEndCreateChallenge(bool ok) {
    if (ok)
        searchProfileUser();
}
