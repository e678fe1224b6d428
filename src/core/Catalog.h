#pragma once

// The characters, worlds and power-ups of the game: their pictures, their names and who may use them.

#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "core/SoundManager.h"
#include "core/Strings.h"
#include "core/Types.h"

#include <array>
#include <string_view>

/// Something that is bought once.
struct Unlock {
    const char* key;           ///< In the key-value store.
    const char* profileMember; ///< In the online profile.
    bool* owned;
};

/// In the order of the online profile.
inline constexpr std::array<Unlock, 8> UNLOCKS{{
    {"AncientEmpire", "WORLD_ANCIENT_EMPIRE", &DataCache::WORLD_ANCIENT_EMPIRE},
    {"OutherSpace", "WORLD_OUTHER_SPACE", &DataCache::WORLD_OUTHER_SPACE},
    {"GalaxyColony", "WORLD_GALAXY_COLONY", &DataCache::WORLD_GALAXY_COLONY},
    {"GreenPlain", "WORLD_GREEN_PLAINS", &DataCache::WORLD_GREEN_PLAINS},
    {"Desert", "WORLD_DESERT", &DataCache::WORLD_DESERT},
    {"CuteGirl", "CHARACTER_CUTE_GIRL", &DataCache::CHARACTER_CUTE_GIRL},
    {"PirateGirl", "CHARACTER_PIRATE_GIRL", &DataCache::CHARACTER_PIRATE_GIRL},
    {"Kid", "CHARACTER_KID", &DataCache::CHARACTER_KID},
}};

struct CharacterInfo {
    STRINGS name;
    std::string_view portrait; ///< On the match's cards and in the ranking.
    std::string_view selection;
    std::string_view profile;
    std::string_view miniAvatar;
    std::string_view resultName; ///< Follows "Victoria" or "Derrota".
    const bool* owned = nullptr; ///< Null when it is free.
    int storeIndex = 0;
};

struct WorldInfo {
    STRINGS name;
    std::string_view preview;
    std::string_view background;
    Music music;
    const bool* owned = nullptr; ///< Null when it is free.
    int storeIndex = 0;
};

/// An unknown character or world gives the first one's entry, and is not playable.
const CharacterInfo& infoOf(CHARACTER character);
const WorldInfo& infoOf(World world);
bool isPlayable(CHARACTER character);
bool isPlayable(World world);

/// "Empty.png" for an unknown character.
std::string_view skinPortraitFrame(CHARACTER character);
/// The empty socket for PLACEHOLDER, and "Empty.png" for NONE or an unknown kind.
std::string_view powerUpIcon(POWER_UP kind, bool pressed = false);

/// The kind that each entry of DataOnlineCache::iOnlinePuQuant counts; the last three count none.
inline constexpr std::array<POWER_UP, DataOnlineCache::STOCK_SLOTS> STOCK_KINDS{
    POWER_UP::UNVEIL,     POWER_UP::EXTRA,       POWER_UP::BOMB,  POWER_UP::MULT4, POWER_UP::MULT2,
    POWER_UP::CROSS_BOMB, POWER_UP::CROSS_STEAL, POWER_UP::CLOSE, POWER_UP::STEAL,
};
int stockSlotOf(POWER_UP kind);

/// Draws three different power-ups for each player into DataCache::PLAYER_POWER_UP, of the kinds 1 to 10 less
/// `excludedKinds`. The magnifying glass, the last kind, is of no use on a board that hides nothing.
void drawLoadouts(int excludedKinds = DataCache::PU_BOARD ? 1 : 2);
