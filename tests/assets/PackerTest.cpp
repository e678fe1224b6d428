/*
 * Packs 300 random rectangles, then paints each with its margin onto blank pages to prove that
 * none overlap or stick out and that little space is wasted.
 */
#include "assets/Packer.h"

#include <gtest/gtest.h>

#include <random>

using namespace assets;

TEST(Packer, FillsPagesTightlyAndKeepsTheMargins) {
    constexpr int Margin = 2, Side = 256;
    // The default seed gives the same rectangles on each run, so a failure can be repeated.
    std::minstd_rand random;
    std::vector<Rect> rectangles(300);
    for (Rect& each : rectangles)
        each = {0, 0, 1 + static_cast<int>(random() % 50), 1 + static_cast<int>(random() % 50)};

    const Packing packing = pack(rectangles, Margin, Side);

    std::vector<Image> pages;
    for (const Rect page : packing.pages) {
        ASSERT_LE(std::max(page.width, page.height), Side);
        EXPECT_EQ(page.width % 2 + page.height % 2, 0);
        pages.emplace_back(page.width, page.height);
    }
    std::size_t covered = 0;
    for (std::size_t index = 0; index < rectangles.size(); ++index) {
        const auto [page, left, top] = packing.places[index];
        // A place is the corner of the rectangle without its margin. Margins may not overlap each
        // other either, so neighbours lie at least 4 pixels apart.
        for (int y = top - Margin; y < top + rectangles[index].height + Margin; ++y)
            for (int x = left - Margin; x < left + rectangles[index].width + Margin; ++x, ++covered) {
                ASSERT_TRUE(x >= 0 && y >= 0 && x < pages[page].width() && y < pages[page].height());
                // The alpha channel serves as a visit counter: the check sees the old value, and
                // the increment marks the pixel.
                ASSERT_EQ(pages[page].at(x, y).alpha++, 0) << "overlap at rectangle " << index;
            }
    }
    EXPECT_GT(covered, packing.area() * 0.85);
    // 255 plus a margin of 2 on both sides makes 259, which exceeds the page's 256.
    EXPECT_THROW(pack({{0, 0, Side - 1, 1}}, Margin, Side), std::runtime_error);
}
