/*
 * Checks which entry a full RecentlyUsed of three gives up.
 */
#include "service/RecentlyUsed.h"

#include <gtest/gtest.h>

#include <string>

TEST(RecentlyUsed, ForgetsWhatWasUsedLeastRecentlyWhenFull) {
    service::RecentlyUsed<std::string, int> kept(3);
    for (const char* key : {"a", "b", "c"})
        kept.keep(key, 1);
    kept.find("b"); // looking is no use
    // Keeping "a" again replaces its value and makes "b" the oldest, so "d" pushes out "b".
    kept.keep("a", 2);
    kept.keep("d", 1);
    EXPECT_EQ(kept.find("b"), nullptr) << "the least recently kept";
    EXPECT_EQ(*kept.find("a"), 2);
    kept.forget("c");
    kept.keep("e", 1);
    for (const char* key : {"a", "d", "e"})
        EXPECT_NE(kept.find(key), nullptr) << key << ": the place of what was forgotten is taken first";
}
