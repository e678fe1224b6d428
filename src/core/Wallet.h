#pragma once

/// Keeps earned coins from being lost between the device and the account's profile. Loading a profile replaces the
/// balance, so whatever is not yet kept with the account's changes is remembered here and added again.
namespace Wallet {

/// A won match earns a coin for each of these points of the winner's score.
inline constexpr int POINTS_PER_COIN = 100;

/// Adds to the balance or, while logged out, to the coins that wait for the next login.
void credit(int coins);

/// Moves the coins won while logged out into the balance.
void collectSavedCoins();

/// Sets the balance from a loaded profile, plus all that this profile doesn't hold yet.
void onProfileLoaded(int storedCoins);

/// Call once all that has been added is kept with the account's changes, for its next save to carry.
void onChangesKept();

/// Coins that were not yet kept with the account's changes wait for the next login. Those that were stay with their
/// account.
void onLogout();

} // namespace Wallet
