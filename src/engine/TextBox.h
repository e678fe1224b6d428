#pragma once

#include "engine/Node.h"

#include <string>

namespace engine {

/// What a text box asks of the keyboard.
struct Keyboard {
    enum class Layout { Text, Email };
    enum class Input {
        Plain,
        Sensitive, ///< Kept out of word prediction.
        Password,
        CapitalWords, ///< A hint to an on-screen keyboard only.
        AllCapitals,
    };
    enum class ReturnKey { Done, Send };

    Layout layout = Layout::Text;
    Input input = Input::Plain;
    ReturnKey returnKey = ReturnKey::Done;
};

/// One line of typed text. It takes the keyboard when opened, even while it is hidden.
class TextBox : public Node {
public:
    struct Options {
        Size size{};
        std::string_view background{}; ///< A nine-part image.
        std::string placeholder{};
        int maxLength = 0; ///< In characters; 0 is no limit.
        Keyboard keyboard{};
        std::function<void(const std::string&)> onChanged{};
        Callback onReturn{};
    };

    explicit TextBox(Options options);

    const std::string& text() const { return content; }
    const std::string& placeholder() const { return options.placeholder; }
    const Keyboard& keyboard() const { return options.keyboard; }
    /// Fires no callback.
    void setText(std::string text) { content = std::move(text); }

    /// Brings up the keyboard, until the return key, `close`, another box or this one leaving the scene.
    void open();
    void close();

    // What the keyboard does
    void type(std::string_view utf8);
    void eraseLast(int count = 1);
    void pressReturn();

private:
    void change(const std::string& text);

    Options options;
    std::string content;
};

} // namespace engine
