#pragma once

#include "engine/Canvas.h"
#include "engine/TextBox.h"

namespace desktop {

/// A turning wheel over the dimmed game.
void drawLoadingIndicator(engine::Canvas& canvas, engine::Seconds clock);

/// In place of a phone's keyboard: a bar along the bottom of `shown` with what has been typed so far.
void drawTypingBar(engine::Canvas& canvas, const engine::TextBox& box, const engine::Rect& shown,
                   engine::Seconds clock);

} // namespace desktop
