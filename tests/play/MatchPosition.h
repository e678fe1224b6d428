#pragma once

#include "backend/Json.h"
#include "core/Records.h"

#include <iosfwd>

/// What two devices must agree on, read from the driver's "position".
struct MatchPosition {
    PLAYER_TYPE turn = PLAYER_TYPE::NONE;
    std::string red, blue; ///< Their saved records: score, chain and slots.
    std::vector<std::string> squares;

    static MatchPosition fromJson(const Json& json);

    SavedPlayerRecord player(PLAYER_TYPE side) const;
    bool hasSide(Cell square, SIDE side) const;
    int sidesOf(Cell square) const;
    PLAYER_TYPE ownerOf(Cell square) const;
    /// Squares that nobody has closed yet.
    int openSquares() const;
    bool isFull() const;

    bool operator==(const MatchPosition&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MatchPosition& position);
