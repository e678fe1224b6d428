#pragma once

// The ways in which panels and buttons come and go.

#include "core/Game.h"

enum class Edge { Left, Right };

struct Slide {
    Vec2 to;
    Seconds wait = 0s; ///< Before the move starts.
    Seconds time = 1.2s;
    Easing easing = elasticOut(0.7f);
    Scale squash{0.7, 1};     ///< Held from now on...
    Seconds bounceAt = 0.45s; ///< ...until this long from now.
    Scale rest = 1;
    Callback onBounced{};
};

/// Moves a squashed node to its place, where it bounces back into shape.
void slideAndBounce(Node& node, const Slide& slide);
/// The squash and the bounce alone.
void bounceBack(Node& node, Scale squash, Seconds at, Scale rest = 1, Callback onBounced = {});

/// How the selection screens leave: the node stops, winds up by 10 points and slides a window's width away in 0.3 s.
void slideOut(Node& node, Edge towards, Seconds wait = 0s);
/// The next screen replaces the one that slid out after this long.
inline constexpr Seconds SLIDE_OUT_TIME = 0.32s;

/// How overlays leave: 40 points down from `rest`, then up to `topY`, 0.3 s each.
Action dipAndRise(Vec2 rest, float topY);

/// Swells to a scale and back, a second each way, for ever.
Action pulse(Scale to, Scale rest = 1);

/// Restarts a white cover's fade from full opacity.
void flash(Node& cover, Seconds time);

/// The position at which a node, whatever its anchor, is centred between the window's sides at its present height.
inline Vec2 centredPosition(const Node& node) {
    return {DataCache::WIN_WIDTH_CENTER + (node.anchor.x - 0.5f) * node.width(), node.position.y};
}
