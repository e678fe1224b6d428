// Where a push notification leads. It takes the player to another screen only just after a return to the foreground,
// which is how a tap on the notification arrives.

#include "core/GameApplication.h"

#include "engine/Log.h"
#include "match/GameScene.h"
#include "online/ChatLayer.h"
#include "online/OnlineScene.h"
#include "screens/LoadingScene.h"

namespace {

using Online = DataOnlineCache;

struct PushNotificationPayload {
    std::string type;
    std::string matchId; ///< For a chat line, the id of the chat.
    std::string msg;

    explicit PushNotificationPayload(PushPayload texts)
        : type(texts["type"]), matchId(texts["matchId"]), msg(texts["msg"]) {}
};

/// The online screens are of no use without an account, and some can't be left without one.
bool mayChangeScreen() {
    return GameApplication::hasJustResumed() && Online::isConectedBackend;
}

void onTurn(const std::string& matchId) {
    if (matchId.empty()) // It would pass for the awaited match whenever none is awaited.
        return;
    if (matchId == Online::idOnlineBackendWaitingTurn) {
        Online::idOnlineBackendWaitingTurn.clear();
        if (GameScene* match = DataCache::getGameScene())
            match->searchOponentDataOnline();
    } else if (mayChangeScreen()) {
        DataCache::GAME_MODE = GameMode::Online;
        Online::idGameOnlineNeedLoad = matchId;
        Online::bNewOnlineMatch = false;
        replaceScene(LoadingScene::scene(), SCENE_FADE);
    }
}

void onChatLine(const std::string& chatId, const std::string& text) {
    if (chatId != Online::idChatOnlineActive)
        engine::log("ELSE NO NOTIFICATION");
    else if (ChatLayer* chat = DataCache::getChatLayer())
        chat->newChatWithDelay(text, 1s);
}

void onChallenge() {
    if (mayChangeScreen())
        replaceScene(OnlineScene::scene(LobbyTab::Requests), SCENE_FADE);
}

} // namespace

void GameApplication::didReceiveRemoteNotification(const PushPayload& payload) {
    const PushNotificationPayload push(payload);
    engine::log("didReceiveRemoteNotification");
    engine::log(push.type);

    if (push.type == "updateTurn")
        onTurn(push.matchId);
    else if (push.type == "newChat")
        onChatLine(push.matchId, push.msg);
    else if (push.type == "newChallenge")
        onChallenge();
}
