#pragma once

#include "DesktopHost.h"
#include "Finger.h"
#include "engine/Engine.h"

#include <SDL.h>

namespace desktop {

/// Sends the mouse and the keyboard to whoever has them: a dialog, nobody while loading, a text box, or the game.
/// Points are in design units.
class Input {
public:
    Input(engine::Engine& engine, DesktopHost& host) : engine(engine), host(host), finger(engine) {}

    void mouseDown(engine::Vec2 point);
    void mouseMove(engine::Vec2 point) { finger.moveTo(point); }
    void mouseUp(engine::Vec2 point);
    void keyDown(SDL_Keycode key, bool isRepeat);
    void type(std::string_view text);

    /// Ends a gesture that a dialog or the loading indicator has come over.
    void yieldToHost();

private:
    engine::Ref<engine::TextBox> textBox() const { return host.blocksInput() ? nullptr : engine.openTextBox(); }
    void confirm();
    void goBack();

    engine::Engine& engine;
    DesktopHost& host;
    Finger finger;
    std::optional<Dialog::Answer> pressedButton;
};

} // namespace desktop
