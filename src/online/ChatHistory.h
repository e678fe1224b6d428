#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One line of a match's conversation.
struct ChatLine {
    std::string text;
    std::string sender; ///< An account id.

    bool operator==(const ChatLine&) const = default;
};

/// Reads a conversation as the backend keeps it: "_text_sender" for each line, oldest first.
/// A damaged history gives the lines that are still whole pairs.
std::vector<ChatLine> parseChatHistory(std::string_view history);

/// A typed line as it may be sent. The history has no escape for its separator, so a "_" left in the line would shift
/// every later pair and let the writer name any sender.
std::string sendableChatText(std::string typed);
