// The main menu's way to the lobby, and the news that it fetches: waiting matches and expired ones.

#include "screens/MainScene.h"

#include "backend/BackendSDKData.h"
#include "backend/BackendSDKScript.h"
#include "backend/BackendSDKUser.h"
#include "core/Localization.h"
#include "engine/Log.h"
#include "online/LoginLayer.h"
#include "online/OnlineScene.h"
#include "online/Queries.h"

#include <functional>

using Online = DataOnlineCache;

// The version is judged before takeModePress, so a notice leaves the buttons usable and the badge
// in place. Any status without a case of its own leads to the upgrade notice.
void MainScene::goToOnlineGame() {
    switch (Online::i_IsLastVersion) {
    case Online::VERSION_CURRENT: break;
    case Online::VERSION_CHECK_FAILED:
        if (Online::isConectedBackend)
            return checkVersionAgain();
        break; // The login will check.
    case Online::VERSION_MAINTENANCE: return showNotice(Localization::get().GetMaintenanceText());
    default: return showNotice(Localization::get().GetUpgradeVersionText());
    }

    if (!takeModePress())
        return;
    if (!Online::isConectedBackend)
        return showLogin();
    DataCache::GAME_MODE = GameMode::Online;
    fadeMenu(initOnlineGame);
}

void MainScene::checkVersionAgain() {
    // Makes the buttons inert for the length of the check, so a second press cannot start another.
    if (!std::exchange(buttonsEnabled, false))
        return;
    const auto goOn = guard([this] {
        // Must come before goToOnlineGame, whose takeModePress would otherwise refuse. A check
        // that failed again ends in the message box here, so the two methods do not call each
        // other in a loop.
        buttonsEnabled = true;
        if (Online::i_IsLastVersion == Online::VERSION_CHECK_FAILED)
            showMessageBox(Localization::get().getErrorTitle(), Localization::get().getNoAnswerText());
        else
            goToOnlineGame();
    });
    showLoadingAlert();
    LoginLayer::checkVersion([goOn] {
        hideLoadingAlert(); // Also when a push has taken the player elsewhere.
        goOn();
    });
}

void MainScene::autoOpenOnline() {
    if (BackendSDKUser::isLoggedIn())
        goToOnlineGame();
}

void MainScene::initOnlineGame() {
    replaceScene(OnlineScene::scene());
}

void MainScene::showNotice(std::string message) {
    showPopUp({.message = std::move(message), .first = {localizedString(STRINGS::ACCEPT)}});
}

// Looks again every 2 s until the player is logged in, then sends both requests once and stops.
// Neither waits for the other, so their replies may come in either order.
void MainScene::delaySearch() {
    if (!BackendSDKUser::isLoggedIn()) {
        after(2s, [this] { delaySearch(); });
        return;
    }
    BackendSDKScript::run("removeoldmatches", Json::object().set("userid", Online::idOnlineBackend),
                          guard(std::bind_front(&MainScene::oldMatchRemoved, this)));
    BackendSDKData::search(Collection::MATCHES, QueryByUser1(Online::idOnlineBackend),
                           guard(std::bind_front(&MainScene::anyMatchSearch, this)));
}

void MainScene::anyMatchSearch(bool success, const Json& reply) {
    anyRequestSearch(success, reply);
    // Challenges are searched only while the badge is still hidden. Two waiting matches show it
    // and end the matter; with none, the second reply decides. Searching regardless would let an
    // empty list of challenges hide a badge that the matches had earned.
    if (success && pNewOnlineMatches && !pNewOnlineMatches->visible) {
        BackendSDKData::search(Collection::CHALLENGES, QueryByUser1(Online::idOnlineBackend),
                               guard(std::bind_front(&MainScene::anyRequestSearch, this)));
    }
}

void MainScene::anyRequestSearch(bool success, const Json& reply) {
    if (!pNewOnlineMatches)
        return;
    // A failed search leaves the badge as it was.
    if (success)
        pNewOnlineMatches->visible = reply.size() > 0;
    else
        engine::log("KO onSearch");
}

void MainScene::oldMatchRemoved(bool success, const Json& reply) {
    // Both counts go into one notice: 2 and 1 are reported as 3 expired matches, and a sum of 0
    // shows nothing.
    const int expired = Json(reply.integer("oldwon") + reply.number("oldlose")).asInteger();
    if (success && expired > 0)
        showNotice(Localization::get().GetExpiredText(expired));
}
