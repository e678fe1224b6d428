#pragma once

#include "core/Strings.h"
#include "core/Types.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

enum class StoreTab { Characters, Worlds, PowerUps, CoinPacks };
inline constexpr int STORE_TAB_COUNT = 4;

struct ShopProduct {
    std::string_view image;
    std::variant<std::string_view, STRINGS> title; ///< The same in every language, or translated.
    int price = 0;                                 ///< For a coin pack, the coins that it brings.
    bool* unlocks = nullptr;                       ///< The purchase flag of a character or a world.
    POWER_UP powerUp = POWER_UP::NONE;             ///< One of these comes with every purchase.

    std::string name() const;
    bool isOwned() const { return unlocks && *unlocks; }
    bool isLocked() const { return unlocks && !*unlocks; }
    int cost() const { return isOwned() ? 0 : price; }
};

/// A pack of coins bought through the host's store; its price is the coins that it brings.
using CoinPack = ShopProduct;

std::span<const ShopProduct> productsOf(StoreTab tab);
