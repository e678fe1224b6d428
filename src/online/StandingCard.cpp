/*
 * Builds a card from a name plate and two counter tiles, and writes its numbers through
 * setStanding.
 */
#include "online/StandingCard.h"

#include "screens/widgets/Buttons.h"

StandingCard::StandingCard()
    : line(*add(sprite("BasePerfilRank.png")), -1, 30), wins(addCounter(STRINGS::WON, -45)),
      losses(addCounter(STRINGS::LOST, 45)) {
    setStanding(ListedPlayer::UNKNOWN_SCORE, 0, 0);
}

// Returns the number's label, not the tile. It starts blank, and the constructor's call of
// setStanding fills it.
Label* StandingCard::addCounter(STRINGS title, float x) {
    Sprite* tile = add(sprite("BaseVictoriasDerrotas.png"), {.at = Vec2{x, -60}});
    addCaption(*tile, {localizedString(title), {.scale = 0.4}, {0, tile->height() / 2 - 18}});
    return addCaption(*tile, {"", {.scale = 0.5, .color = {116, 96, 48}}, {0, -12}});
}

void StandingCard::setStanding(int score, int won, int lost) {
    setLabelNumber(*line.score, score);
    setLabelNumber(*wins, won);
    setLabelNumber(*losses, lost);
}
