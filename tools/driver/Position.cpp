/*
 * Describes the running match as compact JSON, for a client that wants the rules' state and not
 * the picture. It reads the match and changes nothing.
 */
#include "driver/Position.h"

#include "core/DataCache.h"
#include "match/GameScene.h"
#include "match/SquareObject.h"

namespace {

// Writes enum values as bare numbers, so each must stay below 10 to keep one digit a field. Sides
// 1, 0, 2, 1 with owner 0 and power-up 3 give "102103".
std::string describe(const SquareObject& square) {
    const auto digit = [](auto value) { return std::to_string(static_cast<int>(value)); };
    std::string digits;
    for (PLAYER_TYPE drawer : square.record().owners)
        digits += digit(drawer);
    return digits + digit(square.getOwner()) + digit(square.getHiddenPowerUp());
}

} // namespace

Json describePosition() {
    GameScene* match = DataCache::getGameScene();
    if (!match)
        return {};
    Json squares = Json::array();
    for (int index = 0; index < SQUARE_COUNT; ++index)
        squares.push(describe(*match->squareAt(squareCell(index))));
    return Json::object()
        .set("takesInput", match->takesInput())
        .set("turn", static_cast<int>(match->getTurn()))
        .set("red", match->playerOf(PLAYER_TYPE::PLAYER_1).record().format())
        .set("blue", match->playerOf(PLAYER_TYPE::PLAYER_2).record().format())
        .set("squares", std::move(squares));
}
