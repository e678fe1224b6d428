/*
 * Edits UTF-8 text by decoding it, changing whole characters and encoding it again, so lengths and
 * deletions count code points, not bytes. Typing and erasing both end in change, which tells the
 * listener only of real differences.
 */
#include "engine/TextBox.h"

#include "engine/Engine.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

/// For ASCII and Latin-1, the alphabets that the fonts hold.
char32_t capital(char32_t character) {
    // é becomes É, 32 places lower. ÷ lies among the small letters but isn't one, and ÿ has no
    // capital in Latin-1.
    const bool isSmall =
        (character >= U'a' && character <= U'z') || (character >= U'à' && character <= U'þ' && character != U'÷');
    return isSmall ? character - (U'a' - U'A') : character;
}

} // namespace

TextBox::TextBox(Options boxOptions) : options(std::move(boxOptions)) {
    size = options.size;
    anchor = Anchor::CENTRE;
    cascadesOpacity = true;
    if (!options.background.empty())
        add(make<NinePartImage>(options.background, size), {.at = centre(), .anchor = Anchor::CENTRE});
}

void TextBox::open() {
    Engine::get().giveKeyboardTo(this);
}

void TextBox::close() {
    // Closing a box that isn't open must not take the keyboard from another.
    if (Engine::get().openTextBox().get() == this)
        Engine::get().giveKeyboardTo(nullptr);
}

void TextBox::type(std::string_view utf8) {
    std::u32string characters = decodeUtf8(content);
    for (const char32_t character : decodeUtf8(utf8)) {
        // A limit of 0 means none. With 5, typing "defg" after "abc" leaves "abcde"; control
        // characters are dropped.
        const bool isFull = options.maxLength > 0 && std::ssize(characters) >= options.maxLength;
        if (character >= U' ' && !isFull)
            characters += options.keyboard.input == Keyboard::Input::AllCapitals ? capital(character) : character;
    }
    change(encodeUtf8(characters));
}

void TextBox::eraseLast(int count) {
    std::u32string characters = decodeUtf8(content);
    for (; count > 0 && !characters.empty(); --count)
        characters.pop_back();
    change(encodeUtf8(characters));
}

void TextBox::pressReturn() {
    // Closed first, so that onReturn can open another box and keep it open.
    close();
    if (options.onReturn)
        options.onReturn();
}

void TextBox::change(const std::string& text) {
    if (text == content)
        return;
    content = text;
    if (options.onChanged)
        options.onChanged(text);
}

} // namespace engine
