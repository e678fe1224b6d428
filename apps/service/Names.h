#pragma once

#include "Json.h"
#include "Refusal.h"

#include <algorithm>
#include <string_view>

namespace service {

/// Whether a text is no longer than the name of a player that the game writes: its nick box takes 20 characters, a
/// new account is "user" and a number, and a Facebook first name is short. Characters are counted as the game's text
/// boxes count them, not bytes.
inline bool isPlayerName(std::string_view text) {
    constexpr std::ptrdiff_t maxCharacters = 64;
    return std::ranges::count_if(text, [](unsigned char byte) { return (byte & 0xC0) != 0x80; }) <= maxCharacters;
}

/// Names are shown in other players' lists, so a member that holds one is either missing or a text of a player's name.
inline void requirePlayerName(const JsonObject& document, std::string_view member) {
    if (!document.has(member))
        return;
    const std::string name(member);
    require(document.isText(member), Status::BadRequest, name + " is not a text");
    require(isPlayerName(document.text(member)), Status::TooLarge, name + " is longer than a player's name");
}

} // namespace service
