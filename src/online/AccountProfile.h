#pragma once

#include "core/Game.h"
#include "online/Documents.h"
#include "online/ProfileChanges.h"

#include <functional>
#include <optional>
#include <utility>

/// The account's profile between the device and the backend: reading it, merging into it what this device has kept,
/// and saving it. The player's values (DataOnlineCache, DataCache) are the profile as last read, with the changes made
/// here since.
///
/// What the player's values gained or lost since the read is added to the profile as the backend holds it now, so
/// that nothing that another device of the account saved meanwhile is undone.
class AccountProfile {
public:
    /// Called once when a save has ended, stored or given up, or when there was nothing to send. A read that fails
    /// ends a save without it, and hides the loading indicator.
    using Saved = BackendCallback::Document;

    /// Reads the account's profile and hands its document to `onFound`. When the account has none, `onCreated`, if
    /// given, is called once the backend has answered the creation of one with the defaults.
    static void read(std::function<void(const Json&)> onFound, BackendCallback::Document onCreated = {},
                     Callback onFailed = {});
    /// Takes the profile just read as the player's values, with what this device has kept that it lacks; saves only
    /// that.
    static void adopt(const Json& document, Saved onSaved);
    /// Saves the player's values on the profile read afresh. Does nothing until a profile has been adopted, when the
    /// values still belong to nobody or to somebody else.
    static void save(Saved onSaved);
    /// Reads the profile afresh, to show what the account holds now; saves only what the backend lacks. `onRead` runs
    /// once that has ended, however it went.
    static void refresh(Callback onRead = {});

    /// Counts a result, spends a loadout or makes a purchase in the player's values, once per key: false when the
    /// profile holds it already. It is kept on the device first, so that a later read counts it if no save gets
    /// through before.
    static bool record(const ProfileChange& change);
    /// Hears what a loadout has taken from the stock.
    using Paid = std::function<void(const ProfileChange& paid)>;
    /// Spends a match's loadout from the stock as the backend holds it, as a purchase spends coins, and saves at once.
    /// `onPaid` hears what was spent once the save has been stored: a power-up that the stock no longer held by then
    /// is not. When no save gets through, it hears the loadout as the device keeps it, which a later save pays as far
    /// as the stock then covers it. A loadout that the profile holds already takes nothing more.
    static void payLoadout(const ProfileChange& loadout, Paid onPaid);
    /// Keeps the result of a match's last turn on the device before the turn is sent: record counts it once the turn
    /// has been stored, or else settleLastTurn, with the service's answer to the turn sent again.
    static void keepProvisional(ProfileChange change, const Json& lastTurn);
    /// What becomes of the result kept for a match's last turn, from what the service answered to that turn: it
    /// counts once the service holds the turn, goes when the service refuses it, for then the match ended otherwise
    /// or went on without it, and stays to be sent again while no answer has told. The match and the read both ask.
    static void settleLastTurn(const std::string& key, TurnAnswer answer);
    /// Keeps on the device what the player's values differ from the adopted profile by, until a save gets through.
    static void keepChanges();

    /// True once after a read has undone a purchase that the account could not pay for.
    static bool takeUndonePurchase() { return std::exchange(purchaseUndone, false); }

private:
    /// What a merge of the stored profile is for.
    enum class Intent {
        Show, ///< Sends only what the backend lacks.
        Save, ///< Sends the player's values in any case.
    };
    /// One merge, the same in each of its rounds: a round reads the profile afresh, after a save that the backend
    /// refused because another device saved first.
    struct Merge {
        Intent intent;
        Saved onSaved;
        /// When the read fails.
        Callback onUnread{};
        /// A loadout that waits to hear what it has taken from the stock.
        std::optional<ProfileChange> loadout{};
        Paid onPaid{};
    };

    static bool knowsProfile();
    static UserProfileDocument currentProfile();
    /// Applies to the profile as stored the changes that the device keeps, each run's in the order of their numbers,
    /// and saves it when that changed it. A provisional result waits, and applies in a later merge once settled.
    static void mergeStored(const Json& document, const Merge& merge, int round);
    /// Saves on the profile read afresh.
    static void saveOnFresh(Merge merge);
    /// Merges on the profile read afresh, once the service has answered, or not, to the last turns whose results wait
    /// on the device: it asks in the first round only.
    static void mergeOnFresh(const Merge& merge, int round);
    static void send(const Merge& merge, int round);
    static void onSent(const UserProfileDocument& sent, const Merge& merge, int round, bool success, const Json& reply);
    /// Ends a merge however it went: the loadout that waits always hears what it has taken, which is what the profile
    /// holds once a save is stored, and otherwise what the device keeps.
    static void endMerge(const Merge& merge, std::optional<std::pair<bool, Json>> saved);
    /// Asks the service about each last turn whose result waits, one after the other, and settles it by the answer.
    /// False when the account changed meanwhile.
    static void settleOpenTurns(std::vector<ProfileChange> open, std::function<void(bool sameAccount)> onDone);
    static void undoPurchases(const std::vector<ProfileChange>& undone, const UserProfileDocument& account);

    /// The profile as this device last had it from the backend, with the changes kept since. The player's values
    /// differ from it only by what has not been kept yet.
    static inline UserProfileDocument known;
    static inline bool purchaseUndone = false;
};
