#pragma once

#include "online/Documents.h"

#include <optional>

/// Something that this device did to the account's profile. It is kept on the device from before the request that
/// settles it until the backend holds a profile that names it, and it applies to a profile once, whatever else has
/// changed there meanwhile. So a result or a purchase survives a lost reply and a kill, and counts once on every device
/// of the account.
///
/// A profile names a change by the number that the run of the game which kept it gave it. A change of a match is named
/// by its key as well, which is the same on every device of the account.
struct ProfileChange {
    enum class Outcome { None, Won, Lost };

    std::string key;
    /// The run of the game that kept it, and its number there: from 1 up, in the order kept. 0 while it is
    /// provisional, or for one kept by an older version, which the profile names by its key alone. Each run has a name
    /// of its own, so a copy of the game's data, or a backup put back, numbers what it does apart from the original.
    std::string device;
    int sequence = 0;
    /// The key is the same on every device of the account: a match's result or loadout.
    bool sharedKey = false;
    Outcome outcome = Outcome::None; ///< moves the rating from wherever it stands
    int win = 0;
    int lose = 0;
    int score = 0;
    int coins = 0;
    std::array<int, 12> powerUps{};  ///< By loadout slot.
    std::array<bool, 8> purchases{}; ///< Bought here, in the order of UNLOCKS.
    int character = -1;              ///< The one chosen here, or -1.
    /// Owed once the request on its way has been stored, which a kill or a lost reply leaves open: a match's last
    /// turn, which may still be to play.
    bool provisional = false;
    /// A provisional result's last turn as it was sent, by which the service is asked again.
    Json turn;

    /// A match's result, with the coins that it earned. A match's id is its key.
    static ProfileChange result(std::string matchId, bool won, int coins);
    /// The power-ups carried into a match, spent once by whatever key the match had when they were chosen.
    static ProfileChange loadout(const std::string& matchKey, const std::array<int, 12>& spent);
    bool isLoadout() const { return sharedKey && key.starts_with(LOADOUT_PREFIX); }
    /// A purchase of this price in the store, under a key of its own; what it brings is the caller's to add.
    static ProfileChange purchase(int price);
    /// What `now` holds beyond `before`, under a key of its own; nothing when they are alike.
    static std::optional<ProfileChange> between(const UserProfileDocument& before, const UserProfileDocument& now);

    /// False, and nothing changes, when the profile holds it already or it is provisional. One without a key always
    /// applies. It spends no power-up that the profile's stock lacks.
    bool applyTo(UserProfileDocument& profile) const;
    /// The change as far as the profile's stock pays for the power-ups that it spends.
    ProfileChange paidFrom(const UserProfileDocument& profile) const;
    bool isHeldBy(const UserProfileDocument& profile) const {
        return profile.hasCounted(key) || profile.hasApplied(device, sequence);
    }
    /// Whether the profile holds the coins that it spends. The account never owes coins, so a purchase that another
    /// device of the account has left no coins for is undone rather than applied.
    bool isCoveredBy(const UserProfileDocument& profile) const { return coins >= 0 || profile.coins + coins >= 0; }
    /// Whether all that it brings is unlocks that the profile owns already, bought on a device that did not know:
    /// then it costs nothing either.
    bool bringsOnlyOwnedUnlocks(const UserProfileDocument& profile) const;

    Json toJson() const;
    static ProfileChange fromJson(const Json& json);

    static constexpr std::string_view LOADOUT_PREFIX = "pu";
};

/// Each account's changes that its profile may not hold yet, in the device's store.
namespace ProfileChanges {

/// Draws a new name for the changes that this run of the game numbers, and is never stored: a copy of the data, a
/// backup put back, or the same data started again can't give a second change the name and number of a first. What
/// was kept before keeps its name and number on every copy, and so counts once.
void beginRun();

/// On disk when this returns, numbered unless provisional; gives the change as kept. A key kept already is not kept
/// again unless it was provisional: then the change takes its place, at the end of the list. A change without a key
/// is not kept at all.
ProfileChange keep(const std::string& accountId, ProfileChange change);
/// In the order in which they apply: each run's changes by their numbers.
std::vector<ProfileChange> pending(const std::string& accountId);
std::optional<ProfileChange> pendingOne(const std::string& accountId, std::string_view key);
void forget(const std::string& accountId, std::string_view key);
/// Puts `change`, made from the one kept under its key, in that one's place.
void revise(const std::string& accountId, const ProfileChange& change);
/// Forgets those that the profile holds. The loadouts among them are remembered a while longer: see paidLoadout.
void settle(const UserProfileDocument& stored);
/// The loadout of this key as this device paid it: kept, or settled lately.
std::optional<ProfileChange> paidLoadout(const std::string& accountId, std::string_view key);
/// Takes over what the device kept before changes were counted by key: a copy of the last profile that could not be
/// saved, and the results already counted on this device.
void migrate(const UserProfileDocument& stored);

} // namespace ProfileChanges
