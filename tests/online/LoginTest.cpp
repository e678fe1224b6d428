/*
 * Logs in through the game's own screens, by mail, by Facebook or by the session kept from an
 * earlier start, and compares the global DataOnlineCache with the profile that the service stores.
 * A Peer is an account made beforehand, through which a test later reads what was really saved. A
 * new launch finds the data that the last one kept, unless options.dataDirectory points elsewhere.
 * Looking at host() empties its record, so some calls discard the result just to start counting
 * afresh. The info line of the login panel is measured separately over several screens and frame
 * sizes.
 */
#include "support/OnlineTest.h"

#include "core/DataCache.h"
#include "core/DataOnlineCache.h"
#include "online/LoginLayer.h"

#include <span>

namespace {

using Online = DataOnlineCache;
using testing::Contains;
using testing::ElementsAre;

// The picture behind the input boxes, taken as the sign that the login panel is open. The first
// one found is the mail box.
constexpr std::string_view PANEL = "ContenedorRegistroMail.png";

class Login : public OnlineTest {
protected:
    /// How many of the requests since the last look at the host's record went to this path.
    int requestsTo(std::string_view path) {
        // Counting uses up the record, so a second call sees only newer requests. The path may
        // stand anywhere in the line, so "/account/" counts the login and the creation of an
        // account alike.
        return static_cast<int>(std::ranges::count_if(game->host().log, [path](const std::string& line) {
            return line.starts_with("[Api Call]") && line.find(path) != line.npos;
        }));
    }

    void backToMenu() {
        game->back();
        game->waitForScreen("MainScene");
        game->wait(2.5);
    }
};

TEST_F(Login, AnUnknownAddressGetsAnAccountAndAProfile) {
    // Bob takes no part in the login; his account serves to read the new player's stored profile
    // from outside.
    const Peer observer(service, "bob");
    logIn("new@example.org");

    ASSERT_THAT(Online::nick, testing::MatchesRegex("user[0-9]{4,6}"));
    const UserProfileDocument stored = observer.profileOf(Online::idOnlineBackend);
    EXPECT_EQ(stored.coins, 3000);
    EXPECT_EQ(stored.score, 1000);
    EXPECT_THAT(Online::iOnlinePuQuant, testing::Each(5));
    EXPECT_FALSE(game->view().busy);
    EXPECT_EQ(game->get("SETTINGS_MAIL").asText(), "new@example.org");
    for (const std::string& line : game->host().log)
        EXPECT_THAT(line, testing::Not(testing::ContainsRegex("new@example|secret")));
}

TEST_F(Login, AKnownAccountBringsItsProfileAndSavesItWhole) {
    const Peer ann(service, "ann",
                   {.win = 7,
                    .lose = 2,
                    .character = 3,
                    .powerUps = {1, 2, 3},
                    .purchases = {false, true, false, false, false, false, true},
                    .coins = 42,
                    .score = 1234});
    // Taken before the login, as the measure for the save at the end.
    const Json before = ann.profile().toUpdateJson();
    logIn(ann).tap("Stats");
    game->wait(1);

    EXPECT_TRUE(game->sees("1,234"));
    EXPECT_TRUE(DataCache::WORLD_OUTHER_SPACE && DataCache::CHARACTER_PIRATE_GIRL && !DataCache::WORLD_DESERT);
    // Brings 250 coins, the one change that the save should carry.
    game->native("nativegetCoinsViewVideo");
    LoginLayer::updateProfile(false);
    game->wait(1);
    UserProfileDocument saved = ann.profile();
    EXPECT_EQ(saved.applied.size(), 1) << "the run's number for the one save";
    // This number belongs to the run and would spoil the comparison below, so it is checked by
    // itself and removed.
    saved.applied.clear();
    EXPECT_EQ(saved.revision, before.integer("revision") + 1) << "a save made on the profile it read";
    // Apart from the coins, now 292, and the raised revision, a save must return every member as
    // it was read, including those that the game did not touch.
    EXPECT_EQ(saved.toUpdateJson().dump(), Json(before).set("coins", 42 + 250).set("revision", saved.revision).dump());
}

TEST_F(Login, TheFieldsMirrorWhatIsTypedAndEmptyOnesSendNothing) {
    launchToMenu().tap("VS Online");
    game->tap("Mail");
    // These are 20 characters, with ñ counted as one. After the 21st, the text looked for begins
    // at the 3, so it is the end of the address that must stay in view while typing.
    game->type("ñ23456789@example.or");
    EXPECT_TRUE(game->sees("ñ23456789@example.or"));
    game->type("g");
    EXPECT_TRUE(game->sees("3456789@example.org"));

    // Empties the record, so the count covers this press alone. The password is still missing, so
    // no request may start.
    game->host();
    game->tap("Start");
    EXPECT_EQ(game->host().countCalls("alertLoading"), 0);

    game->tap("Pass");
    // Three characters but four bytes in UTF-8; the stars must count characters.
    game->type("año");
    EXPECT_TRUE(game->sees("***"));
    game->type(std::string(30, 'x'));
    EXPECT_TRUE(game->sees(std::string(20, '*')));
    // 33 characters were typed, yet erasing 20 brings back the empty box's label. The password
    // itself therefore stops at 20, not just the row of stars.
    game->erase(20);
    EXPECT_TRUE(game->sees("Pass"));
}

TEST_F(Login, AWrongPasswordLeavesThePanelOpenForAnotherTry) {
    const Peer ann(service, "ann");
    launchToMenu().tap("VS Online");
    typeCredentials(*game, ann.mail(), "wrong");
    game->wait(3);
    // A failed login is followed by one attempt to create the account. Ann's address is taken, so
    // that fails too, and the panel stays open.
    EXPECT_EQ(requestsTo("/account/create"), 1);
    EXPECT_FALSE(game->view().busy);

    // Nothing opens the panel again here: the second try has to work in the one that stayed.
    typeCredentials(*game, ann.mail());
    game->waitForScreen("OnlineScene");
    EXPECT_EQ(Online::idOnlineBackend, ann.id);
}

TEST_F(Login, APanelThatWasPutOffOpensNothingAndWorksTheSecondTime) {
    for (const engine::Size frame : {LARGE_FRAME, SMALL_FRAME}) {
        // A directory for each round keeps the session of the first from logging the second in by
        // itself.
        const TempDir ownData;
        options.dataDirectory = ownData.path();
        options.frame = frame;
        launchToMenu().tap("VS Online");
        game->tap("Later");
        game->wait(2);
        EXPECT_FALSE(game->sees(PANEL));
        EXPECT_EQ(game->screen(), "MainScene");

        logInToLobby(*game, "ann@example.org");
        // Ends the game while its data directory still exists, since ownData goes at the end of
        // the round.
        game.reset();
    }
}

TEST_F(Login, FromTheStoreButtonItLeadsToTheStore) {
    launchToMenu().tap("Shop");
    typeCredentials(*game, "ann@example.org");
    game->waitFor("3,000");
    EXPECT_EQ(game->screen(), "MainScene");
    EXPECT_FALSE(game->sees(PANEL));
}

TEST_F(Login, FromAnotherScreensSignInQuestionItLeadsToThatScreensStore) {
    launchToMenu().tap("VS CPU");
    game->waitForScreen("SelectWorldScene");
    game->tap("FlechaIzquierda.png"); // The last world is locked.
    game->tap("Next");
    // Next on a locked world asks a question first. Its way to the store needs an account, so the
    // login panel comes up in between.
    game->tap("Tienda");
    typeCredentials(*game, "ann@example.org");
    // The coins of a new account, which show that the store has opened with a loaded profile.
    game->waitFor("3,000");
    EXPECT_EQ(game->screen(), "SelectWorldScene");
}

TEST_F(Login, TheNextStartLogsInByItselfAndOpensNothing) {
    const Peer ann(service, "ann");
    logIn(ann);
    launchToMenu().wait(2);
    EXPECT_EQ(game->screen(), "MainScene");
    EXPECT_EQ(Online::idOnlineBackend, ann.id);

    game->tap("VS Online");
    game->waitForScreen("OnlineScene");
}

TEST_F(Login, AFailedAutomaticLoginCreatesNothing) {
    // The stored session is replaced by one that the service does not know, so the login at the
    // next start is refused.
    logIn().set("backend_session_token", "expired");
    launchToMenu();
    EXPECT_EQ(requestsTo("/account/create"), 0);
    EXPECT_FALSE(Online::isConectedBackend);

    logInWithFacebook("42", "Fay");
    // The device now reports another Facebook user than the one who logged in. The change has to
    // come after launch() and before the menu, where the automatic login takes place.
    launch().device.facebookUser = Json::object().set("id", "43").set("first_name", "Stranger");
    game->goToMenu();
    // A press on the login button would go on to create an account after a refusal; a login that
    // starts by itself must stop there.
    EXPECT_EQ(requestsTo("/account/"), 1) << "the login alone";
    EXPECT_FALSE(Online::isConectedBackend);
    EXPECT_FALSE(game->view().busy);
}

TEST_F(Login, CoinsWonWhileLoggedOutReachTheProfileOnce) {
    const Peer ann(service, "ann", {.coins = 100});
    launchToMenu().native("nativegetCoinsViewVideo");
    logInToLobby(*game, ann.mail());
    // 100 from the profile and 250 from the video. Adding the winnings again at the lobby's reload
    // would give 600.
    EXPECT_EQ(ann.profile().coins, 350);
    EXPECT_EQ(Online::iCoins, 350) << "after the lobby's reload";
}

TEST_F(Login, ANewAccountTakesWhatTheBoxesHoldWhenTheLoginFails) {
    launchToMenu().tap("VS Online");
    typeCredentials(*game, "first@example.org");
    // The first address has no account, so its login will fail. The boxes change while that reply
    // is still on its way.
    game->tap(game->view().findAll(PANEL).at(0).at); // Before the login's reply.
    game->erase(100);
    game->type("second@example.org");
    game->waitForScreen("OnlineScene");

    ServiceClient second(service);
    // A separate client logs in with the second address and the same password, which works only if
    // that account exists, and gives the id to compare with.
    second.login(std::string("email|second@example.org|") + Peer::password);
    EXPECT_EQ(Online::idOnlineBackend, second.id) << "the account that was created";
    EXPECT_EQ(Online::Online_Mail, "second@example.org");
}

TEST_F(Login, CoinsWonWhileLoggedOutSurviveAChangeOfLanguage) {
    const Peer ann(service, "ann", {.coins = 100});
    launchToMenu().native("nativebuyCoins1");
    game->native("nativegetCoinsViewVideo");
    game->tap("BotonOptions.png");
    game->wait(1.3);
    game->tap("BanderaFR.png");
    game->tap("Yes");
    // A change of language sends the game back to Loader. The winnings are in no profile yet, so
    // they must last through this and still reach the one that logs in afterwards.
    ASSERT_EQ(game->screen(), "Loader");
    game->goToMenu();

    logInToLobby(*game, ann.mail());
    EXPECT_EQ(ann.profile().coins, 100 + 5000 + 250);
}

TEST_F(Login, OneAccountsValuesAreNeverSavedAsAnothers) {
    const Peer ann(service, "ann", {.coins = 111});
    const Peer bob(service, "bob", {.coins = 222});
    for (const bool logoutArrives : {true, false}) {
        SCOPED_TRACE(logoutArrives ? "after a logout" : "after a logout that was lost");
        const TempDir ownData;
        options.dataDirectory = ownData.path();
        logIn(ann);
        backToMenu();
        if (!logoutArrives)
            service.kill();
        game->tap("Options");
        game->tap("LogonBase.png");
        service.restart();
        game->tap("LogonBase.png");
        game->wait(1);
        typeCredentials(*game, bob.mail());
        // Steps only until the login has answered, which is before the profile arrives. The test
        // on busy ends the loop if the login fails, instead of letting it run forever.
        while (Online::idOnlineBackend != bob.id && game->view().busy)
            game->step();

        // The account is Bob's now, but the profile in memory is still Ann's.
        ASSERT_EQ(Online::idOnlineBackend, bob.id);
        ASSERT_EQ(Online::iCoins, 111);
        game->host();
        // Saving now would write Ann's 111 coins into Bob's profile. No update may go out; Bob's
        // 222 are to be loaded instead.
        LoginLayer::updateProfile(false);
        game->wait(3);
        EXPECT_EQ(requestsTo("/userprofiles/update"), 0);
        EXPECT_EQ(Online::iCoins, 222);
        game.reset();
    }
}

TEST_F(Login, FavouritesAreKeptByTheBackendAndStopAtTheirLimit) {
    const Peer ann(service, "ann"), bob(service, "bob"), cat(service, "cat"), dan(service, "dan");
    logIn(ann);
    for (const Peer* other : {&bob, &cat, &dan})
        LoginLayer::addFavorites(other->id);
    LoginLayer::removeFavorites(Online::FavoritesFriends[1]);
    // A removal empties the place without closing the gap or lowering the count, so positions hold
    // until the next load.
    EXPECT_THAT(std::span(Online::FavoritesFriends).first(Online::FavoritesNumFriends),
                ElementsAre(bob.id, "", dan.id));

    LoginLayer::getDataProfile(false);
    game->wait(1);
    // The reloaded list comes from the backend and has no gap.
    EXPECT_THAT(std::span(Online::FavoritesFriends).first(Online::FavoritesNumFriends), ElementsAre(bob.id, dan.id));

    // At this count the list is full, so cat must be kept neither here nor in the stored profile.
    Online::FavoritesNumFriends = 499;
    LoginLayer::addFavorites(cat.id);
    game->wait(1);
    EXPECT_EQ(ann.profile().fav, bob.id + ',' + dan.id + ',');
}

TEST_F(Login, FacebookNamesTheAccountBringsTheFriendsAndIsRemembered) {
    std::vector<std::string> friends;
    // More friends than the cache takes: ids 0 to 499 are kept and the other 100 dropped.
    for (int id = 0; id < 600; ++id)
        friends.push_back(std::to_string(id));
    const Json user = logInWithFacebook("4711", "Fay", friends).device.facebookUser;
    const std::string account = Online::idOnlineBackend;

    EXPECT_EQ(Online::nick, "Fay");
    EXPECT_EQ(Online::FBNumFriends, 500);
    EXPECT_EQ(Online::FBFriends.back(), "499");
    // Kept in a variable because both checks need it and a second look would find the record
    // empty.
    const HostRecord record = game->host();
    EXPECT_THAT(record.calls,
                Contains(ElementsAre("openSessionWithPermissions", "read_stream", "read_friendlists", "read")));
    EXPECT_THAT(record.calls, Contains(ElementsAre("requestWithGraphPath", "/me/friends", "GET", "limit=1000")));

    launch().device.facebookUser = user;
    game->goToMenu();
    EXPECT_EQ(Online::idOnlineBackend, account);
    EXPECT_EQ(game->screen(), "MainScene");
}

TEST_F(Login, EveryDeadEndTakesTheIndicatorDownAndKeepsThePanel) {
    // The second user's id is a number where text is needed. The third is usable, so that login
    // fails at the service, which is down.
    const std::pair<const char*, const char*> facebookUsers[] = {
        {"no session", "{}"}, {"no usable id", R"({"id":7})"}, {"no service", R"({"id":"7"})"}};
    launchToMenu().tap("VS Online");
    service.kill();
    for (const auto& [what, user] : facebookUsers) {
        game->device.facebookUser = Json::parse(user);
        game->host();
        game->tap("Facebook Connect");
        game->wait(2);
        // Shows that the indicator did come up, so that its absence below means it was taken down.
        EXPECT_GT(game->host().countCalls("alertLoading"), 0) << what;
        EXPECT_FALSE(game->view().busy) << what;
        EXPECT_TRUE(game->sees(PANEL)) << what;
    }
}

using LoginPanel = GameTest;

TEST_F(LoginPanel, TheInfoLineEndsAboveTheButtonsOfTheScreenBeneathOrShowsNone) {
    constexpr std::string_view INFO =
        "Create your profile is necessary if you want to play with your contacts o challenge "
        "players of all over the world.";
    // button is the picture on the screen beneath that the info line has to stay clear of, and
    // shown tells whether there is room for the line at all.
    struct Case {
        const char* where;
        engine::Size frame;
        bool onCharacters;
        std::string_view button;
        bool shown;
    };
    for (const Case& screen : {Case{"menu, large", LARGE_FRAME, false, "FakeMainButton.png", true},
                               Case{"menu, small", SMALL_FRAME, false, "FakeMainButton.png", true},
                               Case{"characters, large", LARGE_FRAME, true, "BotonInfoItems.png", true},
                               Case{"characters, small", SMALL_FRAME, true, "BotonInfoItems.png", false}}) {
        SCOPED_TRACE(screen.where);
        options.frame = screen.frame;
        Driver& player = launchToMenu();
        if (screen.onCharacters) {
            player.tap("VS CPU");
            player.waitForScreen("SelectWorldScene");
            player.wait(2);
            player.tap("Next");
            player.waitForScreen("SelectPlayerScene");
            player.wait(2);
            for (int character = 0; character < 2; ++character) // to Susan, who must be bought
                player.tap(player.view().findAll("FlechaDerecha.png").front().at);
            player.tap("Play");
            player.tap("Tienda");
        } else {
            player.tap("VS Online");
        }
        player.waitFor(PANEL);
        player.wait(3);

        const View view = player.view();
        ASSERT_EQ(view.has(INFO), screen.shown);
        EXPECT_EQ(view.has("InfoLogo.png"), screen.shown);
        if (!screen.shown)
            continue;
        const Shown info = *view.find(INFO);
        const Shown button = *view.find(screen.button);
        // y grows upwards and at is the centre of a node, so this compares the lower edge of the
        // text with the upper edge of the button.
        EXPECT_GT(info.at.y - info.size.height / 2, button.at.y + button.size.height / 2);
        // Never larger than three lines at its own scale, 220 wide.
        EXPECT_LE(info.size.width, 220);
        // Three lines come to 38.4; the rest is tolerance.
        EXPECT_LE(info.size.height, 3 * 32 * 0.4 + 0.1);
    }
}

} // namespace

TEST_F(Login, WhatAnOlderVersionKeptIsTakenOverOnce) {
    const Peer ann(service, "ann", {.win = 3, .lose = 1, .coins = 500, .score = 1100});
    const UserProfileDocument stored = ann.profile();
    // The last save that got no reply, with one more win than the profile and the coins of a purchase that another
    // device has saved since; and the results that were counted on this device.
    UserProfileDocument unsaved = stored;
    unsaved.win = 4;
    unsaved.score = 1155;
    unsaved.coins = 9999;
    // The first round takes the old data over; the second starts with what is left and must add
    // nothing again.
    for (int load = 0; load < 2; ++load) {
        Driver& player = launchToMenu();
        player.set("TUTORIAL", false);
        player.set("WARNING_EXPIRED", 1);
        if (load == 0) {
            engine::store().setString("UNSAVED_PROFILE_" + stored.id, unsaved.toUpdateJson().dump());
            // Results of two accounts are mixed here, and ann's stand in the reverse of the order
            // in which her profile is to list them.
            engine::store().setString("COUNTED_RESULTS", "[" + ann.id + " m2][bob m1][" + ann.id + " m1]");
            logInToLobby(player, ann.mail());
        } else { // logged in again by itself
            player.tap("VS Online");
            player.waitForScreen("OnlineScene");
        }
        player.wait(2);

        const UserProfileDocument merged = ann.profile();
        EXPECT_EQ(merged.win, 4);
        EXPECT_EQ(merged.lose, 1);
        EXPECT_EQ(merged.score, 1155);
        EXPECT_EQ(merged.coins, 500);
        ASSERT_EQ(merged.counted.size(), 3);
        EXPECT_THAT(std::span(merged.counted).last(2), ElementsAre("m1", "m2"));
        // Bob has not logged in, so his entry has to stay, while ann's are gone.
        EXPECT_EQ(engine::store().getString("COUNTED_RESULTS"), "[bob m1]");
        EXPECT_EQ(engine::store().getString("UNSAVED_PROFILE_" + stored.id), "");
    }
}
