/*
 * Records on the device what it did to an account's profile, and brings those changes into a
 * profile once. A change is made by one of the factories, numbered and stored as JSON by keep,
 * read back sorted by pending, and applied by applyTo, which leaves marks in the profile. Once a
 * stored profile carries those marks, settle drops the change from the list and copies loadouts to
 * a second, short list. The name and last number of the current run are held in memory, shared by
 * all accounts.
 */
#include "online/ProfileChanges.h"

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "match/Rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace {

using engine::store;

// Each account has its own list under this text, so altering the text would leave lists stored
// earlier unread.
std::string keyOf(const std::string& accountId) {
    return "PROFILE_CHANGES_" + accountId;
}

/// Unique across the devices of an account, which may well run with the same seed.
std::string newKey(char kind = 's') {
    // The kind comes first, then two random 32-bit draws as eight hex digits each: 's' for a
    // change's own key, 'r' for a run's name, 17 characters in all.
    std::random_device device;
    return fmt::format("{}{:08x}{:08x}", kind, device(), device());
}

// A list apart from the pending one. pending never reads it, so what is remembered here is not
// applied again.
std::string paidKeyOf(const std::string& accountId) {
    return "PAID_LOADOUTS_" + accountId;
}

/// How many loadouts settled here are remembered: more than the matches that wait for a first move at once.
constexpr std::size_t PAID_LOADOUTS = 16;

/// The name under which this run of the game numbers its changes, and the last number given.
struct Run {
    // Empty until beginRun, or until the first change is numbered.
    std::string name;
    int sequence = 0;
};

// Lives as long as the process and is not stored, so a restart begins with no name and the number
// 0.
Run& thisRun() {
    static Run run;
    return run;
}

/// Gives the change this run's next number.
void number(ProfileChange& change) {
    // A provisional change stays at 0, and one that has a number keeps it: a second number would
    // make it look like another change to a profile that holds the first.
    if (change.provisional || change.sequence > 0)
        return;
    if (thisRun().name.empty())
        ProfileChanges::beginRun();
    change.device = thisRun().name;
    // Counted up before use, so the first number is 1 and 0 stays free to mean unnumbered.
    change.sequence = ++thisRun().sequence;
}

Json numbers(const auto& values) {
    Json json = Json::array();
    for (const auto value : values)
        json.push(value);
    return json;
}

// Stops at the shorter of the two: values that the JSON lacks keep their defaults, and surplus
// ones are ignored.
void readNumbers(const Json& json, auto& values) {
    for (std::size_t i = 0; i < values.size() && i < json.size(); ++i)
        values[i] = static_cast<std::remove_reference_t<decltype(values[i])>>(json[i].asInteger());
}

void writeList(const std::string& key, const std::vector<ProfileChange>& changes) {
    Json json = Json::array();
    for (const ProfileChange& change : changes)
        json.push(change.toJson());
    store().setString(key, changes.empty() ? "" : json.dump());
    // Flushed at once, because keep promises that the change is on disk when it returns.
    store().flush();
}

// Gives the list in its stored order; the order for applying is made by pending.
std::vector<ProfileChange> readList(const std::string& key) {
    std::vector<ProfileChange> changes;
    const Json kept = Json::parse(store().getString(key));
    for (const Json& json : kept.elements())
        changes.push_back(ProfileChange::fromJson(json));
    return changes;
}

void write(const std::string& accountId, const std::vector<ProfileChange>& changes) {
    writeList(keyOf(accountId), changes);
}

/// Remembers what the loadouts that a save has settled took, for a match opened again before its first upload.
void rememberPaid(const std::string& accountId, const std::vector<ProfileChange>& settled) {
    if (std::ranges::none_of(settled, &ProfileChange::isLoadout))
        return;
    std::vector<ProfileChange> paid = readList(paidKeyOf(accountId));
    for (const ProfileChange& change : settled) {
        if (!change.isLoadout())
            continue;
        // A loadout settled again replaces its older entry and moves to the end, so the list holds
        // one per key with the latest last.
        std::erase_if(paid, [&change](const ProfileChange& known) { return known.key == change.key; });
        paid.push_back(change);
    }
    // The oldest stand at the front and go first: of 18 entries the first 2 are erased and 16
    // stay.
    if (paid.size() > PAID_LOADOUTS)
        paid.erase(paid.begin(), paid.end() - PAID_LOADOUTS);
    writeList(paidKeyOf(accountId), paid);
}

/// What a change of a power-up's count comes to on a stock: nothing is spent that the stock lacks.
int payable(int count, int stock) {
    // A count of -3 on a stock of 2 gives -2, and on a stock of 0 or below gives 0. A gain of 2
    // stays 2 whatever the stock.
    return std::max(count, -std::max(stock, 0));
}

// Widened before the addition, so the sum of two large counts can't overflow an int.
std::int64_t matchesOf(const UserProfileDocument& profile) {
    return std::int64_t{profile.win} + profile.lose;
}

/// An older version kept the whole last profile sent and restored it. Only its results are worth taking over: the
/// rest may have been undone since by another device.
void migrateUnsavedProfile(const UserProfileDocument& stored) {
    const std::string legacyKey = "UNSAVED_PROFILE_" + stored.id;
    const std::string text = store().getString(legacyKey);
    if (text.empty())
        return;
    const auto kept = UserProfileDocument::fromJson(Json::parse(text));
    // With 15 matches stored and 17 in the copy, the key ends in -17, the same wherever that copy
    // is taken over. Wins and losses never go below 0 here, while the score may fall.
    if (kept.id == stored.id && matchesOf(kept) > matchesOf(stored)) {
        ProfileChange change{.key = fmt::format("u{}-{}", stored.id, matchesOf(kept)),
                             .sharedKey = true,
                             .win = std::max(kept.win - stored.win, 0),
                             .lose = std::max(kept.lose - stored.lose, 0),
                             .score = kept.score - stored.score};
        ProfileChanges::keep(stored.userid, change);
    }
    // Cleared only after the change is kept. A kill in between leaves the old copy, which yields
    // the same key again, and keep does not add that twice.
    store().setString(legacyKey, "");
    store().flush();
}

/// An older version remembered the results counted on this device as "[account match]", the latest first.
void migrateCountedResults(const UserProfileDocument& stored) {
    constexpr std::string_view legacyKey = "COUNTED_RESULTS";
    const std::string counted = store().getString(legacyKey);
    const std::string prefix = '[' + stored.userid + ' ';
    std::string others;
    std::vector<std::string> ids;
    for (std::size_t start = counted.find('['); start != counted.npos;) {
        // For account A, "[A m1][B m2]" gives the id m1, and "[B m2]" goes to the others. An entry
        // without a closing bracket runs to the end of the text and also goes to the others.
        const std::size_t end = counted.find(']', start), next = counted.find('[', start + 1);
        const std::string entry = counted.substr(start, end == counted.npos ? end : end + 1 - start);
        if (entry.starts_with(prefix) && entry.ends_with(']'))
            ids.push_back(entry.substr(prefix.size(), entry.size() - prefix.size() - 1));
        else
            others += entry;
        start = next;
    }
    if (ids.empty())
        return;
    // Never grows the list. The latest come first, so what is cut off is the oldest.
    ids.resize(std::min(ids.size(), UserProfileDocument::MAX_COUNTED));
    // Kept from the oldest to the latest, so their numbers follow the order of the matches. They
    // carry no figures: applying one only marks its match as counted.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        ProfileChanges::keep(stored.userid, ProfileChange{.key = *id, .sharedKey = true});
    // Entries of other accounts are written back, to be taken over when those accounts migrate.
    store().setString(legacyKey, others);
    store().flush();
}

} // namespace

// Holds only who won, not a score difference: the rating depends on the score at the time of
// applying. A lost match brings no coins, whatever was passed.
ProfileChange ProfileChange::result(std::string matchId, bool won, int coins) {
    return {.key = std::move(matchId),
            .sharedKey = true,
            .outcome = won ? Outcome::Won : Outcome::Lost,
            .coins = won ? coins : 0};
}

// Takes the counts spent as positive numbers and stores them negated, 2 becoming -2. Without a
// match key the change has no key either, so keep does not store it.
ProfileChange ProfileChange::loadout(const std::string& matchKey, const std::array<int, 12>& spent) {
    ProfileChange change{.key = matchKey.empty() ? "" : std::string(LOADOUT_PREFIX) + matchKey, .sharedKey = true};
    std::ranges::transform(spent, change.powerUps.begin(), std::negate{});
    return change;
}

ProfileChange ProfileChange::purchase(int price) {
    return {.key = newKey(), .coins = -price};
}

std::optional<ProfileChange> ProfileChange::between(const UserProfileDocument& before, const UserProfileDocument& now) {
    // Plain differences: coins going from 100 to 70 give -30. An unchanged character becomes -1,
    // since 0 is a valid choice.
    ProfileChange change{.win = now.win - before.win,
                         .lose = now.lose - before.lose,
                         .score = now.score - before.score,
                         .coins = now.coins - before.coins,
                         .character = now.character == before.character ? -1 : now.character};
    bool differs = change.win || change.lose || change.score || change.coins || change.character >= 0;
    for (std::size_t i = 0; i < change.powerUps.size(); ++i) {
        change.powerUps[i] = now.powerUps[i] - before.powerUps[i];
        differs |= change.powerUps[i] != 0;
    }
    for (std::size_t i = 0; i < change.purchases.size(); ++i) {
        // Only a gained unlock counts; one missing from `now` is not recorded as a loss.
        change.purchases[i] = now.purchases[i] && !before.purchases[i];
        differs |= change.purchases[i];
    }
    if (!differs)
        return std::nullopt;
    change.key = newKey();
    return change;
}

bool ProfileChange::applyTo(UserProfileDocument& profile) const {
    // Tested before anything is touched, so a refused change leaves the profile whole.
    if (provisional || isHeldBy(profile))
        return false;
    if (outcome != Outcome::None) {
        const bool won = outcome == Outcome::Won;
        ++(won ? profile.win : profile.lose);
        // Computed from the score as it stands now, so the order in which results are applied
        // affects the rating.
        profile.score = ratingAfter(profile.score, won);
    }
    profile.win += win;
    profile.lose += lose;
    profile.score += score;
    // Coins are added without a test for falling below 0; that question is answered by
    // isCoveredBy.
    profile.coins += coins;
    for (std::size_t i = 0; i < powerUps.size(); ++i)
        profile.powerUps[i] += payable(powerUps[i], profile.powerUps[i]);
    // Unlocks are only ever added: a false entry leaves what the profile owns.
    for (std::size_t i = 0; i < purchases.size(); ++i)
        profile.purchases[i] = profile.purchases[i] || purchases[i];
    if (character >= 0)
        profile.character = character;
    if (sequence > 0)
        profile.markApplied(device, sequence);
    // Another device knows a match only by its key, so a shared change is marked by key as well as
    // by number. An unnumbered one has nothing but its key.
    if (sharedKey || sequence == 0)
        profile.addCounted(key);
    return true;
}

// Must see the profile before applyTo has changed it. With a stock of 1, a change of -3 pays -1;
// asked after applying, the stock is 0 and it would seem to pay nothing.
ProfileChange ProfileChange::paidFrom(const UserProfileDocument& profile) const {
    ProfileChange paid = *this;
    for (std::size_t i = 0; i < powerUps.size(); ++i)
        paid.powerUps[i] = payable(powerUps[i], profile.powerUps[i]);
    return paid;
}

bool ProfileChange::bringsOnlyOwnedUnlocks(const UserProfileDocument& profile) const {
    bool unlocks = false;
    for (std::size_t i = 0; i < purchases.size(); ++i) {
        if (purchases[i] && !profile.purchases[i])
            return false;
        unlocks |= purchases[i];
    }
    // Negative coins and counts are left out on purpose: a price alone does not make the change
    // worth applying. Anything gained, or a chosen character, does.
    const bool bringsMore = outcome != Outcome::None || win > 0 || lose > 0 || score > 0 || coins > 0 ||
                            character >= 0 || std::ranges::any_of(powerUps, [](int count) { return count > 0; });
    return unlocks && !bringsMore;
}

// The outcome is stored as its position in the enum, 0 None, 1 Won, 2 Lost, so reordering the enum
// would change the meaning of lists on disk.
Json ProfileChange::toJson() const {
    Json json = Json::object()
                    .set("key", key)
                    .set("device", device)
                    .set("sequence", sequence)
                    .set("shared", sharedKey)
                    .set("outcome", static_cast<int>(outcome))
                    .set("win", win)
                    .set("lose", lose)
                    .set("score", score)
                    .set("coins", coins)
                    .set("pu", numbers(powerUps))
                    .set("bought", numbers(purchases))
                    .set("character", character)
                    .set("provisional", provisional);
    if (!turn.isNull())
        json.set("turn", turn);
    return json;
}

ProfileChange ProfileChange::fromJson(const Json& json) {
    // Any number other than 1 or 2 reads as None, so an unknown value moves no rating. A missing
    // character reads as -1, because 0 would choose one.
    const int outcome = json.integer("outcome");
    ProfileChange change{.key = json.text("key"),
                         .device = json.text("device"),
                         .sequence = json.integer("sequence"),
                         .sharedKey = json.flag("shared"),
                         .outcome = outcome == 1   ? Outcome::Won
                                    : outcome == 2 ? Outcome::Lost
                                                   : Outcome::None,
                         .win = json.integer("win"),
                         .lose = json.integer("lose"),
                         .score = json.integer("score"),
                         .coins = json.integer("coins"),
                         .character = json.integer("character", -1),
                         .provisional = json.flag("provisional")};
    change.turn = json["turn"];
    readNumbers(json["pu"], change.powerUps);
    for (std::size_t i = 0; i < change.purchases.size(); ++i)
        change.purchases[i] = json["bought"][i].asFlag();
    return change;
}

void ProfileChanges::beginRun() {
    // Name and number are replaced together, so the next change is number 1 under the new name.
    thisRun() = {.name = newKey('r')};
}

ProfileChange ProfileChanges::keep(const std::string& accountId, ProfileChange change) {
    if (change.key.empty())
        return change;
    std::vector<ProfileChange> changes = pending(accountId);
    const auto kept = std::ranges::find(changes, change.key, &ProfileChange::key);
    // The caller gets the change as stored, which may differ from the one passed in.
    if (kept != changes.end() && !kept->provisional)
        return *kept;
    // A provisional change is replaced whole: by its settled self, which is numbered now and so applies after every
    // change numbered before, or by the last turn played again.
    if (kept != changes.end())
        changes.erase(kept);
    // If the run's last number was 7, a settled result that replaces its provisional self becomes
    // 8.
    number(change);
    changes.push_back(change);
    write(accountId, changes);
    return change;
}

std::optional<ProfileChange> ProfileChanges::pendingOne(const std::string& accountId, std::string_view key) {
    const std::vector<ProfileChange> changes = pending(accountId);
    const auto kept = std::ranges::find(changes, key, &ProfileChange::key);
    return key.empty() || kept == changes.end() ? std::nullopt : std::optional(*kept);
}

void ProfileChanges::forget(const std::string& accountId, std::string_view key) {
    std::vector<ProfileChange> changes = pending(accountId);
    // The list is written only when something was erased.
    if (std::erase_if(changes, [key](const ProfileChange& change) { return change.key == key; }) > 0)
        write(accountId, changes);
}

// The number is not renewed, so `change` must carry over the device and sequence of the kept one,
// as a copy made by paidFrom does.
void ProfileChanges::revise(const std::string& accountId, const ProfileChange& change) {
    std::vector<ProfileChange> changes = pending(accountId);
    const auto kept = std::ranges::find(changes, change.key, &ProfileChange::key);
    if (change.key.empty() || kept == changes.end())
        return;
    *kept = change;
    write(accountId, changes);
}

std::vector<ProfileChange> ProfileChanges::pending(const std::string& accountId) {
    std::vector<ProfileChange> changes = readList(keyOf(accountId));
    // A profile's mark for a run holds all of the run's changes up to it, so they must apply in the order of their
    // numbers. An older version could keep them out of that order.
    std::ranges::stable_sort(changes, {}, [](const ProfileChange& change) {
        // Run names are random, so the order between runs says nothing about time; within one, 2
        // comes before 10. Changes without a run come first, in the order stored.
        return std::pair<const std::string&, int>(change.device, change.sequence);
    });
    return changes;
}

void ProfileChanges::settle(const UserProfileDocument& stored) {
    std::vector<ProfileChange> changes = pending(stored.userid);
    // Those not held move to the front and both groups keep their order; the range returned is the
    // held ones at the back.
    const auto held =
        std::ranges::stable_partition(changes, [&](const ProfileChange& change) { return !change.isHeldBy(stored); });
    if (held.empty())
        return;
    // Remembered before they leave the pending list, so a kill in between leaves a loadout in both
    // lists rather than in neither. It also has to precede the erase, which ends the range.
    rememberPaid(stored.userid, {held.begin(), held.end()});
    changes.erase(held.begin(), held.end());
    write(stored.userid, changes);
}

std::optional<ProfileChange> ProfileChanges::paidLoadout(const std::string& accountId, std::string_view key) {
    // The pending list goes first, as it holds the change while no profile is known to have it.
    if (std::optional<ProfileChange> kept = pendingOne(accountId, key))
        return kept;
    const std::vector<ProfileChange> paid = readList(paidKeyOf(accountId));
    const auto found = std::ranges::find(paid, key, &ProfileChange::key);
    return key.empty() || found == paid.end() ? std::nullopt : std::optional(*found);
}

// Can be called again without harm: each step clears the old entries it took over and does nothing
// when it finds none.
void ProfileChanges::migrate(const UserProfileDocument& stored) {
    migrateUnsavedProfile(stored);
    migrateCountedResults(stored);
}
