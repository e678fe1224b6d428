#pragma once

#include "engine/Language.h"

#include <string>

namespace engine {

class TextBox;

/// What the engine needs of the device it runs on.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Language language() const = 0;
    /// Shows a message until the player dismisses it. Returns at once.
    virtual void showMessageBox(const std::string& title, const std::string& text) = 0;
    virtual void showKeyboard(const TextBox& box) = 0;
    virtual void hideKeyboard() = 0;
    /// Ends the application after the current frame.
    virtual void quit() = 0;
};

} // namespace engine
