/*
 * Splits a stored conversation at its separator and pairs the pieces as text and sender, and turns
 * that separator into a hyphen in typed text.
 */
#include "online/ChatHistory.h"

#include <algorithm>

namespace {
constexpr char SEPARATOR = '_';
}

std::vector<ChatLine> parseChatHistory(std::string_view history) {
    std::vector<std::string> pieces;
    for (size_t start = 0, end = 0; start < history.size(); start = end + 1) {
        end = std::min(history.find(SEPARATOR, start), history.size());
        if (end > start)
            pieces.emplace_back(history.substr(start, end - start));
    }

    const auto separators = static_cast<size_t>(std::ranges::count(history, SEPARATOR));
    std::vector<ChatLine> lines;
    // In "_hi_42_yo" three separators and three pieces make one pair, so the "yo" without a sender
    // is dropped.
    for (size_t pair = 0; pair < std::min(separators, pieces.size()) / 2; ++pair)
        lines.push_back({pieces[2 * pair], pieces[2 * pair + 1]});
    return lines;
}

std::string sendableChatText(std::string typed) {
    std::ranges::replace(typed, SEPARATOR, '-');
    return typed;
}
