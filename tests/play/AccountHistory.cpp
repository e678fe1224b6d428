/*
 * Plays a history of purchases, matches, saves, crashes, copies and restores on several devices of
 * one account, then checks that the account adds up. Each device is a child process that takes
 * JSON commands line by line and reaches the service through a proxy of its own, which drops
 * everything except during a step that says otherwise. take() turns an event into such steps and
 * notes each change that was taken. comeBack() then lets all devices save and refresh, and check()
 * compares the noted changes with the stored profile and with what each device shows. The check
 * relies on that order, since changes may wait on a device until then.
 */
#include "play/AccountHistory.h"

#include "online/Queries.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

namespace fs = std::filesystem;

namespace {

using Kind = Event::Kind;

constexpr int DAYS_PASSING = 3;
// check() takes these amounts back out of the balance to find the coins that came from packs, so
// they must match what the game charges and pays. A bomb charged but not stored, for example,
// leaves a remainder of 750.
constexpr int PACK_COINS = 5000, BOMB_PRICE = 750, WORLD_PRICE = 2000, WON_COINS = 7;
/// What the account starts with: more than a history spends, since a loadout played with no network carries what the
/// device last saw, which another device may have spent meanwhile.
constexpr int START_COINS = 20000, START_STOCK = 5, LOADOUT_STOCK = 20;
/// Stock slots: what the store's first power-up brings, and what a loadout carries.
constexpr int BOMB_SLOT = 2, LOADOUT_SLOT = 0;
/// Seconds of the game's clock: enough for every request of a step, which each take a frame at least.
constexpr double STEP_SECONDS = 1, SAVE_SECONDS = 2, START_SECONDS = 3;

struct KindName {
    Kind kind;
    const char* text;
};
// Event::text() uses the row it finds without a check, so every kind needs one here.
constexpr KindName KIND_NAMES[]{
    {Kind::CoinPack, "coin pack"},
    {Kind::PowerUp, "buys a bomb"},
    {Kind::World, "buys a world"},
    {Kind::Loadout, "plays a loadout"},
    {Kind::Result, "wins a match"},
    {Kind::LastTurn, "plays a last turn, reply lost"},
    {Kind::Send, "sends"},
    {Kind::SendLost, "sends, reply lost"},
    {Kind::SendUnheard, "sends, unheard"},
    {Kind::Kill, "killed"},
    {Kind::Copy, "copied to a new device"},
    {Kind::Backup, "backed up"},
    {Kind::Restore, "restored"},
    {Kind::DaysPass, "days pass"},
};

FaultyProxy::Policy offline() {
    return [](std::string_view) { return Fault::DropRequest; };
}

/// The first write to the collection reaches the service, and then the network goes.
FaultyProxy::Policy losingReplyOf(std::string_view collection) {
    // The flag lives in the lambda itself, so each policy starts anew. Requests before the write
    // pass untouched, the write loses only its reply, and all that follow are dropped before they
    // arrive.
    return [write = fmt::format("{}/update", collection), written = false](std::string_view request) mutable {
        if (written)
            return Fault::DropRequest;
        written = request.find(write) != request.npos;
        return written ? Fault::DropReply : Fault::None;
    };
}

UserProfileDocument startingProfile() {
    // Only the coins and the loadout's slot are set. The other slots keep the document's defaults,
    // and check() counts the bombs from START_STOCK in one of those.
    UserProfileDocument profile{.coins = START_COINS};
    profile.powerUps[LOADOUT_SLOT] = LOADOUT_STOCK;
    return profile;
}

/// The service bounds the accounts made from one address, so each account comes from one of its own.
std::string addressOf(int account, int number) {
    // The last part stays between 1 and 250: number 249 gives 0.250, number 250 gives 1.1. The
    // first argument keeps accounts (0) and their rivals (1) apart.
    return fmt::format("127.{}.{}.{}", account, number / 250, number % 250 + 1);
}

/// A data directory as the disk holds it between two steps: the game has flushed all it keeps.
void copyDirectory(const fs::path& from, const fs::path& to) {
    // The target is emptied first. Files that the source lacks would otherwise survive and mix two
    // states, and fs::copy fails on a file that is already there.
    for (const fs::directory_entry& entry : fs::directory_iterator(to))
        fs::remove_all(entry.path());
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
        if (!entry.path().string().ends_with("-shm")) // the log's index, which the next opening rebuilds
            fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
}

} // namespace

std::string Event::text() const {
    const auto name = std::ranges::find(KIND_NAMES, kind, &KindName::kind);
    return kind == Kind::DaysPass ? name->text : fmt::format("{} {}", device, name->text);
}

std::string textOf(const std::vector<Event>& history) {
    std::string text;
    for (const Event& event : history)
        text += (text.empty() ? "" : "; ") + event.text();
    return text;
}

/// The game on one device, in a process that a kill ends and a start begins anew on the same data.
class AccountHistory::Device {
public:
    // The proxy is offline from the start, so nothing that a device sends on its own gets through
    // before a step allows it.
    Device(const ServiceProcess& service, char name) : name(name), network(service.url()) {
        network.setPolicy(offline());
    }

    // One line goes out and one comes back, so each command must be answered before the next. It
    // needs a launched process, and no answer ends the whole run with an exception.
    Json execute(const Json& command) {
        process->writeLine(command.dump());
        const std::optional<std::string> answer = process->readLine();
        if (!answer)
            throw std::runtime_error(fmt::format("device {} crashed or hung on {}", name, command.dump()));
        return Json::parse(*answer);
    }
    // The command only starts the work. Its requests go out in the frames of the wait that
    // follows, so the policy has to last until that wait is over. The answer returned is the
    // command's own, not the wait's.
    Json step(Json command, FaultyProxy::Policy policy, double seconds) {
        network.setPolicy(std::move(policy));
        const Json answer = execute(command);
        execute(Json::array().push("wait").push(seconds));
        network.setPolicy(offline());
        return answer;
    }

    void launch() {
        // The seed is the letter's character code, 65 for A, so each device has a different one
        // and gets the same again at every start. The service's address given to the game is the
        // proxy's.
        process.emplace(std::vector<std::string>{QUADRELLO_SIM_DEVICE, "--data-dir", data.path().string(), "--seed",
                                                 std::to_string(name)},
                        std::vector{fmt::format("QUADRELLO_API_URL={}", network.url()),
                                    fmt::format("QUADRELLO_API_KEY={}", ServiceProcess::key),
                                    fmt::format("QUADRELLO_API_SECRET={}", ServiceProcess::secret)});
        // A new process counts what it carried from zero again, so the last total seen must not
        // outlive the old one.
        carriedSoFar = 0;
    }
    /// Kills it, puts the data aside back when asked, and starts again with a working network, which logs in by itself.
    void restart(bool restoring = false) {
        // The process has to end before its data directory is replaced, or it could still write to
        // the files. A restore needs an earlier backup, which canHappen() sees to.
        process.reset();
        if (restoring)
            copyDirectory(backup->path(), data.path());
        launch();
        // Waiting zero seconds is a command without effect. It serves to give the device
        // START_SECONDS with a working network.
        step(Json::array().push("wait").push(0), {}, START_SECONDS);
    }
    // The device reports a running total, and this gives the difference from the last call: totals
    // of 1 and then 3 give 1 and then 2. Calling it twice for one loadout would give 0 the second
    // time.
    int newlyCarried() {
        const int carried = execute(Json::array().push("values"))["carried"][LOADOUT_SLOT].asInteger();
        return carried - std::exchange(carriedSoFar, carried);
    }

    const char name;
    TempDir data;
    FaultyProxy network;
    std::optional<TempDir> backup;
    std::size_t changesAtBackup = 0;

private:
    std::optional<ChildProcess> process;
    int carriedSoFar = 0;
};

AccountHistory::AccountHistory(const ServiceProcess& service, int number, int count)
    : service(service), account(service, fmt::format("h{}", number), startingProfile(), addressOf(0, number)),
      rivalAddress(addressOf(1, number)) {
    for (int i = 0; i < count; ++i) {
        Device& added = *devices.emplace_back(std::make_unique<Device>(service, static_cast<char>('A' + i)));
        added.launch();
        // The first start runs offline and gets past the loader. Only the login after it has the
        // network.
        added.step(Json::array().push("wait").push(0), offline(), START_SECONDS); // the loader
        added.step(Json::array().push("login").push(account.mail()).push(Peer::password), {}, START_SECONDS);
    }
}

AccountHistory::~AccountHistory() = default;

AccountHistory::Device& AccountHistory::device(char name) {
    // A is index 0, so the letters must be given out in the order of the vector. An unknown letter
    // makes at() throw.
    return *devices.at(static_cast<std::size_t>(name - 'A'));
}

Json AccountHistory::lastTurnOfNewMatch() {
    if (!rival)
        rival.emplace(service, account.name + "rival", UserProfileDocument{}, rivalAddress);
    const std::string id = rival->upload(rival->turnAgainst(account, /*nummoves=*/3));
    // The match is read back from the service, so that the turn carries the stored document's own
    // fields, its id among them. The rival sent it, so the two users are swapped to make the
    // account the sender, and the count goes from 3 to 4.
    MatchDocument turn = MatchDocument::fromJson(rival->documents(Collection::MATCHES, QueryMatchById(id))[0]);
    std::swap(turn.user1, turn.user2);
    std::swap(turn.user1name, turn.user2name);
    ++turn.nummoves;
    turn.idwon = account.id;
    turn.idlose = rival->id;
    turn.action = "end";
    return turn.toJson();
}

std::vector<std::string> AccountHistory::run(const std::vector<Event>& history) {
    for (const Event& event : history)
        take(event);
    comeBack();
    return check();
}

void AccountHistory::take(const Event& event) {
    if (event.kind == Kind::DaysPass) {
        // The service's clock stamps its documents and the receipts of turns alike.
        service.letHoursPass(DAYS_PASSING * 24);
        // Three days are 259,200 seconds, taken off every receipt so that each looks that much
        // older.
        service.alter(fmt::format("UPDATE receipts SET touched = touched - {}", DAYS_PASSING * 24 * 3600));
        // The opponent's lobby opens, which asks the service to clear what has stood idle.
        if (rival)
            rival->post("/run/removeoldmatches");
        return;
    }
    Device& acting = device(event.device);
    // A command answered with false was refused by the device, so it isn't noted and check()
    // doesn't expect it in the account.
    const auto change = [&](Json command) {
        if (acting.step(std::move(command), offline(), STEP_SECONDS) != Json(false))
            changes.push_back({.kind = event.kind, .device = acting.name});
    };
    // Every event takes a fresh number, even one that uses no match, so no two loadouts or results
    // ever share an id.
    const std::string match = fmt::format("m{}", ++matches);
    switch (event.kind) {
    case Kind::CoinPack: return change(Json::array().push("coin-pack").push(1));
    case Kind::PowerUp: return change(Json::array().push("power-up").push(0));
    case Kind::World: return change(Json::array().push("world").push(0));
    case Kind::Loadout:
        change(Json::array().push("loadout").push(match).push(LOADOUT_SLOT));
        changes.back().carried = acting.newlyCarried();
        return;
    case Kind::Result: return change(Json::array().push("result").push(match).push(true).push(WON_COINS));
    case Kind::LastTurn: {
        const Json turn = lastTurnOfNewMatch();
        acting.step(Json::array().push("last-turn").push(turn).push(WON_COINS), losingReplyOf(Collection::MATCHES),
                    STEP_SECONDS);
        // Noted as a plain result, since the stored count of wins doesn't tell the two apart. The
        // rival deletes the match only after the step, when the device has lost the reply and
        // can't have heard of the outcome.
        changes.push_back({.kind = Kind::Result, .device = acting.name});
        rival->remove("/data/matches/delete/" + turn.text("_id"));
        return;
    }
    case Kind::Send: acting.step(Json::array().push("save"), {}, SAVE_SECONDS); return;
    case Kind::SendLost:
        acting.step(Json::array().push("save"), losingReplyOf(Collection::PROFILES), SAVE_SECONDS);
        return;
    case Kind::SendUnheard: acting.step(Json::array().push("save"), offline(), SAVE_SECONDS); return;
    case Kind::Kill: return acting.restart();
    case Kind::Copy: {
        // Adding to the vector may move its elements, but acting stays valid because the devices
        // themselves live behind unique pointers. The letter comes from the size before the
        // addition: with A and B present, the copy is C.
        Device& copy =
            *devices.emplace_back(std::make_unique<Device>(service, static_cast<char>('A' + devices.size())));
        // The files must be in place before the launch, as the new device logs in from what it
        // finds there.
        copyDirectory(acting.data.path(), copy.data.path());
        copy.launch();
        copy.step(Json::array().push("wait").push(0), {}, START_SECONDS);
        return;
    }
    case Kind::Backup:
        acting.backup.emplace();
        copyDirectory(acting.data.path(), acting.backup->path());
        // Marks the place in the list where the backup was made: all changes before it are part of
        // the copy.
        acting.changesAtBackup = changes.size();
        return;
    case Kind::Restore:
        // With a backup after 2 changes and a restore after 5, the changes at 2, 3 and 4 become
        // doubtful, if they are this device's. Some may have reached the service already, so they
        // may count but need not.
        for (std::size_t i = acting.changesAtBackup; i < changes.size(); ++i)
            changes[i].mayBeUndone |= changes[i].device == acting.name;
        return acting.restart(/*restoring=*/true);
    case Kind::DaysPass: return;
    }
}

void AccountHistory::comeBack() {
    // All devices save before the first one refreshes. In a single pass, A would refresh before B
    // had sent its changes and would then show an outdated account.
    for (const char* command : {"save", "refresh"})
        for (const auto& each : devices)
            each->step(Json::array().push(command), {}, SAVE_SECONDS);
}

namespace {

/// How many of the changes of a kind the account must hold: each that was taken and not undone by a restore, and at
/// most each that was taken.
struct Bounds {
    int least = 0;
    int most = 0;

    bool holds(int count) const { return count >= least && count <= most; }
    std::string text() const { return least == most ? std::to_string(least) : fmt::format("{} to {}", least, most); }
};

} // namespace

std::vector<std::string> AccountHistory::check() {
    const UserProfileDocument stored = account.profile();
    std::vector<std::string> faults;
    const auto expect = [&](Kind kind, int count, std::string_view what) {
        Bounds bounds;
        for (const Change& change : changes) {
            // Three bombs taken, one of them possibly undone, give 2 to 3.
            if (change.kind == kind) {
                bounds.least += change.mayBeUndone ? 0 : 1;
                ++bounds.most;
            }
        }
        if (kind == Kind::World)
            bounds = {std::min(bounds.least, 1), std::min(bounds.most, 1)}; // a second one is dropped, and free
        if (!bounds.holds(count))
            faults.push_back(fmt::format("the account holds {} {}, of {} taken", count, what, bounds.text()));
    };
    // Bombs add to their slot and loadouts take from theirs, so each count is the distance from
    // the starting stock in its own direction.
    const int bombs = stored.powerUps[BOMB_SLOT] - START_STOCK, spent = LOADOUT_STOCK - stored.powerUps[LOADOUT_SLOT],
              world = stored.purchases[0] ? 1 : 0;
    // Everything but the packs is reversed. One pack, one bomb and one win leave 20,000 + 5,000 -
    // 750 + 7 = 24,257 coins, and taking that back gives 5,000, one pack.
    const int packCoins =
        stored.coins - START_COINS - WON_COINS * stored.win + BOMB_PRICE * bombs + WORLD_PRICE * world;
    expect(Kind::Result, stored.win, "won matches");
    expect(Kind::PowerUp, bombs, "bombs bought");
    expect(Kind::Loadout, spent, "loadouts spent");
    expect(Kind::World, world, "worlds bought");
    if (packCoins % PACK_COINS != 0)
        faults.push_back(fmt::format("the account's {} coins are no sum of what was taken", stored.coins));
    else
        expect(Kind::CoinPack, packCoins / PACK_COINS, "coin packs");

    int carried = 0;
    // Only loadouts that surely count are added up, so the sum is a lower bound. If even that
    // exceeds what the account spent, a match was played with power-ups that nobody paid for.
    for (const Change& change : changes)
        carried += change.mayBeUndone ? 0 : change.carried;
    if (carried > spent)
        faults.push_back(fmt::format("loadouts carried {} power-ups, and the account spent {}", carried, spent));
    if (stored.coins < 0 || std::ranges::any_of(stored.powerUps, [](int count) { return count < 0; }))
        faults.push_back("the account has spent coins or power-ups that it didn't have");

    for (const auto& each : devices) {
        // Every device must agree with the stored profile in all of this, connection included,
        // whichever of them made the changes.
        const Json shown = each->execute(Json::array().push("values"));
        bool same = shown.flag("connected") && shown.integer("coins") == stored.coins &&
                    shown.integer("win") == stored.win && shown.integer("lose") == stored.lose;
        for (std::size_t i = 0; i < stored.powerUps.size(); ++i)
            same &= shown["pu"][i].asInteger() == stored.powerUps[i];
        for (std::size_t i = 0; i < stored.purchases.size(); ++i)
            same &= shown["bought"][i].asFlag() == stored.purchases[i];
        if (!same)
            faults.push_back(fmt::format("{} shows {}, the account holds {}", each->name, shown.dump(),
                                         stored.toUpdateJson().dump()));
    }
    return faults;
}

bool canHappen(const std::vector<Event>& history, int devices) {
    int existing = devices;
    std::set<char> backedUp;
    for (const Event& event : history) {
        // Starting with two devices, an event of C is possible only after a copy has raised the
        // count to three. DaysPass belongs to no device, so its letter is ignored.
        if (event.kind != Kind::DaysPass && event.device - 'A' >= existing)
            return false;
        if (event.kind == Kind::Restore && !backedUp.contains(event.device))
            return false;
        existing += event.kind == Kind::Copy ? 1 : 0;
        if (event.kind == Kind::Backup)
            backedUp.insert(event.device);
    }
    return true;
}

std::vector<std::vector<Event>> orderingsOf(std::vector<Event> events, int devices) {
    std::vector<std::vector<Event>> orderings;
    // next_permutation reaches every ordering only when it starts from the smallest. Equal events
    // are not told apart, so two alike and one other give 3 orderings, not 6.
    std::ranges::sort(events);
    do {
        if (canHappen(events, devices))
            orderings.push_back(events);
    } while (std::ranges::next_permutation(events).found);
    return orderings;
}
