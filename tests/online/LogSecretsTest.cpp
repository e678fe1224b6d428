#include "backend/BackendSDKUser.h"
#include "support/OnlineTest.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class OnlineLog : public OnlineTest {};

/// The log goes to a file that a player may send with a report of a fault.
TEST_F(OnlineLog, HoldsNoKeySecretPasswordOrToken) {
    const std::string mail = "ann@example.org", password = "Pa55-w0rd|with bar";
    Driver& game = launchToMenu();
    game.set("TUTORIAL", false);
    game.set("WARNING_EXPIRED", 1);
    game.tap("VS Online");
    typeCredentials(game, mail, password);
    game.waitForScreen("OnlineScene");
    game.wait(5);
    std::vector<std::string> log = game.host().log;
    const std::string token = game.get("backend_session_token").asText();
    ASSERT_FALSE(token.empty());

    // Logged in again by the stored token.
    Driver& again = launchToMenu();
    again.wait(5);
    for (std::string& line : again.host().log)
        log.push_back(std::move(line));

    ASSERT_THAT(log, testing::Contains(HasSubstr("[Api Call] - /account/me")));
    for (const std::string& secret : {std::string(ServiceProcess::key), std::string(ServiceProcess::secret), password,
                                      token, BackendSDKUser::base64_encode("email|" + mail + "|" + password)})
        EXPECT_THAT(log, testing::Each(Not(HasSubstr(secret)))) << secret;
}

} // namespace
