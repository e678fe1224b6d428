#include "Documents.h"

#include "Crypto.h"
#include "Names.h"
#include "Pushes.h"
#include "Refusal.h"

#include <algorithm>

namespace service {

JsonObject Documents::create(const JsonObject& sent) {
    requireOwnership(sent);
    if (collection.repeat != Repeat::OnePerOwner) {
        const auto [first, second] = ownersOf(sent);
        require(!first.empty() && first != second, Status::BadRequest, "two different players are needed");
        const std::string other = first == account ? second : first;
        require(isAccount(database, other), Status::BadRequest, "the other player is not an account");
        // A challenge sent again because its reply was lost, or while the other's is open, is the one that is open;
        // but only one that could have been sent in the first place.
        if (collection.repeat == Repeat::OnePerPair) {
            Write asNew{database, account, sent, nullptr, sent, {}};
            requireStorable(asNew);
            if (const auto id = newestBetween(collection.name, {first, second}))
                return existing(*id);
            if (auto match = matchBegunBy(sent))
                return std::move(*match);
        }
        requireOpenRoom(sent);
    }
    // A create that comes again because its reply was lost finds its match still standing; one whose match has
    // gone since is a new match, and so is one that a challenge waits for: a resend is one only of its own challenge.
    const bool beginsMatch = collection.name == "matches";
    if (auto answer = collection.repeat == Repeat::IsResend ? answerToResend(sent) : std::nullopt;
        answer && find(answer->text("_id")) && !(beginsMatch && waitingChallenge(sent)))
        return std::move(*answer);
    const std::optional<std::string> challenge = beginsMatch ? std::optional(consumeChallenge(sent)) : std::nullopt;
    if (collection.repeat == Repeat::OnePerOwner) {
        if (const auto id = database.first("SELECT id FROM documents WHERE collection = ? AND owner1 = ?",
                                           {std::string(collection.name), account}))
            return existing(*id);
    }
    room.requireForDocument(collection, account, address, ownersOf(sent));
    JsonObject document = sent;
    document.set("_id", crypto::newId());
    if (challenge)
        keepReceipt(beginningOf(*challenge), document.text("_id"));
    return store({database, account, sent, nullptr, std::move(document), {}});
}

JsonObject Documents::get(const std::string& id) {
    JsonObject document = existing(id);
    if (!collection.readByAll)
        requireOwnership(document);
    return document;
}

JsonObject Documents::update(const JsonObject& sent, bool merge) {
    if (auto answer = answerToResend(sent))
        return std::move(*answer);
    require(!sent.text("_id").empty(), Status::BadRequest, "the document has no _id");
    const JsonObject stored = existing(sent.text("_id"));
    requireOwnership(stored);
    JsonObject document = merge ? stored : JsonObject();
    document.merge(sent);
    require(ownersOf(document) == ownersOf(stored), Status::Forbidden, "a document can't change hands");
    return store({database, account, sent, &stored, std::move(document), {}});
}

void Documents::remove(const std::string& id) {
    if (const auto stored = find(id)) {
        requireOwnership(*stored);
        database.run("DELETE FROM documents WHERE id = ?", {id});
    }
}

Scope Documents::scope() const {
    Scope visible{"documents", "collection = ?", {std::string(collection.name)}, {{"_id", "id"}}};
    if (!collection.readByAll) {
        visible.filter += " AND (owner1 = ? OR owner2 = ?)";
        visible.parameters.insert(visible.parameters.end(), 2, account);
    }
    if (collection.owner1 == collection.owner2) {
        visible.columns.emplace(collection.owner1, "owner1");
    } else {
        // The lobby lists what waits for each player; the expressions are those of the indexes.
        visible.columns.emplace("user1", "json_extract(body, '$.user1')");
        visible.columns.emplace("user2", "json_extract(body, '$.user2')");
    }
    if (collection.name == "chat")
        visible.columns.emplace("idChat", "id"); // which the service keeps equal
    return visible;
}

std::optional<JsonObject> Documents::find(const std::string& id) {
    const auto body = database.first("SELECT body FROM documents WHERE id = ? AND collection = ?",
                                     {id, std::string(collection.name)});
    return body ? std::optional(JsonObject::parse(*body)) : std::nullopt;
}

JsonObject Documents::existing(const std::string& id) {
    std::optional<JsonObject> document = find(id);
    require(document.has_value(), Status::NotFound, "no such document");
    return std::move(*document);
}

std::string Documents::requireStorable(Write& write) const {
    collection.apply(write);
    for (const char* member : {"user1name", "user2name"})
        requirePlayerName(write.document, member);
    std::string body = write.document.json();
    require(body.size() <= collection.maxBytes, Status::TooLarge,
            "the document is larger than " + std::to_string(collection.maxBytes / 1024) + " KiB, the most that a " +
                std::string(collection.name) + " document may be");
    return body;
}

JsonObject Documents::store(Write write) {
    const std::string body = requireStorable(write), id = write.document.text("_id");
    const auto [first, second] = ownersOf(write.document);
    const int64_t bytes = std::ssize(body);
    const int64_t before =
        write.stored ? std::stoll(database.first("SELECT bytes FROM documents WHERE id = ?", {id}).value_or("0")) : 0;
    room.requireForBytes(account, address, bytes - before);
    // Its maker and the address it came from stay those of its first version.
    database.run("INSERT INTO documents (id, collection, body, owner1, owner2, touched, creator, address, bytes) "
                 "VALUES (?, ?, ?, ?, ?, unixepoch(), ?, ?, ?) ON CONFLICT (id) DO UPDATE SET body = excluded.body, "
                 "touched = excluded.touched, bytes = excluded.bytes",
                 {id, std::string(collection.name), body, first, second, account, address, bytes});
    if (collection.repeat == Repeat::IsResend || (collection.repeat == Repeat::OnePerPair && !write.stored))
        keepReceipt(digestOf(write.sent), id);
    if (write.push)
        pushes::queue(database, {first == account ? second : first, account, id}, *write.push);
    return std::move(write.document);
}

/// Of several challenges from the other player, kept from before a pair could have only one, the newest, which the
/// lobby shows first.
std::optional<std::string> Documents::waitingChallenge(const JsonObject& sent) {
    const auto [first, second] = ownersOf(sent);
    return database.first("SELECT id FROM documents WHERE collection = 'challenges' AND owner1 = ? AND "
                          "owner2 = ? AND json_extract(body, '$.user1') = ? ORDER BY rowid DESC LIMIT 1",
                          {first, second, account});
}

/// A match is begun by accepting a challenge, so only the challenged player creates it, and one challenge begins one
/// match.
std::string Documents::consumeChallenge(const JsonObject& sent) {
    const auto challenge = waitingChallenge(sent);
    require(challenge.has_value(), Status::Conflict, "no challenge from the other player waits for this one");
    database.run("DELETE FROM documents WHERE id = ?", {*challenge});
    return *challenge;
}

/// The challenger's device may send its challenge again after the other player accepted it, its reply lost: the
/// answer is the match that the challenge began. Once the challenger has played on that match, the device has seen
/// it, and a challenge like the first is a new one.
std::optional<JsonObject> Documents::matchBegunBy(const JsonObject& sent) {
    const auto challenge = receiptOf(digestOf(sent));
    const auto match = challenge ? receiptOf(beginningOf(*challenge)) : std::nullopt;
    const auto body =
        match ? database.first("SELECT body FROM documents WHERE id = ? AND collection = 'matches'", {*match})
              : std::nullopt;
    if (!body)
        return std::nullopt;
    JsonObject document = JsonObject::parse(*body);
    return document.integer("revision") == 1 ? std::optional(std::move(document)) : std::nullopt;
}

std::optional<std::string> Documents::newestBetween(std::string_view collectionName, const Owners& owners) {
    return database.first(
        "SELECT id FROM documents WHERE collection = ? AND owner1 = ? AND owner2 = ? ORDER BY rowid DESC LIMIT 1",
        {std::string(collectionName), owners.first, owners.second});
}

/// Sorted, because a match's two players swap places with every turn.
Documents::Owners Documents::ownersOf(const JsonObject& document) const {
    return std::minmax({document.text(collection.owner1), document.text(collection.owner2)});
}

void Documents::requireOpenRoom(const JsonObject& sent) {
    if (collection.maxOpenPerSender == 0 || sent.text(collection.owner2) != account)
        return;
    const std::string open =
        database
            .first("SELECT count(*) FROM documents WHERE collection = ? AND ? IN (owner1, owner2) "
                   "AND json_extract(body, ?) = ?",
                   {std::string(collection.name), account, "$." + std::string(collection.owner2), account})
            .value();
    require(std::stoll(open) < collection.maxOpenPerSender, Status::TooMany,
            "too many of these are waiting for an answer");
}

void Documents::requireOwnership(const JsonObject& document) const {
    const auto [first, second] = ownersOf(document);
    require(account == first || account == second, Status::Forbidden, "the document belongs to others");
}

/// A resent turn can arrive after the opponent's answer to it, or after the match was deleted, and must then succeed
/// without undoing either. "nummoves" can't order turns, since each device counts on its own, so every stored turn
/// leaves a receipt by which its copies are known.
std::optional<JsonObject> Documents::answerToResend(const JsonObject& sent) {
    const auto id = receiptOf(digestOf(sent));
    if (!id)
        return std::nullopt;
    JsonObject answer = sent;
    answer.set("_id", *id);
    return answer;
}

/// A device sends its turn again at once, a few times at the most, so only a match's latest turns can come again.
std::string Documents::digestOf(const JsonObject& sent) const {
    return crypto::sha256(account + std::string(collection.name) + sent.json());
}

std::string Documents::beginningOf(const std::string& challenge) {
    return crypto::sha256("begun by " + challenge);
}

void Documents::keepReceipt(const std::string& digest, const std::string& document) {
    database.run("INSERT OR REPLACE INTO receipts VALUES (?, ?, unixepoch())", {digest, document});
    database.run("DELETE FROM receipts WHERE document = ? AND rowid NOT IN "
                 "(SELECT rowid FROM receipts WHERE document = ? ORDER BY rowid DESC LIMIT ?)",
                 {document, document, receiptsPerDocument});
}

std::optional<std::string> Documents::receiptOf(const std::string& digest) {
    return database.first("SELECT document FROM receipts WHERE digest = ?", {digest});
}

} // namespace service
