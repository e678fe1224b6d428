/*
 * Draws the loading wheel and the typing bar afresh from the clock and the text box, keeping no
 * state between frames. Both animations repeat each second, from the fraction of the clock.
 */
#include "Indicators.h"

#include "Look.h"
#include "engine/Engine.h"
#include "engine/Utf8.h"

#include <cmath>
#include <numbers>

namespace desktop {

using namespace engine;

namespace {

constexpr int SPOKES = 12;
constexpr Rect SPOKE{{-1.5, 9}, {3, 10}};

constexpr float BAR_HEIGHT = 38;
constexpr float BAR_MARGIN = 8;
constexpr std::size_t LONGEST_ECHO = 40;

/// The end of what was typed, where the caret is.
std::string echoOf(const TextBox& box) {
    // Decoded first, so that the stars and the length limit count characters rather than bytes,
    // and the cut can't split one.
    std::u32string characters = decodeUtf8(box.text());
    if (box.keyboard().input == Keyboard::Input::Password)
        characters.assign(characters.size(), U'*');
    // The dots come on top of the limit: of 45 characters the first 5 give way to three dots,
    // which leaves 43.
    if (characters.size() > LONGEST_ECHO)
        characters.replace(0, characters.size() - LONGEST_ECHO, U"...");
    return encodeUtf8(characters);
}

} // namespace

void drawLoadingIndicator(Canvas& canvas, Seconds clock) {
    look::dim(canvas, windowSize());
    // Moves on 12 times a second: at 2.5 seconds the fraction 0.5 gives 6.
    const int brightest = static_cast<int>(std::fmod(clock.count(), 1) * SPOKES);
    for (int spoke = 0; spoke < SPOKES; ++spoke) {
        // Angles run clockwise from the top. Later spokes lie further behind the brightest and are
        // fainter, which makes the tail. A negative difference is fine, as sine and cosine repeat.
        const float angle = 2 * std::numbers::pi_v<float> * (brightest - spoke) / SPOKES;
        const Vec2 outwards{std::sin(angle), std::cos(angle)};
        // The spoke is defined pointing up, from 9 to 19 units off the centre. Its own up becomes
        // outwards, and its right the same vector turned a quarter clockwise.
        canvas.fill(SPOKE, {{outwards.y, -outwards.x}, outwards, windowSize().centre()}, WHITE,
                    OPAQUE * (SPOKES - spoke) / SPOKES);
    }
}

void drawTypingBar(Canvas& canvas, const TextBox& box, const Rect& shown, Seconds clock) {
    const float width = shown.size.width - 2 * BAR_MARGIN;
    const float middle = shown.centre().x;
    const float bottom = shown.origin.y;
    look::box(canvas, {shown.origin, {shown.size.width, BAR_HEIGHT}}, look::INK);

    const bool sends = box.keyboard().returnKey == Keyboard::ReturnKey::Send;
    look::write(canvas, sends ? "Type, then press Enter to send" : "Type, then press Enter", {middle, bottom + 8},
                {.scale = 0.35, .color = look::PAPER});

    const Rect field{{middle - width / 2, bottom + 16}, {width, 18}};
    look::box(canvas, field, look::PAPER);
    Label typed(echoOf(box), {.scale = 0.45, .color = look::INK, .fit = {width - BAR_MARGIN}});
    typed.position = field.centre();
    look::write(canvas, typed);
    // The caret shows for the first 0.6 of each second, just after the text as it was fitted.
    if (std::fmod(clock.count(), 1) < 0.6)
        look::box(canvas, {{typed.boxInWindow().right() + 1, field.origin.y + 2}, {1.5, 14}}, look::ACCENT);
}

} // namespace desktop
