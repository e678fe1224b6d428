/*
 * Checks that parseChatHistory reads pairs of text and sender, each part led by an underscore, and
 * keeps the pairs before an unfinished or empty part.
 */
#include "online/ChatHistory.h"

#include <gtest/gtest.h>

TEST(ChatHistory, ReadsWholePairsAndStopsAtDamage) {
    const std::pair<const char*, std::vector<ChatLine>> cases[] = {
        {"", {}},
        {"_hi there_ann_¡hola!_bob", {{"hi there", "ann"}, {"¡hola!", "bob"}}},
        {"_hi_ann_cut", {{"hi", "ann"}}},
        {"_hi_ann__bob", {{"hi", "ann"}}},
        {"hi_ann", {}},
        {"____", {}},
    };
    for (const auto& [history, lines] : cases)
        EXPECT_EQ(parseChatHistory(history), lines) << history;
}
