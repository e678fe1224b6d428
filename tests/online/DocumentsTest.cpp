/*
 * Compares query strings and JSON documents with exact expected text, calling the builders and
 * document classes directly, with no game or service running. The expected JSON is written out in
 * full, so the order of members counts as much as their values. Reading is covered by passing
 * hand-written JSON through fromJson and looking at the fields. Matches and challenges are also
 * written out again and compared with what went in.
 */
#include "online/Documents.h"
#include "online/Queries.h"

#include <gmock/gmock.h>

namespace {

using Texts = std::vector<std::string>;

Texts keysOf(const Json& document) {
    Texts keys;
    for (const Json::Member& member : document.members())
        keys.push_back(member.key);
    return keys;
}

TEST(Queries, HaveTheShapesThatTheBackendExpects) {
    // The expected texts use single quotes and bare operators such as $in, so they are compared as
    // strings and not parsed as JSON. An empty id list still gives $in:[]. A quote or backslash
    // inside a value gets a backslash in front, so '}} in the last row stays within its string
    // instead of closing the query.
    const std::pair<std::string, std::string> cases[] = {
        {QueryByUser1("a"), "{'user1':'a'}"},
        {QueryByUser2("a"), "{'user2':'a'}"},
        {QueryProfileByUserId("a"), "{'userid':'a'}"},
        {QueryProfilesByUserIds({}), "{'userid':{$in:[]}}"},
        {QueryProfilesByUserIds(Texts{"a"}), "{'userid':{$in:['a']}}"},
        {QueryProfilesByUserIds(Texts{"a", "b"}), "{'userid':{$in:['a','b']}}"},
        {QueryMatchById("m"), "{'_id':{'$oid':'m'}}"},
        {QueryChatById("c"), "{'idChat':'c'}"},
        {QueryAccountsByFacebookIds(Texts{"1", "2"}), "{'credentials.fb_uid':{$in:['1','2']}}"},
        {QueryAccountsByIds(Texts{"a", "b"}), "{'_id':{$in:[{'$oid':'a'},{'$oid':'b'}]}}"},
        {QueryAccountsExceptUser("a"), "{'_id':{$ne:{'$oid':'a'}}}"},
        {QueryAccountsByName(R"(O'Hara\)"), R"({'profile.name':{$in:['O\'Hara\\']}})"},
        {QueryMatchById("'}}"), R"({'_id':{'$oid':'\'}}'}})"},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(query, expected);
}

TEST(ProfileDocument, IsWrittenInItsFourForms) {
    const std::string head =
        R"({"userid":"ann","win":0,"lose":0,"character":1,"pu0":5,"pu1":5,"pu2":5,"pu3":5,"pu4":5,)"
        R"("pu5":5,"pu6":5,"pu7":5,"pu8":5,"pu9":5,"pu10":5,"pu11":5,)";
    // Members left out here keep their defaults, which the expected texts show: 5 of each
    // power-up, 3000 coins and a score of 1000.
    const UserProfileDocument profile{
        .userid = "ann", .character = 1, .purchases = {false, true}, .fav = "bob,", .id = "p"};

    // The create form carries neither purchases nor _id, while the update form has both. fav is in
    // neither, since favourites have their own addfav and removefav forms.
    EXPECT_EQ(profile.toCreateJson().dump(), head + R"("coins":3000,"score":1000,"action":"create"})");
    EXPECT_EQ(profile.toUpdateJson().dump(),
              head + R"("WORLD_ANCIENT_EMPIRE":false,"WORLD_OUTHER_SPACE":true,"WORLD_GALAXY_COLONY":false,)"
                     R"("WORLD_GREEN_PLAINS":false,"WORLD_DESERT":false,"CHARACTER_CUTE_GIRL":false,)"
                     R"("CHARACTER_PIRATE_GIRL":false,"CHARACTER_KID":false,"coins":3000,"score":1000,)"
                     R"("action":"update","_id":"p"})");
    EXPECT_EQ(UserProfileDocument::addFavouriteJson("p", "bob").dump(),
              R"({"action":"addfav","data":"bob","_id":"p"})");
    EXPECT_EQ(UserProfileDocument::removeFavouriteJson("p", "bob").text("action"), "removefav");
}

TEST(ProfileDocument, ReadsOddMembersAsHarmlessValues) {
    const auto profile = UserProfileDocument::fromJson(Json::parse(
        R"({"userid":7,"win":1234.9,"score":-20,"coins":"many","pu11":3,"WORLD_DESERT":1,"CHARACTER_KID":true,)"
        R"("character":2.0,"pu0":4.5,"pu1":2e1,"pu2":-1,"pu3":3000000000})"));

    EXPECT_EQ(profile.userid, "");
    // A win count loses its fraction, whereas a character or power-up written with one reads as 0.
    EXPECT_EQ(profile.win, 1234);
    EXPECT_EQ(profile.shownScore(), 0);
    EXPECT_EQ(profile.coins, 0);
    EXPECT_EQ(profile.character, 0) << "a count or a kind is only ever written whole";
    // 4.5, 2e1 and a number too big for a 32-bit int each read as 0, but -1 is kept. The absent
    // pu4 to pu10 also read as 0, not as the 5 of a new profile.
    EXPECT_THAT(profile.powerUps, testing::ElementsAre(0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 3));
    // The places follow the order of the update form, so WORLD_DESERT is index 4 and CHARACTER_KID
    // index 7. The number 1 does not pass for true.
    EXPECT_THAT(profile.purchases, testing::ElementsAre(false, false, false, false, false, false, false, true));
}

TEST(ProfileDocument, ListsOnlyFavouritesThatEndInAComma) {
    // An id counts once its comma follows, so "a,b" gives only a. Empty ids are dropped, and the
    // limit of 3 cuts off d in the last row.
    const std::pair<std::string, Texts> cases[] = {
        {"", {}},
        {"a", {}},
        {"a,b,", {"a", "b"}},
        {"a,b", {"a"}},
        {",a,,b,", {"a", "b"}},
        {"a,b,c,d,", {"a", "b", "c"}},
    };
    for (const auto& [fav, ids] : cases)
        EXPECT_EQ(parseFavourites(fav, 3), ids) << fav;
}

TEST(MatchDocument, KeepsEveryMemberInItsPlace) {
    // The order is that of the written document. _id stands last so that the list without its
    // final key describes a new match.
    const Texts keys{"sOnlineDataBoardConfig",
                     "sOnlineDataBoard",
                     "sOnlineDataPlayer1",
                     "sOnlineDataPlayer2",
                     "sOnlineDataLastMoves",
                     "user2",
                     "user2name",
                     "user1",
                     "user1name",
                     "nummoves",
                     "idwon",
                     "idlose",
                     "abandon",
                     "boardpu",
                     "chat",
                     "version",
                     "action",
                     "idplayer2",
                     "_id"};
    Json stored;
    for (const std::string& key : keys)
        stored.set(key, "the " + key);
    // Setting a key again has to replace its value in place, or the two dumps below would differ
    // in order.
    stored.set("nummoves", 4).set("boardpu", true);

    EXPECT_EQ(MatchDocument::fromJson(stored).toJson().dump(), stored.dump());
    EXPECT_EQ(keysOf(MatchDocument{}.toJson()), Texts(keys.begin(), keys.end() - 1)) << "a new match has no id";
}

TEST(ChallengeDocument, NamesTheChallengerFirst) {
    const std::string members = R"({"user2":"a","user2name":"Ann","user1":"b","user1name":"Bob")";
    const auto challenge = ChallengeDocument::fromJson(Json::parse(members + R"(,"_id":"c"})"));

    EXPECT_EQ(challenge.id, "c");
    // The id is read but not written back: only the four names and ids go out.
    EXPECT_EQ(challenge.toJson().dump(), members + "}");
}

} // namespace
