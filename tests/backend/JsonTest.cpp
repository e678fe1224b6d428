/*
 * Fixes what callers may expect of Json: compact output in insertion order, reads that fall back
 * to a default when the type is wrong, and a null result for text that is not one complete
 * document of reasonable depth and range.
 */
#include "backend/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(Json, WritesCompactlyInTheOrderSetAndReadsItBack) {
    Json json = Json::object().set("z", 1).set("text", "\"ñ\"\n").set("list", Json::array().push(true).push(0.5));
    // Setting z again replaces its value but keeps its first place.
    json.set("z", -2).set("none", Json());
    EXPECT_EQ(json.dump(), R"({"z":-2,"text":"\"ñ\"\n","list":[true,0.5],"none":null})");
    EXPECT_EQ(Json::parse(json.dump()), json);
}

TEST(Json, TheWrongTypeReadsAsMissing) {
    const Json json = Json::parse(R"({"n": 12.9, "s": "12", "huge": 1e30, "wide": 4294967297, "list": [1]})");
    EXPECT_EQ(json.integer("n"), 12);
    EXPECT_EQ(json.text("n", "?"), "?");
    EXPECT_FALSE(json.flag("n"));
    // The text "12" is not converted, and numbers outside the range of int are refused. Wrapped to
    // 32 bits, 4294967297 would read as 1.
    for (const char* key : {"s", "huge", "wide", "list", "absent"})
        EXPECT_EQ(json.integer(key, -1), -1) << key;
    // An index past the end gives null, and looking up a key in that null gives null again.
    EXPECT_TRUE(json["list"][1]["deeper"].isNull());
    EXPECT_TRUE(json.elements().empty());
}

TEST(Json, WhatIsNotJsonOrIsAbsurdlyDeepParsesAsNull) {
    // The brackets balance, so only the depth can be the ground for refusal. Recursing once per
    // level without a limit could exhaust the stack.
    const std::string deep = std::string(500'000, '[') + std::string(500'000, ']');
    // The explicit length of 4 keeps the NUL and the x behind it, which a parser stopping at the
    // NUL would overlook.
    for (const std::string& text : {std::string(), deep, std::string("{}\0x", 4), std::string("{}x"),
                                    std::string(R"({"a":)"), std::string("1e999"), std::string("<html>")})
        EXPECT_TRUE(Json::parse(text).isNull()) << text.substr(0, 20);
}

TEST(Json, ANumberBeyondWhatADoubleHoldsIsRefusedAndTheLargestAreWrittenBackAsTheyCame) {
    // The last of these equals 1.7976931348623159e308, just above the largest double, though its
    // exponent looks harmless.
    for (const char* text : {"2.025e311", "-2.025e311", "[1.8e308]", R"({"a":17976931348623159e292})"})
        EXPECT_TRUE(Json::parse(text).isNull()) << text;
    for (const char* text : {"[1.7976931348623157e308]", "[-1.7976931348623157e308]", R"({"a":5e-324})"})
        EXPECT_EQ(Json::parse(text).dump(), text);
}

} // namespace
