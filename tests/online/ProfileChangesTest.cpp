/*
 * Checks that a change to a profile counts exactly once, whichever device made it and however
 * often it is applied. A ProfileChange comes from result, loadout or between, or is written out by
 * hand; it can pass through JSON, and applyTo adds it to a UserProfileDocument, which remembers it
 * by a key in counted or by a mark of device and number in applied. The first tests use plain
 * values, while KeptChanges starts the game because ProfileChanges keeps its entries in the
 * device's store.
 */
#include "online/ProfileChanges.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Members left out take their defaults, and the tests below rely on one of them: five of each of
// the twelve power-ups.
UserProfileDocument profileWith(int score, int coins) {
    return {.userid = "ann", .coins = coins, .score = score, .id = "p"};
}

TEST(ProfileChange, AResultMovesTheRatingFromWhereItStandsAndCountsOnce) {
    struct Case {
        bool won;
        int score, coins;
        int win, lose, scoreAfter, coinsAfter;
    };
    // The rating moves by a twentieth in whole points: 1000 goes to 1050 or 950, while 19 stays,
    // as 19 / 20 is 0. The coins are paid for a win alone, so the loss worth 7 leaves 100.
    for (const Case& c : {Case{true, 1000, 7, 1, 0, 1050, 107}, Case{false, 1000, 7, 0, 1, 950, 100},
                          Case{true, 19, 0, 1, 0, 19, 100}, Case{false, 19, 0, 0, 1, 19, 100}}) {
        UserProfileDocument profile = profileWith(c.score, 100);
        const ProfileChange result = ProfileChange::result("m1", c.won, c.coins);
        EXPECT_TRUE(result.applyTo(profile));
        EXPECT_FALSE(result.applyTo(profile)) << "a second time";
        EXPECT_EQ(std::tuple(profile.win, profile.lose, profile.score, profile.coins),
                  std::tuple(c.win, c.lose, c.scoreAfter, c.coinsAfter));
        EXPECT_THAT(profile.counted, ElementsAre("m1"));
    }

    UserProfileDocument profile = profileWith(1000, 0);
    // A provisional result must not count yet, and the flag has to survive being written out and
    // read back.
    ProfileChange unconfirmed = ProfileChange::result("m2", true, 5);
    unconfirmed.provisional = true;
    EXPECT_FALSE(unconfirmed.applyTo(profile));
    EXPECT_FALSE(ProfileChange::fromJson(unconfirmed.toJson()).applyTo(profile)) << "nor once it is read back";
    EXPECT_EQ(profile.win, 0);
}

TEST(ProfileChange, WhatADeviceChangedAppliesOnTopOfWhatAnotherSaved) {
    UserProfileDocument loaded = profileWith(1000, 3000), now = loaded;
    now.coins -= 750;
    ++now.powerUps[2];
    now.purchases[7] = true;
    now.character = 4;
    // Equal profiles give no change at all, so the result must be tested before it is
    // dereferenced.
    EXPECT_FALSE(ProfileChange::between(loaded, loaded));
    const ProfileChange change = *ProfileChange::between(loaded, now);

    // Meanwhile another device bought a world, and spent two power-ups on a loadout.
    UserProfileDocument stored = loaded;
    // The change holds differences and not final values, so both devices' work adds up: 3000 -
    // 1000 - 750 leaves 1250 coins, and 5 - 2 + 1 leaves 4 power-ups. Writing the whole profile
    // back would undo what the other device did.
    stored.coins -= 1000;
    stored.purchases[0] = true;
    stored.powerUps[2] -= 2;
    ASSERT_TRUE(ProfileChange::fromJson(change.toJson()).applyTo(stored));
    EXPECT_EQ(stored.coins, 3000 - 1000 - 750);
    EXPECT_EQ(stored.powerUps[2], 5 - 2 + 1);
    EXPECT_TRUE(stored.purchases[0] && stored.purchases[7]);
    EXPECT_EQ(stored.character, 4);
    // The score was not touched by either device and must not be carried along.
    EXPECT_EQ(stored.score, 1000);
    EXPECT_NE(ProfileChange::between(loaded, now)->key, change.key) << "each change has a key of its own";
}

TEST(ProfileChange, ALoadoutTakesItsPowerUpsOncePerMatchAndNeverBelowNone) {
    UserProfileDocument profile = profileWith(1000, 0);
    profile.powerUps[3] = 0;
    std::array<int, 12> spent{};
    // One each of numbers 1, 3 and 8. The first and last go from 5 to 4, while number 3 has none
    // left and stays at 0 without making the change fail.
    spent[1] = spent[3] = spent[8] = 1;
    const ProfileChange loadout = ProfileChange::loadout("challenge", spent);
    EXPECT_TRUE(loadout.applyTo(profile));
    EXPECT_FALSE(loadout.applyTo(profile));
    EXPECT_THAT(profile.powerUps, ElementsAre(5, 4, 5, 0, 5, 5, 5, 5, 4, 5, 5, 5));
    // A result is counted under the plain id it was given. If a loadout used the same key,
    // whichever came first would block the other.
    EXPECT_NE(profile.counted.front(), "challenge") << "not to be taken for a result of that id";
}

TEST(ProfileChange, TheProfileRemembersTheLatestKeysInItsOwnMember) {
    UserProfileDocument profile = profileWith(1000, 0);
    // Six more than fit, so k0 to k5 are pushed out and k6 becomes the oldest.
    constexpr int KEYS = UserProfileDocument::MAX_COUNTED + 6;
    for (int i = 0; i < KEYS; ++i)
        profile.addCounted("k" + std::to_string(i));
    // The latest key once more: it must neither be listed twice nor push out k6.
    profile.addCounted("k" + std::to_string(KEYS - 1));
    ASSERT_EQ(profile.counted.size(), UserProfileDocument::MAX_COUNTED);
    EXPECT_EQ(profile.counted.front(), "k6");
    EXPECT_EQ(profile.counted.back(), "k" + std::to_string(KEYS - 1));

    const Json sent = profile.toUpdateJson();
    EXPECT_EQ(sent.members().back().key, "counted");
    EXPECT_EQ(UserProfileDocument::fromJson(sent).counted, profile.counted);
    EXPECT_FALSE(profileWith(1000, 0).toUpdateJson().has("counted")) << "an empty list is left out";
}

TEST(ProfileChange, AProfileHoldsAChangeByItsDevicesNumberOrElseByItsKey) {
    struct Case {
        std::string_view what;
        ProfileChange change;
        bool held;
    };
    UserProfileDocument profile = profileWith(1000, 0);
    // The mark stands for all numbers of d1 up to 7, so change 3 is held although its key is not
    // listed.
    profile.applied = {{"d1", 7}};
    profile.counted = {"m1", "s-old"};
    const UserProfileDocument read = UserProfileDocument::fromJson(profile.toUpdateJson());
    for (const Case& c : {
             Case{"numbered below the device's mark", {.key = "s1", .device = "d1", .sequence = 3}, true},
             Case{"numbered at it", {.key = "s2", .device = "d1", .sequence = 7}, true},
             Case{"numbered above it", {.key = "s3", .device = "d1", .sequence = 8}, false},
             Case{"of another device", {.key = "s4", .device = "d2", .sequence = 1}, false},
             Case{"kept by an older version, and listed", {.key = "s-old"}, true},
             Case{"kept by an older version, and not listed", {.key = "s-new"}, false},
             Case{"of a match that another device counted",
                  {.key = "m1", .device = "d2", .sequence = 9, .sharedKey = true},
                  true},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.change.isHeldBy(read), c.held);
        UserProfileDocument after = read;
        // applyTo reports true exactly when the change was not held before.
        EXPECT_EQ(c.change.applyTo(after), !c.held);
        EXPECT_TRUE(c.change.isHeldBy(after)) << "once applied";
    }

    UserProfileDocument busy = profileWith(1000, 0);
    // These keys are not shared, so the number alone is remembered: 300 changes leave one mark at
    // 300 and no keys.
    for (int n = 1; n <= 300; ++n)
        ProfileChange{.key = "s" + std::to_string(n), .device = "d1", .sequence = n, .coins = 1}.applyTo(busy);
    EXPECT_TRUE(busy.counted.empty());
    EXPECT_EQ(busy.applied, (std::vector<UserProfileDocument::Mark>{{"d1", 300}})) << "one mark for each run";
    EXPECT_EQ(busy.coins, 300);
}

TEST(ProfileChange, TheProfileForgetsTheMarksOfTheRunsThatChangedNothingForLongest) {
    UserProfileDocument profile = profileWith(1000, 0);
    const auto runName = [](int run) { return "r" + std::to_string(run); };
    // The oldest marks, r0 and r1, are pushed out by the last two runs. Then r2 is the oldest,
    // until its new mark moves it to the end and leaves r3 in front.
    for (int run = 0; run < 130; ++run)
        profile.markApplied(runName(run), 1);
    profile.markApplied(runName(2), 5); // a run that goes on changing stays
    profile.markApplied(runName(2), 3); // and a mark never goes back

    const UserProfileDocument read = UserProfileDocument::fromJson(profile.toUpdateJson());
    ASSERT_EQ(read.applied.size(), UserProfileDocument::MAX_MARKS);
    EXPECT_EQ(read.applied.back(), (UserProfileDocument::Mark{runName(2), 5}));
    EXPECT_EQ(read.applied.front().run, runName(3)) << "0 and 1 are forgotten";
    EXPECT_FALSE(read.hasApplied(runName(1), 1));
    EXPECT_TRUE(read.hasApplied(runName(2), 5));
    EXPECT_TRUE(read.hasApplied(runName(129), 1));
}

/// The changes that a device keeps, in its store.
class KeptChanges : public GameTest {
protected:
    void SetUp() override { launch(); }

    // A won match m1 worth 141 coins that may not count yet. The text in its turn tells one
    // attempt from another.
    static ProfileChange provisionalResult(const std::string& turn) {
        ProfileChange result = ProfileChange::result("m1", true, 141);
        result.provisional = true;
        result.turn = Json::object().set("board", turn);
        return result;
    }
    /// The profile after the changes kept for it, applied as a merge applies them.
    static UserProfileDocument appliedInTurn() {
        UserProfileDocument profile = profileWith(1000, 0);
        // The order of pending() matters. A mark covers all lower numbers of its device, so a
        // change applied after a higher one would be taken as already held and skipped.
        for (const ProfileChange& change : ProfileChanges::pending("ann"))
            change.applyTo(profile);
        return profile;
    }
};

TEST_F(KeptChanges, AResultSettledAfterAPackKeptBesideItCountsWithThePack) {
    ProfileChanges::keep("ann", provisionalResult("last"));
    ProfileChanges::keep("ann", ProfileChange{.key = "pack", .coins = 5000});
    ProfileChange settled = *ProfileChanges::pendingOne("ann", "m1");
    settled.provisional = false;
    // The result was first kept before the pack. If it now came after the pack but with its old
    // number, the pack's mark would cover it and the 141 coins would be lost; the total must be
    // 5000 + 141.
    ProfileChanges::keep("ann", settled);

    const UserProfileDocument profile = appliedInTurn();
    EXPECT_EQ(profile.coins, 5141);
    EXPECT_EQ(profile.win, 1);
    for (const ProfileChange& change : ProfileChanges::pending("ann"))
        EXPECT_TRUE(change.isHeldBy(profile)) << change.key;
}

TEST_F(KeptChanges, ALastTurnPlayedAgainReplacesTheOneKeptButASettledResultStays) {
    ProfileChanges::keep("ann", provisionalResult("first try"));
    // Both have the key m1, so the second takes the place of the first instead of standing beside
    // it.
    ProfileChanges::keep("ann", provisionalResult("played again"));
    ASSERT_EQ(ProfileChanges::pending("ann").size(), 1u);
    EXPECT_EQ(ProfileChanges::pendingOne("ann", "m1")->turn.text("board"), "played again");

    ProfileChange settled = provisionalResult("");
    settled.provisional = false;
    const ProfileChange kept = ProfileChanges::keep("ann", settled);
    EXPECT_GT(kept.sequence, 0);
    // Once settled, the result wins over a late provisional one: keep hands back the entry already
    // there, which the unchanged number shows.
    EXPECT_EQ(ProfileChanges::keep("ann", provisionalResult("too late")).sequence, kept.sequence);
    EXPECT_FALSE(ProfileChanges::pendingOne("ann", "m1")->provisional);
}

TEST_F(KeptChanges, EachStartOfTheGameNumbersUnderANameOfItsOwn) {
    const ProfileChange before = ProfileChanges::keep("ann", ProfileChange{.key = "before", .coins = 1});
    launch(); // on the same data, as a copy of it would be
    const ProfileChange after = ProfileChanges::keep("ann", ProfileChange{.key = "after", .coins = 1});
    EXPECT_EQ(ProfileChanges::pendingOne("ann", "before")->device, before.device) << "what was kept keeps its name";
    EXPECT_NE(after.device, before.device);

    UserProfileDocument profile = profileWith(1000, 0);
    // If before had number 1, the mark would stand at 6, and a change numbered 2 under the same
    // name would pass for applied and be lost. The new name prevents that.
    profile.markApplied(before.device, before.sequence + 5); // a copy of the data counted more under the old name
    EXPECT_FALSE(after.isHeldBy(profile));
}

} // namespace
