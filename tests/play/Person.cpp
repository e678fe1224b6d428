/*
 * Steers a simulated player through the game's screens by tapping what is shown and waiting for
 * the screen that should follow. Logging in and opening a row of the lobby run as a whole under
 * insist() until they succeed. Waiting for a turn goes through watchUntil(), whose regular look()
 * keeps position and isInMatch current. A caller must already be on the right screen, such as the
 * lobby before openMatch().
 */
#include "play/Person.h"

#include "support/OnlineTest.h"

namespace {

/// How often something is tried that a bad network can spoil.
constexpr int ATTEMPTS = 20;

// Only a false result leads to another try; an exception from the attempt ends the loop at once.
// Nothing pauses between tries, so an attempt does its own waiting.
void insist(const std::function<bool()>& attempt, const std::string& what) {
    for (int i = 0; i < ATTEMPTS; ++i) {
        if (attempt())
            return;
    }
    throw std::runtime_error("could not " + what);
}

} // namespace

// The mail derives from the name alone, so two devices made with the same name share one account.
// The game goes first, as it creates the account that the direct client then logs in to.
Person::Person(const ServiceProcess& service, const std::string& name, const Options& options)
    : Device(service, options), account(service), mail(name + "@example.org"), random(options.seed) {
    relaunch();
    account.login("email|" + mail + '|' + Peer::password);
}

void Person::relaunch() {
    insist(
        [this] {
            launch();
            set("TUTORIAL", false);
            set("WARNING_EXPIRED", 1);
            goToMenu();
            return tryToReachLobby();
        },
        "log in");
}

bool Person::tryToReachLobby() {
    tap("VS Online");
    wait(2);
    if (sees("Facebook Connect")) {
        typeCredentials(*this, mail);
        wait(4);
    }
    return screen() == "OnlineScene";
}

void Person::challengeTheOnlyOtherPlayer() {
    tapBottomBar(1);
    waitForScreen("OnlineChallengeScene");
    tap("All");
    tap("TuTurno.png");
    wait(1);
    tapBottomBar(-1);
    waitForScreen("OnlineScene");
    wait(1.5);
}

void Person::openRow(std::string_view tab) {
    insist(
        [&] {
            tap(tab);
            wait(1);
            const View lobby = view();
            // The first image is preferred to the second. With neither shown nothing is tapped,
            // the lobby stays, and the next try taps the tab again.
            const Shown* badge = lobby.has("TuTurno.png") ? lobby.find("TuTurno.png") : lobby.find("EnEspera.png");
            if (badge)
                tap(badge->at);
            wait(0.2);
            return screen() != "OnlineScene";
        },
        "open a row of " + std::string(tab));
}

void Person::acceptChallenge() {
    openRow("Requests");
    waitForScreen("SelectWorldScene");
    wait(1.7);
    if (!sees("Tick.png"))
        tap("ContenedorItems.png");
    tapBottomBar(1);
    waitForScreen("PlayerOnlineScene");
    enterMatch();
    awaitTurn();
}

void Person::openMatch() {
    openRow("In Progress");
    enterMatch();
}

void Person::enterMatch() {
    if (screen() == "PlayerOnlineScene") {
        wait(1.5);
        tapBottomBar(1);
    }
    // A match may be over by the time it opens, so the result screen counts as arrival too.
    waitUntil([this] { return screen() == "GameScene" || hasResult(); }, "the match");
}

void Person::leaveMatch() {
    waitUntil([this] { return !view().busy; }, "the end of a request");
    if (sees("Retry"))
        tap("Leave");
    else if (isWaiting())
        tap("Games");
    else {
        back();
        wait(1.5);
        tap("Exit");
        waitForScreen("MainScene");
        wait(2.5);
        if (!tryToReachLobby())
            relaunch();
    }
    waitForScreen("OnlineScene");
    wait(1.5);
}

void Person::openStore(std::string_view section, int pages) {
    if (screen() == "OnlineScene")
        tapBottomBar(0);
    else
        tap("Shop");
    waitFor(section);
    wait(1.5);
    tap(section);
    wait(2);
    for (int page = 0; page < pages; ++page)
        tap("FlechaDerecha.png");
}

void Person::buyShown() {
    tap("Buy now");
    wait(2);
}

void Person::buyPowerUp(int pages, bool thenClose) {
    openPowerUps(pages);
    buyShown();
    if (thenClose)
        closeStore();
}

void Person::closeStore() {
    tap("AspaShop.png");
    wait(2);
}

bool Person::showsNegativeNumber() {
    return std::ranges::any_of(view().texts(), [](const std::string& text) {
        // "-5" counts, a lone "-" doesn't. The cast is needed because isdigit is undefined for
        // negative char values.
        return text.size() > 1 && text[0] == '-' && std::isdigit(static_cast<unsigned char>(text[1]));
    });
}

bool Person::asksForMoreCoins() {
    const bool asks = sees("Buy more coins?");
    if (asks) {
        tap("Close");
        wait(1);
    }
    return asks;
}

void Person::abandon() {
    askToAbandon();
    awaitSent();
}

void Person::askToAbandon() {
    tap("IconoOpciones.png");
    wait(1.5);
    tap("Quit");
    tap("YES");
}

void Person::awaitSent() {
    // Acts as well as asks: a look that finds Retry taps it, so a failed upload is sent again.
    const auto isSent = [this] {
        if (sees("Retry"))
            tap("Retry");
        return isWaiting();
    };
    watchUntil(isSent, "the upload");
    if (hasResult())
        return;
    wait(2.5); // for the points that are still in the air
    look();
}

void Person::awaitTurn() {
    if (getsPushes)
        deliver();
    watchUntil([this] { return look(); }, "the own turn");
}

/// Keeps an eye on the position, so that the last one is known when the match ends.
void Person::watchUntil(const std::function<bool()>& condition, std::string_view what) {
    // With 0.5 between looks, 1000 of them last about 500 in the units of wait().
    constexpr int LOOKS = 1000;
    for (int looks = 0; looks < LOOKS; ++looks, wait(0.5)) {
        look();
        const std::string elsewhere = isInMatch ? "" : screen();
        if (elsewhere == "OnlineScene")
            break;
        // The result screen ends the wait even with the condition unmet, which is why awaitSent()
        // asks hasResult() afterwards.
        if (elsewhere == "EndScene" || condition())
            return;
    }
    waitUntil(condition, what, 0); // Fails with what the screen says.
}
