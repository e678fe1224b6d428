/*
 * Runs the panel of power-up slots: builds it, fills both players' loadouts, passes presses on and
 * redraws the icons. Both players share one row of buttons, so updatePowerUps shows the slots of
 * whoever is to move, while swapSlotsOut fades the previous icons away as separate sprites.
 * shownSlotsTurn and slotPlaceholdersShown remember what is on screen, so that the icons fading
 * out match those that were there.
 */
#include "core/Catalog.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "screens/widgets/Buttons.h"

namespace {

Ref<Sprite> createPowerUpIconSprite(POWER_UP kind, bool pressed) {
    return sprite(powerUpIcon(kind, pressed));
}

/// Slides one of the two name cards out from behind the panel, or back under it.
void moveCartelaPlayer(Node& card, float x, double stretch) {
    // A slide still under way is dropped first, or two moves would pull at the card together. The
    // slide and the stretch then run side by side, for 0.4 s and 0.6 s.
    card.stopActions();
    card.run(moveTo(0.4s, {x, card.position.y}, elasticInOut(0.8f)));
    card.run(sequence(delay(0.2s), scaleTo(0.15s, {stretch, 1}), scaleTo(0.25s, 1, easeOut(0.5f))));
}

void showCartelaPlayer(Node& card) {
    moveCartelaPlayer(card, 10, 1.2);
}

void hideCartelaPlayer(Node& card) {
    moveCartelaPlayer(card, 20, 0.8);
}

} // namespace

void GameScene::createSlots(float rightEdge) {
    static constexpr std::array<void (GameScene::*)(), SLOT_COUNT> presses{
        &GameScene::userPowerUp01, &GameScene::userPowerUp02, &GameScene::userPowerUp03};
    itemsPanel = add(sprite("CartelItems.png"), {.scale = slotScale, .z = MatchZ::HUD});
    const Vec2 half = itemsPanel->centre() * slotScale;
    itemsPanel->position = {rightEdge - half.x, half.y};
    // The buttons stand 49 units apart before scaling, at -49, 0 and 49 from the middle of the
    // panel. Each callback copies `slot`, so it keeps its own index after the loop.
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        powerUpButtons[slot] = addButton(
            *this, plainButton("CuadradoEmpty.png", [this, slot] { (this->*presses[slot])(); }),
            {.at = itemsPanel->position + Vec2{49 * (slot - 1), -7} * slotScale, .scale = slotScale, .z = MatchZ::HUD});

    if (gameMode == GameMode::Local) {
        const auto addCard = [&](const char* frame, Vec2 at) {
            return itemsPanel->add(sprite(frame), {.at = at, .anchor = Anchor::RIGHT, .scale = slotScale, .z = -1});
        };
        // These x values match showCartelaPlayer and hideCartelaPlayer: the first player's card
        // starts out, the second's tucked in. Their z of -1 puts them behind the panel.
        turnCards = {addCard("Jugador1.png", {10, 40}), addCard("Jugador 2.png", {20, 15})};
    }

    // The list holds the first player's entries, then the second's. Against the CPU the second
    // part is blanked before it is dealt, so player2 starts without power-ups.
    if (gameMode == GameMode::Cpu)
        std::fill_n(DataCache::PLAYER_POWER_UP.begin() + SLOT_COUNT, SLOT_COUNT, POWER_UP::NONE);
    giveLoadout(player1, 0);
    giveLoadout(player2, SLOT_COUNT);
}

void GameScene::giveLoadout(Player& player, int firstEntry) {
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        player.createPowerUp(slot, DataCache::PLAYER_POWER_UP[firstEntry + slot]);
}

void GameScene::enableSlots(bool enabled) {
    for (MenuItem* button : powerUpButtons)
        button->menu()->enabled = enabled;
}

void GameScene::userPowerUp(int slot) {
    if (gameMode == GameMode::Cpu && turn == PLAYER_TYPE::CPU)
        return;
    // Sounds even for a press that the test below then ignores.
    SoundManager::playFX(FX::SLOT);
    // Only the player to move spends a power-up, and only while the match takes touches.
    if (takesInput() && !heldDot)
        getActualPlayer().usePowerUp(slot);
}

// Empties every slot that is switched on. It works on getActualPlayer(), so it has to run before
// the turn passes.
void GameScene::destroyUsedPowerUp() {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (!slotActive(slot))
            continue;
        getActualPlayer().deactivatePowerUp(slot);
        getActualPlayer().createPowerUp(slot, POWER_UP::NONE);
        getSpritePUFadeIn(POWER_UP::NONE, slot, false);
    }
}

// When isPersonsTurn() is false nothing changes, shownSlotsTurn included, so the same person's
// next turn finds the slots still in place.
void GameScene::updatePowerUps() {
    if (!isPersonsTurn())
        return;
    getActualPlayer().deactivatePowerUps();
    // swapSlotsOut has to run before slotPlaceholdersShown is overwritten below, because it reads
    // the value of the turn that is leaving.
    if (std::exchange(shownSlotsTurn, turn) != turn)
        swapSlotsOut();
    // Online, the opponent's power-ups stay secret.
    slotPlaceholdersShown = notMyTurn;
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        getSpritePUFadeIn(notMyTurn ? POWER_UP::PLACEHOLDER : getActualPlayer().kindIn(slot), slot, false);
}

void GameScene::swapSlotsOut() {
    if (gameMode == GameMode::Local) {
        const int mover = turn == PLAYER_TYPE::PLAYER_1 ? 0 : 1;
        showCartelaPlayer(*turnCards[mover]);
        hideCartelaPlayer(*turnCards[1 - mover]);
    }
    // When the opponent's turn begins, the icons leaving are this side's own; otherwise they
    // belong to the opponent of the player now to move.
    const Player& outgoing = playerOf(notMyTurn ? ownSide() : opponentOf(turn));
    // Placeholders fade out as placeholders, so the swap does not reveal the opponent's kinds.
    const bool secret = slotPlaceholdersShown && !notMyTurn;
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        getSpritePUFadeOut(secret ? POWER_UP::PLACEHOLDER : outgoing.kindIn(slot), slot);
}

void GameScene::showSlotActive(int slot, POWER_UP kind) {
    getSpritePUFadeIn(kind, slot, true);
    activeSlotMarker = add(sprite("ItemAction01.png"), {.at = powerUpButtons[slot]->position, .z = MatchZ::BANNERS});
    activeSlotMarker->run(forever(sequence(animate("ANIMATION_ITEM_ACTION"), delay(0.3s))));
}

void GameScene::showSlotAtRest(int slot, POWER_UP kind) {
    getSpritePUShow(kind, slot, false);
    // Needs a marker from showSlotActive. The member is cleared at once, while the marker lives on
    // for 0.2 s to fade and remove itself.
    std::exchange(activeSlotMarker, nullptr)->run(sequence(fadeOut(0.2s), removeSelf()));
}

void GameScene::getSpritePUShow(POWER_UP kind, int slot, bool pressed) {
    // Online, the opponent's power-ups stay secret, also as its replayed turn switches them on and spends them.
    if (notMyTurn)
        kind = POWER_UP::PLACEHOLDER;
    powerUpButtons[slot]->setImages(createPowerUpIconSprite(kind, pressed), createPowerUpIconSprite(kind, true));
}

void GameScene::getSpritePUFadeIn(POWER_UP kind, int slot, bool pressed) {
    getSpritePUShow(kind, slot, pressed);
    // Ends any action still running on the button, so that fades do not overlap when slots change
    // quickly.
    powerUpButtons[slot]->stopActions();
    powerUpButtons[slot]->run(fadeIn(0.5s));
}

void GameScene::getSpritePUFadeOut(POWER_UP kind, int slot) {
    // A copy fades out over the button, because the button itself is already fading in with its
    // next icon.
    add(createPowerUpIconSprite(kind, false),
        {.at = powerUpButtons[slot]->position, .scale = slotScale, .z = MatchZ::LEAVING_SLOTS})
        ->run(sequence(fadeOut(0.5s), removeSelf()));
}
