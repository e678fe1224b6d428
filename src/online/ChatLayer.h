#pragma once

#include "backend/Json.h"
#include "core/Game.h"
#include "engine/TextBox.h"
#include "screens/widgets/OverlayFrame.h"

#include <optional>

/// The chat of an online match. It lives as long as the match screen, hidden until it is opened.
class ChatLayer : public Layer {
public:
    /// Registers itself, and loads the conversation.
    ChatLayer();
    ~ChatLayer() override;

    void show();
    void close();

    /// A line that the opponent has just sent: it appears after the delay, and raises the badge.
    void newChatWithDelay(std::string text, Seconds delay);
    void markRead();

private:
    void buildPanel();
    void closeCallbackScene();

    void initChat();
    void endInitChat(const Json& chat, std::size_t replacedBubbles);
    void openChat() { textBox->open(); }
    void sendTypedLine();
    void newChat(const std::string& text, bool fromOpponent);
    void updateChat();

    OverlayFrame frame;
    Label* typedLabel = nullptr;
    TextBox* textBox = nullptr;
    Node* table = nullptr;
    std::vector<Ref<Node>> chatMessages;
    std::optional<Lifetime> load; ///< Set while the conversation is being loaded.
    bool buttonsEnabled = false;
};
