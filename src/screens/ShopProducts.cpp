/*
 * Holds the store's catalogue as constant tables, one for each StoreTab, and hands them out as
 * spans through productsOf. What the player owns is not stored here: a product points at its
 * purchase flag in DataCache, so isOwned, isLocked and cost follow that flag while the tables stay
 * constant. Titles are either fixed text or a string id, and name settles which when it is called.
 */
#include "screens/ShopProducts.h"

#include "core/DataCache.h"
#include "core/UiFunctions.h"

namespace {

// A character and its bonus bundle share one flag. Once CHARACTER_KID is set, both "Oliver" at
// 2000 and "Oliver + Bonus" at 4500 read as owned.
constexpr ShopProduct characterProducts[]{
    {"ProfileOliver.png", "Oliver", 2000, &DataCache::CHARACTER_KID},
    {"ProfileSusan.png", "Susan", 2000, &DataCache::CHARACTER_CUTE_GIRL},
    {"ProfileScarlett.png", "Scarlett", 2000, &DataCache::CHARACTER_PIRATE_GIRL},
    {"ProductoOliverItem.png", "Oliver + Bonus", 4500, &DataCache::CHARACTER_KID, POWER_UP::CROSS_STEAL},
    {"ProductoSusanItem.png", "Susan + Bonus", 6000, &DataCache::CHARACTER_CUTE_GIRL, POWER_UP::CLOSE},
    {"ProductoScarlettItem.png", "Scarlett + Bonus", 10000, &DataCache::CHARACTER_PIRATE_GIRL, POWER_UP::MULT4},
};

constexpr ShopProduct worldProducts[]{
    {"ProductoAncientEmpire.png", STRINGS::ANCIENT_EMPIRE, 2000, &DataCache::WORLD_ANCIENT_EMPIRE},
    {"ProductoGalaxyColony.png", STRINGS::GALAXY_COLONY, 2000, &DataCache::WORLD_GALAXY_COLONY},
    {"ProductoOutherSpace.png", STRINGS::OUTER_SPACE, 2000, &DataCache::WORLD_OUTHER_SPACE},
    {"ProductoDesert.png", STRINGS::DESERT, 2000, &DataCache::WORLD_DESERT},
    {"ProductoLittleVillage.png", STRINGS::GREEN_PLAINS, 2000, &DataCache::WORLD_GREEN_PLAINS},
};

// Leaves `unlocks` null, so a power-up is neither owned nor locked and cost() stays at its price
// however many are bought.
constexpr ShopProduct makePowerUpProduct(POWER_UP kind, std::string_view image, STRINGS name, int price) {
    return {.image = image, .title = name, .price = price, .powerUp = kind};
}

constexpr ShopProduct powerUpProducts[]{
    makePowerUpProduct(POWER_UP::BOMB, "ProductBomba.png", STRINGS::BOMB, 750),
    makePowerUpProduct(POWER_UP::CLOSE, "ProductCuadradoCompleto.png", STRINGS::SQUARE, 1000),
    makePowerUpProduct(POWER_UP::EXTRA, "ProductExtraMove.png", STRINGS::EXTRA_MOVE, 1000),
    makePowerUpProduct(POWER_UP::MULT2, "ProductDoble.png", STRINGS::DOUBLE, 1000),
    makePowerUpProduct(POWER_UP::MULT4, "Productx4.png", STRINGS::QUADRUPLE, 1500),
    makePowerUpProduct(POWER_UP::STEAL, "ProductGiro.png", STRINGS::TURN_AROUND, 750),
    makePowerUpProduct(POWER_UP::UNVEIL, "ProductLupa.png", STRINGS::MAGNIFYING_GLASS, 1250),
    makePowerUpProduct(POWER_UP::CROSS_BOMB, "ProductBombaCruz.png", STRINGS::CROSS_BOMB, 750),
    makePowerUpProduct(POWER_UP::CROSS_STEAL, "ProductGiroCruzado.png", STRINGS::CROSS_TURN_AROUND, 1250),
};

// With no flag and no power-up, a pack never reads as owned. The number is the amount of coins,
// not a sum of money.
constexpr CoinPack coinPacks[]{
    {"PackMonedasNormal.png", STRINGS::COINS, 5000},
    {"ProductCoinPack.png", STRINGS::SUPER_COINS, 20000},
    {"ProductChestPack.png", STRINGS::SPECIAL_COINS, 50000},
    {"ProductBagPack.png", STRINGS::MEGA_COINS, 100000},
};

// The rows must keep the order of StoreTab, whose value is the index in productsOf.
constexpr std::array<std::span<const ShopProduct>, STORE_TAB_COUNT> TABS{characterProducts, worldProducts,
                                                                         powerUpProducts, coinPacks};

} // namespace

std::string ShopProduct::name() const {
    const STRINGS* id = std::get_if<STRINGS>(&title);
    return id ? localizedString(*id) : std::string(std::get<std::string_view>(title));
}

// The index is not checked, so `tab` must be one of the four StoreTab values. The span refers to
// static tables and stays valid for the whole run.
std::span<const ShopProduct> productsOf(StoreTab tab) {
    return TABS[static_cast<std::size_t>(tab)];
}
