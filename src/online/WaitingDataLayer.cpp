/*
 * Drops a sign with two buttons over the board, lets the player lift it away, and drops it again
 * on a tap of the blocker. While the sign lifts, buttonsEnabled is off and signHidden is not yet
 * set, so neither a button nor a tap on the blocker does anything until it has gone.
 */
#include "online/WaitingDataLayer.h"

#include "match/GameScene.h"
#include "screens/widgets/Buttons.h"

WaitingDataLayer::WaitingDataLayer()
    : frame(*this, sprite("CartelPortada.png"), {.squash = 0.7f, .onBlockerTap = [this] { launchSign(); }}) {
    Node& sign = *frame.panel;
    sign.add(label(localizedString(STRINGS::WAITING_OPPONENT), {.scale = 0.5, .fit = {sign.width() - 30}}),
             {.at = fromCentre(sign, 0, 15)});
    addButton(sign, smallButton(localizedString(STRINGS::GAMES), [this] { goToMainScene(); }),
              {.at = fromCentre(sign, -5, -15), .anchor = Anchor::RIGHT});
    addButton(sign, smallButton("Ver partida", [this] { hide(); }),
              {.at = fromCentre(sign, 5, -15), .anchor = Anchor::LEFT});

    visible = false;
    DataOnlineCache::idOnlineBackendWaitingTurn = DataOnlineCache::idActualGameOnlineBackend;
}

void WaitingDataLayer::show() {
    buttonsEnabled = true;
    signHidden = false;
    frame.dropIn();
}

void WaitingDataLayer::hide() {
    if (!buttonsEnabled)
        return;
    buttonsEnabled = false;
    frame.liftPanel();

    const auto onGone = [this] {
        setButtonsEnabled();
        setSignHidden();
    };
    // Unanimated, the panel has nothing to wait for, so the flags change at once.
    if (frame.style.animated)
        after(1s, onGone);
    else
        onGone();
}

void WaitingDataLayer::launchSign() {
    if (signHidden)
        show();
}

void WaitingDataLayer::goToMainScene() {
    if (!buttonsEnabled)
        return;
    // Stays off, so that a second tap can't leave twice.
    buttonsEnabled = false;
    GameScene::leaveForLobby();
}
