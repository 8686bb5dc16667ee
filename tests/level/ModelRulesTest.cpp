/*
 * Checks the rules that cut a ball model into groups, colour them, spread a shot through a patch
 * and time its wave, using plain lists of ball indices and no scene. A grid and a one-row line
 * stand in for ball models, and the neighbour order they fix decides the expected rings. Tests
 * that divide a model or colour its groups at random seed the generator first; apart from the
 * exact checks on one lone ball and the visiting order, they look for properties such as
 * connectedness rather than one exact result. The other rules are compared with tables worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "level/ModelRules.hpp"
#include "platform/frame/Random.hpp"

namespace {

using level::NeighbourLists;

// A w x h grid of balls, each joined to its four side neighbours in the order left, right,
// down, up; ball (x, y) has index y * w + x.
NeighbourLists grid(int w, int h) {
    NeighbourLists lists(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto& l = lists[y * w + x];
            // The bounds checks leave out sides beyond the edge, so a corner ball has two
            // neighbours. In a grid of 5 x 3, ball 7 is (2, 1) and gets 6, 8, 2, 12 in that order;
            // the expected rings further down depend on it.
            if (x > 0) l.push_back(y * w + x - 1);
            if (x + 1 < w) l.push_back(y * w + x + 1);
            if (y > 0) l.push_back((y - 1) * w + x);
            if (y + 1 < h) l.push_back((y + 1) * w + x);
        }
    return lists;
}

// With one row only left and right remain: ball i is joined to i - 1, then i + 1.
NeighbourLists line(int n) { return grid(n, 1); }

// Whether `balls` are connected through neighbours inside the set.
bool connected(const NeighbourLists& neighbours, const std::vector<int>& balls) {
    // Merging can leave empty groups behind, so an empty set passes here; it also keeps balls[0]
    // below from being read out of range.
    if (balls.empty()) return true;
    std::set<int> inside(balls.begin(), balls.end()), seen{balls[0]};
    std::deque<int> queue{balls[0]};
    while (!queue.empty()) {
        int b = queue.front();
        queue.pop_front();
        // The insert succeeds only the first time a ball is met, so each ball is queued once and
        // the walk ends even on graphs with cycles.
        for (int n : neighbours[b])
            if (inside.count(n) && seen.insert(n).second) queue.push_back(n);
    }
    return seen.size() == inside.size();
}

TEST(ModelRules, GroupBoundsFallWithDifficulty) {
    struct Row {
        int difficulty, min, max;
    };
    // Each step from 0 to 4 takes 5 off the minimum and 20 off the maximum, so difficulty 2 gives
    // 25 - 10 = 15 and 100 - 40 = 60. Values outside 0 to 4 get the bounds of 4.
    for (Row row : {Row{-1, 5, 20}, Row{0, 25, 100}, Row{1, 20, 80}, Row{2, 15, 60}, Row{3, 10, 40}, Row{4, 5, 20},
                    Row{5, 5, 20}}) {
        level::GroupBounds b = level::GroupBoundsForDifficulty(row.difficulty);
        EXPECT_EQ(b.minGroupCount, row.min) << "difficulty " << row.difficulty;
        EXPECT_EQ(b.maxGroupCount, row.max) << "difficulty " << row.difficulty;
    }
}

// Ball 0 looks at its neighbours 1, 2, 3 in that order; the fixture's groups: ball 1 in group 0
// (3 balls), ball 2 in group 1 (1 ball), ball 3 in group 2 (2 balls), group 3 empty.
TEST(ModelRules, ABallJoinsItsFirstNeighboursGroupThatIsStillSmallEnough) {
    struct Case {
        const char* name;
        std::vector<int> around;  // ball 0's neighbours, in the order it tries them
        int own;                  // ball 0's group, -1 when not yet grouped
        int groupRange;
        int expected;
    };
    const Case cases[] = {
        {"the first neighbour below the bound wins", {1, 2, 3}, -1, 4, 0},
        {"a full group is passed over", {1, 2, 3}, -1, 3, 1},
        {"the bound is exclusive", {1, 3}, -1, 2, 4},
        {"the list order decides, not the size", {3, 1}, -1, 4, 2},
        {"its own group is passed over", {1, 2}, 0, 4, 1},
        {"no suitable neighbour keeps its own group", {1}, 0, 4, 0},
        {"no neighbour at all starts a new group", {}, -1, 100, 4},
        {"an empty group never takes a ball", {4}, -1, 100, 4},
    };
    // For the exclusive bound, groups 0 and 2 hold 3 and 2 balls; neither is below 2, so ball 0
    // gets new group 4. When it already has a group, that group is its fallback even at the bound:
    // in the sixth case group 0 holds 4 balls with a range of 4, and ball 0 stays.
    for (const Case& c : cases) {
        NeighbourLists neighbours{c.around, {}, {}, {}, {}, {}, {}, {}};
        level::GroupDivision division;
        // Balls 5..7 fill the groups to their sizes; ball 4 still names group 3, which a merge
        // pass emptied.
        division.groupOfBall = {c.own, 0, 1, 2, 3, 0, 0, 2};
        division.groups = {{1, 5, 6}, {2}, {3, 7}, {}};
        if (c.own == 0) division.groups[0].push_back(0);
        int got = level::FindSuitableGroupAround(neighbours, division, 0, c.groupRange);
        EXPECT_EQ(got, c.expected) << c.name;
        // Groups 0 to 3 exist beforehand, so an answer of 4 must come with a fifth entry.
        EXPECT_EQ(division.groups.size(), c.expected == 4 ? 5u : 4u) << c.name << ": a new group only when needed";
    }
}

TEST(ModelRules, DivisionCutsConnectedGroupsAndDissolvesOnlySmallOnes) {
    struct Case {
        const char* name;
        NeighbourLists neighbours;
        int difficulty;
    };
    const Case cases[] = {
        {"grid 30x30, difficulty 0", grid(30, 30), 0},
        {"grid 30x30, difficulty 4", grid(30, 30), 4},
        {"line of 22, difficulty 4", line(22), 4},
        {"line of 500, difficulty 2", line(500), 2},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            platform::SeedRandom(seed);
            level::GroupBounds bounds = level::GroupBoundsForDifficulty(c.difficulty);
            level::GroupDivision d = level::DivideGroups(c.neighbours, bounds);
            // The size below which a group should have been merged away: 80 at difficulty 0 (100 -
            // 20), 40 at difficulty 2, and 5 at difficulty 4, where 20 - 20 = 0 falls under the
            // minimum.
            int small = std::max(bounds.minGroupCount, bounds.maxGroupCount - 20);
            std::vector<int> seen(c.neighbours.size(), 0);
            for (size_t g = 0; g < d.groups.size(); ++g) {
                for (int ball : d.groups[g]) {
                    ++seen[ball];
                    // The two views of the division must agree: the group listing a ball is the
                    // one the ball names.
                    EXPECT_EQ(d.groupOfBall[ball], int(g)) << c.name;
                }
                EXPECT_TRUE(connected(c.neighbours, d.groups[g])) << c.name << ", group " << g;
                // A small group left standing has no neighbour outside it.
                if (!d.groups[g].empty() && int(d.groups[g].size()) < small) {
                    for (int ball : d.groups[g])
                        for (int n : c.neighbours[ball])
                            EXPECT_EQ(d.groupOfBall[n], int(g)) << c.name << ": small group " << g << " kept";
                }
            }
            // A count of 0 would be a lost ball, a count of 2 one left behind in its old group by
            // a merge.
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }))
                << c.name << ": every ball in exactly one group";
        }
    }
}

TEST(ModelRules, LonelyBallKeepsAGroupOfItsOwn) {
    NeighbourLists neighbours = line(30);
    // The line uses indices 0 to 29, so the appended empty list belongs to ball 30. Its group of
    // one is far below the minimum of 25 but has no neighbour to merge into.
    neighbours.push_back({});  // ball 30 touches nothing
    platform::SeedRandom(7);
    level::GroupDivision d = level::DivideGroups(neighbours, level::GroupBoundsForDifficulty(0));
    int group = d.groupOfBall[30];
    EXPECT_EQ(d.groups[group], std::vector<int>{30});
}

TEST(ModelRules, NeighboursAreMadeJustBeforeEachBallIsVisited) {
    // Animal models fill a ball's neighbour list only when the division reaches it.
    NeighbourLists full = grid(6, 6), lazy(36);
    std::vector<int> order;
    platform::SeedRandom(3);
    // The lists start empty and the callback fills them while the division runs, so the division
    // must read the caller's lists, not a copy taken at the start.
    level::GroupDivision d = level::DivideGroups(lazy, level::GroupBoundsForDifficulty(4), [&](int ball) {
        order.push_back(ball);
        lazy[ball] = full[ball];
    });
    std::vector<int> expected(36);
    for (int i = 0; i < 36; ++i) expected[i] = i;
    // Equality with 0 to 35 also shows that the callback runs once per ball.
    EXPECT_EQ(order, expected);
    for (const auto& g : d.groups) EXPECT_TRUE(connected(full, g));
}

TEST(ModelRules, SameSeedSameDivisionAndColours) {
    auto run = [] {
        // Seeding inside the lambda gives both runs the same random sequence; seeding once outside
        // would let the second run continue where the first stopped.
        platform::SeedRandom(42);
        NeighbourLists neighbours = grid(20, 20);
        level::GroupDivision d = level::DivideGroups(neighbours, level::GroupBoundsForDifficulty(3));
        std::vector<int> colors(neighbours.size(), 0);
        level::ColorGroups(d.groups, {1, 2, 3, 4}, colors);
        return colors;
    };
    EXPECT_EQ(run(), run());
}

TEST(ModelRules, ColoursFollowTheGroups) {
    std::vector<std::vector<int>> groups{{0, 1}, {}, {2, 3, 4}, {5}};
    {
        std::vector<int> colors(6, 0);
        level::ColorBalls byColor = level::ColorGroups(groups, {3}, colors);
        EXPECT_EQ(colors, std::vector<int>(6, 3)) << "one colour in the list colours the whole model";
        ASSERT_EQ(byColor.size(), 1u);
        EXPECT_EQ(byColor[0].second, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        platform::SeedRandom(seed);
        std::vector<int> colors(6, 0);
        level::ColorBalls byColor = level::ColorGroups(groups, {1, 2, 3, 4}, colors);
        EXPECT_EQ(colors[0], colors[1]);
        EXPECT_TRUE(colors[2] == colors[3] && colors[3] == colors[4]);
        // Entries are ordered by first use, not by colour number.
        EXPECT_EQ(byColor.front().first, colors[0]) << "the first group's colour comes first";
        size_t listed = 0;
        for (const auto& [color, balls] : byColor) {
            listed += balls.size();
            for (int b : balls) EXPECT_EQ(colors[b], color);
        }
        EXPECT_EQ(listed, 6u);
    }
}

TEST(ModelRules, ShotRecoloursThePatchInRingsOutwards) {
    // 5 x 3 grid, colours by row: the middle row's left four balls are colour 2.
    //   y=2: 1 1 1 1 1
    //   y=1: 2 2 2 2 1
    //   y=0: 1 3 2 1 1
    NeighbourLists neighbours = grid(5, 3);
    // Indices start at the bottom row of the sketch, so ball 2 is the colour 2 ball just below
    // ball 7 and belongs to the patch too.
    std::vector<int> start{1, 3, 2, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1};
    struct Case {
        const char* name;
        int hit, color;
        std::vector<std::vector<int>> rings;
        std::vector<int> after;
    };
    // Hitting ball 5 reaches 6, then 7, then 8 and 2 together; 8 comes first because right is
    // listed before down. A shot of the patch's own colour still yields every ring although no
    // colour changes, so colour alone cannot tell which balls were visited.
    const Case cases[] = {
        {"patch of 2s hit at its end", 5, 3, {{5}, {6}, {7}, {8, 2}},
         {1, 3, 3, 1, 1, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1}},
        {"patch of 2s hit in its middle", 7, 4, {{7}, {6, 8, 2}, {5}},
         {1, 3, 4, 1, 1, 4, 4, 4, 4, 1, 1, 1, 1, 1, 1}},
        {"shot of the patch's own colour", 6, 2, {{6}, {5, 7}, {8, 2}}, start},
        {"one-ball patch", 1, 4, {{1}}, {1, 4, 2, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Marking recolours the list in place, so every case needs a new copy.
        std::vector<int> colors = start;
        EXPECT_EQ(level::MarkColorLst(neighbours, colors, c.hit, c.color), c.rings) << c.name;
        EXPECT_EQ(colors, c.after) << c.name;
    }
}

// Hit at its end, the line gives one ball per ring and a million rings, the deepest walk for that
// many balls.
TEST(ModelRules, PatchOfAMillionBallsNeedsNoDeepRecursion) {
    const int n = 1000000;
    NeighbourLists neighbours = line(n);
    std::vector<int> colors(n, 1);
    auto rings = level::MarkColorLst(neighbours, colors, 0, 2);
    EXPECT_EQ(int(rings.size()), n);
    EXPECT_TRUE(std::all_of(colors.begin(), colors.end(), [](int c) { return c == 2; }));
}

TEST(ModelRules, WaveWaitGrowsOnlyForLongWaves) {
    struct Row {
        int rings;
        float seconds;
    };
    // From 40 to 100 rings the wait grows by 0.93 s, or 0.0155 s a ring. The same slope would give
    // 39 rings 0.2355 s, which is under the 0.248 s floor.
    for (Row row : {Row{1, 0.248f}, Row{3, 0.248f}, Row{39, 0.248f}, Row{40, 0.251f}, Row{100, 1.181f}})
        EXPECT_NEAR(level::ColoringWait(row.rings, 0.5f), row.seconds, 1e-5f) << row.rings << " rings";
}

TEST(ModelRules, RecountListsColoursInOrderOfTheirFirstBall) {
    // Colour 3 is first seen at ball 0, 1 at ball 1 and 2 at ball 3, hence the order 3, 1, 2.
    level::ColorBalls counted = level::CountColors({3, 1, 3, 2, 1, 3});
    level::ColorBalls expected{{3, {0, 2, 5}}, {1, {1, 4}}, {2, {3}}};
    EXPECT_EQ(counted, expected);
}

}  // namespace
