#include "online/RivalView.h"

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

RivalView::RivalView(Button button, Taps taps) {
    add(sprite("ProfileRivalBase.png"), {.at = Vec2{0, BUTTONS_Y}});

    Ref<Sprite> box = sprite("ContenedorFavoritos.png");
    tick = box->add(sprite("Tick.png"), {.at = box->centre()});
    box->add(label("Favorito", {.scale = 0.55, .fit = {52}}),
             {.at = Vec2{box->width() - 38, box->height() / 2}, .anchor = Anchor::RIGHT});
    // The switch stays where it is put. A slide to the window's centre x plus half the switch's width would count
    // from this view's origin, which already stands at the window's centre: the switch's right edge would end half
    // its width beyond the window's, with its tick cut in two by the edge.
    addButton(*this, scaleButton(box, std::move(taps.onSwitch)),
              {.at = Vec2{85, BUTTONS_Y}, .anchor = Anchor::RIGHT, .z = 10});

    const bool challenges = button == Button::Challenge;
    // Where the button offers a challenge, "Waiting" only says that one is under way, and is never enabled.
    waitingButton =
        addButton(*this, pillButton("EnEspera.png", STRINGS::WAITING, challenges ? Callback{[] {}} : taps.onButton),
                  {.at = Vec2{-50, BUTTONS_Y}});
    if (challenges) {
        challengeButton = addButton(*this, pillButton("TuTurno.png", STRINGS::CHALLENGE, std::move(taps.onButton)),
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
