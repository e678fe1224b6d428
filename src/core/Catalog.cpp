/*
 * Looks up characters, worlds and power-ups in constant tables, and draws the random loadouts.
 * Characters and worlds are found by using the enum value as an index, so CHARACTERS and WORLDS
 * must follow the order of their enums; ICONS is searched by kind and may stand in any order.
 * Ownership is not kept here: an entry points at its flag in DataCache, which isPlayable reads
 * afresh on each call, so a purchase counts at once.
 */
#include "core/Catalog.h"

#include "engine/Engine.h"

#include <algorithm>

namespace {

// A paid character needs its flag here: without one, owned stays null and isPlayable lets
// everybody use it.
constexpr std::array<CharacterInfo, CHARACTER_COUNT> CHARACTERS{{
    {STRINGS::RYAN, "Player2.png", "SpacemanSelection.png", "ProfileSpaceman.png", "AvatarMiniSpaceman.png",
     "Spaceman"},
    {STRINGS::HELEN, "Player1.png", "ExplorerGirlSelection.png", "HelenProfile.png", "AvatarMiniHelen.png",
     "ExplorerGirl"},
    {STRINGS::SUSAN, "CuteGirlInterfaz.png", "HelenSelection.png", "ProfileSusan.png", "AvatarMiniSusan.png",
     "CuteGirl", &DataCache::CHARACTER_CUTE_GIRL, 1},
    {STRINGS::SCARLETT, "PirateGirlInterfaz.png", "ScarlettSelection.png", "ProfileScarlett.png",
     "AvatarMiniScarlett.png", "PirateGirl", &DataCache::CHARACTER_PIRATE_GIRL, 2},
    {STRINGS::OLIVER, "KidInterfaz.png", "OliverSelection.png", "ProfileOliver.png", "AvatarMiniOliver.png", "Kid",
     &DataCache::CHARACTER_KID, 0},
}};

// storeIndex is independent of the row: DESERT is entry 6 of this table but has store index 3.
constexpr std::array<WorldInfo, WORLD_COUNT> WORLDS{{
    {STRINGS::VILLAGE, "FondoCabanaSelect.png", "FondoCabana.png", Music::Standard},
    {STRINGS::BEACH, "FondoPlayaSelect.png", "FondoBeach.png", Music::Beach},
    {STRINGS::ANCIENT_EMPIRE, "FondoEmpireSelect.png", "AncientEmpire.png", Music::Zen,
     &DataCache::WORLD_ANCIENT_EMPIRE, 0},
    {STRINGS::GALAXY_COLONY, "FondoGalaxySelect.png", "GalaxyColony.png", Music::MysteryPlanet,
     &DataCache::WORLD_GALAXY_COLONY, 1},
    {STRINGS::GREEN_PLAINS, "FondoPlainsSelect.png", "GreenPlains.png", Music::Standard, &DataCache::WORLD_GREEN_PLAINS,
     4},
    {STRINGS::OUTER_SPACE, "FondoSpaceSelect.png", "OutherSpace.png", Music::DarkSpace, &DataCache::WORLD_OUTHER_SPACE,
     2},
    {STRINGS::DESERT, "FondoRuinsSelect.png", "FondoPortadaGame.png", Music::Standard, &DataCache::WORLD_DESERT, 3},
}};

struct Icon {
    POWER_UP kind;
    std::string_view normal;
    std::string_view pressed;
};

constexpr std::array<Icon, 10> ICONS{{
    {POWER_UP::MULT2, "ItemDoble.png", "ItemDoblePulsado.png"},
    {POWER_UP::MULT4, "Itemx4.png", "Itemx4pulsado.png"},
    {POWER_UP::EXTRA, "ExtraMoveReposo.png", "ExtraMovePulsado.png"},
    {POWER_UP::CLOSE, "ItemCuadradoCompleto.png", "CuadradoCompletoPulsado.png"},
    {POWER_UP::STEAL, "ItemGiro.png", "ItemGiroPulsado.png"},
    {POWER_UP::BOMB, "ItemBomba.png", "ItemBombaPulsado.png"},
    {POWER_UP::CROSS_BOMB, "ItemBombaCruz.png", "ItemBombaCruzPulsado.png"},
    {POWER_UP::CROSS_STEAL, "ItemGiroCruz.png", "ItemGiroCruzPulsado.png"},
    {POWER_UP::UNVEIL, "ItemLupa.png", "ItemLupaPulsado.png"},
    {POWER_UP::PLACEHOLDER, "BaseItemSelection.png", "BaseItemSelection.png"},
}};

/// Null for a value outside the table: characters and worlds also arrive from stored and received records.
template <class Table, class Key>
const typename Table::value_type* entryOf(const Table& table, Key key) {
    // A negative value wraps to a huge unsigned one, so the single comparison below rejects both
    // ends: -1 and 7 both give null for the seven worlds.
    const auto index = static_cast<std::size_t>(key);
    return index < table.size() ? &table[index] : nullptr;
}

template <class Info>
bool isOwned(const Info* info) {
    return info && (!info->owned || *info->owned);
}

} // namespace

const CharacterInfo& infoOf(CHARACTER character) {
    const CharacterInfo* info = entryOf(CHARACTERS, character);
    return info ? *info : CHARACTERS.front();
}

const WorldInfo& infoOf(World world) {
    const WorldInfo* info = entryOf(WORLDS, world);
    return info ? *info : WORLDS.front();
}

bool isPlayable(CHARACTER character) {
    return isOwned(entryOf(CHARACTERS, character));
}

bool isPlayable(World world) {
    return isOwned(entryOf(WORLDS, world));
}

std::string_view skinPortraitFrame(CHARACTER character) {
    // Unlike infoOf, this does not fall back on the first character, so an unknown one is not
    // shown with Ryan's portrait.
    const CharacterInfo* info = entryOf(CHARACTERS, character);
    return info ? info->portrait : "Empty.png";
}

std::string_view powerUpIcon(POWER_UP kind, bool pressed) {
    const auto icon = std::ranges::find(ICONS, kind, &Icon::kind);
    if (icon == ICONS.end())
        return "Empty.png";
    return pressed ? icon->pressed : icon->normal;
}

// BOMB gives 2. A kind that is not in STOCK_KINDS gives 12, one past the last slot, so check the
// result before using it as an index.
int stockSlotOf(POWER_UP kind) {
    return static_cast<int>(std::ranges::find(STOCK_KINDS, kind) - STOCK_KINDS.begin());
}

void drawLoadouts(int excludedKinds) {
    // With 1 excluded the range ends at UNVEIL itself, with 2 just before it. At least three kinds
    // must remain, or the redraw below never ends.
    const int lastKind = static_cast<int>(POWER_UP::UNVEIL) + 1 - excludedKinds;
    Loadouts& kinds = DataCache::PLAYER_POWER_UP;
    for (auto first = kinds.begin(); first != kinds.end(); first += 3) {
        for (auto slot = first; slot != first + 3; ++slot) {
            // Redraws until the kind differs from the player's earlier slots: after 4, a second 4
            // is thrown away. The first slot has nothing before it and passes at once. Two players
            // may hold the same kind.
            do
                *slot = static_cast<POWER_UP>(engine::random().between(1, lastKind));
            while (std::find(first, slot, *slot) != slot);
        }
    }
}
