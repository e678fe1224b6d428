/*
 * Builds the cards, buttons, turn token and chat around the board, then keeps scores and turn
 * display up to date. Sizes and offsets come from one of two layout tables, picked by screen size.
 * Nodes that slide in are first given their resting place; only when B_INIT_ANIM_GAMESCENE is set
 * are they moved away and animated back, so both paths end in the same spot. Online play adds the
 * chat and leaves out the first card's name and cap.
 */
#include "core/Catalog.h"
#include "match/Banners.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "online/ChatLayer.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/Motion.h"

namespace {

// The portrait's place is in the card's own coordinates, while nudge shifts the whole card
// sideways in the scene.
struct CardLayout {
    std::string_view picture;
    std::string_view cap; ///< Dims the card while the other side is to move.
    Vec2 portraitAt;
    float nudge;
};

struct HudLayout {
    float slotScale;
    float optionsScale;
    float chatScale;
    float chatNudge;
    // Added to the column's right edge to give createSlots its x.
    float panelOverhang;
    // The inner corner is the bottom right one on player 1's card and the bottom left one on
    // player 2's, so x is measured leftwards on the first and rightwards on the second.
    Vec2 scoreAt; ///< From a card's inner bottom corner.
    Vec2 nameAt;
    CardLayout player1;
    CardLayout player1Online;
    CardLayout player2;
};

constexpr HudLayout NORMAL_LAYOUT{.slotScale = 1,
                                  .optionsScale = 1,
                                  .chatScale = 1,
                                  .chatNudge = 0,
                                  .panelOverhang = 9,
                                  .scoreAt = {44, 6},
                                  .nameAt = {44, 29},
                                  .player1 = {"CartelPlayer1.png", "CartelPlayer1Cap.png", {96, 25.5}, -1},
                                  .player1Online = {"CartelPerfil.png", "", {96, 25.5}, -1},
                                  .player2 = {"CartelAdversario.png", "CartelAdversarioCap.png", {24.5, 25.5}, 0}};

constexpr HudLayout SMALL_LAYOUT{.slotScale = 0.7f,
                                 .optionsScale = 0.75f,
                                 .chatScale = 0.85f,
                                 .chatNudge = -1,
                                 .panelOverhang = 6.2f,
                                 .scoreAt = {48, 4},
                                 .nameAt = {48, 26},
                                 .player1 = {"Player1Mini.png", "Player1MiniCap.png", {104, 22.5}, -0.5f},
                                 .player1Online = {"CartelPerfilMini.png", "", {105, 23.5}, -0.5f},
                                 .player2 = {"Player2Mini.png", "Player2MiniCap.png", {26.5, 22.5}, 1}};

// With the window's centre at 160, the column runs from 30.25 to 289.75.
constexpr float HALF_COLUMN = 129.75f;
constexpr int CARD_TEXT_Z = 7;
// Above CARD_TEXT_Z, so that the cap covers the name and score too.
constexpr int CARD_CAP_Z = 100;
constexpr TextStyle CARD_TEXT{.scale = 0.4f, .fit = {66, 0}};
constexpr Color TOKEN_BLUE{33, 62, 212};

const HudLayout& layout() {
    return isSmallDevice() ? SMALL_LAYOUT : NORMAL_LAYOUT;
}

/// The HUD stands in a column as wide as the board.
float leftEdge() {
    return DataCache::WIN_WIDTH_CENTER - HALF_COLUMN;
}

float rightEdge() {
    return DataCache::WIN_WIDTH_CENTER + HALF_COLUMN;
}

// Gives the y of the card's middle. On a small device the bottom edge stays 192.5 above the
// window's centre whatever the picture's height; otherwise the top edge stays 7 below the window's
// top, so a card 40 high in a window of 480 gets 453.
float cardY(const Node& card) {
    return isSmallDevice() ? DataCache::WIN_HEIGHT_CENTER + 192.5f + card.height() / 2
                           : DataCache::WIN_HEIGHT - card.height() / 2 - 7;
}

// The card must already stand at its resting place, which is read from the node as the slide's
// goal. Only x changes, so y can be relied on at once.
void slideCardIn(Node& card, float fromX, Seconds wait) {
    if (!DataCache::B_INIT_ANIM_GAMESCENE)
        return;
    const Vec2 place = std::exchange(card.position, {fromX, card.position.y});
    slideAndBounce(card, {.to = place, .wait = wait, .easing = elasticInOut(), .bounceAt = wait + 0.8s});
}

std::string player2Name(GameMode mode) {
    if (mode == GameMode::Online)
        return DataOnlineCache::sOnlineName2;
    return mode == GameMode::Cpu ? "CPU" : "Player 2";
}

} // namespace

void GameScene::createBackground() {
    const WorldInfo& world = infoOf(DataCache::WORLD);
    background = add(sprite(world.background), {.at = fromCentre(), .z = MatchZ::BACKGROUND});
    SoundManager::playMusic(world.music);
}

// The order matters: createSlots comes after slotScale is set, and createTurnToken reads the
// height of player 1's card.
void GameScene::createHud() {
    slotScale = layout().slotScale;
    createPlayer1Card();
    createPlayer2Card();
    createOptionsButton();
    createSlots(rightEdge() + layout().panelOverhang);
    createTurnToken();
    if (isOnline())
        createChat();
}

void GameScene::createPlayer1Card() {
    const CardLayout& look = isOnline() ? layout().player1Online : layout().player1;
    Sprite& card = *(player1Card = add(sprite(look.picture), {.anchor = Anchor::RIGHT, .z = MatchZ::HUD}));
    // The anchor is on the right, so adding the card's width puts its left edge on the column's
    // edge before the nudge.
    card.position = {leftEdge() + card.width() + look.nudge, cardY(card)};
    player1Portrait = card.add(sprite(skinPortraitFrame(DataCache::PLAYER_1_SELECTED)), {.at = look.portraitAt});

    const auto addText = [&card](const char* text, Vec2 at) {
        return card.add(label(text, CARD_TEXT),
                        {.at = Vec2{card.width() - at.x, at.y}, .anchor = Anchor::BOTTOM_RIGHT, .z = CARD_TEXT_Z});
    };
    scoreLabel1 = addText("0", layout().scoreAt);
    if (!isOnline()) {
        addText("Player 1", layout().nameAt);
        // Starts transparent because player 1's card is lit at first. This cap exists offline
        // only, so code that uses it must check isOnline first.
        player1CardCap = card.add(sprite(look.cap), {.at = card.centre(), .opacity = 0, .z = CARD_CAP_Z});
    }
    slideCardIn(card, -20, 0.2s);
}

void GameScene::createPlayer2Card() {
    const CardLayout& look = layout().player2;
    Sprite& card = *(player2Card = add(sprite(look.picture), {.anchor = Anchor::LEFT, .z = MatchZ::HUD}));
    card.position = {rightEdge() - card.width() + look.nudge, cardY(card)};
    player2Portrait = card.add(sprite(skinPortraitFrame(DataCache::PLAYER_2_SELECTED)), {.at = look.portraitAt});

    const auto addText = [&card](std::string text, Vec2 at) {
        return card.add(label(std::move(text), CARD_TEXT), {.at = at, .anchor = Anchor::BOTTOM_LEFT, .z = CARD_TEXT_Z});
    };
    scoreLabel2 = addText("0", layout().scoreAt);
    addText(player2Name(gameMode), layout().nameAt);
    // No opacity is given here, unlike player 1's cap, so this card starts dimmed.
    player2CardCap = card.add(sprite(look.cap), {.at = card.centre(), .z = CARD_CAP_Z});
    slideCardIn(card, DataCache::WIN_WIDTH + 20, 0.6s);
}

void GameScene::createOptionsButton() {
    const float factor = layout().optionsScale;
    optionsItem = addButton(*this, scaleButton("IconoOpciones.png", [this] { showOptions(); }),
                            {.anchor = Anchor::TOP, .scale = factor, .z = MatchZ::OPTIONS_BUTTON}, TOPMOST_PRIORITY);
    // The anchor is at the top, so a y of one scaled height rests the button on the window's
    // bottom edge.
    const Vec2 place{leftEdge() + optionsItem->width() / 2, optionsItem->height() * factor};
    optionsItem->position = place;
    if (!DataCache::B_INIT_ANIM_GAMESCENE)
        return;
    optionsItem->position = {leftEdge() + optionsItem->width() * factor / 2, -20};
    slideAndBounce(*optionsItem, {.to = place,
                                  .wait = 1.6s,
                                  .time = 0.6s,
                                  .easing = elasticInOut(0.7f),
                                  .squash = {factor, 0.7},
                                  .bounceAt = 2s,
                                  .rest = factor});
}

void GameScene::createTurnToken() {
    // Taken from the card even while it is sliding in, since the slide leaves y alone.
    const Vec2 place{DataCache::WIN_WIDTH_CENTER, player1Card->position.y};
    turnTokenBase = add(sprite("TurnoBase.png"), {.at = place, .z = MatchZ::LINES});
    turnTokenNode = add(make<Node>(), {.at = place, .z = MatchZ::HUD});
    turnToken = turnTokenNode->add(sprite("TurnoFicha.png"));
    turnTokenOver = turnToken->add(sprite("TurnoFichaOver.png"), {.at = turnToken->centre(), .color = PLAYER_RED});
    // A child of the node and not of the token, so the words stay upright when showTurnToken turns
    // the token by 180 degrees.
    turnTokenNode->add(sprite("YourTurn.png"));
    if (!DataCache::B_INIT_ANIM_GAMESCENE)
        return;
    turnTokenNode->position.y += 100;
    turnTokenNode->run(sequence(delay(0.8s), moveTo(1.2s, place, elasticInOut())));
    turnTokenBase->opacity = 0;
    // The base appears just as the token lands: 0.8s of waiting and 1.2s of travel make 2s.
    turnTokenBase->run(sequence(delay(2s), fadeIn(0.4s)));
}

void GameScene::createChat() {
    const Vec2 place{leftEdge() + layout().chatNudge, DataCache::WIN_HEIGHT};
    MenuItem* button =
        addButton(*this, scaleButton("NewChat.png", [this] { openChat(); }),
                  {.at = place, .anchor = Anchor::TOP_LEFT, .scale = layout().chatScale, .z = MatchZ::CHAT_BUTTON},
                  TOPMOST_PRIORITY);
    chatMenu = button->menu();
    newChatBadge = button->add(sprite("ChapaNew.png"), {.at = Vec2{0, button->height() / 2}, .scale = 0.4, .z = 1});
    newChatBadge->run(pulse(0.4, 0.5));
    // During the opening animation the badge starts hidden, even if a notification is waiting.
    newChatBadge->visible = !DataCache::B_INIT_ANIM_GAMESCENE && DataOnlineCache::b_ChatNotificacion;
    if (DataCache::B_INIT_ANIM_GAMESCENE) {
        // Starts a full scaled height plus 20 above the window's top, so none of the button shows
        // before it drops.
        button->position = {leftEdge(), DataCache::WIN_HEIGHT + 20 + button->height() * layout().chatScale};
        button->run(sequence(delay(1.8s), moveTo(0.2s, place, easeIn(0.3f))));
    }
    chatLayer = add(make<ChatLayer>(), MatchZ::CHAT);
}

// PLAYER_2_SELECTED has to be replaced before the portraits are set, because the first card's new
// picture is read from it.
void GameScene::invertPlayersHud() {
    hudInverted = true;
    DataCache::PLAYER_2_SELECTED = DataOnlineCache::characterSkin;
    player1Portrait->setImage(skinPortraitFrame(DataCache::PLAYER_2_SELECTED));
    player2Portrait->setImage(skinPortraitFrame(DataCache::PLAYER_1_SELECTED));
}

// Each label takes the other's place within a card, then moves into that card with the anchor that
// place is measured from. scoreLabel1 still shows player 1's score, as refreshScoresLabel goes by
// label and not by card.
void GameScene::invertLabelScore() {
    std::swap(scoreLabel1->position, scoreLabel2->position);
    scoreLabel1->moveInto(*player2Card, {.anchor = Anchor::BOTTOM_LEFT, .z = CARD_TEXT_Z});
    scoreLabel2->moveInto(*player1Card, {.anchor = Anchor::BOTTOM_RIGHT, .z = CARD_TEXT_Z});
}

void GameScene::refreshScoresLabel() {
    setLabelNumber(*scoreLabel1, player1.getScore());
    setLabelNumber(*scoreLabel2, player2.getScore());
}

void GameScene::changeTurnAnimation(PLAYER_TYPE mover) {
    const bool left = hasLeftCard(mover);
    showTurnToken(mover, 0.3s);
    turnTokenNode->run(sequence(delay(0.3s), scaleTo(0.2s, 1.1, bounceOut()), scaleTo(0.2s, 1, bounceOut())));
    cartelAnimation(*this, 0s, left ? "CambioJugador1.png" : "CambioJugador2.png", MatchZ::HUD);
    // The mover's card clears while the other dims. Skipped online, where player 1's card has no
    // cap.
    if (!isOnline()) {
        (left ? player1CardCap : player2CardCap)->run(fadeOut(0.1s));
        (left ? player2CardCap : player1CardCap)->run(fadeIn(0.1s));
    }
}

// The angle follows the card where the mover sits, the colour follows the player; every mover but
// PLAYER_1 gets blue.
void GameScene::showTurnToken(PLAYER_TYPE mover, Seconds time) {
    turnToken->run(rotateTo(time, hasLeftCard(mover) ? 0 : 180));
    turnTokenOver->run(tintTo(time, mover == PLAYER_TYPE::PLAYER_1 ? PLAYER_RED : TOKEN_BLUE));
}
