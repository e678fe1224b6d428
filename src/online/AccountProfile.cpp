#include "online/AccountProfile.h"

#include "backend/BackendSDKData.h"
#include "backend/BackendSDKUser.h"
#include "core/Catalog.h"
#include "core/Wallet.h"
#include "engine/KeyValueStore.h"
#include "online/ProfileChanges.h"
#include "online/Queries.h"
#include "screens/ShopLayer.h"

#include <algorithm>

namespace {

using Online = DataOnlineCache;

/// A save that fails, most often because another device of the account saved first, is made again on the profile
/// read afresh. A save that the backend stored although its reply was lost finds nothing left to add.
constexpr int SAVE_ATTEMPTS = 4;

void setValues(const UserProfileDocument& profile) {
    Online::iOnlineWin = profile.win;
    Online::iOnlineLose = profile.lose;
    Online::characterSkin =
        isCharacter(profile.character) ? static_cast<CHARACTER>(profile.character) : CHARACTER::SPACEMAN;
    Online::iOnlinePuQuant = profile.powerUps;
    for (std::size_t i = 0; i < UNLOCKS.size(); ++i)
        *UNLOCKS[i].owned = profile.purchases[i];
    Online::iScore = profile.score;
}

/// The store's own record of the unlocks, which the device reads at start before any login: those flagged in `which`
/// become `owned`.
void storeUnlocks(const std::array<bool, UNLOCKS.size()>& which, bool owned) {
    if (std::ranges::none_of(which, std::identity{}))
        return;
    for (std::size_t i = 0; i < UNLOCKS.size(); ++i)
        if (which[i])
            store().setBool(UNLOCKS[i].key, owned);
    store().flush();
}

/// Spends only what the profile's stock still holds, and keeps the change so on the device: every later save then
/// takes what the change's match has taken.
ProfileChange payFrom(const ProfileChange& change, const UserProfileDocument& profile) {
    ProfileChange paid = change.paidFrom(profile);
    if (paid.powerUps != change.powerUps)
        ProfileChanges::revise(profile.userid, paid);
    return paid;
}

/// What the service answers about a match's last turn whose result waits on the device.
void askAboutLastTurn(const ProfileChange& change, std::function<void(TurnAnswer)> onAnswer) {
    if (!change.turn.isNull())
        return sendTurn(change.turn, [onAnswer](TurnAnswer answer, const Json&) { onAnswer(answer); });
    if (!change.remover.empty())
        return removeFinishedMatch(change.key, change.remover, 1, std::move(onAnswer));
    // Kept by an older version, which kept no turn to send again, and settled as it did: the turn was stored if the
    // match shows it as this account's, or if the opponent has seen it and deleted the match.
    const auto onFound = [change, onAnswer, account = Online::idOnlineBackend](bool success, const Json& found) {
        if (!success || !found.isArray())
            return onAnswer(TurnAnswer::Unanswered);
        if (found.size() == 0)
            return onAnswer(TurnAnswer::Stored);
        const MatchDocument match = MatchDocument::fromJson(found[std::size_t{0}]);
        const std::string& declared = change.outcome == ProfileChange::Outcome::Won ? match.idwon : match.idlose;
        onAnswer(match.user2 == account && declared == account ? TurnAnswer::Stored : TurnAnswer::Refused);
    };
    BackendSDKData::search(Collection::MATCHES, QueryMatchById(change.key), onFound);
}

} // namespace

bool AccountProfile::knowsProfile() {
    return Online::isConectedBackend && !known.id.empty() && known.id == Online::idActualProfile &&
           known.userid == Online::idOnlineBackend;
}

UserProfileDocument AccountProfile::currentProfile() {
    UserProfileDocument profile{.userid = Online::idOnlineBackend,
                                .win = Online::iOnlineWin,
                                .lose = Online::iOnlineLose,
                                .character = static_cast<int>(Online::characterSkin),
                                .powerUps = Online::iOnlinePuQuant,
                                .coins = Online::iCoins,
                                .score = Online::iScore,
                                .id = Online::idActualProfile,
                                .counted = knowsProfile() ? known.counted : std::vector<std::string>{},
                                .applied = knowsProfile() ? known.applied : decltype(known.applied){},
                                .revision = knowsProfile() ? known.revision : 0};
    std::ranges::transform(UNLOCKS, profile.purchases.begin(), [](const Unlock& unlock) { return *unlock.owned; });
    return profile;
}

void AccountProfile::read(std::function<void(const Json&)> onFound, BackendCallback::Document onCreated,
                          Callback onFailed) {
    const auto onReply = [onFound = std::move(onFound), onCreated = std::move(onCreated),
                          onFailed = std::move(onFailed),
                          account = Online::idOnlineBackend](bool success, const Json& found) {
        const bool usable = success && found.isArray() && account == Online::idOnlineBackend;
        if (usable && found.size() == 0 && onCreated) {
            const UserProfileDocument profile{.userid = account, .character = static_cast<int>(Online::characterSkin)};
            return BackendSDKData::create(Collection::PROFILES, profile.toCreateJson(), onCreated);
        }
        if (usable && found.size() > 0)
            return onFound(found.elements().front());
        hideLoadingAlert();
        if (onFailed)
            onFailed();
    };
    BackendSDKData::search(Collection::PROFILES, QueryProfileByUserId(Online::idOnlineBackend), onReply);
}

void AccountProfile::adopt(const Json& document, Saved onSaved) {
    const Merge merge{.intent = Intent::Show, .onSaved = std::move(onSaved)};
    // A last turn whose result waits is asked about first, and the profile read again after the answer.
    if (std::ranges::any_of(ProfileChanges::pending(Online::idOnlineBackend), &ProfileChange::provisional))
        return mergeOnFresh(merge, 0);
    mergeStored(document, merge, 0);
}

void AccountProfile::save(Saved onSaved) {
    if (!BackendSDKUser::isLoggedIn() || !Online::isConectedBackend)
        return hideLoadingAlert();
    saveOnFresh({.intent = Intent::Save, .onSaved = std::move(onSaved)});
}

void AccountProfile::payLoadout(const ProfileChange& loadout, Paid onPaid) {
    // A match opened again before its first upload carries what this device paid for it.
    if (const auto paid = ProfileChanges::paidLoadout(Online::idOnlineBackend, loadout.key))
        return onPaid(*paid);
    ProfileChange chosen = loadout;
    // Paid on another device, which alone knows what it took: the choice made here is paid as a loadout of its own.
    if (!record(chosen)) {
        chosen.key = loadout.key + '-' + ProfileChange::purchase(0).key;
        record(chosen);
    }
    if (!BackendSDKUser::isLoggedIn() || !Online::isConectedBackend)
        return onPaid(ProfileChanges::paidLoadout(Online::idOnlineBackend, chosen.key).value_or(chosen));
    saveOnFresh({.intent = Intent::Save, .loadout = chosen, .onPaid = std::move(onPaid)});
}

void AccountProfile::saveOnFresh(Merge merge) {
    keepChanges();
    mergeOnFresh(merge, 0);
}

void AccountProfile::mergeOnFresh(const Merge& merge, int round) {
    const auto readAndMerge = [merge, round](bool sameAccount) {
        if (!sameAccount)
            return endMerge(merge, std::nullopt);
        read([merge, round](const Json& stored) { mergeStored(stored, merge, round); }, {},
             [merge] {
                 if (merge.onUnread)
                     merge.onUnread();
                 endMerge(merge, std::nullopt);
             });
    };
    std::vector<ProfileChange> open;
    if (round == 0)
        std::ranges::copy_if(ProfileChanges::pending(Online::idOnlineBackend), std::back_inserter(open),
                             &ProfileChange::provisional);
    settleOpenTurns(std::move(open), readAndMerge);
}

void AccountProfile::refresh(Callback onRead) {
    if (!BackendSDKUser::isLoggedIn() || !Online::isConectedBackend) {
        if (onRead)
            onRead();
        return;
    }
    const Saved onSaved = [onRead](bool, const Json&) {
        hideLoadingAlert();
        if (onRead)
            onRead();
    };
    mergeOnFresh({.intent = Intent::Show, .onSaved = onSaved, .onUnread = onRead}, 0);
}

void AccountProfile::mergeStored(const Json& document, const Merge& merge, int round) {
    const UserProfileDocument stored = UserProfileDocument::fromJson(document);
    ProfileChanges::migrate(stored);
    keepChanges();
    UserProfileDocument merged = stored;
    // A later round follows a save that may have been stored with its reply lost: it sends only what is missing.
    bool send = merge.intent == Intent::Save && round == 0;
    std::vector<ProfileChange> undone;
    for (const ProfileChange& change : ProfileChanges::pending(stored.userid)) {
        if (change.provisional || change.isHeldBy(merged))
            continue;
        if (change.bringsOnlyOwnedUnlocks(merged)) {
            ProfileChanges::forget(stored.userid, change.key); // and its coins stay
            continue;
        }
        if (!change.isCoveredBy(merged)) {
            undone.push_back(change);
            continue;
        }
        send |= payFrom(change, merged).applyTo(merged);
    }
    ProfileChanges::settle(stored);
    known = merged;
    setValues(merged);
    Online::idActualProfile = merged.id;
    Online::isConectedBackend = true;
    Wallet::onProfileLoaded(merged.coins);
    undoPurchases(undone, merged);
    // Coins won while logged out, or before the loader ran, are the player's values' own.
    send |= currentProfile().coins != merged.coins;
    keepChanges();
    if (send)
        AccountProfile::send(merge, round);
    else
        endMerge(merge, std::pair(true, Json()));
    ShopLayer::showAccount();
}

void AccountProfile::send(const Merge& merge, int round) {
    const UserProfileDocument sent = currentProfile();
    BackendSDKData::update(Collection::PROFILES, sent.toUpdateJson(), /*sendAsPost=*/true,
                           std::bind_front(onSent, sent, merge, round));
}

void AccountProfile::onSent(const UserProfileDocument& sent, const Merge& merge, int round, bool success,
                            const Json& reply) {
    if (success)
        ProfileChanges::settle(sent);
    if (success || round + 1 >= SAVE_ATTEMPTS)
        return endMerge(merge, std::pair(success, reply));
    mergeOnFresh(merge, round + 1);
}

void AccountProfile::endMerge(const Merge& merge, std::optional<std::pair<bool, Json>> saved) {
    if (saved && merge.onSaved)
        merge.onSaved(saved->first, saved->second);
    if (merge.onPaid)
        merge.onPaid(ProfileChanges::paidLoadout(Online::idOnlineBackend, merge.loadout->key).value_or(*merge.loadout));
}

void AccountProfile::settleOpenTurns(std::vector<ProfileChange> open, std::function<void(bool)> onDone) {
    if (open.empty())
        return onDone(true);
    const ProfileChange change = std::move(open.front());
    open.erase(open.begin());
    askAboutLastTurn(change, [change, open = std::move(open), onDone = std::move(onDone),
                              account = Online::idOnlineBackend](TurnAnswer answer) mutable {
        if (account != Online::idOnlineBackend) {
            hideLoadingAlert();
            return onDone(false);
        }
        settleLastTurn(change.key, answer);
        settleOpenTurns(std::move(open), std::move(onDone));
    });
}

void AccountProfile::undoPurchases(const std::vector<ProfileChange>& undone, const UserProfileDocument& account) {
    if (undone.empty())
        return;
    std::array<bool, UNLOCKS.size()> lost{};
    for (const ProfileChange& change : undone) {
        ProfileChanges::forget(account.userid, change.key);
        for (std::size_t i = 0; i < lost.size(); ++i)
            lost[i] = lost[i] || (change.purchases[i] && !account.purchases[i]);
    }
    storeUnlocks(lost, false);
    purchaseUndone = true;
}

void AccountProfile::keepChanges() {
    if (!knowsProfile())
        return;
    if (const std::optional<ProfileChange> change = ProfileChange::between(known, currentProfile())) {
        ProfileChanges::keep(Online::idOnlineBackend, *change).applyTo(known);
    }
    // Whatever the wallet has added is in a kept change now, and no later load must add it again.
    Wallet::onChangesKept();
}

bool AccountProfile::record(const ProfileChange& change) {
    keepChanges();
    UserProfileDocument values = currentProfile();
    const std::optional<ProfileChange> kept = ProfileChanges::pendingOne(Online::idOnlineBackend, change.key);
    if (change.isHeldBy(values) || (kept && !kept->provisional))
        return false;
    const ProfileChange numbered = ProfileChanges::keep(Online::idOnlineBackend, change);
    numbered.applyTo(values);
    setValues(values);
    Online::iCoins = values.coins;
    storeUnlocks(numbered.purchases, true);
    if (knowsProfile())
        numbered.applyTo(known);
    return true;
}

void AccountProfile::keepProvisional(ProfileChange change, const Json& lastTurn) {
    change.provisional = true;
    change.turn = lastTurn;
    ProfileChanges::keep(Online::idOnlineBackend, change);
}

std::string AccountProfile::keepForRemoval(ProfileChange change) {
    keepChanges();
    const std::optional<ProfileChange> kept = ProfileChanges::pendingOne(Online::idOnlineBackend, change.key);
    // Removed again after a kill or an unanswered removal: in the same name, which the service knows.
    if (kept && kept->provisional && !kept->remover.empty())
        return kept->remover;
    if (change.isHeldBy(currentProfile()) || (kept && !kept->provisional))
        return {};
    change.awaitRemoval();
    ProfileChanges::keep(Online::idOnlineBackend, change);
    return change.remover;
}

void AccountProfile::settleLastTurn(const std::string& key, TurnAnswer answer) {
    const std::string& account = Online::idOnlineBackend;
    std::optional<ProfileChange> kept = ProfileChanges::pendingOne(account, key);
    if (!kept || !kept->provisional || answer == TurnAnswer::Unanswered)
        return;
    if (answer == TurnAnswer::Refused)
        return ProfileChanges::forget(account, key);
    kept->provisional = false;
    kept->turn = Json();
    kept->remover.clear();
    ProfileChanges::keep(account, *kept);
}
