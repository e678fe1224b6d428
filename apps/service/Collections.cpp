#include "Collections.h"

#include "Names.h"
#include "Refusal.h"

#include <algorithm>

namespace service {
namespace {

constexpr int maxFavourites = 500;
constexpr size_t maxChatLineBytes = 1024, maxChatBytes = 128 * 1024, maxActionBytes = 32;

/// For the members that only the service writes.
std::string kept(const Write& write, std::string_view member) {
    return write.stored ? write.stored->text(member) : "";
}

/// Favourites are account ids, each followed by a comma.
std::string withFavourite(std::string favourites, const std::string& id, bool present) {
    require(!id.empty() && id.find(',') == id.npos, Status::BadRequest, "data is not an account id");
    const size_t position = (',' + favourites).find(',' + id + ',');
    if (position != favourites.npos)
        return present ? favourites : favourites.erase(position, id.size() + 1);
    if (!present)
        return favourites;
    require(std::ranges::count(favourites, ',') < maxFavourites, Status::TooLarge, "too many favourites");
    return favourites + id + ',';
}

void applyProfile(Write& write) {
    const std::string action = write.sent.text("action");
    const bool favourite = action == "addfav" || action == "removefav";
    // A device saves the profile that it read with its own changes on top, so one that read it before another's save
    // would undo that save: it has to read again. A device that says nothing of what it read is taken at its word.
    const int64_t revision = write.stored ? write.stored->integer("revision").value_or(0) : 0;
    if (const auto read = write.sent.integer("revision"); read && !favourite)
        require(*read == revision, Status::Conflict, "the profile has changed since it was read");
    write.document.set("revision", favourite ? revision : revision + 1);
    std::string favourites = kept(write, "fav");
    if (action == "addfav")
        require(isAccount(write.database, write.sent.text("data")), Status::BadRequest, "data is not an account");
    if (favourite)
        favourites = withFavourite(favourites, write.sent.text("data"), action == "addfav");
    write.document.set("fav", favourites);
}

void requireMembersAmong(const JsonObject& document, std::initializer_list<std::string_view> members,
                         std::string_view kind) {
    for (const std::string& member : document.names())
        require(std::ranges::find(members, member) != members.end(), Status::BadRequest,
                std::string(kind) + " has no member " + member.substr(0, 32));
}

void applyChallenge(Write& write) {
    // Also on an update, or a challenge could be turned round to come from the other player.
    const std::string challenger = write.stored ? write.stored->text("user2") : write.sender;
    require(write.document.text("user2") == challenger, Status::Forbidden, "the challenger must be the sender");
    // Each challenge is a row of another player's list, so it holds what the game writes and no more.
    requireMembersAmong(write.document, {"user1", "user2", "user1name", "user2name", "_id"}, "a challenge");
    if (!write.stored)
        write.push = JsonObject{{"type", "newChallenge"}};
}

bool hasEnded(const JsonObject& match) {
    return !match.text("idwon").empty() || !match.text("idlose").empty() || !match.text("abandon").empty();
}

/// The players take turns, and each turn names its sender as "user2". A player may give up at any time, which ends the
/// match. So the revision that a player's device receives next is the opponent's answer to the own last turn.
void requireSendersTurn(const Write& write) {
    require(write.document.text("user2") == write.sender, Status::Forbidden, "a turn must name its sender as user2");
    const bool givesUp = write.document.text("abandon") == write.sender;
    require(!write.stored || write.stored->text("user2") != write.sender || givesUp, Status::Conflict,
            "it is the other player's turn");
}

void applyMatch(Write& write) {
    // A turn is played on the match as its device last read it. One read before the account's other device moved, or
    // before the opponent answered, would undo that move, and a match that has ended has no turn left to play. A
    // device that says nothing of what it read is taken at its word.
    const int64_t revision = write.stored ? write.stored->integer("revision").value_or(0) : 0;
    if (write.stored) {
        require(!hasEnded(*write.stored), Status::Conflict, "the match has ended");
        if (const auto read = write.sent.integer("revision"))
            require(*read == revision, Status::Conflict, "the match has changed since it was read");
    }
    requireSendersTurn(write);
    write.document.set("revision", revision + 1);
    const std::string first = write.document.text("user1"), second = write.document.text("user2");
    for (const char* member : {"idwon", "idlose"}) {
        const std::string player = write.document.text(member);
        require(player.empty() || player == first || player == second, Status::BadRequest,
                std::string(member) + " names neither player of the match");
    }
    write.push = JsonObject{{"type", "updateTurn"}, {"matchId", write.document.text("_id")}};
}

/// A history is "_text_sender" for each line, so the text must neither be empty nor hold the separator.
std::string withChatLine(std::string history, const std::string& line, const std::string& sender) {
    require(!line.empty(), Status::BadRequest, "the chat line is empty");
    require(line.size() <= maxChatLineBytes, Status::TooLarge, "the chat line is too long");
    history += '_' + line + '_' + sender;
    while (history.size() > maxChatBytes) {
        const size_t oldestSender = history.find('_', 1);
        history.erase(0, history.find('_', oldestSender + 1));
    }
    return history;
}

void applyChat(Write& write) {
    // What the game writes, and no more, so that a chat is its lines and little else. Only what is sent is checked: a
    // chat kept from before may hold more.
    requireMembersAmong(
        write.sent,
        {"user1", "user1name", "user2", "user2name", "usersend", "lastmsg", "msg", "action", "_id", "idChat"},
        "a chat");
    require(write.sent.text("action").size() <= maxActionBytes, Status::BadRequest, "the chat's action is too long");
    const std::string id = write.document.text("_id");
    std::string history = kept(write, "msg"), line = kept(write, "lastmsg"), speaker = kept(write, "usersend");
    if (write.sent.text("action") == "updateChat") {
        line = write.sent.text("lastmsg");
        std::ranges::replace(line, '_', '-');
        speaker = write.sender;
        history = withChatLine(history, line, speaker);
        write.push = JsonObject{{"type", "newChat"}, {"matchId", id}, {"msg", line}};
    }
    write.document.merge({{"usersend", speaker}, {"lastmsg", line}, {"msg", history}, {"idChat", id}});
}

/// The lobby shows 128 rows of challenges; twice that waiting unanswered is more than any player sends.
constexpr int64_t maxOpenChallenges = 256;
/// Two friends may keep a few matches going at once, and each match makes a chat, or another when making one failed.
constexpr int64_t maxMatchesPerPair = 32, maxChatsPerPair = 2 * maxMatchesPerPair;

constexpr size_t kibibyte = 1024;
/// A profile is some 600 bytes with 500 favourites of 25 bytes each at most; a challenge holds two ids and two names;
/// a match of the largest board is a few KiB; a chat keeps its newest lines and little else, though one kept from
/// before its members were checked may hold more.
constexpr size_t maxProfileBytes = 32 * kibibyte, maxChallengeBytes = 2 * kibibyte, maxMatchBytes = 64 * kibibyte,
                 maxChatDocumentBytes = maxChatBytes + 32 * kibibyte;

constexpr Collection collections[] = {
    {"userprofiles", "userid", "userid", true, Repeat::OnePerOwner, 0, 0, maxProfileBytes, applyProfile},
    {"challenges", "user1", "user2", false, Repeat::OnePerPair, maxOpenChallenges, 0, maxChallengeBytes,
     applyChallenge},
    {"matches", "user1", "user2", false, Repeat::IsResend, 0, maxMatchesPerPair, maxMatchBytes, applyMatch},
    {"chat", "user1", "user2", false, Repeat::IsNew, 0, maxChatsPerPair, maxChatDocumentBytes, applyChat},
};

} // namespace

bool isAccount(Database& database, const std::string& id) {
    return !id.empty() && database.first("SELECT 1 FROM accounts WHERE id = ?", {id}).has_value();
}

const Collection& collectionNamed(std::string_view name) {
    const auto found = std::ranges::find(collections, name, &Collection::name);
    require(found != std::end(collections), Status::NotFound, "no such collection");
    return *found;
}

} // namespace service
