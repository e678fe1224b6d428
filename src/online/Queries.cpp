/*
 * Builds query texts from small parts: quote makes a string literal, where wraps a key and its
 * condition in braces, and objectId and oneOf make conditions for where. The functions only return
 * text and keep no state.
 */
#include "online/Queries.h"

namespace {

// Escapes as it copies: O'Neil becomes 'O\'Neil'.
std::string quote(std::string_view value) {
    std::string text = "'";
    for (const char character : value) {
        // Without the backslash here, a value ending in one would escape the closing quote.
        if (character == '\'' || character == '\\')
            text += '\\';
        text += character;
    }
    return text + "'";
}

// The condition goes in as it stands, so it must already be quoted or a whole object.
std::string where(std::string_view key, const std::string& condition) {
    return "{" + quote(key) + ":" + condition + "}";
}

std::string objectId(std::string_view id) {
    return where("$oid", quote(id));
}

// An empty list gives {$in:[]}, which matches nothing.
std::string oneOf(std::span<const std::string> values, std::string (*write)(std::string_view)) {
    std::string list;
    for (const std::string& value : values)
        list += (list.empty() ? "" : ",") + write(value);
    return "{$in:[" + list + "]}";
}

} // namespace

std::string QueryByUser1(std::string_view accountId) {
    return where("user1", quote(accountId));
}

std::string QueryByUser2(std::string_view accountId) {
    return where("user2", quote(accountId));
}

std::string QueryProfileByUserId(std::string_view accountId) {
    return where("userid", quote(accountId));
}

std::string QueryProfilesByUserIds(std::span<const std::string> accountIds) {
    return where("userid", oneOf(accountIds, quote));
}

std::string QueryMatchById(std::string_view matchId) {
    return where("_id", objectId(matchId));
}

std::string QueryChatById(std::string_view chatId) {
    return where("idChat", quote(chatId));
}

std::string QueryAccountsByFacebookIds(std::span<const std::string> facebookIds) {
    return where("credentials.fb_uid", oneOf(facebookIds, quote));
}

// Account ids are matched as object ids, Facebook ids as plain strings.
std::string QueryAccountsByIds(std::span<const std::string> accountIds) {
    return where("_id", oneOf(accountIds, objectId));
}

std::string QueryAccountsExceptUser(std::string_view accountId) {
    return where("_id", "{$ne:" + objectId(accountId) + "}");
}

std::string QueryAccountsByName(std::string_view name) {
    const std::string names[] = {std::string(name)};
    return where("profile.name", oneOf(names, quote));
}
