/*
 * Draws the player's own account from DataOnlineCache, as the lobby's statistics card and as a
 * compact strip. Rating, wins, losses and stars are read once, on construction, so a later change
 * of them needs a new widget. Only the coins can be refreshed in place, through updateCoins, which
 * the owner has to call.
 */
#include "online/OwnProfile.h"

#include "core/Catalog.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/Coins.h"

namespace {

/// A rating above one of these earns its star.
constexpr std::array RANK_RATINGS{750, 1500, 3000};

constexpr Color BROWN{121, 99, 50};

} // namespace

// The stars add up, and the comparison is strict: a rating of 1500 earns one star, 1501 two and
// 3001 all three. They are laid at the same point, so each picture has to carry its star at the
// right place within itself. `stars` and RANK_RATINGS share an index and must keep the same
// length.
void setStarsProfile(Node& plaque, const StarPictures& stars, Vec2 at) {
    for (std::size_t rank = 0; rank < stars.size(); ++rank)
        if (DataOnlineCache::iScore > RANK_RATINGS[rank])
            plaque.add(sprite(stars[rank]), {.at = at, .z = 100});
}

OwnStats::OwnStats(Callback onBuyCoins) {
    setName(DataOnlineCache::nick);
    setStanding(DataOnlineCache::iScore, DataOnlineCache::iOnlineWin, DataOnlineCache::iOnlineLose);

    Sprite* purse = add(sprite("SaldoPerfil.png"), {.at = Vec2{-35, -124}});
    // Created empty and filled by updateCoins at the end of the constructor, so the text is set in
    // one place only.
    coins = purse->add(label("", {.scale = 0.5, .color = COIN_TEAL, .fit = {72}}),
                       {.at = fromCentre(*purse, 12, -10), .z = 2});
    sparkles = {purse->add(make<Sparkle>(Sparkle::Timing::Early, Vec2{30, 15}, 15), 3),
                purse->add(make<Sparkle>(Sparkle::Timing::Late, Vec2{20, 15}), 3)};
    addButton(*this, buyCoinsButton(std::move(onBuyCoins)), {.at = Vec2{58, -128}});
    updateCoins();
}

// Cheap enough in what it needs to be called each frame, as the lobby does: it only copies the
// cached number into the label.
void OwnStats::updateCoins() {
    coins->setText(std::to_string(DataOnlineCache::iCoins));
}

// Takes 0 or 1; at() throws std::out_of_range for another index.
void OwnStats::startSparkle(std::size_t which) {
    sparkles.at(which)->start();
}

MiniProfile::MiniProfile(Callback onCompleteProfile) : Sprite("BasePerfilMini.png") {
    add(sprite(infoOf(DataOnlineCache::characterSkin).miniAvatar), {.at = Vec2{91.5, 52}, .anchor = Anchor::RIGHT});
    add(sprite("SaldoPerfil.png"), {.at = Vec2{90, 25}, .anchor = Anchor::RIGHT, .scale = 0.7, .z = 1});
    add(sprite("CartelProfileBig.png"), {.at = Vec2{95, 80}, .anchor = Anchor::RIGHT, .scale = 0.4, .z = 1});
    coins = add(label("", {.scale = 0.4, .color = BROWN, .fit = {52}}),
                {.at = Vec2{35, 18}, .anchor = Anchor::LEFT, .z = 2});
    // Must come after the label is created, since `coins` has no value before that.
    updateCoins();

    add(label(localizedString(STRINGS::CURRENT_RANGE), {.scale = 0.26, .fit = {72}}),
        {.at = fromCentre(*this, -12.5, 27)});
    setStarsProfile(*this, {"StarMini2_01.png", "StarMini2_02.png", "StarMini2_03.png"}, {138, 50});

    add(label("SCORE", {.scale = 0.3, .wrap = 50}), {.at = fromCentre(*this, 67, 5)});
    add(label(groupedNumber(DataOnlineCache::iScore), {.scale = 0.3, .color = BROWN, .fit = {38}}),
        {.at = Vec2{width() - 36, height() / 2 + 5}});
    addCounter(STRINGS::WON, DataOnlineCache::iOnlineWin, -21.5);
    addCounter(STRINGS::LOST, DataOnlineCache::iOnlineLose, 26.5);

    const Caption caption{localizedString(STRINGS::COMPLETE_PROFILE), {.scale = 0.3}};
    addButton(*this, scaleButton(captioned("BotonPerfilCompleto.png", caption), std::move(onCompleteProfile)),
              {.at = Vec2{225, 30}});
}

// Adds a title with its number below it. `x` is the distance from the strip's centre line and
// serves both labels, which keeps them in one column: on a strip 200 wide, -21.5 puts the title at
// 78.5.
void MiniProfile::addCounter(STRINGS title, int count, float x) {
    add(label(localizedString(title), {.scale = 0.35, .fit = {44}}), {.at = Vec2{width() / 2 + x, height() - 47}});
    add(label(groupedNumber(count), {.scale = 0.5, .color = BROWN, .fit = {36}}), {.at = fromCentre(*this, x, -20)});
}

void MiniProfile::updateCoins() {
    setLabelNumber(*coins, DataOnlineCache::iCoins);
}
