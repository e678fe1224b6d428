// The match screen's side of the chat.

#include "backend/BackendSDKData.h"
#include "match/GameScene.h"
#include "online/ChatLayer.h"
#include "online/Documents.h"
#include "online/Queries.h"

void GameScene::createChatBackend() {
    showLoadingAlert();
    // Until the reply brings a new id, openChat finds none and shows its message instead of an
    // earlier match's chat.
    DataOnlineCache::idChatOnlineActive.clear();
    const ChatDocument chat{.user1 = DataOnlineCache::idOnlineBackend,
                            .user1name = DataOnlineCache::nick,
                            .user2 = DataOnlineCache::user2Online,
                            .user2name = DataOnlineCache::sOnlineName2};
    BackendSDKData::create(
        Collection::CHAT, chat.toCreateJson(),
        [onEnd = guard(std::bind_front(&GameScene::onEndCreateChat, this))](bool ok, const Json& reply) {
            hideLoadingAlert(); // Also when this screen has gone.
            onEnd(ok, reply);
        });
}

void GameScene::onEndCreateChat(bool success, const Json& reply) {
    // The id is taken before success is checked, so a reply without one leaves the chat
    // unavailable.
    DataOnlineCache::idChatOnlineActive = reply.text("_id");
    if (!success)
        showMessageBox("ERROR CREATE CHAT", "ERROR CREATE CHAT");
}

void GameScene::openChat() {
    if (DataOnlineCache::idChatOnlineActive.empty()) {
        showMessageBox("NO CHAT", "NO CHAT");
        return;
    }
    // The button stays disabled until the panel has left, when ChatLayer::closeCallbackScene
    // enables it again.
    chatMenu->enabled = false;
    // Lowering the badge and testing it in one step tells the backend once for each time it was
    // raised.
    if (std::exchange(newChatBadge->visible, false))
        chatLayer->markRead();
    chatLayer->show();
}
