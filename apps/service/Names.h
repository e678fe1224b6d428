#pragma once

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

} // namespace service
