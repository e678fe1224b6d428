/*
 * Checks that parseQuery turns the search filters it supports into the expected Query, compared as
 * a whole, and throws Refusal for near misses.
 */
#include "service/Query.h"
#include "service/Refusal.h"

#include <gtest/gtest.h>

using namespace service;

TEST(Query, ReadsEveryFormTheGameSends) {
    // An $oid wrapper leaves just its text, and $ne sets the flag after the values. An empty $in
    // gives a field with no values, which differs from {}, a query with no fields.
    const std::pair<const char*, Query> cases[] = {
        {"", {}},
        {" { } ", {}},
        {"{'user1':'a'}", {{"user1", {"a"}}}},
        {"{'_id':{'$oid':'7f'}}", {{"_id", {"7f"}}}},
        {"{'userid':{$in:[]}}", {{"userid", {}}}},
        {"{'credentials.fb_uid':{$in:['1','2']}}", {{"credentials.fb_uid", {"1", "2"}}}},
        {"{'_id':{$in:[{'$oid':'a'},{'$oid':'b'}]}}", {{"_id", {"a", "b"}}}},
        {"{'_id':{$ne:{'$oid':'a'}}}", {{"_id", {"a"}, true}}},
        {R"({'profile.name':{$in:['O\'Hara\\ "]}']}})", {{"profile.name", {R"(O'Hara\ "]})"}}}},
        {R"({"a" : "", b:'c'})", {{"a", {""}}, {"b", {"c"}}}},
    };
    for (const auto& [text, query] : cases)
        EXPECT_EQ(parseQuery(text), query) << text;
}

TEST(Query, RefusesAnythingElse) {
    for (const char* text :
         {"{", "[]", "{'a'}", "{'a':}", "{'a':1}", "{'a':'b", "{'a':'b\\", "{'a':'b',}", "{'a':'b'}x",
          "{'a':'b' 'c':'d'}", "{'a':{$gt:'b'}}", "{'a':{$in:['b',]}}", "{'a':{$in:'b'}}", "{'a':{$ne:{$ne:'b'}}}",
          "{'':'b'}", "{'a..b':'c'}", "{'a[0]':'b'}", "{$where:'1'}"})
        EXPECT_THROW(parseQuery(text), Refusal) << text;
}
