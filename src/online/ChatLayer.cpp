#include "online/ChatLayer.h"

#include "backend/BackendSDKData.h"
#include "match/GameScene.h"
#include "online/ChatBubble.h"
#include "online/ChatHistory.h"
#include "online/Documents.h"
#include "online/Queries.h"
#include "online/TableViewChatLayer.h"
#include "screens/widgets/Buttons.h"

namespace {

void showBadge(bool shown) {
    if (GameScene* match = DataCache::getGameScene())
        match->newChatBadge->visible = shown;
}

/// Asks the backend to do something with the match's chat. Nothing depends on the reply.
void sendToChat(const Json& document) {
    BackendSDKData::update(Collection::CHAT, document, true, {});
}

bool isFromOpponent(const ChatLine& line) {
    return line.sender != DataOnlineCache::idOnlineBackend;
}

} // namespace

ChatLayer::ChatLayer() : frame(*this, sprite("BaseChat.png"), {.raise = 60}) {
    DataCache::setChatLayer(this);
    visible = false;
    buildPanel();
    initChat();
}

ChatLayer::~ChatLayer() {
    if (DataCache::getChatLayer() == this)
        DataCache::setChatLayer(nullptr);
}

void ChatLayer::buildPanel() {
    Node& panel = *frame.panel;
    const float middle = panel.width() / 2;

    // The plaque holds one line: a long name is shrunk to it rather than broken below it.
    panel.add(
        label(DataOnlineCache::sOnlineName2, {.scale = 0.5, .wrap = 200, .fit = {180, 20}, .breaksAnywhere = true}),
        {.at = Vec2{middle, panel.height() - 35}, .anchor = Anchor::TOP});

    Menu* menu = panel.add(make<Menu>(TOPMOST_PRIORITY));
    menu->add(scaleButton("AspaShop.png", [this] { close(); }), {.at = fromCentre(panel, 111, 153)});
    menu->add(plainButton("FakeChatButton.png", [this] { openChat(); }), {.at = Vec2{162, 58}});

    constexpr TextStyle TYPED{
        .scale = 0.3, .color = CHAT_INK, .wrap = 200, .fit = {200, 44}, .align = Align::Left, .breaksAnywhere = true};
    typedLabel = panel.add(label("", TYPED), {.at = Vec2{middle - 100, 80}, .anchor = Anchor::TOP_LEFT});
    textBox = panel.add(make<TextBox>(TextBox::Options{
                            .size = {200, 50},
                            .background = "green_edit.png",
                            .maxLength = 180,
                            .keyboard = {.input = Keyboard::Input::Sensitive, .returnKey = Keyboard::ReturnKey::Send},
                            .onChanged =
                                [this](const std::string& text) {
                                    typedText = text;
                                    typedLabel->setText(text);
                                },
                            .onReturn = [this] { sendTypedLine(); },
                        }),
                        {.at = Vec2{-400, 80}, .hidden = true});
}

void ChatLayer::show() {
    // Open already, or still on its way out, the chat keeps its dimming and its panel as they are.
    if (!chatPanelAdded())
        frame.dropIn([this] { buttonsEnabled = true; });
}

void ChatLayer::close() {
    if (!std::exchange(buttonsEnabled, false))
        return;
    showBadge(false);
    textBox->close();
    frame.leave([this] { closeCallbackScene(); });
}

void ChatLayer::closeCallbackScene() {
    visible = false;
    if (GameScene* match = DataCache::getGameScene())
        match->chatMenu->enabled = true;
}

void ChatLayer::initChat(std::optional<std::string> pushed) {
    // The reply will hold every line shown so far, but none that is typed while it is under way. A later load
    // replaces this one, as its reply can only hold more.
    const auto onReply = [this, shownSoFar = chatMessages.size(), pushed = std::move(pushed)](bool, const Json& reply) {
        load.reset();
        const bool shown = reply.size() > 0 && endInitChat(reply.elements().front(), shownSoFar);
        if (!pushed)
            return;
        if (!shown)
            newChat(*pushed, true);
        showBadge(true);
    };
    BackendSDKData::search(Collection::CHAT, QueryChatById(DataOnlineCache::idChatOnlineActive),
                           load.emplace().guard(onReply));
}

bool ChatLayer::endInitChat(const Json& reply, std::size_t replacedBubbles) {
    const ChatDocument chat = ChatDocument::fromJson(reply);
    const std::vector<ChatLine> lines = parseChatHistory(chat.msg);
    if (lines.empty())
        return false;

    std::vector<Ref<Node>> bubbles;
    bubbles.reserve(lines.size());
    for (const ChatLine& line : lines)
        bubbles.push_back(make<ChatBubble>(line.text, isFromOpponent(line)));
    bubbles.insert(bubbles.end(), chatMessages.begin() + replacedBubbles, chatMessages.end());
    chatMessages = std::move(bubbles);
    updateChat();
    showBadge(isFromOpponent(lines.back()) && chat.action != ChatDocument::MARK_READ);
    return true;
}

void ChatLayer::newChatWithDelay(std::string text, Seconds delay) {
    // The backend has kept the line before it pushes it, and a load that has already been answered may well hold it.
    // So the conversation is loaded again, and shows each line once, whenever its push comes.
    after(delay, [this, text = std::move(text)] { initChat(text); });
}

void ChatLayer::markRead() {
    sendToChat(ChatDocument::markReadJson(DataOnlineCache::idChatOnlineActive));
}

void ChatLayer::sendTypedLine() {
    typedText = sendableChatText(typedText);
    if (typedText.empty())
        return;
    newChat(typedText, false);
    sendNotification();
    typedText.clear();
    textBox->setText("");
    typedLabel->setText("");
}

void ChatLayer::sendNotification() {
    sendToChat(
        ChatDocument::sendJson(DataOnlineCache::idChatOnlineActive, DataOnlineCache::idOnlineBackend, typedText));
}

void ChatLayer::newChat(const std::string& text, bool fromOpponent) {
    if (text.empty())
        return;
    chatMessages.push_back(make<ChatBubble>(text, fromOpponent));
    updateChat();
}

void ChatLayer::updateChat() {
    if (table)
        table->removeFromParent();
    table = frame.panel->add(make<TableViewChatLayer>(chatMessages, Size{220, 225}),
                             {.at = fromCentre(*frame.panel, -110, -105)});
}
