/*
 * Lays out a message box once, when it is made, and then only draws it and tells which button a
 * point hits. The height follows from the wrapped texts, and the panel is centred in the window as
 * it was at that moment. Drawing and hit testing use the same button boxes, so what the player
 * sees is what can be pressed. The y axis points up, so the layout subtracts to go down from the
 * title.
 */
#include "Dialog.h"

#include "Look.h"
#include "engine/Engine.h"

namespace desktop {

using namespace engine;

namespace {

constexpr float WIDTH = 264;
constexpr float MARGIN = 14;
constexpr float TEXT_WIDTH = WIDTH - 2 * MARGIN;
// Two buttons with one margin between them fill the text's width: (236 - 14) / 2 = 111 each.
constexpr Size BUTTON{(TEXT_WIDTH - MARGIN) / 2, 32};

// Includes the margin below the label. An empty label takes no room and no margin, so a dialog
// without a title leaves no gap.
float heightOf(const Label& label) {
    return label.text().empty() ? 0 : label.height() * label.scale.y + MARGIN;
}

} // namespace

Dialog::Dialog(std::string titleText, std::string bodyText, Callback onConfirm)
    : onConfirm(std::move(onConfirm)),
      title(std::move(titleText), {.scale = 0.6, .color = look::INK, .wrap = TEXT_WIDTH, .fit = {TEXT_WIDTH, 60}}),
      text(std::move(bodyText),
           {.scale = 0.45, .color = look::INK, .wrap = TEXT_WIDTH, .fit = {TEXT_WIDTH, 260}, .breaksAnywhere = true}) {
    const Vec2 middle = windowSize().centre();
    // Each text brings the margin below it, so the two added here are those at the top and the
    // bottom of the panel.
    const Size size{WIDTH, heightOf(title) + heightOf(text) + BUTTON.height + 2 * MARGIN};
    panel = {middle - size.centre(), size};

    title.anchor = text.anchor = Anchor::TOP;
    title.position = {middle.x, panel.top() - MARGIN};
    text.position = title.position - Vec2{0, heightOf(title)};

    const float bottom = panel.origin.y + MARGIN;
    // Needs this->, as the plain name is the parameter, which has been moved from.
    if (this->onConfirm)
        buttons = {{Answer::Cancel, {{panel.origin.x + MARGIN, bottom}, BUTTON}},
                   {Answer::Confirm, {{middle.x + MARGIN / 2, bottom}, BUTTON}}};
    else
        buttons = {{Answer::Confirm, {{middle.x - BUTTON.width / 2, bottom}, BUTTON}}};
}

bool Dialog::says(const std::string& otherTitle, const std::string& otherText) const {
    return title.text() == otherTitle && text.text() == otherText;
}

std::optional<Dialog::Answer> Dialog::buttonAt(Vec2 point) const {
    for (const Button& button : buttons)
        if (button.box.contains(point))
            return button.answer;
    return std::nullopt;
}

void Dialog::draw(Canvas& canvas) const {
    look::dim(canvas, windowSize());
    look::box(canvas, panel, look::PAPER);
    look::write(canvas, title);
    look::write(canvas, text);
    for (const auto& [answer, box] : buttons) {
        const bool confirms = answer == Answer::Confirm;
        look::box(canvas, box, confirms ? look::ACCENT : look::MUTED);
        look::write(canvas, confirms ? "OK" : "Cancel", box.centre(), {.scale = 0.5});
    }
}

} // namespace desktop
