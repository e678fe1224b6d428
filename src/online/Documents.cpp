/*
 * Turns the backend's documents into plain structs and back, without touching the running game.
 * Reading takes each member by name, and writing leaves out an id or a revision that isn't set
 * yet. A profile also keeps two bounded lists of what it has counted, ordered from oldest to
 * latest; stored entries pass through the same methods as new ones, so the limits and the order
 * hold for both. The chat and favourite requests are small action objects that name only the
 * document and the change.
 */
#include "online/Documents.h"

#include "core/Catalog.h"

#include <algorithm>

namespace {

// Slots count from zero, so the twelve of a profile are "pu0" to "pu11". Reading and writing both
// take the name from here and so agree on it.
std::string powerUpKey(std::size_t slot) {
    return "pu" + std::to_string(slot);
}

/// The members with which both a new and a rewritten profile begin.
Json profileHead(const UserProfileDocument& profile) {
    Json json = Json::object()
                    .set("userid", profile.userid)
                    .set("win", profile.win)
                    .set("lose", profile.lose)
                    .set("character", profile.character);
    for (std::size_t slot = 0; slot < profile.powerUps.size(); ++slot)
        json.set(powerUpKey(slot), profile.powerUps[slot]);
    return json;
}

// All three arguments are string views, so a swapped pair would still compile: the profile to be
// changed goes to "_id", the account to add or remove goes to "data".
Json favouriteAction(std::string_view action, std::string_view profileId, std::string_view accountId) {
    return Json::object().set("action", action).set("data", accountId).set("_id", profileId);
}

} // namespace

// The struct's defaults don't survive reading: a document without "coins" gives 0, not the 3000 of
// a new account.
UserProfileDocument UserProfileDocument::fromJson(const Json& json) {
    UserProfileDocument profile{.userid = json.text("userid"),
                                .win = json.integer("win"),
                                .lose = json.integer("lose"),
                                .character = json.wholeNumber("character"),
                                .coins = json.wholeNumber("coins"),
                                .score = json.integer("score"),
                                .fav = json.text("fav"),
                                .id = json.text("_id"),
                                .revision = json.integer("revision")};
    for (std::size_t slot = 0; slot < profile.powerUps.size(); ++slot)
        profile.powerUps[slot] = json.wholeNumber(powerUpKey(slot));
    // The index ties a purchase to its unlock in memory, while the document uses the member's
    // name, so reordering UNLOCKS keeps stored profiles readable. UNLOCKS may have no more entries
    // than purchases has places.
    for (std::size_t i = 0; i < UNLOCKS.size(); ++i)
        profile.purchases[i] = json.flag(UNLOCKS[i].profileMember);
    for (const Json& key : json["counted"].elements())
        if (key.isText())
            profile.addCounted(key.asText());
    // Each run is put at the end as it is read, so the order of the members becomes the order of
    // age. A number below 1 marks nothing and is skipped.
    for (const Json::Member& run : json["applied"].members())
        if (const int sequence = run.value.asWholeNumber(); sequence > 0)
            profile.markApplied(run.key, sequence);
    return profile;
}

// A new document carries no id, revision, purchases or marks; those go out with toUpdateJson.
Json UserProfileDocument::toCreateJson() const {
    return profileHead(*this).set("coins", coins).set("score", score).set("action", "create");
}

Json UserProfileDocument::toUpdateJson() const {
    Json json = profileHead(*this);
    for (std::size_t i = 0; i < UNLOCKS.size(); ++i)
        json.set(UNLOCKS[i].profileMember, purchases[i]);
    json.set("coins", coins).set("score", score).set("action", "update").set("_id", id);
    // Zero stands for a backend that gave no count, and then the save names no revision at all.
    if (revision > 0)
        json.set("revision", revision);
    if (!counted.empty()) {
        Json keys = Json::array();
        for (const std::string& key : counted)
            keys.push(key);
        json.set("counted", std::move(keys));
    }
    if (!applied.empty()) {
        Json runs = Json::object();
        for (const auto& [run, sequence] : applied)
            runs.set(run, sequence);
        json.set("applied", std::move(runs));
    }
    return json;
}

// An empty key is never held, in line with addCounted, which doesn't store one.
bool UserProfileDocument::hasCounted(std::string_view key) const {
    return !key.empty() && std::ranges::find(counted, key) != counted.end();
}

// One number answers for all changes up to it: with 7 held, 5 and 7 are applied and 8 is not. A
// run that is unknown, or forgotten beyond the limit, has nothing applied.
bool UserProfileDocument::hasApplied(std::string_view run, int sequence) const {
    const auto held = std::ranges::find(applied, run, &Mark::run);
    return sequence > 0 && held != applied.end() && held->sequence >= sequence;
}

void UserProfileDocument::markApplied(std::string run, int sequence) {
    if (const auto held = std::ranges::find(applied, run, &Mark::run); held != applied.end()) {
        // A mark never goes down: with 7 held, marking 5 keeps 7 and only makes the run the
        // latest. The held number has to be read before the erase, which invalidates the iterator.
        sequence = std::max(sequence, held->sequence);
        applied.erase(held);
    }
    applied.push_back({std::move(run), sequence});
    // The run's former mark is gone by now, so marking a known run again pushes no other out. Only
    // a 129th run drops the first.
    if (applied.size() > MAX_MARKS)
        applied.erase(applied.begin(), applied.end() - MAX_MARKS);
}

void UserProfileDocument::addCounted(std::string key) {
    // A known key keeps its old place, unlike a run in markApplied, so counting it again doesn't
    // delay its being forgotten.
    if (key.empty() || hasCounted(key))
        return;
    counted.push_back(std::move(key));
    if (counted.size() > MAX_COUNTED)
        counted.erase(counted.begin(), counted.end() - MAX_COUNTED);
}

Json UserProfileDocument::addFavouriteJson(std::string_view profileId, std::string_view accountId) {
    return favouriteAction("addfav", profileId, accountId);
}

Json UserProfileDocument::removeFavouriteJson(std::string_view profileId, std::string_view accountId) {
    return favouriteAction("removefav", profileId, accountId);
}

// With a limit of 5, "a,,b,c" gives "a" and "b": the empty id is skipped without using up the
// limit, and "c" has no comma after it.
std::vector<std::string> parseFavourites(std::string_view fav, std::size_t limit) {
    std::vector<std::string> ids;
    // The view is shortened after each id, so each search starts at its front and the comma's
    // position is also the id's length.
    for (auto comma = fav.find(','); comma != fav.npos && ids.size() < limit; comma = fav.find(',')) {
        if (comma > 0)
            ids.emplace_back(fav.substr(0, comma));
        fav.remove_prefix(comma + 1);
    }
    return ids;
}

ChallengeDocument ChallengeDocument::fromJson(const Json& json) {
    return {.user2 = json.text("user2"),
            .user2name = json.text("user2name"),
            .user1 = json.text("user1"),
            .user1name = json.text("user1name"),
            .id = json.text("_id")};
}

// The id is left out: sendChallenge uses this to create a challenge, which has none yet.
Json ChallengeDocument::toJson() const {
    return Json::object()
        .set("user2", user2)
        .set("user2name", user2name)
        .set("user1", user1)
        .set("user1name", user1name);
}

MatchDocument MatchDocument::fromJson(const Json& json) {
    return {.sOnlineDataBoardConfig = json.text("sOnlineDataBoardConfig"),
            .sOnlineDataBoard = json.text("sOnlineDataBoard"),
            .sOnlineDataPlayer1 = json.text("sOnlineDataPlayer1"),
            .sOnlineDataPlayer2 = json.text("sOnlineDataPlayer2"),
            .sOnlineDataLastMoves = json.text("sOnlineDataLastMoves"),
            .user2 = json.text("user2"),
            .user2name = json.text("user2name"),
            .user1 = json.text("user1"),
            .user1name = json.text("user1name"),
            .nummoves = json.integer("nummoves"),
            .idwon = json.text("idwon"),
            .idlose = json.text("idlose"),
            .abandon = json.text("abandon"),
            .boardpu = json.flag("boardpu"),
            .chat = json.text("chat"),
            .version = json.text("version"),
            .action = json.text("action"),
            .idplayer2 = json.text("idplayer2"),
            .id = json.text("_id"),
            .revision = json.integer("revision")};
}

Json MatchDocument::toJson() const {
    Json json = Json::object()
                    .set("sOnlineDataBoardConfig", sOnlineDataBoardConfig)
                    .set("sOnlineDataBoard", sOnlineDataBoard)
                    .set("sOnlineDataPlayer1", sOnlineDataPlayer1)
                    .set("sOnlineDataPlayer2", sOnlineDataPlayer2)
                    .set("sOnlineDataLastMoves", sOnlineDataLastMoves)
                    .set("user2", user2)
                    .set("user2name", user2name)
                    .set("user1", user1)
                    .set("user1name", user1name)
                    .set("nummoves", nummoves)
                    .set("idwon", idwon)
                    .set("idlose", idlose)
                    .set("abandon", abandon)
                    .set("boardpu", boardpu)
                    .set("chat", chat)
                    .set("version", version)
                    .set("action", action)
                    .set("idplayer2", idplayer2);
    if (!id.empty())
        json.set("_id", id);
    // As in a profile, a revision of zero is not written, so a new match names none.
    if (revision > 0)
        json.set("revision", revision);
    return json;
}

ChatDocument ChatDocument::fromJson(const Json& json) {
    return {.user1 = json.text("user1"),
            .user1name = json.text("user1name"),
            .user2 = json.text("user2"),
            .user2name = json.text("user2name"),
            .msg = json.text("msg"),
            .action = json.text("action"),
            .id = json.text("_id")};
}

// The conversation starts with an empty "msg", from which parseChatHistory gives no lines.
Json ChatDocument::toCreateJson() const {
    return Json::object()
        .set("user1", user1)
        .set("user1name", user1name)
        .set("user2", user2)
        .set("user2name", user2name)
        .set("usersend", "")
        .set("lastmsg", "")
        .set("msg", "")
        .set("action", "create");
}

// The text goes out as it is, so it must have been through sendableChatText before, as
// ChatLayer::sendTypedLine sees to.
Json ChatDocument::sendJson(std::string_view chatId, std::string_view sender, std::string_view text) {
    return Json::object().set("usersend", sender).set("lastmsg", text).set("action", "updateChat").set("_id", chatId);
}

// A loaded chat whose "action" is this same word doesn't raise the badge in
// ChatLayer::endInitChat.
Json ChatDocument::markReadJson(std::string_view chatId) {
    return Json::object().set("action", MARK_READ).set("_id", chatId);
}
