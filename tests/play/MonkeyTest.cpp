// Random touches, keys, pauses and pushes on every screen. Nothing may crash, and every screen must let the player go.

#include "core/Game.h"
#include "online/Queries.h"
#include "support/OnlineTest.h"

#include <fmt/ranges.h>

namespace {

/// Handles a game without sense or patience. The same seed does the same things.
class Monkey {
public:
    Monkey(Driver& game, int seed) : game(game), dice(seed) {}

    /// Stands for the other players: does something on the backend, and gives the id of a match.
    std::function<std::string(Random&)> stirBackend = [](Random&) { return "nothing"; };

    void act() {
        // The loading indicator keeps touches and keys away from the game.
        const int roll = game.device.busy ? dice.between(960, 999) : dice.below(1000);
        if (roll < 420)
            game.tap(someButton());
        else if (roll < 520)
            tapTwice();
        else if (roll < 680)
            game.tap(somewhere());
        else if (roll < 760)
            fumble();
        else if (roll < 800)
            game.drag(somewhere(), somewhere());
        else if (roll < 890)
            drawLines(1);
        else if (roll < 930)
            game.back();
        else if (roll < 960)
            useKeyboard();
        else if (roll < 970)
            leaveAndReturn();
        else if (roll < 975)
            tapNotification();
        else if (roll < 995)
            push();
        else
            game.native(pick<const char*>({"nativebuyCoins1", "nativebuyCoins4", "nativegetCoinsViewVideo"}));
        game.wait(pick({0.0, 0.0, 0.02, 0.02, 0.05, 0.1, 0.3, 0.8}));
    }

    /// Leaves this screen, and wanders on towards one picked at random, so that the remote ones get their share.
    /// False when it gets stuck on the way.
    bool travels() {
        const std::string goal = pick<const char*>({"MainScene", "SelectWorldScene", "SelectPlayerScene",
                                                    "LoadingScene", "GameScene", "GameScene", "EndScene", "OnlineScene",
                                                    "OnlineChallengeScene", "ProfileScene", "PlayerOnlineScene"});
        for (int leg = 0; leg < 25; ++leg) {
            if (!findsWayOut())
                return false;
            if (goal == "EndScene")
                drawLines(400);
            else if (game.screen() != goal && dice.below(4) == 0)
                tapNotification();
            if (game.screen() == goal)
                break;
        }
        return true;
    }

private:
    /// Tries buttons and the back key, calmly, until another screen shows.
    bool findsWayOut() {
        game.up({});
        const std::string start = game.screen();
        for (int attempt = 0; attempt < 2000; ++attempt) {
            game.wait(0.8);
            if (game.screen() != start)
                return true;
            if (game.device.busy)
                continue;
            if (dice.below(8) == 0)
                game.back();
            else
                game.tap(someButton());
        }
        return false;
    }

    template <class T>
    T pick(std::initializer_list<T> choices) {
        return choices.begin()[dice.below(static_cast<int>(choices.size()))];
    }

    Vec2 somewhere() { return {dice.fraction() * DataCache::WIN_WIDTH, dice.fraction() * DataCache::WIN_HEIGHT}; }

    static void collectButtons(const Node& node, std::vector<Vec2>& centres) {
        if (!node.visible)
            return;
        const Vec2 centre = dynamic_cast<const MenuItem*>(&node) ? node.boxInWindow().centre() : Vec2{-1, -1};
        if (Rect{{}, windowSize()}.contains(centre))
            centres.push_back(centre);
        for (const Ref<Node>& child : node.children())
            collectButtons(*child, centres);
    }

    /// Mostly one of those drawn last, which are the likeliest to be on top.
    Vec2 someButton() {
        std::vector<Vec2> centres;
        collectButtons(*game.engine.upcomingScene(), centres);
        if (centres.empty())
            return somewhere();
        const int count = static_cast<int>(centres.size());
        return centres[std::max(dice.below(count), dice.below(count))];
    }

    void tapTwice() {
        const Vec2 point = someButton();
        game.tap(point);
        game.wait(pick({0.0, 0.02, 0.1, 0.25}));
        game.tap(point);
    }

    /// A piece of a gesture, so that a finger is down while other things happen.
    void fumble() {
        const Vec2 point = dice.below(2) ? someButton() : somewhere();
        game.send(pick<const char*>({"down", "move", "up"}), {point.x, point.y});
    }

    /// A long run of lines plays a match to its end.
    void drawLines(int count) {
        for (; count > 0 && DataCache::getGameScene(); --count) {
            constexpr int HORIZONTAL = 6 * 10, VERTICAL = 7 * 9;
            const int line = nextLine++ % (HORIZONTAL + VERTICAL);
            if (line < HORIZONTAL)
                game.drawLine(line % 6, line / 6, 1, 0);
            else
                game.drawLine((line - HORIZONTAL) % 7, (line - HORIZONTAL) / 7, 0, 1);
            game.wait(count > 1 ? 1.5 : 0);
        }
    }

    void useKeyboard() {
        if (!game.engine.openTextBox())
            return;
        game.type(pick<const char*>(
            {"", "bob", "zoe@example.org", "it's_a \\ \"trap\"", "Größe ñ 漢字", "WWWWWWWWWWWWWWWWWWWWWWWW"}));
        if (dice.below(2))
            game.enter();
    }

    void leaveAndReturn() {
        game.pause();
        game.resume();
    }

    void tapNotification() {
        leaveAndReturn();
        push();
    }

    void push() {
        const std::string matchId = stirBackend(dice);
        game.push(
            Json::object()
                .set("type", pick<const char*>({"updateTurn", "updateTurn", "newChat", "newChallenge", "unknown"}))
                .set("matchId", pick({matchId, matchId, DataOnlineCache::idChatOnlineActive, std::string("gone")}))
                .set("msg", "hello"));
    }

    Driver& game;
    Random dice;
    int nextLine = 0;
};

/// A challenge, a new match, or an answer to a turn: another turn, a surrender or a damaged board.
std::string playRival(const Peer& rival, Random& dice) {
    const std::string& player = DataOnlineCache::idOnlineBackend;
    if (player.empty())
        return "gone";
    if (dice.below(4) == 0)
        return rival.challenge(player, "ann");

    MatchDocument turn = rival.turnAgainst(player, "ann", dice.below(3) == 0 ? 1 : 3);
    // The monkey may have changed accounts since it sent a turn. The rival begins a match only when it has none with
    // the player, which keeps the two within the matches that a pair may share.
    std::string shared;
    const Json matches = rival.documents(Collection::MATCHES);
    for (const Json& match : matches.elements()) {
        if (match.text("user1") == rival.id && match.text("user2") == player)
            turn.id = match.text("_id");
        if (match.text("user1") == player || match.text("user2") == player)
            shared = match.text("_id");
    }
    if (turn.id.empty() && !shared.empty())
        return shared;
    if (const int roll = dice.below(8); roll == 0) {
        turn.sOnlineDataBoard.resize(turn.sOnlineDataBoard.size() / 2);
    } else if (roll < 3) {
        turn.idwon = player;
        turn.idlose = turn.abandon = rival.id;
    }
    return rival.tryUpload(turn).value_or("gone");
}

class MonkeyTest : public OnlineTest, public testing::WithParamInterface<int> {
protected:
    static constexpr int EVENTS_PER_VISIT = 120;

    MonkeyTest() {
        options.seed = GetParam();
        options.frame = GetParam() % 2 ? SMALL_FRAME : LARGE_FRAME;
        options.framesPerSecond = GetParam() % 5 ? 15 : 60;
    }

    void letLoose(Monkey& monkey) {
        const int events = isSoaking() ? 5000 : 600;
        std::map<std::string, int> eventsByScreen;
        for (int event = 0; event < events;) {
            // Most ways lead back to the menu, so a visit ends soon after its screen has been left.
            const std::string visited = game->screen();
            for (int patience = EVENTS_PER_VISIT; patience > 0 && event < events; ++event) {
                const std::string screen = game->screen();
                ++eventsByScreen[screen];
                patience -= screen == visited ? 1 : 5;
                monkey.act();
            }
            ASSERT_TRUE(monkey.travels()) << fmt::format("stuck after event {} on {}, busy: {}, reading {}", event,
                                                         game->screen(), game->device.busy, game->view().texts());
        }
        RecordProperty("eventsByScreen", fmt::format("{}", eventsByScreen));
    }
};

TEST_P(MonkeyTest, LoggedOut) {
    options.settings = {};
    Monkey monkey(launch(), GetParam());
    letLoose(monkey);
}

TEST_P(MonkeyTest, LoggedIn) {
    const Peer ann(service, "ann");
    const Peer bob(service, "bob");
    Monkey monkey(logIn(ann), GetParam());
    // The way back in after a logout.
    game->device.facebookUser = Json::object().set("id", "77").set("first_name", "Ann");
    monkey.stirBackend = [&](Random& dice) { return playRival(bob, dice); };
    letLoose(monkey);
}

// The soak is 100 seeds x 2 tests x 5,000 events.
INSTANTIATE_TEST_SUITE_P(Seed, MonkeyTest, testing::Range(0, isSoaking() ? 100 : 2));

} // namespace
