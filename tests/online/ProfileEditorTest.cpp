/*
 * Edits Ann's profile in the game and checks what reaches the service in two places: the nick and
 * character in her account, and the character in her profile document. Both the OK button and
 * going back try to save, and the editor stays open if the character is locked or the service does
 * not answer.
 */
#include "support/OnlineTest.h"

#include "core/DataCache.h"

namespace {

class ProfileEditor : public OnlineTest {
protected:
    void openEditor(std::string_view button = "EditPerfil.png") {
        game->tap(button);
        game->waitForScreen("ProfileScene");
        game->wait(1.3);
    }
    Json accountProfile() const { return Json::parse(ann.get("/account/me").body)["profile"]; }

    // The one purchase set here frees Susan, two steps to the right, while Oliver, one step to the
    // left, stays locked.
    const Peer ann{service, "ann", {.purchases = {false, false, false, false, false, true}}};
};

TEST_F(ProfileEditor, SavesTheNickAndABoughtCharacter) {
    logIn(ann);
    openEditor();
    const engine::Vec2 ok = game->find("OkReposo.png").at - game->windowCentre();
    EXPECT_NEAR(ok.x, 10, 0.1);
    EXPECT_NEAR(ok.y, -145, 0.1);

    game->tap("ann");
    game->type("Annabel Lee of the Sea");
    game->enter();
    game->tap("FlechaDerecha.png");
    game->tap("FlechaDerecha.png");
    EXPECT_TRUE(game->sees("Susan") && game->sees("ProfileSusan.png") && !game->sees("Locker.png"));
    game->tap("OkReposo.png");

    game->waitForScreen("OnlineScene");
    // The nick is cut to 20 characters, so the last two letters of "Sea" are gone.
    EXPECT_EQ(accountProfile().dump(), R"({"name":"Annabel Lee of the S","char":2})");
    EXPECT_EQ(ann.profile().character, 2);
}

TEST_F(ProfileEditor, ALockedCharacterCanBeNeitherSavedNorLeftWith) {
    logIn(ann);
    openEditor();
    game->tap("FlechaIzquierda.png");
    EXPECT_TRUE(game->sees("Oliver") && game->sees("Locker.png"));

    game->tap("OkReposo.png");
    game->back();
    game->native("nativebuyCoins1"); // Saves the profile.
    game->wait(2);
    EXPECT_EQ(game->screen(), "ProfileScene");
    // More coins than at the start prove that the profile was saved, so the 0 below is not just a
    // value never written.
    EXPECT_GT(ann.profile().coins, 3000);
    EXPECT_EQ(ann.profile().character, 0);
}

TEST_F(ProfileEditor, StaysWhileTheServiceIsAwayAndSendsADefaultForAnEmptyNick) {
    logIn(ann);
    openEditor();
    game->tap("ann");
    // Typing and erasing one letter leaves the field empty, which is sent as "Nick".
    game->type("x");
    game->erase(1);
    game->enter();

    service.kill();
    game->back();
    game->wait(2);
    EXPECT_EQ(game->screen(), "ProfileScene");
    EXPECT_FALSE(game->view().busy);

    service.restart();
    game->back();
    game->waitForScreen("OnlineScene");
    EXPECT_EQ(accountProfile().text("name"), "Nick");
}

TEST_F(ProfileEditor, LeadsBackToThePlayerSearchThatOpenedIt) {
    logIn(ann).tapBottomBar(1);
    game->waitForScreen("OnlineChallengeScene");
    openEditor("BotonPerfilCompleto.png");
    game->back();
    game->waitForScreen("OnlineChallengeScene");
    // The search must not be left marked as entered from the left once it is back on screen.
    EXPECT_FALSE(DataCache::CHALLENGE_SCENE_FROM_LEFT);
}

} // namespace
