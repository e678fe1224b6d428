#pragma once

#include <array>

// The game's vocabulary. The numbers are those of saved matches and backend documents, and must not change.

/// Who drew a line, who owns a square and whose turn it is.
enum class PLAYER_TYPE {
    NONE,
    PLAYER_1,    ///< Red.
    PLAYER_2,    ///< Blue.
    CPU,         ///< Blue, on player 2's side.
    PREFILL,     ///< The neutral lines of a new board.
    TURN_CHANGE, ///< A turn value only: the turn is passing.
};

enum class POWER_UP {
    NONE,
    MULT2,
    MULT4,
    EXTRA,
    CLOSE,
    STEAL,
    BOMB,
    CROSS_BOMB,
    CROSS_STEAL,
    UNVEIL,
    PLACEHOLDER = 11, ///< An empty slot on screen.
};

enum class SIDE { NONE, LEFT, RIGHT, TOP, BOTTOM };

enum class CHARACTER { SPACEMAN, EXPLORER_GIRL, CUTE_GIRL, PIRATE_GIRL, KID };
inline constexpr int CHARACTER_COUNT = 5;
/// Whether a number, as a document or a record carries it, names a character of this game.
constexpr bool isCharacter(int number) {
    return number >= 0 && number < CHARACTER_COUNT;
}

enum class World { Village, Beach, AncientEmpire, GalaxyColony, GreenPlains, OuterSpace, Desert };
inline constexpr int WORLD_COUNT = 7;

enum class GameMode { None, Cpu, Local, Online };

enum class Difficulty { Hard, Medium, Easy };
inline constexpr int DIFFICULTY_COUNT = 3;

enum class DeviceClass { Unknown = 0, Small = 1, Large = 4 };

/// Player 1's three power-ups, then player 2's.
using Loadouts = std::array<POWER_UP, 6>;

/// Steps through `count` values, wrapping at both ends.
template <class T>
constexpr T cycled(T value, int step, int count) {
    return static_cast<T>(((static_cast<int>(value) + step) % count + count) % count);
}
