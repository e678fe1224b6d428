#include "Collections.h"

#include "Refusal.h"

#include <algorithm>

namespace service {
namespace {

constexpr int maxFavourites = 500;
constexpr size_t maxChatLineBytes = 1024, maxChatBytes = 128 * 1024;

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
    std::string favourites = kept(write, "fav");
    if (action == "addfav" || action == "removefav")
        favourites = withFavourite(favourites, write.sent.text("data"), action == "addfav");
    write.document.set("fav", favourites);
}

void applyChallenge(Write& write) {
    // Also on an update, or a challenge could be turned round to come from the other player.
    const std::string challenger = write.stored ? write.stored->text("user2") : write.sender;
    require(write.document.text("user2") == challenger, Status::Forbidden, "the challenger must be the sender");
    if (!write.stored)
        write.push = JsonObject{{"type", "newChallenge"}};
}

void applyMatch(Write& write) {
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

constexpr Collection collections[] = {
    {"userprofiles", "userid", "userid", true, Repeat::OnePerOwner, applyProfile},
    {"challenges", "user1", "user2", false, Repeat::IsNew, applyChallenge},
    {"matches", "user1", "user2", false, Repeat::IsResend, applyMatch},
    {"chat", "user1", "user2", false, Repeat::IsNew, applyChat},
};

} // namespace

const Collection& collectionNamed(std::string_view name) {
    const auto found = std::ranges::find(collections, name, &Collection::name);
    require(found != std::end(collections), Status::NotFound, "no such collection");
    return *found;
}

} // namespace service
