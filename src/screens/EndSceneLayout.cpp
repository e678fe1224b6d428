// What the results screen looks like, and how its pieces come in.

#include "screens/EndScene.h"

#include "core/Catalog.h"
#include "core/Localization.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/CoinCounter.h"

#include <fmt/format.h>

namespace {

std::string getCharacterName(CHARACTER character, bool won) {
    // The prefix follows the outcome: a resultName of "X" gives "VictoriaX.png" or "DerrotaX.png".
    return fmt::format("{}{}.png", won ? "Victoria" : "Derrota", infoOf(character).resultName);
}

// Against the CPU this is player 1's character even after a loss. Only a local match that player 1
// did not win shows player 2's.
CHARACTER shownCharacter() {
    if (DataCache::GAME_MODE == GameMode::Online)
        return DataOnlineCache::characterSkin;
    const bool secondPlayerWon = DataCache::GAME_MODE == GameMode::Local && !DataCache::END_PLAYER_1_WIN;
    return secondPlayerWon ? DataCache::PLAYER_2_SELECTED : DataCache::PLAYER_1_SELECTED;
}

struct Tally {
    STRINGS title;
    int count;
};

// The left entry comes first. Online these are matches won and lost; otherwise they are the wins
// of each side.
std::array<Tally, 2> tallies() {
    if (DataCache::GAME_MODE == GameMode::Online)
        return {{{STRINGS::WON, DataOnlineCache::iOnlineWin}, {STRINGS::LOST, DataOnlineCache::iOnlineLose}}};
    const STRINGS opponent = DataCache::GAME_MODE == GameMode::Cpu ? STRINGS::CPU : STRINGS::PLAYER_2;
    return {{{STRINGS::PLAYER_1, DataCache::END_PLAYER_1_COUNT_WIN}, {opponent, DataCache::END_PLAYER_2_COUNT_WIN}}};
}

void appear(Node& node, Seconds wait) {
    node.opacity = 0;
    node.run(sequence(delay(wait), fadeIn(0.2s, easeOut(0.4f))));
}

// The fade and the growth are two actions that run side by side after the same wait. The node ends
// at scale 1, whatever scale it had before.
void appearAndGrow(Node& node, Seconds wait) {
    appear(node, wait);
    node.scale = 0.9;
    node.run(sequence(delay(wait), scaleTo(0.2s, 1, easeOut(0.4f))));
}

/// Swings a node in from beyond the left edge, until its centre lies at `offset` from the window's.
void swingIn(Node& node, Vec2 offset, Seconds wait, Seconds bounceAt) {
    // With the anchor on the right edge, that edge must rest half a width right of the centre. A
    // node 200 wide with offset {0, 40} stops with its edge 100 to the right, so its middle is
    // centred and 40 up.
    const Vec2 rest = fromCentre(node.width() / 2) + offset;
    node.anchor = Anchor::RIGHT;
    // The right edge starts 20 beyond the window's left edge, so the whole node is out of sight at
    // any width.
    node.position = {-20, rest.y};
    slideAndBounce(node, {.to = rest, .wait = wait, .easing = elasticInOut(0.7f), .bounceAt = bounceAt});
}

} // namespace

void EndScene::buildHero() {
    add(sprite(celebrates ? "FondoVictoria.png" : "FondoDerrota.png"), {.at = fromCentre()});
    swingIn(*add(sprite("FondoPersonajeVictoria.png"), 2), {0, 40}, 0.2s, 1s);
    // Comes in last, at 1.7s, but lies at 3, behind the sign at 4, which appears from 1.5s on.
    appearAndGrow(*add(sprite(getCharacterName(shownCharacter(), celebrates)), {.at = fromCentre(0, 35), .z = 3}),
                  1.7s);

    Sprite* sign = add(sprite("CartelWinnerLoser.png"), {.at = fromCentre(0, 40), .z = 4});
    appearAndGrow(*sign, 1.5s);
    appear(*sign->add(sprite(celebrates ? "WinnerLogo.png" : "LoserLogo.png"), {.at = sign->centre()}), 1.5s);
}

// Called from awardCoins() once coinCounter holds the starting balance. It fills coinRow and
// sparkles, which updateScore() uses, so the count may start only after this.
void EndScene::buildCoinRow() {
    coinRow = add(make<CoinCounter>(), 5);
    coinRow->number().setText(std::to_string(coinCounter));
    sparkles = {coinRow->addSparkle(Sparkle::Timing::Early), coinRow->addSparkle(Sparkle::Timing::Late)};
    swingIn(*coinRow, {-10, isSmallDevice() ? -40 : -45}, 2s, 2.4s);
}

void EndScene::buildScoreRow() {
    Sprite* row = add(sprite("ScoreVictoria.png"), 6);
    scoreLabel = addCaption(*row, {std::to_string(remainingScore), {.scale = 0.65, .color = COIN_TEAL}, {28, -3}});
    // With room for coins the row rests 26 higher. That holds after a loss to the CPU too, where
    // the room stays empty.
    swingIn(*row, {0, hasRoomForCoins() ? 10 : -16}, 1.8s, 2.6s);
}

void EndScene::buildCountsTable() {
    const float belowCoins = isSmallDevice() ? -135 : -145;
    const Vec2 table = fromCentre(0, hasRoomForCoins() ? belowCoins : -115);
    appear(*add(sprite("FondoCifrasVictoria.png"), {.at = table, .z = 7}), 1.8s);

    // The sign of x flips after each entry, so the first column lies 52 left of the table's middle
    // and the second 52 right.
    for (float x = -52; const Tally& tally : tallies()) {
        appear(*add(label(localizedString(tally.title), {.scale = 0.65, .fit = {88}}),
                    {.at = table + Vec2{x, 30}, .z = 8}),
               2s);
        appear(*add(label(groupedNumber(tally.count), {.fit = {88}}), {.at = table + Vec2{x, -18}, .z = 8}), 2s);
        x = -x;
    }

    // Stands beside the left column after a win and the right one otherwise. Online the right
    // column counts losses, so a defeat is ticked there.
    Sprite* tick = add(sprite("TickGanador.png"), {.at = table + Vec2{won ? -110 : 110, 30}, .z = 9});
    appear(*tick, 2.2s);
    bounceBack(*tick, {1, 0.6}, 2.3s);
}

void EndScene::buildBottomBar() {
    const bool online = mode == GameMode::Online;
    constexpr Vec2 TEXT_AT{44, 30};
    const BottomBar::Button again{.icon = "IconoReturn.png",
                                  .text = localizedString(online ? STRINGS::GAMES : STRINGS::RESTART),
                                  .onTap = [this] { retry(); },
                                  .iconAt = Vec2{20, 38},
                                  .textAt = TEXT_AT,
                                  .textAnchor = Anchor::LEFT,
                                  .textWidth = 46};
    // Not const, because a lost online match turns this button into the one for a revenge below.
    BottomBar::Button onward{.icon = "IconoHome.png",
                             .text = "Home",
                             .onTap = [this] { main(); },
                             .iconAt = Vec2{65, 36},
                             .textAt = TEXT_AT,
                             .textAnchor = Anchor::RIGHT,
                             .textWidth = 46};
    if (online && !won) {
        onward.icon = "RevanchaBoton.png";
        onward.text = Localization::get().GetRevengeText();
        onward.onTap = [this] { revenge(); };
        onward.iconAt = Vec2{68, 36};
    }
    bar = add(make<BottomBar>(again, BottomBar::Button{.text = "RANK", .onTap = [this] { rank(); }}, onward), 10);

    // The bar's own position is where it must end, so it is read before the bar is moved below the
    // window. With a rest at y = 30 it starts at -50 and slides up after 2.3s.
    const Vec2 rest = bar->position;
    bar->position.y = -rest.y - 20;
    bar->run(sequence(delay(2.3s), moveTo(0.3s, rest, easeIn(0.6f))));
}
