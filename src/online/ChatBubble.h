#pragma once

#include "core/Game.h"

inline constexpr Color CHAT_INK{30, 30, 30};

/// A line of the chat in a speech bubble that is as high as the text needs.
class ChatBubble : public Node {
public:
    ChatBubble(const std::string& text, bool fromOpponent);

    /// As wide as the body, and as high as the body with its two ends: the chat's list gives each bubble this room.
    Size getContentSize() const;

private:
    Sprite* body;
    const Sprite* top;
    const Sprite* bottom;
};
