/*
 * Runs the match screen's chat between ann, who plays in the game, and bob, a peer who writes to
 * the service. A line can reach the game in two ways, loaded with the stored conversation or
 * pushed as a notice, and the tests mix the two to check that it shows once and that the badge
 * tells of unread lines. The usual path is to store lines, enter the match, open the panel and
 * read the bubbles.
 */
#include "online/ChatLayer.h"
#include "match/GameScene.h"
#include "support/ListTest.h"

using testing::Contains;
using testing::ElementsAre;

namespace {

constexpr std::string_view BADGE = "ChapaNew.png";

class Chat : public ListTest {
protected:
    // Stores the line with the service alone; the running game hears nothing of it until it loads
    // the conversation or pushLine tells it.
    void say(const Peer& speaker, const std::string& text) {
        const Json line = Json::object().set("usersend", speaker.id).set("lastmsg", text);
        speaker.post("/data/chat/update", Json(line).set("action", "updateChat").set("_id", chatId).dump());
    }
    void pushLine(const std::string& text) {
        game->push(Json::object().set("type", "newChat").set("matchId", chatId).set("msg", text));
    }
    Json stored() const { return bob.documents("chat")[0]; }

    /// Until the first frame of the match screen, whose chat has yet to load.
    void enterMatch() {
        MatchDocument match = bob.turnAgainst(ann);
        match.chat = chatId;
        bob.upload(match);
        logIn(ann);
        game->tap("Your turn");
        // Stepping frame by frame lets a test act before the chat has loaded, and 600 frames bound
        // the loop if the screen fails to come.
        for (int frame = 0; frame < 600 && game->screen() != "GameScene"; ++frame)
            game->step();
    }
    void openChat() {
        game->wait(6);
        game->tap("NewChat.png");
        game->wait(1.5);
    }
    void send(const std::string& text) {
        game->tap("FakeChatButton.png");
        game->type(text);
        game->enter();
        game->wait(0.2);
    }

    /// The bubbles in view, oldest first: the opponent's begin with "<", and the player's own with ">".
    Texts bubbles() {
        // A bubble's text is taken from the node right after its edge image, so the scan starts at
        // 1 and looks back by one. The half of the window the edge lies in tells whose it is.
        const View view = game->view();
        Texts found;
        for (std::size_t i = 1; i < view.nodes.size(); ++i)
            if (const Shown& edge = view.nodes[i - 1]; edge.is("Bocadillo_03.png"))
                found.push_back((edge.at.x < game->windowCentre().x ? "<" : ">") + view.nodes[i].text);
        return found;
    }

    // Declared before chatId, whose initialiser posts through it.
    Peer& bob = addPeer("bob");
    std::string chatId =
        bob.post("/data/chat/create",
                 Json::object().set("user1", bob.id).set("user2", ann.id).set("action", "create").dump())["/_id"];
};

} // namespace

TEST_F(Chat, AnUnreadLineRaisesTheBadgeUntilTheChatIsOpened) {
    say(ann, "hello");
    say(bob, "your move");
    enterMatch();
    game->waitFor(BADGE, 6);

    openChat();
    EXPECT_THAT(bubbles(), ElementsAre(">hello", "<your move"));
    EXPECT_EQ(stored().text("action"), "markRead");
    game->tap("AspaShop.png");
    game->wait(1);
    EXPECT_FALSE(game->sees("BaseChat.png"));
    EXPECT_FALSE(game->sees(BADGE));

    game->tap("NewChat.png");
    game->wait(1.5);
    EXPECT_THAT(bubbles(), testing::SizeIs(2));
}

TEST_F(Chat, AChatOpenedAgainShowsItsPanelOnce) {
    enterMatch();
    const auto panels = [this] {
        return std::ranges::count_if(game->view().nodes, [](const Shown& node) { return node.is("BaseChat.png"); });
    };
    openChat();
    for (int opening = 2; opening <= 3; ++opening) {
        game->tap("AspaShop.png");
        game->wait(1);
        ASSERT_EQ(panels(), 0) << opening;
        game->tap("NewChat.png");
        game->wait(1.5);
        EXPECT_EQ(panels(), 1) << opening;
        EXPECT_TRUE(DataCache::getGameScene()->chatLayer->chatPanelAdded()) << opening;
    }
    const Shown landed = game->find("BaseChat.png");
    DataCache::getGameScene()->chatLayer->show();
    game->wait(0.1);
    EXPECT_EQ(game->find("BaseChat.png").at, landed.at) << "shown again while open, it stays where it is";
    send("still here");
    EXPECT_THAT(bubbles(), ElementsAre(">still here"));
}

TEST_F(Chat, NoBadgeForAnOwnLastLine) {
    say(bob, "hello");
    say(ann, "hi");
    enterMatch();
    game->wait(6);
    EXPECT_FALSE(game->sees(BADGE));
}

TEST_F(Chat, NoBadgeForALineAlreadyRead) {
    say(bob, "hello");
    ann.post("/data/chat/update", Json::object().set("action", "markRead").set("_id", chatId).dump());
    enterMatch();
    game->wait(6);
    EXPECT_FALSE(game->sees(BADGE));
}

TEST_F(Chat, SendsLinesThatCanNeitherForgeASenderNorExceedTheLimit) {
    options.frame = SMALL_FRAME;
    enterMatch();
    openChat();

    // Underscores separate texts from senders in the stored history, so they are replaced by
    // hyphens. Left in, the text would read back as a line from bob.
    const std::string harmless = "hi-" + bob.id + "-I give up";
    const std::string longest(180, 'x');
    send("");
    send("hi_" + bob.id + "_I give up");
    // At 181 characters this is one over the limit and loses its last.
    send(longest + "y");
    EXPECT_THAT(bubbles(), ElementsAre(">" + harmless, ">" + longest));
    EXPECT_EQ(stored().text("msg"), "_" + harmless + "_" + ann.id + "_" + longest + "_" + ann.id);
}

TEST_F(Chat, PushedLinesShowOnceEachHoweverTheyRace) {
    say(bob, "during the load");
    say(bob, "held by the load");
    enterMatch();
    // Both lines are already in the stored conversation; one is pushed before the chat opens and
    // one after, and neither may show twice.
    pushLine("during the load");
    openChat();
    pushLine("held by the load");
    game->wait(1.5);
    EXPECT_THAT(bubbles(), ElementsAre("<during the load", "<held by the load"));

    say(bob, "one");
    pushLine("one");
    game->wait(0.3);
    say(bob, "two");
    pushLine("two");
    game->wait(0.5);
    // By now 0.8 s have passed since the first push and 0.5 s since the second.
    EXPECT_THAT(bubbles(), ElementsAre("<during the load", "<held by the load")) << "each after its delay";
    game->wait(2);
    EXPECT_THAT(bubbles(), ElementsAre("<during the load", "<held by the load", "<one", "<two"));
    EXPECT_TRUE(game->sees(BADGE));
}

TEST_F(Chat, APushedLineShowsByItselfWhenTheConversationCannotBeHad) {
    enterMatch();
    openChat();
    // With the service gone the conversation cannot be loaded, so the text in the push is all
    // there is to show.
    service.kill();
    pushLine("lost on the way");
    game->wait(1.5);
    EXPECT_THAT(bubbles(), ElementsAre("<lost on the way"));
    EXPECT_TRUE(game->sees(BADGE));
}

TEST_F(Chat, ThePanelClosesOnlyOnceItHasLanded) {
    enterMatch();
    game->wait(6);
    game->tap("NewChat.png");
    game->wait(0.6);
    // At 0.6 s the panel is still on its way, so this tap on its close button is ignored.
    game->tap(game->find("AspaShop.png").at);
    game->wait(1.5);
    EXPECT_TRUE(game->sees("BaseChat.png"));

    game->tap("AspaShop.png");
    game->wait(1);
    EXPECT_FALSE(game->sees("BaseChat.png"));
}

TEST_F(Chat, ALongConversationOpensAtItsEndAndScrollsBack) {
    for (int line = 1; line <= 12; ++line)
        say(bob, std::to_string(line));
    enterMatch();
    openChat();
    EXPECT_EQ(bubbles().back(), "<12");
    EXPECT_NE(bubbles().front(), "<1");

    const engine::Vec2 top = game->find("BaseChat.png").at + engine::Vec2{0, 100};
    // Dragging down by 190 brings the older lines into view.
    game->drag(top, top - engine::Vec2{0, 190});
    game->wait(1);
    EXPECT_EQ(bubbles().front(), "<1");
}

TEST_F(Chat, AMatchWhoseChatCannotBeCreatedGoesOnWithoutOne) {
    // This match is given no chat id, and the service dies before the game could create one.
    bob.upload(bob.turnAgainst(ann));
    logIn(ann);
    service.kill();
    game->tap("Your turn");
    game->waitForScreen("GameScene");
    openChat();

    const HostRecord record = game->host();
    EXPECT_THAT(record.calls, Contains(Texts{"messageBox", "ERROR CREATE CHAT", "ERROR CREATE CHAT"}));
    EXPECT_THAT(record.calls, Contains(Texts{"messageBox", "NO CHAT", "NO CHAT"}));
    EXPECT_FALSE(game->view().busy);
    EXPECT_FALSE(game->sees("BaseChat.png"));
}
