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

RivalView::RivalView(Button button, Owner by) : owner(std::move(by)) {
    const auto orOwn = [this](auto& action, auto own) {
        if (!action)
            action = std::bind_front(own, this);
    };
    orOwn(owner.searchProfileUser, &RivalView::searchProfileUser);
    orOwn(owner.toggleFav, &RivalView::toggleFav);
    orOwn(owner.challengePofile, &RivalView::challengePofile);
    orOwn(owner.favOn, &RivalView::favOn);
    orOwn(owner.favOff, &RivalView::favOff);
    orOwn(owner.onUpdateProfileVS, &RivalView::onUpdateProfileVS);
    orOwn(owner.onEndCreateChallenge, &RivalView::onEndCreateChallenge);

    add(sprite("ProfileRivalBase.png"), {.at = Vec2{0, BUTTONS_Y}});

    Ref<Sprite> box = sprite("ContenedorFavoritos.png");
    tick = box->add(sprite("Tick.png"), {.at = box->centre()});
    box->add(label("Favorito", {.scale = 0.55, .fit = {52}}),
             {.at = Vec2{box->width() - 38, box->height() / 2}, .anchor = Anchor::RIGHT});
    addButton(*this, scaleButton(box, [this] { owner.toggleFav(); }),
              {.at = Vec2{85, BUTTONS_Y}, .anchor = Anchor::RIGHT, .z = 10});

    const bool challenges = button == Button::Challenge;
    // Where the button offers a challenge, "Waiting" only says that one is under way, and is never enabled.
    Callback onWaiting = challenges ? Callback{[] {}} : [this] { owner.challengePofile(); };
    waitingButton = addButton(*this, pillButton("EnEspera.png", STRINGS::WAITING, std::move(onWaiting)),
                              {.at = Vec2{-50, BUTTONS_Y}});
    if (challenges) {
        challengeButton =
            addButton(*this, pillButton("TuTurno.png", STRINGS::CHALLENGE, [this] { owner.challengePofile(); }),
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
        owner.favOn();
    else
        owner.favOff();
    BackendSDKData::search(Collection::PROFILES, QueryProfileByUserId(rival.id),
                           visit->guard([this](bool ok, const Json& reply) { owner.onUpdateProfileVS(ok, reply); }));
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
        owner.favOff();
        LoginLayer::removeFavorites(rival.id);
    } else {
        owner.favOn();
        LoginLayer::addFavorites(rival.id);
    }
}

void RivalView::challengePofile() {
    sendChallenge(rival.id, rival.name, visit->guard([this](bool ok) { owner.onEndCreateChallenge(ok); }));
}

void RivalView::onEndCreateChallenge(bool ok) {
    if (ok)
        owner.searchProfileUser();
}
