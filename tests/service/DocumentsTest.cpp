/*
 * Sends requests to the service as the players Ann, Bob and Eve, then checks the status of each
 * reply and what is stored afterwards. In these bodies user2 is the side that sends and user1 the
 * side that receives, and the session of the posting client must agree with that. A match can be
 * created only by a player whom the other has openly challenged, so the tests call challenge or
 * createFromAnnToBob before they play. Within a test the order of calls matters: turns raise the
 * revision, creates use up challenges, and collecting pushes empties a queue.
 */
#include "ServiceTest.h"

namespace {

class Documents : public ServiceTest {
protected:
    // The body serves both kinds of write: with the id left empty it is a create, with an id it is
    // an update of that match. An empty winner leaves idwon blank, as in a game that still goes
    // on.
    static std::string turn(const ServiceClient& from, const ServiceClient& to, const std::string& board,
                            const std::string& id = "", const std::string& winner = "") {
        return object({{"board", board}, {"user2", from.id}, {"user1", to.id}, {"idwon", winner}, {"_id", id}});
    }

    /// A challenge and a chat hold only what the game writes, so their mark is a player's name.
    static std::string markOf(const std::string& collection) {
        return collection == "matches" ? "board" : collection == "challenges" ? "user2name" : "user1name";
    }

    // Gives the three collections one body shape, so that a test can loop over them and later read
    // its mark back from the field that markOf names.
    static std::string between(const std::string& collection, const ServiceClient& from, const ServiceClient& to,
                               const std::string& mark, const std::string& id = "") {
        return object({{markOf(collection), mark}, {"user2", from.id}, {"user1", to.id}, {"_id", id}});
    }

    /// A challenge, whose push its receiver has already had.
    void challenge(const ServiceClient& from, const ServiceClient& to, const std::string& name = "challenge") {
        // Collecting empties the receiver's whole queue, so a later look at it shows only what
        // came after this call. A test that counts the receiver's earlier pushes must collect them
        // before it calls this.
        from.post("/data/challenges/create", between("challenges", from, to, name));
        to.post("/push/collect");
    }

    /// A match on a challenge from Bob uses it up. A challenge like one that began a match still played would be
    /// answered with that match, so each has the match's mark.
    std::string createFromAnnToBob(const std::string& collection, const std::string& mark = "1") {
        // The challenge runs from Bob to Ann, against the direction of the match, because only the
        // challenged player may create the match.
        if (collection == "matches")
            challenge(bob, ann, mark);
        return ann.post("/data/" + collection + "/create", between(collection, ann, bob, mark))["/_id"];
    }
};

} // namespace

TEST_F(Documents, OnlyItsTwoPlayersReachAMatchAChallengeOrAChat) {
    for (const std::string collection : {"matches", "challenges", "chat"}) {
        SCOPED_TRACE(collection);
        const std::string data = "/data/" + collection, id = createFromAnnToBob(collection);
        // The body names Ann and Bob correctly, but the session is Eve's, and the session decides.
        EXPECT_THAT(eve.post(data + "/create", between(collection, ann, bob, "forged")), IsRefusedWith(403));
        EXPECT_THAT(eve.get(data + "/get/" + id), IsRefusedWith(403));
        // Eve names herself as a player in the body. The refusal must come from the players stored
        // under the id, not from those in the request.
        EXPECT_THAT(eve.put(data + "/update", between(collection, eve, bob, "stolen", id)), IsRefusedWith(403));
        // A player of the document may not hand the other's place to a third one either.
        EXPECT_THAT(bob.put(data + "/update", between(collection, bob, eve, "given away", id)), IsRefusedWith(403));
        EXPECT_THAT(eve.remove(data + "/delete/" + id), IsRefusedWith(403));
        // Search and count do not refuse a stranger. They answer as if the documents were not
        // there, so Eve learns nothing even of their number.
        EXPECT_EQ(eve.search(data, "{'user1':'" + bob.id + "'}").body, "[]");
        EXPECT_EQ(eve.get(data + "/count?query=")["/count"], "0");
        EXPECT_THAT(ann.post(data + "/create", between(collection, ann, ann, "alone")), IsRefusedWith(400));

        // The mark is still the one from the create, which shows that none of the refused writes
        // above got through in part.
        EXPECT_THAT(bob.search(data, "{'_id':{'$oid':'" + id + "'}}").each('/' + markOf(collection)), ElementsAre("1"));
        EXPECT_EQ(bob.remove(data + "/delete/" + id).status, 200);
        // A delete whose reply was lost is sent again, so removing what has already gone succeeds,
        // although a get then answers 404.
        EXPECT_EQ(bob.remove(data + "/delete/" + id).status, 200);
        EXPECT_THAT(ann.get(data + "/get/" + id), IsRefusedWith(404));
    }
    // Ann is a player here, but as the receiver: user2 must be the session itself, so nobody can
    // be made to challenge by the other side. The update below keeps the same rule.
    EXPECT_THAT(ann.post("/data/challenges/create", between("challenges", bob, ann, "")), IsRefusedWith(403));
    const std::string challenge = createFromAnnToBob("challenges");
    EXPECT_THAT(ann.put("/data/challenges/update", between("challenges", bob, ann, "", challenge)), IsRefusedWith(403));
}

TEST_F(Documents, AProfileIsReadByAllChangedByItsOwnerAndKeepsItsFavourites) {
    const std::string fresh = object({{"userid", ann.id}, {"coins", "3000"}, {"score", "1000"}});
    const std::string id = ann.post("/data/userprofiles/create", fresh)["/_id"], update = "/data/userprofiles/update";
    const auto favourite = [&](const std::string& action, const std::string& other) {
        return ann.post(update, object({{"action", action}, {"data", other}, {"_id", id}}));
    };
    // The list must end as Bob's id and one comma. The second addfav of Bob may not double him,
    // the second removefav of Eve finds nothing and still succeeds, and the last removes Bob's id
    // without its first character, which must not match inside his entry. The first row spells out
    // its type so that the bare rows convert to it.
    for (const auto& [action, other] : {std::pair{"addfav", bob.id},
                                        {"addfav", eve.id},
                                        {"addfav", bob.id},
                                        {"removefav", eve.id},
                                        {"removefav", eve.id},
                                        {"removefav", bob.id.substr(1)}})
        EXPECT_EQ(favourite(action, other).status, 200) << action << ' ' << other;
    EXPECT_THAT(favourite("addfav", "nobody"), IsRefusedWith(400));
    // The fav in a plain save is ignored, since favourites change only by addfav and removefav.
    // The save leaves out the score, which must therefore stay 1000.
    ann.post(update, object({{"coins", "5"}, {"fav", "forged,"}, {"action", "update"}, {"_id", id}}));

    // A second create answers with the profile that exists and does not reset it: the coins read
    // below are the saved 5, not the 3000 of this body.
    EXPECT_EQ(ann.post("/data/userprofiles/create", fresh)["/_id"], id);
    EXPECT_THAT(eve.post("/data/userprofiles/create", fresh), IsRefusedWith(403));
    // The owner of a profile is fixed. Eve cannot claim Ann's by putting her own id in it, nor can
    // Ann give hers away.
    EXPECT_THAT(eve.post(update, object({{"userid", eve.id}, {"_id", id}})), IsRefusedWith(403));
    EXPECT_THAT(ann.post(update, object({{"userid", eve.id}, {"_id", id}})), IsRefusedWith(403));

    const auto profiles = eve.search("/data/userprofiles", "{'userid':{$in:['" + ann.id + "']}}");
    EXPECT_THAT(profiles.each("/fav"), ElementsAre(bob.id + ','));
    EXPECT_EQ(profiles["/0/coins"], "5");
    EXPECT_EQ(profiles["/0/score"], "1000");
}

TEST_F(Documents, AProfileSaveMadeOnWhatAnotherSaveReplacedIsRefused) {
    const std::string update = "/data/userprofiles/update";
    const std::string id =
        ann.post("/data/userprofiles/create", object({{"userid", ann.id}, {"action", "create"}}))["/_id"];
    const auto save = [&](const std::string& coins, const std::string& readRevision) {
        std::string body = object({{"userid", ann.id}, {"coins", coins}, {"action", "update"}, {"_id", id}});
        // The revision goes in before the closing brace as a bare number. Without one the body has
        // no such member at all, which is another case than an outdated number.
        if (!readRevision.empty())
            body.insert(body.size() - 1, R"(,"revision":)" + readRevision);
        return ann.post(update, body);
    };
    // The create made revision 1, so this save makes 2. The next one, still read on 1, is refused
    // and counts nothing; the favourite leaves the number at 2; the save on 2 makes 3 and the one
    // without a revision makes 4, as read at the end.
    EXPECT_EQ(save("1", "1").status, 200) << "on the profile as it was created";
    EXPECT_THAT(save("2", "1"), IsRefusedWith(409));
    EXPECT_EQ(ann.post(update, object({{"action", "addfav"}, {"data", bob.id}, {"_id", id}})).status, 200);
    EXPECT_EQ(save("3", "2").status, 200) << "a favourite changes nothing that a save reads";
    EXPECT_EQ(save("4", "").status, 200) << "a device that says nothing of what it read";

    const auto stored = bob.search("/data/userprofiles", "{'userid':{$in:['" + ann.id + "']}}");
    EXPECT_EQ(stored["/0/coins"], "4");
    EXPECT_EQ(stored["/0/revision"], "4");
}

TEST_F(Documents, AResentTurnSucceedsAndUndoesNothing) {
    const std::string id = createFromAnnToBob("matches"), update = "/data/matches/update";
    const auto boards = [&] { return ann.search("/data/matches").each("/board"); };
    bob.put(update, turn(bob, ann, "2", id));
    // Bob has already answered, so Ann's first turn sent again may neither start a second match
    // nor put the board back to 1.
    EXPECT_THAT(ann.post("/data/matches/create", turn(ann, bob, "1")), IsRefusedWith(409));
    EXPECT_THAT(boards(), ElementsAre("2"));

    ann.put(update, turn(ann, bob, "3", id));
    // What is known of earlier turns must outlive a restart. Bob's turn 2 is older than the stored
    // 3, yet it is recognised and answered with success while the board stays as it is.
    service.restart();
    EXPECT_EQ(bob.put(update, turn(bob, ann, "2", id)).status, 200);
    EXPECT_THAT(boards(), ElementsAre("3"));
    // One push for Bob's turn: its resend adds no second one.
    EXPECT_THAT(ann.post("/push/collect").each("/matchId"), ElementsAre(id));

    bob.remove("/data/matches/delete/" + id);
    // The turn Ann had played before the match was deleted still succeeds when resent, but a turn
    // with a new board finds no match and gets 404.
    EXPECT_EQ(ann.put(update, turn(ann, bob, "3", id)).status, 200);
    EXPECT_THAT(ann.post("/data/matches/create", turn(ann, bob, "1")), IsRefusedWith(409));
    EXPECT_THAT(ann.put(update, turn(ann, bob, "4", id)), IsRefusedWith(404));
    EXPECT_THAT(boards(), IsEmpty());
}

TEST_F(Documents, EachMatchUsesUpAnOpenChallengeBetweenItsTwoPlayers) {
    const std::string create = "/data/matches/create", challenges = "/data/challenges";
    EXPECT_THAT(ann.post(create, turn(ann, bob, "unasked")), IsRefusedWith(409));
    // An open challenge counts only for its own pair, so Eve's does not let Ann start a match with
    // Bob.
    challenge(eve, ann, "someone else's");
    EXPECT_THAT(ann.post(create, turn(ann, bob, "unasked")), IsRefusedWith(409));

    challenge(bob, ann, "first");
    const std::string first = ann.post(create, turn(ann, bob, "1"))["/_id"];
    const auto challengesFromBob = [&] { return ann.search(challenges, "{'user2':'" + bob.id + "'}").each("/_id"); };
    EXPECT_THAT(challengesFromBob(), IsEmpty());
    // With the challenge used up, the same first turn is taken for a resend and gets the match it
    // began. A different board is a new match, which would need a challenge of its own.
    EXPECT_EQ(ann.post(create, turn(ann, bob, "1"))["/_id"], first) << "a lost reply's create, again";
    EXPECT_THAT(ann.post(create, turn(ann, bob, "2")), IsRefusedWith(409)) << "one challenge, one match";
    EXPECT_EQ(ann.search("/data/matches").each("/_id").size(), 1);
    // Eve's challenge must still be open: the match with Bob used up his alone.
    EXPECT_EQ(eve.search(challenges).each("/_id").size(), 1);

    // The same first turn in a later match is no resend of a match that has gone.
    bob.remove("/data/matches/delete/" + first);
    challenge(bob, ann, "again");
    const std::string later = ann.post(create, turn(ann, bob, "1"))["/_id"];
    EXPECT_NE(later, first);
    EXPECT_THAT(bob.search("/data/matches", "{'_id':{'$oid':'" + later + "'}}").each("/board"), ElementsAre("1"));
    EXPECT_THAT(challengesFromBob(), IsEmpty());

    // Either of the two may have challenged the other, and only the challenged one accepts.
    challenge(ann, bob, "from ann");
    // Ann made this challenge herself, so she cannot accept it. Otherwise a challenger could
    // record a win in a match the other never agreed to.
    EXPECT_THAT(ann.post(create, turn(ann, bob, "won by ann", "", ann.id)), IsRefusedWith(409));
    EXPECT_FALSE(bob.post(create, turn(bob, ann, "4"))["/_id"].empty());
}

TEST_F(Documents, APairHasOneOpenChallengeWhoeverSendsItAndHowOften) {
    const std::string create = "/data/challenges/create", challenges = "/data/challenges";
    const std::string first = bob.post(create, between("challenges", bob, ann, "bob"))["/_id"];
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(bob.post(create, between("challenges", bob, ann, "bob"))["/_id"], first) << "its reply lost";
    // A pair's open challenge is returned as it is, also for another text or from the other side.
    // The later names are not written over the first, which is why the search below finds just
    // "bob".
    EXPECT_EQ(bob.post(create, between("challenges", bob, ann, "bob again"))["/_id"], first);
    EXPECT_EQ(ann.post(create, between("challenges", ann, bob, "ann"))["/_id"], first) << "from the other side";
    EXPECT_THAT(ann.post(create, between("challenges", bob, ann, "forged")), IsRefusedWith(403));
    EXPECT_THAT(ann.search(challenges).each("/user2name"), ElementsAre("bob"));
    // Four creates succeeded for this pair, but just one challenge came of them, so Ann is told
    // once.
    EXPECT_THAT(ann.post("/push/collect").each("/type"), ElementsAre("newChallenge"));

    EXPECT_FALSE(eve.post(create, between("challenges", eve, ann, "eve"))["/_id"].empty());
    ann.post("/data/matches/create", turn(ann, bob, "1"));
    EXPECT_THAT(ann.post("/data/matches/create", turn(ann, bob, "2")), IsRefusedWith(409))
        << "one challenge, one match";
    // The text must differ from "bob" here. Bob has not yet played in the match that began from
    // that challenge, so the same text would be answered with the match instead of opening a new
    // challenge.
    EXPECT_NE(bob.post(create, between("challenges", bob, ann, "revenge"))["/_id"], first);
    EXPECT_THAT(ann.search(challenges).each("/user2name"), ElementsAre("eve", "revenge"));
}

TEST_F(Documents, AChallengeSentAgainAfterItWasAcceptedIsAnsweredWithItsMatchUntilTheChallengerPlaysOnIt) {
    const std::string create = "/data/challenges/create", challenge = between("challenges", bob, ann, "revenge");
    ASSERT_EQ(bob.post(create, challenge).status, 200);
    const std::string match = ann.post("/data/matches/create", turn(ann, bob, "1"))["/_id"];
    // The challenge is gone by now, so the reply carries the match itself, with its id and board,
    // and no new challenge is left for Ann.
    EXPECT_EQ(bob.post(create, challenge)["/_id"], match) << "its reply lost";
    EXPECT_EQ(bob.post(create, challenge)["/board"], "1");
    EXPECT_THAT(ann.search("/data/challenges").each("/_id"), IsEmpty());

    // By playing, Bob shows that he knows of the match. From here on the same text can no longer
    // be a resend and opens a new challenge.
    ASSERT_EQ(bob.put("/data/matches/update", turn(bob, ann, "2", match)).status, 200);
    const std::string later = bob.post(create, challenge)["/_id"];
    EXPECT_NE(later, match) << "a new challenge from one who has seen the match";
    EXPECT_THAT(ann.search("/data/challenges").each("/_id"), ElementsAre(later));
}

TEST_F(Documents, AMatchCreateIsTheResendOnlyOfItsOwnChallenge) {
    const std::string create = "/data/matches/create";
    challenge(bob, ann, "first");
    const std::string first = ann.post(create, turn(ann, bob, "1"))["/_id"];
    // Bob's turn names Ann the winner, which ends the first match but leaves it stored; the count
    // of 2 at the end includes it.
    ASSERT_EQ(bob.put("/data/matches/update", turn(bob, ann, "2", first, ann.id)).status, 200);

    challenge(bob, ann, "revenge");
    // An open challenge comes before the search for a resend: though the first match began with
    // the same turn, this create must accept the revenge. Only the next one, with no challenge
    // left, is a resend, and it gets the later match.
    const std::string later = ann.post(create, turn(ann, bob, "1"))["/_id"];
    EXPECT_NE(later, first) << "the same first turn, on the new challenge";
    EXPECT_THAT(ann.search("/data/challenges").each("/_id"), IsEmpty());
    EXPECT_EQ(ann.post(create, turn(ann, bob, "1"))["/_id"], later) << "its reply lost";
    EXPECT_EQ(ann.search("/data/matches").each("/_id").size(), 2);
}

// Follows the revision through accepted, repeated and refused turns: the create makes 1, Bob's
// answer 2, Ann's turn 3, the turn without a revision 4 and the win 5. Resends and refusals leave
// it as it was.
TEST_F(Documents, ATurnPlayedOnAnOlderCopyOfTheMatchOrAfterItsEndIsRefused) {
    const std::string update = "/data/matches/update";
    const std::string id = createFromAnnToBob("matches");
    const auto play = [&](const ServiceClient& from, const ServiceClient& to, const std::string& board,
                          const std::string& readRevision, const std::string& winner = "") {
        std::string body = turn(from, to, board, id, winner);
        if (!readRevision.empty())
            body.insert(body.size() - 1, R"(,"revision":)" + readRevision);
        return from.put(update, body);
    };
    const auto stored = [&] { return ann.get("/data/matches/get/" + id); };
    EXPECT_EQ(stored()["/revision"], "1");

    EXPECT_EQ(play(bob, ann, "bob's answer", "1").status, 200);
    EXPECT_THAT(play(bob, ann, "bob's other device", "1"), IsRefusedWith(409));
    // This comes on the same outdated revision as the refused turn before it. It succeeds because
    // it repeats a turn already stored, so the check for a resend has to come ahead of the one for
    // the revision.
    EXPECT_EQ(play(bob, ann, "bob's answer", "1").status, 200) << "its reply lost";
    EXPECT_EQ(play(ann, bob, "ann's turn", "2").status, 200);
    EXPECT_THAT(play(ann, bob, "ann before bob's answer", "1"), IsRefusedWith(409));
    EXPECT_EQ(play(bob, ann, "an older game's turn", "").status, 200) << "a device that says nothing of what it read";
    EXPECT_EQ(stored()["/board"], "an older game's turn");
    EXPECT_EQ(stored()["/revision"], "4");

    EXPECT_EQ(play(ann, bob, "ann wins", "4", ann.id).status, 200);
    EXPECT_EQ(play(ann, bob, "ann wins", "4", ann.id).status, 200) << "its reply lost";
    // Revision 5 is the current one, so it is the end of the match that refuses this write. The
    // one after it carries no revision and is refused for the same reason.
    EXPECT_THAT(play(ann, bob, "ann gives up", "5", bob.id), IsRefusedWith(409));
    EXPECT_THAT(play(ann, bob, "an older game gives up", "", bob.id), IsRefusedWith(409));
    EXPECT_EQ(stored()["/board"], "ann wins");
    EXPECT_EQ(stored()["/idwon"], ann.id);
}

TEST_F(Documents, ThePlayersOfAMatchTakeTurnsEachInItsOwnNameAndEitherMayGiveUpAtAnyTime) {
    const std::string create = "/data/matches/create", update = "/data/matches/update";
    const std::string id = createFromAnnToBob("matches");
    // The winner is found by comparing addresses, so loser must be the very object passed as from
    // or to. A copy of from would make from the winner.
    const auto givingUp = [&](const ServiceClient& from, const ServiceClient& to, const ServiceClient& loser) {
        const ServiceClient& winner = &loser == &from ? to : from;
        return object({{"board", "given up"},
                       {"user2", from.id},
                       {"user1", to.id},
                       {"abandon", loser.id},
                       {"idlose", loser.id},
                       {"idwon", winner.id},
                       {"_id", id}});
    };
    struct Case {
        const char* what;
        const ServiceClient& from;
        std::string body;
        int status;
        // The empty default suits the accepted rows, since every text contains the empty one.
        const char* error = "";
    };
    // The rows run in order on one match and build on each other: each accepted row changes whose
    // turn it is or ends the match, so moving a row changes what the later ones should get.
    const Case writes[] = {
        {"Bob's answer", bob, turn(bob, ann, "2", id), 200},
        {"Bob twice in a row", bob, turn(bob, ann, "bob again", id), 409, "the other player's turn"},
        {"Ann's turn in Bob's name", ann, turn(bob, ann, "bob's, forged", id), 403, "its sender"},
        {"Ann's turn", ann, turn(ann, bob, "3", id), 200},
        {"Bob's abandon, sent by Ann out of her turn", ann, givingUp(ann, bob, bob), 409, "the other player's turn"},
        {"Ann's abandon, out of her turn", ann, givingUp(ann, bob, ann), 200},
        {"Bob after the end", bob, turn(bob, ann, "4", id), 409, "the match has ended"},
    };
    for (const Case& write : writes) {
        SCOPED_TRACE(write.what);
        const ServiceClient::Reply reply = write.from.put(update, write.body);
        EXPECT_EQ(reply.status, write.status) << reply.body;
        EXPECT_THAT(reply["/error"], HasSubstr(write.error));
    }
    const ServiceClient::Reply stored = bob.get("/data/matches/get/" + id);
    // Revision 4 stands for the create and the three accepted rows. The four refused ones left no
    // trace.
    EXPECT_EQ(std::tuple(stored["/board"], stored["/abandon"], stored["/revision"]),
              std::tuple("given up", ann.id, "4"));

    challenge(bob, ann, "again");
    // The refusal must come before the challenge is used up, or the proper create after it would
    // find none and get 409.
    EXPECT_THAT(ann.post(create, turn(bob, ann, "a first turn in Bob's name")), IsRefusedWith(403));
    EXPECT_EQ(ann.post(create, turn(ann, bob, "again")).status, 200) << "the challenge waits still";
}

TEST_F(Documents, ChatLinesAreAppendedInTheNameOfTheSession) {
    const std::string id = createFromAnnToBob("chat");
    // Each line claims Bob as its speaker and brings a msg of its own. The service must take the
    // speaker from the session and build msg itself from lastmsg.
    const auto say = [&](const ServiceClient& speaker, const std::string& line) {
        return speaker.post("/data/chat/update", object({{"usersend", bob.id},
                                                         {"lastmsg", line},
                                                         {"msg", "_forged_x"},
                                                         {"action", "updateChat"},
                                                         {"_id", id}}));
    };
    say(ann, "hi_there");
    // Unlike a turn, a chat line is not taken for a resend when it repeats the one before, so both
    // lines are kept.
    say(bob, "hi");
    say(bob, "hi");
    EXPECT_THAT(say(ann, ""), IsRefusedWith(400));
    ann.post("/data/chat/update", object({{"action", "markRead"}, {"_id", id}}));

    const auto chats = bob.search("/data/chat", "{'idChat':'" + id + "'}");
    // Underscores separate lines from speakers in msg, so the one inside Ann's line is stored as a
    // hyphen; otherwise "hi_there" would read as two parts.
    EXPECT_EQ(chats["/0/msg"], "_hi-there_" + ann.id + "_hi_" + bob.id + "_hi_" + bob.id);
    EXPECT_EQ(chats["/0/action"], "markRead");
    // Bob gets one push, for Ann's only accepted line. The refused empty line and her markRead
    // send none.
    EXPECT_THAT(bob.post("/push/collect").each(""),
                ElementsAre(object({{"type", "newChat"}, {"matchId", id}, {"msg", "hi-there"}})));

    const std::string longLine(1000, 'x');
    // These lines come to more than 130,000 characters, past what a chat keeps. What is dropped
    // must end between two entries, so msg still begins with an underscore and a whole line.
    for (int i = 0; i < 130; ++i)
        ASSERT_EQ(say(ann, longLine).status, 200);
    EXPECT_TRUE(ann.get("/data/chat/get/" + id)["/msg"].starts_with('_' + longLine + '_' + ann.id + '_'))
        << "the oldest lines make room";
}

TEST_F(Documents, PushesReachTheOtherPlayerOnceWhoeverRegistersADevice) {
    // Eve registers her device under Bob's uid, yet his pushes must not reach her: the session
    // tells whose they are.
    eve.post("/device/register", object({{"deviceId", "eve's"}, {"uid", bob.id}}));
    const std::string id = createFromAnnToBob("matches");
    createFromAnnToBob("challenges");
    EXPECT_EQ(eve.post("/push/collect").body, "[]");
    // The challenge behind the match was Bob's push to Ann, and the helper has already collected
    // it. Her own writes send her nothing.
    EXPECT_EQ(ann.post("/push/collect").body, "[]");
    // Pushes come in the order of the events, and collecting them removes them, so the next call
    // gets an empty list.
    EXPECT_THAT(bob.post("/push/collect").each(""),
                ElementsAre(object({{"type", "updateTurn"}, {"matchId", id}}), object({{"type", "newChallenge"}})));
    EXPECT_EQ(bob.post("/push/collect").body, "[]");
}

TEST_F(Documents, IdleMatchesEndAndEachPlayerIsToldOnce) {
    const auto report = [](const ServiceClient& player) { return player.post("/run/removeoldmatches").body; };
    const std::string nothing = R"({"oldwon":0,"oldlose":0})";
    createFromAnnToBob("matches", "idle");
    challenge(bob, ann);
    ASSERT_EQ(ann.post("/data/matches/create", turn(ann, bob, "finished", "", bob.id)).status, 200);
    const std::string lively = createFromAnnToBob("matches", "lively");
    createFromAnnToBob("challenges");
    const std::string livelyChat = createFromAnnToBob("chat"), forgottenChat = createFromAnnToBob("chat");
    // One hour short of two days nothing is reported. Bob then moves in the lively match, so two
    // hours later, at 49, that match has been idle for only 2 hours while the others have been for
    // 49.
    service.letHoursPass(47);
    EXPECT_EQ(report(ann), nothing);
    bob.put(
        "/data/matches/update",
        object({{"board", "answered"}, {"user2", bob.id}, {"user1", ann.id}, {"chat", livelyChat}, {"_id", lively}}));
    service.letHoursPass(2);

    EXPECT_EQ(report(eve), nothing);
    // Ann wins the idle match because it was Bob's turn. The finished one was ended by her own
    // move, so she is not told that she lost it, while Bob is told of his win there and of his
    // loss in the idle match.
    EXPECT_EQ(report(ann), R"({"oldwon":1,"oldlose":0})");
    EXPECT_EQ(report(bob), R"({"oldwon":1,"oldlose":1})");
    EXPECT_EQ(report(ann), nothing);
    EXPECT_EQ(report(bob), nothing);
    EXPECT_THAT(bob.search("/data/matches").each("/_id"), ElementsAre(lively));
    EXPECT_EQ(bob.search("/data/challenges").body, "[]");
    // Nothing was said in either chat. The one that stays is the one that the lively match names.
    EXPECT_THAT(bob.search("/data/chat").each("/_id"), ElementsAre(livelyChat)) << "not " << forgottenChat;
}

TEST_F(Documents, ALastTurnSentAgainIsKnownForSixtyDaysAfterItsMatchWasDeleted) {
    const std::string id = createFromAnnToBob("matches"), update = "/data/matches/update";
    ASSERT_EQ(bob.put(update, turn(bob, ann, "the end", id)).status, 200);
    ann.remove("/data/matches/delete/" + id);
    service.letHoursPass(59 * 24);
    bob.post("/run/removeoldmatches");
    EXPECT_EQ(bob.put(update, turn(bob, ann, "the end", id)).status, 200);
    // Counted from the delete this is day 120, and even from the resend just before it is 61 days,
    // so the turn is past its sixty either way. The call to removeoldmatches after each jump gives
    // the service the occasion to forget.
    service.letHoursPass(61 * 24);
    bob.post("/run/removeoldmatches");
    EXPECT_THAT(bob.put(update, turn(bob, ann, "the end", id)), IsRefusedWith(404)) << "not for ever";
}

/// Each of Ann's devices removes the match that Bob abandoned, naming itself: one removal is the one that took it.
TEST_F(Documents, AMatchRemovedByNameIsTheRemoversAloneForSixtyDays) {
    const std::string id = createFromAnnToBob("matches"), plain = createFromAnnToBob("matches", "2");
    const auto by = [](const ServiceClient& player, const std::string& match, const std::string& remover) {
        return player.remove("/data/matches/delete/" + match + (remover.empty() ? "" : "?remover=" + remover)).status;
    };
    ASSERT_EQ(by(ann, id, "rfirst"), 200);
    ASSERT_EQ(by(ann, plain, ""), 200);
    // Ann's first device repeats its removal and succeeds, while her second is told that another
    // took the match. A removal without a name succeeds as before, Bob's removal is not measured
    // against Ann's, and the plain match has no earlier remover to clash with.
    for (const auto& [player, match, remover, status] : {std::tuple{&ann, id, "rfirst", 200},
                                                         {&ann, id, "rsecond", 404},
                                                         {&ann, id, "", 200},
                                                         {&bob, id, "rfirst", 200},
                                                         {&ann, plain, "rsecond", 200}})
        EXPECT_EQ(by(*player, match, remover), status) << player->id << ' ' << match << ' ' << remover;
    EXPECT_THAT(ann.remove("/data/matches/delete/" + id + "?remover=" + std::string(65, 'r')), IsRefusedWith(400));

    service.letHoursPass(59 * 24);
    ann.post("/run/removeoldmatches");
    EXPECT_EQ(by(ann, id, "rsecond"), 404);
    service.letHoursPass(61 * 24);
    ann.post("/run/removeoldmatches");
    // Once the first remover is forgotten, the second device's request is again a plain delete of
    // something gone, which succeeds.
    EXPECT_EQ(by(ann, id, "rsecond"), 200) << "not for ever";
}

TEST_F(Documents, RefusesWhatNoGameSends) {
    for (const std::string collection : {"challenges", "matches", "chat"}) {
        // The receiver's id has the form of an id, but no account has it.
        const std::string toNobody = object({{"user2", ann.id}, {"user1", std::string(24, '0')}});
        EXPECT_THAT(ann.post("/data/" + collection + "/create", toNobody), IsRefusedWith(400)) << collection;
    }

    const auto challengeWith = [&](const std::string& member, const std::string& text) {
        return ann.post("/data/challenges/create",
                        object({{"user2", ann.id}, {"user2name", "ann"}, {"user1", bob.id}, {member, text}}));
    };
    std::string longestName;
    // Each of these characters takes three bytes in UTF-8, so the name has 192 bytes but 64
    // characters. That it is accepted, and refused with one letter more, shows that the limit
    // counts characters.
    for (int i = 0; i < 64; ++i)
        longestName += "漢";
    const ServiceClient::Reply longest = challengeWith("user1name", longestName);
    EXPECT_EQ(longest.status, 200);
    EXPECT_THAT(challengeWith("user1name", longestName + 'x'), IsRefusedWith(413));
    EXPECT_THAT(challengeWith("user2name", std::string(65, 'x')), IsRefusedWith(413));
    EXPECT_THAT(challengeWith("note", "x"), IsRefusedWith(400));
    // A pair has one open challenge at most. If Ann's stayed, the one from Bob below would be
    // answered with it, and Ann could not accept her own.
    ann.remove("/data/challenges/delete/" + longest["/_id"]);

    // Every name is a text, as the lists that show it read it.
    challenge(bob, ann);
    // An array, an object and a number, written into the JSON by hand as the value of a name. With
    // Bob's challenge open, a match is refused here for the name and not for want of a challenge.
    for (const char* name : {R"(["ann"])", R"({"first":"ann"})", "7"}) {
        for (const std::string collection : {"challenges", "matches", "chat"}) {
            const std::string body =
                R"({"user2":")" + ann.id + R"(","user1":")" + bob.id + R"(","user1name":)" + name + '}';
            EXPECT_THAT(ann.post("/data/" + collection + "/create", body), IsRefusedWith(400)) << collection << name;
        }
        EXPECT_THAT(ann.post("/account/update", std::string(R"({"name":)") + name + '}'), IsRefusedWith(400));
    }

    challenge(bob, ann);
    const std::string id = ann.post("/data/matches/create", turn(ann, bob, "1"))["/_id"];
    // Opens a challenge so that the next create fails only for its winner, who is not one of the
    // two. The name is new because Bob has not played yet, and his former one would be answered
    // with the match just begun.
    challenge(bob, ann, "another");
    EXPECT_THAT(ann.post("/data/matches/create", turn(ann, bob, "2", "", eve.id)), IsRefusedWith(400));
    EXPECT_THAT(bob.put("/data/matches/update",
                        object({{"user2", bob.id}, {"user1", ann.id}, {"idlose", eve.id}, {"_id", id}})),
                IsRefusedWith(400));
    EXPECT_EQ(bob.put("/data/matches/update", turn(bob, ann, "3", id, ann.id)).status, 200);
}

TEST_F(Documents, OneAccountCanNotBuryAnothersRequests) {
    const std::string create = "/data/challenges/create", name(64, 'x');
    const auto challengeFromAnn = [&](const std::string& to) {
        return ann.post(create, object({{"user2", ann.id}, {"user2name", name}, {"user1", to}, {"user1name", name}}));
    };
    // All three go to Bob, so they make one open challenge and take one place of Ann's limit. The
    // 255 other accounts bring her to 256, and the one to Eve would be the 257th.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(challengeFromAnn(bob.id).status, 200);
    std::string last;
    for (const std::string& other : service.addAccounts(255))
        ASSERT_EQ((last = challengeFromAnn(other)["/_id"]).size(), 24u);
    EXPECT_THAT(challengeFromAnn(eve.id), IsRefusedWith(429));
    // This adds no challenge, as the pair's open one is returned, so a full sender can still
    // resend.
    EXPECT_EQ(challengeFromAnn(bob.id).status, 200) << "the one that is open";
    // The limit belongs to the sender: Ann's challenges do not keep Eve from challenging Bob.
    EXPECT_EQ(eve.post(create, object({{"user2", eve.id}, {"user1", bob.id}})).status, 200);

    EXPECT_EQ(bob.search("/data/challenges", "{'user1':'" + bob.id + "'}").each("/_id").size(), 2u);
    const ServiceClient::Reply sent = ann.search("/data/challenges", "{'user2':'" + ann.id + "'}");
    EXPECT_EQ(sent.each("/_id").size(), 256u);
    // With both names at the longest length accepted, 256 challenges must stay below 1,048,576
    // bytes, which leaves each less than 4,096 on average.
    EXPECT_LT(sent.body.size(), 1u << 20) << "far below what the game takes";

    // Removing one challenge frees its place, so the create that was refused above now succeeds.
    ann.remove("/data/challenges/delete/" + last);
    EXPECT_EQ(challengeFromAnn(eve.id).status, 200);
}
