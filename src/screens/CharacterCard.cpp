/*
 * Shows one player's character with its name, lock and power-up slots, and writes each page turn
 * straight into the caller's variable. A page turn takes two calls: turnPage changes the value,
 * and updatePlayer then redraws the picture behind a flash. The lock is worked out anew on every
 * update, so it follows a character that becomes playable while the card is open.
 */
#include "screens/CharacterCard.h"

#include "core/Catalog.h"
#include "screens/widgets/Buttons.h"
#include "screens/widgets/Motion.h"

namespace {

Vec2 slotPosition(int slot) {
    // Slots 0, 1 and 2 lie at x = 40, 80 and 120.
    return {40 * (slot + 1), 26};
}

} // namespace

CharacterCard::CharacterCard(STRINGS title, CHARACTER& playerCharacter, Seconds flashTime, bool isCpu, Arrows arrows)
    : Sprite("CartelSelectPersonaje.png"), playerCharacter(playerCharacter), flashTime(flashTime), isCpu(isCpu) {
    add(label(localizedString(title), {.scale = 0.4, .color = {146, 128, 80}}),
        {.at = Vec2{width() / 2, height() - 10}});
    picture = add(sprite(infoOf(playerCharacter).selection), {.at = centre()});
    lock = picture->add(sprite("Locker.png"), {.at = fromCentre(*picture, 0, 40), .scale = 0.5, .z = 2});
    glare = add(sprite("WhiteSelection.png"), {.at = centre(), .opacity = 0});
    name = addCaption(*this, {"", {.scale = 0.4, .fit = {56}}, {3, -20}});
    if (!isCpu) {
        addButton(*this, scaleButton("FlechaIzquierda.png", std::move(arrows.left)),
                  {.at = fromCentre(*this, -40, -20), .scale = 0.7});
        addButton(*this, scaleButton("FlechaDerecha.png", std::move(arrows.right)),
                  {.at = fromCentre(*this, 46, -20), .scale = 0.7});
    }
    for (int slot = 0; slot < SLOTS; ++slot)
        roulettes[slot] = add(sprite("FondoRuleta.png"), {.at = slotPosition(slot)});
    // Needs the picture, the name and the lock, so it comes after they are made.
    showCharacter();
    startUpdates();
}

bool CharacterCard::isLocked() const {
    return !isCpu && !isPlayable(playerCharacter);
}

bool CharacterCard::turnPage(int step) {
    if (frozen)
        return false;
    SoundManager::playFX(FX::BUTTON);
    playerCharacter = cycled(playerCharacter, step, CHARACTER_COUNT);
    return true;
}

void CharacterCard::updatePlayer() {
    flash(*glare, flashTime);
    showCharacter();
}

void CharacterCard::showCharacter() {
    picture->setImage(infoOf(playerCharacter).selection);
    name->setText(localizedString(infoOf(playerCharacter).name));
    updateLocked();
}

bool CharacterCard::spinRoulette(int slot) {
    if (isCpu)
        return false;
    roulettes[slot]->run(forever(animate("PU_ROULETTE")));
    return true;
}

// For the CPU's card onSettled is never called, so a caller must not wait for it there.
void CharacterCard::stopRoulette(int slot, POWER_UP kind, float iconScale, float bump, Callback onSettled) {
    if (isCpu)
        return;
    Sprite& roulette = *roulettes[slot];
    // The spin repeats forever and would go on changing the frame set below.
    roulette.stopActions();
    setHoldPowerUpFrame(roulette, kind);
    // Both moves of the bump are relative. If an earlier bump was cut off halfway, the slot would
    // otherwise settle in the wrong place.
    roulette.position = slotPosition(slot);
    roulette.scale = iconScale;
    roulette.run(sequence(moveBy(0.1s, {0, -bump}, easeOut(0.2f)), moveBy(0.1s, {0, bump}, easeIn(0.2f)),
                          call(std::move(onSettled))));
}
