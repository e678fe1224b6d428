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

    /// Whether the panel is on the overlay.
    bool chatPanelAdded() const { return frame.panel->parent() != nullptr; }

private:
    void buildPanel();
    void closeCallbackScene();

    /// Loads the conversation, and shows it in place of the lines shown so far. A line that a push announced is
    /// shown by itself only when the conversation can't be had.
    void initChat(std::optional<std::string> pushed = std::nullopt);
    /// False when the conversation holds no line.
    bool endInitChat(const Json& reply, std::size_t replacedBubbles);
    void openChat() { textBox->open(); }
    void sendTypedLine();
    void sendNotification();
    void newChat(const std::string& text, bool fromOpponent);
    void updateChat();

    OverlayFrame frame;
    Label* typedLabel = nullptr;
    TextBox* textBox = nullptr;
    Node* table = nullptr;
    std::vector<Ref<Node>> chatMessages;
    std::string typedText;
    std::optional<Lifetime> load; ///< Set while the conversation is being loaded.
    bool buttonsEnabled = false;
};
