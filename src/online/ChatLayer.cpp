#include "online/ChatLayer.h"

#include "backend/BackendSDKData.h"
#include "match/GameScene.h"
#include "online/ChatBubble.h"
#include "online/ChatHistory.h"
#include "online/Queries.h"
#include "online/TableViewChatLayer.h"
#include "screens/widgets/Buttons.h"

namespace {

constexpr std::string_view MARK_READ = "markRead";

void showBadge(bool shown) {
    if (GameScene* match = DataCache::getGameScene())
        match->newChatBadge->visible = shown;
}

/// Asks the backend to do something with the match's chat. Nothing depends on the reply.
void sendAction(std::string_view action, Json details = Json::object()) {
    details.set("action", action).set("_id", DataOnlineCache::idChatOnlineActive);
    BackendSDKData::update(Collection::CHAT, details, true, {});
}

void sendNotification(const std::string& text) {
    sendAction("updateChat", Json::object().set("usersend", DataOnlineCache::idOnlineBackend).set("lastmsg", text));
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

    panel.add(label(DataOnlineCache::sOnlineName2, {.scale = 0.5, .fit = {180}}),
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
                            .onChanged = [this](const std::string& text) { typedLabel->setText(text); },
                            .onReturn = [this] { sendTypedLine(); },
                        }),
                        {.at = Vec2{-400, 80}, .hidden = true});
}

void ChatLayer::show() {
    buttonsEnabled = true;
    frame.dropIn();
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

void ChatLayer::initChat() {
    // The reply will hold every line shown so far, but none that is typed while it is under way.
    const auto onReply = [this, shownSoFar = chatMessages.size()](bool, const Json& reply) {
        load.reset();
        if (reply.size() > 0)
            endInitChat(reply.elements().front(), shownSoFar);
    };
    BackendSDKData::search(Collection::CHAT, QueryChatById(DataOnlineCache::idChatOnlineActive),
                           load.emplace().guard(onReply));
}

void ChatLayer::endInitChat(const Json& chat, std::size_t replacedBubbles) {
    const std::vector<ChatLine> lines = parseChatHistory(chat.text("msg"));
    if (lines.empty())
        return;

    std::vector<Ref<Node>> bubbles;
    bubbles.reserve(lines.size());
    for (const ChatLine& line : lines)
        bubbles.push_back(make<ChatBubble>(line.text, isFromOpponent(line)));
    bubbles.insert(bubbles.end(), chatMessages.begin() + replacedBubbles, chatMessages.end());
    chatMessages = std::move(bubbles);
    updateChat();
    showBadge(isFromOpponent(lines.back()) && chat.text("action") != MARK_READ);
}

void ChatLayer::newChatWithDelay(std::string text, Seconds delay) {
    // A load that is under way may or may not hold this line; a new one is sure to, and shows it once.
    if (load) {
        initChat();
        return;
    }
    after(delay, [this, text = std::move(text)] {
        newChat(text, true);
        showBadge(true);
    });
}

void ChatLayer::markRead() {
    sendAction(MARK_READ);
}

void ChatLayer::sendTypedLine() {
    const std::string text = sendableChatText(textBox->text());
    if (text.empty())
        return;
    newChat(text, false);
    sendNotification(text);
    textBox->setText("");
    typedLabel->setText("");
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
