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
    const bool knownCharacter = profile.character >= 0 && profile.character < CHARACTER_COUNT;
    Online::iOnlineWin = profile.win;
    Online::iOnlineLose = profile.lose;
    Online::characterSkin = knownCharacter ? static_cast<CHARACTER>(profile.character) : CHARACTER::SPACEMAN;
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
                                .applied = knowsProfile() ? known.applied : std::map<std::string, int>{},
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
    mergeStored(document, {.intent = Intent::Show, .onSaved = std::move(onSaved)});
}

void AccountProfile::save(Saved onSaved) {
    if (!BackendSDKUser::isLoggedIn() || !Online::isConectedBackend)
        return hideLoadingAlert();
    saveOnFresh({.intent = Intent::Save, .onSaved = std::move(onSaved)});
}

void AccountProfile::payLoadout(const ProfileChange& loadout, Paid onPaid) {
    if (!record(loadout) || !BackendSDKUser::isLoggedIn() || !Online::isConectedBackend)
        return onPaid(loadout);
    saveOnFresh({.intent = Intent::Save,
                 .loadout = ProfileChanges::pendingOne(Online::idOnlineBackend, loadout.key).value_or(loadout),
                 .onPaid = std::move(onPaid)});
}

void AccountProfile::saveOnFresh(Merge merge) {
    keepChanges();
    mergeOnFresh(std::move(merge));
}

void AccountProfile::mergeOnFresh(Merge merge) {
    read([merge](const Json& stored) { mergeStored(stored, merge); }, {}, [merge] { tellPaid(merge); });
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
    read([onSaved](const Json& stored) { mergeStored(stored, {.intent = Intent::Show, .onSaved = onSaved}); }, {},
         onRead);
}

void AccountProfile::mergeStored(const Json& document, Merge merge) {
    const UserProfileDocument stored = UserProfileDocument::fromJson(document);
    ProfileChanges::migrate(stored);
    keepChanges();
    UserProfileDocument merged = stored;
    bool send = merge.intent == Intent::Save;
    std::vector<ProfileChange> undone;
    for (ProfileChange change : ProfileChanges::pending(stored.userid)) {
        if (change.provisional && merge.provisional == Provisional::LookUp && !change.isHeldBy(stored))
            return sendLastTurnAgain(change, document, std::move(merge));
        if (!change.isHeldBy(merged)) {
            if (change.bringsOnlyOwnedUnlocks(merged)) {
                ProfileChanges::forget(stored.userid, change.key); // and its coins stay
                continue;
            }
            if (!change.isCoveredBy(merged)) {
                undone.push_back(change);
                continue;
            }
            change = payFrom(change, merged);
            send |= change.applyTo(merged);
        }
        if (merge.loadout && change.key == merge.loadout->key)
            merge.loadout = change;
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
    if (send) {
        AccountProfile::send(std::move(merge));
    } else {
        if (merge.onSaved)
            merge.onSaved(true, Json());
        tellPaid(merge);
    }
    ShopLayer::showAccount();
}

void AccountProfile::send(Merge merge) {
    const UserProfileDocument sent = currentProfile();
    BackendSDKData::update(Collection::PROFILES, sent.toUpdateJson(), /*sendAsPost=*/true,
                           std::bind_front(onSent, sent, std::move(merge)));
}

void AccountProfile::onSent(const UserProfileDocument& sent, Merge merge, bool success, const Json& reply) {
    if (success)
        ProfileChanges::settle(sent);
    if (success || merge.attempt + 1 >= SAVE_ATTEMPTS) {
        if (merge.onSaved)
            merge.onSaved(success, reply);
        return tellPaid(merge);
    }
    mergeOnFresh({.intent = Intent::Show,
                  .onSaved = merge.onSaved,
                  .attempt = merge.attempt + 1,
                  .loadout = merge.loadout,
                  .onPaid = merge.onPaid});
}

void AccountProfile::tellPaid(const Merge& merge) {
    if (merge.onPaid)
        merge.onPaid(*merge.loadout);
}

void AccountProfile::sendLastTurnAgain(const ProfileChange& change, const Json& profile, Merge merge) {
    if (change.turn.isNull()) {
        // Kept by an older version, which kept no turn to send: nothing can tell, so it stays open.
        merge.provisional = Provisional::LeaveOpen;
        return mergeStored(profile, std::move(merge));
    }
    sendTurn(change.turn,
             [change, profile, merge, account = Online::idOnlineBackend](TurnAnswer answer, const Json&) mutable {
                 if (account != Online::idOnlineBackend)
                     return hideLoadingAlert();
                 settleLastTurn(change.key, answer);
                 if (answer == TurnAnswer::Unanswered)
                     merge.provisional = Provisional::LeaveOpen;
                 mergeStored(profile, std::move(merge));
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

void AccountProfile::settleLastTurn(const std::string& key, TurnAnswer answer) {
    const std::string& account = Online::idOnlineBackend;
    std::optional<ProfileChange> kept = ProfileChanges::pendingOne(account, key);
    if (!kept || !kept->provisional || answer == TurnAnswer::Unanswered)
        return;
    if (answer == TurnAnswer::Refused)
        return ProfileChanges::forget(account, key);
    kept->provisional = false;
    kept->turn = Json();
    ProfileChanges::keep(account, *kept);
}
