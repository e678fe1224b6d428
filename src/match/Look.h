#pragma once

// The measures, colours and layers that the parts of the match screen share.

#include "core/Game.h"

/// From one dot to the next, and a square's size.
inline constexpr float PITCH = 42.5f;

/// What DataCache::DELAY_LAUNCH returns to once the effects that lengthened it are over.
inline constexpr Seconds USUAL_DELAY = 0.7s;

/// How long the match screen stays still before a closed square glints.
inline constexpr Seconds GLINT_INTERVAL = 5s;

inline constexpr Color NEUTRAL_GREEN{0, 255, 0};

constexpr Color colorOf(PLAYER_TYPE player) {
    if (player == PLAYER_TYPE::PREFILL)
        return NEUTRAL_GREEN;
    return player == PLAYER_TYPE::PLAYER_1 ? PLAYER_RED : PLAYER_BLUE;
}

/// The match screen's children, from back to front.
namespace MatchZ {
inline constexpr int BACKGROUND = -10;
inline constexpr int LINES = 1;
inline constexpr int MARKER = 2;
inline constexpr int DOTS = 3;
inline constexpr int PIECES = 4;
inline constexpr int SQUARES = 5;
inline constexpr int HUD = 6;
inline constexpr int PARTICLES = 8;
inline constexpr int ANIMATED_PIECES = 9;
inline constexpr int ICONS = 10;
inline constexpr int HAND = 11;
inline constexpr int BANNERS = 12;
inline constexpr int WAITING_SIGN = 14;
inline constexpr int TUTORIAL = 16;
inline constexpr int CHAT_BUTTON = 17;
inline constexpr int OPTIONS_BUTTON = 18;
inline constexpr int QUESTION = 19;
inline constexpr int CHAT = 20;
inline constexpr int LEAVING_SLOTS = 99999;
} // namespace MatchZ
