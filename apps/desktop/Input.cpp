/*
 * Routes input by asking the host, at each event, what stands over the game. A dialog comes first;
 * while loading without one, presses and keys go nowhere. A mouse press is remembered either as a
 * dialog button or in the finger, and the release settles both.
 */
#include "Input.h"

#include "engine/TextBox.h"

#include <utility>

namespace desktop {

void Input::mouseDown(engine::Vec2 point) {
    if (const Dialog* dialog = host.dialog())
        pressedButton = dialog->buttonAt(point);
    else if (!host.blocksInput() && engine::Rect{{}, engine::windowSize()}.contains(point))
        finger.press(point);
}

void Input::mouseUp(engine::Vec2 point) {
    // Cleared on each release. A button answers only if the mouse went down and came up on it, so
    // sliding off it takes the press back.
    const auto pressed = std::exchange(pressedButton, std::nullopt);
    if (const Dialog* dialog = host.dialog(); dialog && pressed && pressed == dialog->buttonAt(point))
        host.answerDialog(*pressed);
    finger.release(point);
}

void Input::keyDown(SDL_Keycode key, bool isRepeat) {
    // Stands before the check for repeats, so that holding Backspace goes on erasing, while Enter
    // and Escape act once for each press.
    if (const auto box = textBox(); box && key == SDLK_BACKSPACE)
        box->eraseLast();
    if (isRepeat)
        return;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        confirm();
    else if (key == SDLK_ESCAPE)
        goBack();
}

void Input::type(std::string_view text) {
    if (const auto box = textBox())
        box->type(text);
}

void Input::yieldToHost() {
    if (host.blocksInput())
        finger.cancel();
}

void Input::confirm() {
    if (host.dialog())
        host.answerDialog(Dialog::Answer::Confirm);
    else if (const auto box = textBox())
        box->pressReturn();
}

void Input::goBack() {
    if (host.dialog())
        host.answerDialog(Dialog::Answer::Cancel);
    else if (const auto box = textBox())
        box->close();
    else if (!host.blocksInput())
        engine.backKey();
}

} // namespace desktop
