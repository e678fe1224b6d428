#include "online/ProfileChanges.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

UserProfileDocument profileWith(int score, int coins) {
    return {.userid = "ann", .coins = coins, .score = score, .id = "p"};
}

TEST(ProfileChange, AResultMovesTheRatingFromWhereItStandsAndCountsOnce) {
    struct Case {
        bool won;
        int score, coins;
        int win, lose, scoreAfter, coinsAfter;
    };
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
    EXPECT_FALSE(ProfileChange::between(loaded, loaded));
    const ProfileChange change = *ProfileChange::between(loaded, now);

    // Meanwhile another device bought a world, and spent two power-ups on a loadout.
    UserProfileDocument stored = loaded;
    stored.coins -= 1000;
    stored.purchases[0] = true;
    stored.powerUps[2] -= 2;
    ASSERT_TRUE(ProfileChange::fromJson(change.toJson()).applyTo(stored));
    EXPECT_EQ(stored.coins, 3000 - 1000 - 750);
    EXPECT_EQ(stored.powerUps[2], 5 - 2 + 1);
    EXPECT_TRUE(stored.purchases[0] && stored.purchases[7]);
    EXPECT_EQ(stored.character, 4);
    EXPECT_EQ(stored.score, 1000);
    EXPECT_NE(ProfileChange::between(loaded, now)->key, change.key) << "each change has a key of its own";
}

TEST(ProfileChange, ALoadoutTakesItsPowerUpsOncePerMatchAndNeverBelowNone) {
    UserProfileDocument profile = profileWith(1000, 0);
    profile.powerUps[3] = 0;
    std::array<int, 12> spent{};
    spent[1] = spent[3] = spent[8] = 1;
    const ProfileChange loadout = ProfileChange::loadout("challenge", spent);
    EXPECT_TRUE(loadout.applyTo(profile));
    EXPECT_FALSE(loadout.applyTo(profile));
    EXPECT_THAT(profile.powerUps, ElementsAre(5, 4, 5, 0, 5, 5, 5, 5, 4, 5, 5, 5));
    EXPECT_NE(profile.counted.front(), "challenge") << "not to be taken for a result of that id";
}

TEST(ProfileChange, TheProfileRemembersTheLatestKeysInItsOwnMember) {
    UserProfileDocument profile = profileWith(1000, 0);
    for (int i = 0; i < 70; ++i)
        profile.addCounted("k" + std::to_string(i));
    profile.addCounted("k69");
    ASSERT_EQ(profile.counted.size(), UserProfileDocument::MAX_COUNTED);
    EXPECT_EQ(profile.counted.front(), "k6");
    EXPECT_EQ(profile.counted.back(), "k69");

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
        EXPECT_EQ(c.change.applyTo(after), !c.held);
        EXPECT_TRUE(c.change.isHeldBy(after)) << "once applied";
    }

    UserProfileDocument busy = profileWith(1000, 0);
    for (int n = 1; n <= 300; ++n)
        ProfileChange{.key = "s" + std::to_string(n), .device = "d1", .sequence = n, .coins = 1}.applyTo(busy);
    EXPECT_TRUE(busy.counted.empty());
    EXPECT_EQ(busy.applied, (std::map<std::string, int>{{"d1", 300}})) << "one mark for each device";
    EXPECT_EQ(busy.coins, 300);
}

} // namespace
