#pragma once

#include "engine/Canvas.h"
#include "engine/Label.h"

// The plain look of all that the host draws over the game, so that nobody takes it for a part of the game.
namespace desktop::look {

inline constexpr engine::Color PAPER{246, 246, 248};
inline constexpr engine::Color INK{36, 40, 48};
inline constexpr engine::Color MUTED{120, 126, 138};
inline constexpr engine::Color ACCENT{40, 110, 220};

inline void box(engine::Canvas& canvas, const engine::Rect& rect, engine::Color color) {
    canvas.fill(rect, {}, color, engine::OPAQUE);
}

inline void dim(engine::Canvas& canvas, engine::Size window) {
    canvas.fill({{}, window}, {}, engine::BLACK, 140);
}

inline void write(engine::Canvas& canvas, const engine::Label& text) {
    text.draw(canvas, text.toWindow(), engine::OPAQUE);
}

inline void write(engine::Canvas& canvas, std::string text, engine::Vec2 centre, const engine::TextStyle& style) {
    engine::Label label(std::move(text), style);
    label.position = centre;
    write(canvas, label);
}

} // namespace desktop::look
