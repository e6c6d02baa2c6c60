// SPDX-License-Identifier: MIT
// The index of a window's child rectangles against the plain answers: the rectangles that meet a
// query, found by testing every one, and the part of a query none of them covers, pixel by
// pixel, for layouts of a table and queries drawn at random.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "QtChildIndex_p.h"

using namespace fxd;

namespace {

// One named set of child rectangles; the index is built from Rects and checked against them in
// their order.
struct TLayout {
    const char* Name;
    std::vector<QRect> Rects;
};

// A grid of cells with gaps, as a form of controls lays them out.
std::vector<QRect> Grid(int columns, int rows, int width, int height, int gap) {
    // Each cell starts one gap past the last: with width 17 and gap 3, columns start at x = 3, 23,
    // 43 and so on, and there is a gap before the first cell but none after the last.
    std::vector<QRect> rects;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            rects.emplace_back(c * (width + gap) + gap, r * (height + gap) + gap, width, height);
    return rects;
}

std::vector<TLayout> Layouts() {
    std::vector<TLayout> layouts{
        {"none", {}},
        {"one", {QRect(10, 10, 30, 20)}},
        {"grid", Grid(12, 9, 17, 6, 3)},
        {"overlapping and nested",
         {QRect(0, 0, 50, 40), QRect(10, 10, 10, 10), QRect(30, 5, 40, 60), QRect(-20, -5, 30, 12),
          QRect(45, 35, 5, 5)}},
        {"tall beside short",
         {QRect(5, -30, 8, 200), QRect(20, 10, 30, 4), QRect(20, 90, 30, 4), QRect(60, 0, 4, 4)}},
        {"empty ones among them",
         {QRect(0, 0, 0, 10), QRect(3, 3, 20, 20), QRect(50, 50, 10, 0), QRect(40, 5, 10, 10)}},
    };
    // Rectangles at random, some far larger than the rest.
    std::mt19937 random(27);
    // The seed is fixed, so the scattered layout is the same on every run; every fifteenth
    // rectangle (i = 0, 15, 30, 45) is five times larger, up to 150 pixels a side.
    std::uniform_int_distribution<int> place(-40, 160);
    std::uniform_int_distribution<int> size(1, 30);
    TLayout scattered{"scattered", {}};
    for (int i = 0; i < 60; ++i) {
        const int big = i % 15 == 0 ? 5 : 1;
        scattered.Rects.emplace_back(place(random), place(random), size(random) * big,
                                     size(random) * big);
    }
    layouts.push_back(scattered);
    return layouts;
}

std::vector<QRect> Queries() {
    // Fixed queries cover all layouts at once, one pixel, a thin band each way and a square beyond
    // every fixed layout; forty random ones on a fixed seed follow.
    std::vector<QRect> queries{QRect(-100, -100, 400, 400), QRect(0, 0, 1, 1),
                               QRect(12, 11, 5, 3),         QRect(-50, 20, 300, 7),
                               QRect(30, -60, 6, 260),      QRect(200, 200, 10, 10)};
    std::mt19937 random(2700);
    std::uniform_int_distribution<int> place(-50, 170);
    std::uniform_int_distribution<int> size(1, 90);
    for (int i = 0; i < 40; ++i)
        queries.emplace_back(place(random), place(random), size(random), size(random));
    return queries;
}

// The failure label, such as "grid, query 12,11 5x3".
std::string Describe(const char* layout, const QRect& q) {
    return std::string(layout) + ", query " + std::to_string(q.x()) + "," + std::to_string(q.y()) +
           " " + std::to_string(q.width()) + "x" + std::to_string(q.height());
}

TEST(QtChildIndexTest, FindsExactlyTheRectanglesThatMeetAQueryInTheirOrder) {
    for (const TLayout& layout : Layouts()) {
        TQtChildIndex index;
        index.Assign(layout.Rects);
        for (const QRect& q : Queries()) {
            std::vector<int> expected;
            for (std::size_t i = 0; i < layout.Rects.size(); ++i)
                if (!layout.Rects[i].isEmpty() && layout.Rects[i].intersects(q))
                    expected.push_back(static_cast<int>(i));
            // The vector starts with -1, so an exact match shows Meeting replaces what it is given
            // instead of appending.
            std::vector<int> found{-1};
            index.Meeting(q, found);
            EXPECT_EQ(found, expected) << Describe(layout.Name, q);
        }
    }
}

TEST(QtChildIndexTest, LeavesUncoveredEveryPixelOfAQueryNoRectangleCoversOnceAndNoOther) {
    for (const TLayout& layout : Layouts()) {
        TQtChildIndex index;
        index.Assign(layout.Rects);
        for (const QRect& q : Queries()) {
            // What the call appends to stays.
            std::vector<QRect> uncovered{QRect(1000, 1000, 1, 1)};
            // A work vector the call takes besides its output; the test only supplies it and reads
            // nothing from it.
            std::vector<int> scratch;
            index.AddUncovered(q, scratch, uncovered);
            ASSERT_FALSE(uncovered.empty());
            EXPECT_EQ(uncovered.front(), QRect(1000, 1000, 1, 1));
            int wrong = 0;
            for (int y = q.top(); y <= q.bottom(); ++y) {
                for (int x = q.left(); x <= q.right(); ++x) {
                    bool covered = false;
                    for (const QRect& r : layout.Rects)
                        covered = covered || r.contains(x, y);
                    int times = 0;
                    for (std::size_t i = 1; i < uncovered.size(); ++i)
                        times += uncovered[i].contains(x, y) ? 1 : 0;
                    if (times != (covered ? 0 : 1)) ++wrong;
                }
            }
            for (std::size_t i = 1; i < uncovered.size(); ++i)
                EXPECT_TRUE(q.contains(uncovered[i])) << Describe(layout.Name, q);
            EXPECT_EQ(wrong, 0) << Describe(layout.Name, q);
        }
    }
}

TEST(QtChildIndexTest, AGridLeavesAboutOneRectangleAChildWhenAllOfItIsAsked) {
    // The gaps of a row of cells are one band; the gap between two rows is one rectangle.
    const std::vector<QRect> grid = Grid(40, 30, 20, 10, 4);
    TQtChildIndex index;
    index.Assign(grid);
    std::vector<QRect> uncovered;
    std::vector<int> scratch;
    // The query covers the whole grid and its trailing gaps: 40 × 24 + 4 = 964 by 30 × 14 + 4 =
    // 424; each row of cells leaves 41 vertical gaps and there are 31 horizontal gaps, 30 × 41 +
    // 31 = 1261 rectangles.
    index.AddUncovered(QRect(0, 0, 40 * 24 + 4, 30 * 14 + 4), scratch, uncovered);
    EXPECT_EQ(uncovered.size(), std::size_t{30 * 41 + 31});
}

TEST(QtChildIndexTest, AssigningAgainReplacesWhatItHeld) {
    TQtChildIndex index;
    index.Assign({QRect(0, 0, 10, 10), QRect(20, 0, 10, 10)});
    index.Assign({QRect(100, 100, 5, 5)});
    std::vector<int> found;
    index.Meeting(QRect(0, 0, 200, 200), found);
    // Only the newly assigned rectangle is found, under its own index 0; the rectangles from the
    // first Assign are gone.
    EXPECT_EQ(found, std::vector<int>{0});
    index.Assign({});
    // After an empty Assign, Meeting leaves found empty although it held an entry, and Size
    // reports nothing held.
    index.Meeting(QRect(0, 0, 200, 200), found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(index.Size(), 0u);
}

} // namespace
