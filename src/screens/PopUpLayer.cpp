/*
 * Builds a message box, shows it from its own constructor and takes it off its parent once it has
 * left. Both buttons go through `press`, which waits the button's time, runs its action and then
 * closes the box if the button asks for that. `close` clears `buttonsEnabled`, and `press` reads
 * it at the tap and again after the wait, so a box on its way out no longer acts.
 */
#include "screens/PopUpLayer.h"

#include "online/LoginLayer.h"
#include "screens/widgets/Buttons.h"

PopUpLayer::PopUpLayer(Content popUpContent)
    : content(std::move(popUpContent)), frame(*this, sprite("CartelPortada.png"), {.squash = 0.7f}) {
    Node& panel = *frame.panel;
    buildButtons();
    if (content.hasCloseButton) {
        addButton(panel, closeTab(localizedString(STRINGS::CLOSE), [this] { close(); }),
                  {.at = Vec2{panel.width() - 55, panel.height() - 15}});
    }
    addCaption(panel, {content.message, {.scale = content.messageScale, .fit = {panel.width() - 30, 32}}, {0, 15}});
    show();
}

void PopUpLayer::buildButtons() {
    Node& panel = *frame.panel;
    const Callback onFirst = [this] { goToButton01(); };
    const Ref<ScaleMenuItem> first =
        content.store
            ? scaleButton(captioned("BotonComprarMonedas.png", {content.first.text, {.scale = 0.4}, {0, 1}}), onFirst)
            : smallButton(content.first.text, onFirst);
    const bool withSecond = static_cast<bool>(content.second.action);
    const Placement alone{.at = fromCentre(panel, 0, -15)};
    // The inner edges stand 5 to either side of the centre, which leaves a gap of 10.
    const Placement besideSecond{.at = fromCentre(panel, -5, -15), .anchor = Anchor::RIGHT};
    MenuItem* firstItem = addButton(panel, first, withSecond ? besideSecond : alone);
    if (content.store)
        firstItem->parent()->position.y = -3;
    if (withSecond) {
        addButton(panel, smallButton(content.second.text, [this] { goToButton02(); }),
                  {.at = fromCentre(panel, 5, -15), .anchor = Anchor::LEFT});
    }
}

void PopUpLayer::show() {
    buttonsEnabled = true;
    frame.dropIn();
}

void PopUpLayer::goToButton01() {
    press(content.first);
}

void PopUpLayer::goToButton02() {
    press(content.second);
}

void PopUpLayer::press(const Button& button) {
    if (!buttonsEnabled)
        return;
    SoundManager::playFX(FX::BUTTON);
    // Capturing the button by reference works because both callers pass a member of `content`,
    // which lives as long as the layer.
    after(button.wait, [this, &button] {
        // Two taps within one frame must not act twice.
        if (!buttonsEnabled)
            return;
        // A store alone is not enough: if the first button has an action, that runs instead of the
        // login.
        const bool opensLogin = content.store && !button.action;
        if (button.action)
            button.action();
        if (button.closes || opensLogin)
            close();
        if (opensLogin)
            openLogin();
    });
}

void PopUpLayer::close() {
    if (!buttonsEnabled)
        return;
    SoundManager::playFX(FX::BACK);
    buttonsEnabled = false;
    frame.leave([this] { removeFromParent(); });
}

void PopUpLayer::openLogin() {
    // Added to the running scene and not to this layer, which is about to be removed and would
    // take the login panel with it.
    runningScene()->add(make<LoginLayer>(), 1000000)->show(false, content.store);
}
