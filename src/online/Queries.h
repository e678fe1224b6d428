#pragma once

#include <span>
#include <string>
#include <string_view>

// The texts of the backend's searches. Every value is escaped, so nothing that a player types can reshape a query.

namespace Collection {
inline constexpr std::string_view MATCHES = "matches";
inline constexpr std::string_view CHALLENGES = "challenges";
inline constexpr std::string_view PROFILES = "userprofiles";
inline constexpr std::string_view CHAT = "chat";
} // namespace Collection

/// The limit of every search for accounts.
inline constexpr int ACCOUNT_SEARCH_LIMIT = 20;

/// Matches in which this player is to move, or challenges received.
std::string QueryByUser1(std::string_view accountId);
/// Matches in which this player waits, or challenges sent.
std::string QueryByUser2(std::string_view accountId);
std::string QueryProfileByUserId(std::string_view accountId);
std::string QueryProfilesByUserIds(std::span<const std::string> accountIds);
std::string QueryMatchById(std::string_view matchId);
std::string QueryChatById(std::string_view chatId);

std::string QueryAccountsByFacebookIds(std::span<const std::string> facebookIds);
std::string QueryAccountsByIds(std::span<const std::string> accountIds);
std::string QueryAccountsExceptUser(std::string_view accountId);
std::string QueryAccountsByName(std::string_view name);
