/*
 * Takes the real game from its launch to the lobby of the test's own service, by mail or as a
 * Facebook user. The constructor points the options at that service, which is already running as a
 * member, so this has to precede any launch. Both ways in set the stored flags after launching and
 * before the first tap.
 */
#include "support/OnlineTest.h"

namespace {

void waitForLobby(Controls& player) {
    player.waitForScreen("OnlineScene");
    player.wait(2);
}

} // namespace

void typeCredentials(Controls& player, const std::string& mail, const std::string& password) {
    constexpr std::string_view FIELD = "ContenedorRegistroMail.png";
    player.waitFor(FIELD);
    player.wait(1.3);
    // Both fields show the same image, so only their order tells them apart: the mail comes first,
    // then the password.
    const std::vector<Shown> fields = player.view().findAll(FIELD);
    for (std::size_t field = 0; const std::string& text : {mail, password}) {
        player.tap(fields.at(field++).at);
        // Clears what the field may already hold, up to 100 characters.
        player.erase(100);
        player.type(text);
    }
    player.enter();
}

void logInToLobby(Controls& player, const std::string& mail) {
    player.tap("VS Online");
    typeCredentials(player, mail);
    waitForLobby(player);
}

OnlineTest::OnlineTest() {
    options.settings = {
        .apiKey = ServiceProcess::key, .apiSecret = ServiceProcess::secret, .apiServerUrl = service.url()};
}

Driver& OnlineTest::logIn(const std::string& mail) {
    Driver& player = launchToMenu();
    player.set("TUTORIAL", false);
    player.set("WARNING_EXPIRED", 1);
    logInToLobby(player, mail);
    return player;
}

Driver& OnlineTest::logInWithFacebook(const std::string& facebookId, const std::string& firstName,
                                      const std::vector<std::string>& friends) {
    Json friendIds = Json::array();
    for (const std::string& id : friends)
        friendIds.push(id);

    Driver& player = launchToMenu();
    // The device must know the user before the tap on the connect button asks for one.
    player.device.facebookUser =
        Json::object().set("id", facebookId).set("first_name", firstName).set("friends", friendIds);
    player.set("TUTORIAL", false);
    player.set("WARNING_EXPIRED", 1);
    player.tap("VS Online");
    player.tap("Facebook Connect");
    waitForLobby(player);
    return player;
}

void OnlineTest::tapNotification(const std::string& type, const std::string& matchId) {
    // Needs a running game, since the push is handed to it only after it has gone to the
    // background and returned.
    game->pause();
    game->resume();
    game->push(Json::object().set("type", type).set("matchId", matchId));
}
