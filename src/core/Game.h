#pragma once

// What every screen is written with: the engine's building blocks and the game's shared state.

#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "core/SoundManager.h"
#include "core/Strings.h"
#include "core/Types.h"
#include "core/UiFunctions.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

using namespace engine;
using namespace std::chrono_literals;

inline constexpr Color PLAYER_RED{212, 54, 32};
inline constexpr Color PLAYER_BLUE{115, 161, 247};

/// Every fade between two screens takes this long.
inline constexpr Seconds SCENE_FADE = 0.5s;

/// A point given by its offset from the window's centre.
inline Vec2 fromCentre(float x = 0, float y = 0) {
    return {DataCache::WIN_WIDTH_CENTER + x, DataCache::WIN_HEIGHT_CENTER + y};
}

/// A point of a node given by its offset from that node's centre.
inline Vec2 fromCentre(const Node& node, float x = 0, float y = 0) {
    return node.centre() + Vec2{x, y};
}

inline bool isSmallDevice() {
    return DataCache::DEVICE == DeviceClass::Small;
}
