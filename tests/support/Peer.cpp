/*
 * Acts as a second player by sending the service the documents that a game would send. Replies
 * pass through accepted(), so an unexpected status ends the test with the service's own words.
 * Uploading a new match first plants the challenge it answers directly in the database, then posts
 * the match.
 */
#include "support/Peer.h"

#include "core/Records.h"
#include "online/Queries.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace {

Json accepted(const ServiceClient::Reply& reply) {
    if (reply.status != 200)
        throw std::runtime_error("the service answered " + std::to_string(reply.status) + " " + reply.body);
    return Json::parse(reply.body);
}

} // namespace

Peer::Peer(const ServiceProcess& service, const std::string& name, UserProfileDocument profile, const std::string& from)
    : ServiceClient(service, name, from), name(name), service(service) {
    // The base class has logged in by now and knows the id that the profile must carry.
    profile.userid = id;
    // Only the form of an update carries the purchases.
    accepted(post("/data/userprofiles/create", profile.toUpdateJson().set("action", "create").dump()));
}

Json Peer::documents(std::string_view collection, const std::string& query) const {
    return accepted(search("/data/" + std::string(collection), query));
}

UserProfileDocument Peer::profileOf(const std::string& accountId) const {
    return UserProfileDocument::fromJson(documents(Collection::PROFILES, QueryProfileByUserId(accountId))[0]);
}

std::string Peer::challenge(const std::string& accountId, const std::string& accountName) const {
    // The challenger is user2 and the challenged player user1, here as in the matches below.
    const ChallengeDocument document{.user2 = id, .user2name = name, .user1 = accountId, .user1name = accountName};
    return accepted(post("/data/challenges/create", document.toJson().dump())).text("_id");
}

// The document has no id, which makes upload() create a match instead of replacing one.
MatchDocument Peer::turnAgainst(const std::string& accountId, const std::string& accountName, int nummoves) const {
    const std::string player = SavedPlayerRecord{.multiplier = 1}.format();
    return {.sOnlineDataBoardConfig = InitialSettingsRecord{}.format(),
            .sOnlineDataBoard = SavedBoardRecord{.mode = GameMode::Online}.format(),
            .sOnlineDataPlayer1 = player,
            .sOnlineDataPlayer2 = player,
            .sOnlineDataLastMoves = LastMovesRecord{{{.dot = 0, .direction = Direction::Right}}}.format(),
            .user2 = id,
            .user2name = name,
            .user1 = accountId,
            .user1name = accountName,
            .nummoves = nummoves,
            .boardpu = true,
            .version = "v10",
            .idplayer2 = accountId};
}

void Peer::receiveChallenge(const MatchDocument& match) const {
    // The count is shared by all peers, so their ids don't collide. The first is 23 zeros and a 1.
    static int count = 0;
    const std::string challengeId = fmt::format("{:024}", ++count);
    const ChallengeDocument challenge{
        .user2 = match.user1, .user2name = match.user1name, .user1 = id, .user1name = name, .id = challengeId};
    // The owners are stored with the smaller id first, whoever made the challenge.
    const auto [first, second] = std::minmax(id, match.user1);
    std::string body = challenge.toJson().dump();
    // Doubles each single quote for SQL, so O'Hara becomes O''Hara. The step of 2 passes both
    // quotes; a step of 1 would find the second one again and never end.
    for (size_t quote = 0; (quote = body.find('\'', quote)) != body.npos; quote += 2)
        body.insert(quote, 1, '\'');
    service.alter(fmt::format("INSERT INTO documents (id, collection, body, owner1, owner2, touched, creator) "
                              "VALUES ('{}', 'challenges', '{}', '{}', '{}', unixepoch(), '{}')",
                              challengeId, body, first, second, match.user1));
}

std::string Peer::upload(MatchDocument match) const {
    return accepted(send(std::move(match))).text("_id");
}

std::optional<std::string> Peer::tryUpload(MatchDocument match) const {
    constexpr int conflict = 409, tooMany = 429;
    const Reply reply = send(std::move(match));
    // Only these two refusals are part of normal play. Any other status but 200 still throws.
    if (reply.status == conflict || reply.status == tooMany)
        return std::nullopt;
    return accepted(reply).text("_id");
}

ServiceClient::Reply Peer::send(MatchDocument match) const {
    // An empty id decides everything here: the action, the challenge, the method and the path.
    const bool isNew = match.id.empty();
    match.action = isNew ? "create" : "update";
    if (isNew)
        receiveChallenge(match);
    const std::string body = match.toJson().dump();
    return isNew ? post("/data/matches/create", body) : put("/data/matches/update", body);
}
