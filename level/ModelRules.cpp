/*
 * Works on ball indices and neighbour lists, with no scene objects, to decide which balls share a
 * group, which colour a group takes and how a shot spreads. DivideGroups grows groups and then
 * dissolves small ones, and ColorGroups turns its groups into colour ids. A shot runs MarkColor
 * first and GenerateOrderedLst second, because the rings are peeled off the marks that the fill
 * leaves. CountColors rebuilds the balls-by-colour table from the ids alone.
 */
#include "level/ModelRules.hpp"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/frame/Random.hpp"

namespace level {
namespace {

constexpr int Ungrouped = -1;
constexpr int MergePasses = 5;

ColorBalls::iterator findColor(ColorBalls& byColor, int colorId) {
    return std::find_if(byColor.begin(), byColor.end(), [&](const auto& entry) { return entry.first == colorId; });
}

// Appends a missing colour at the end, which keeps entries in order of first appearance.
std::vector<int>& entryOf(ColorBalls& byColor, int colorId) {
    auto it = findColor(byColor, colorId);
    if (it != byColor.end()) return it->second;
    byColor.emplace_back(colorId, std::vector<int>{});
    return byColor.back().second;
}

}  // namespace

// Takes the first fitting group in neighbour order, not the smallest or largest. A ball that
// already has a group falls back to it, so a new group opens only for an ungrouped ball. The new
// group is empty until the caller adds the ball.
int FindSuitableGroupAround(const NeighbourLists& neighbours, GroupDivision& division, int ball, int groupRange) {
    int own = division.groupOfBall[ball];
    for (int index : neighbours[ball]) {
        int group = division.groupOfBall[index];
        if (group == Ungrouped || group == own) continue;
        int size = int(division.groups[group].size());
        if (size > 0 && size < groupRange) return group;
    }
    if (own != Ungrouped) return own;
    division.groups.emplace_back();
    return int(division.groups.size()) - 1;
}

// Difficulty 0 gives {25, 100} and 3 gives {10, 40}; values outside 0 to 4 get the same bounds as
// 4, {5, 20}.
GroupBounds GroupBoundsForDifficulty(int difficulty) {
    if (difficulty > 4 || difficulty < 0) return {5, 20};
    return {25 - 5 * difficulty, 100 - 20 * difficulty};
}

GroupDivision DivideGroups(const NeighbourLists& neighbours, GroupBounds bounds,
                           const std::function<void(int)>& beforeVisit) {
    int ballCount = int(neighbours.size());
    GroupDivision division;
    division.groupOfBall.assign(ballCount, Ungrouped);

    for (int ball = 0; ball < ballCount; ++ball) {
        if (division.groupOfBall[ball] != Ungrouped) continue;
        // Runs before this ball's neighbour list is read, so the hook can still affect what the
        // search sees.
        if (beforeVisit) beforeVisit(ball);
        // The size limit is redrawn for each ball: bounds {25, 100} give a lower end of 80, since
        // 100 * 0.8 exceeds 25.
        int lower = std::max(bounds.minGroupCount, platform::RoundToInt(float(bounds.maxGroupCount) * 0.8f));
        int groupRange = platform::RandomRange(lower, bounds.maxGroupCount);
        int group = FindSuitableGroupAround(neighbours, division, ball, groupRange);
        division.groupOfBall[ball] = group;
        division.groups[group].push_back(ball);
    }

    int smallGroup = std::max(bounds.minGroupCount, bounds.maxGroupCount - 20);
    // One pass may free only the rim of a small group. In a chain a-b-c stored in that order,
    // where only c touches another group, c leaves first, b in the next pass and a in the third.
    for (int pass = 0; pass < MergePasses; ++pass) {
        for (size_t k = 0; k < division.groups.size(); ++k) {
            if (int(division.groups[k].size()) >= smallGroup) continue;
            std::vector<int> moved;
            // Index, not reference: joining another group may grow the list of groups' storage.
            for (size_t i = 0; i < division.groups[k].size(); ++i) {
                int ball = division.groups[k][i];
                // With ballCount as the limit, a merge ignores maxGroupCount, so a receiving group
                // may outgrow it.
                int target = FindSuitableGroupAround(neighbours, division, ball, ballCount);
                if (target == int(k)) continue;
                division.groupOfBall[ball] = target;
                division.groups[target].push_back(ball);
                moved.push_back(ball);
            }
            if (moved.empty()) continue;
            // Leavers are removed only after the scan, so the index loop skips no ball. An emptied
            // group keeps its slot, because group ids are positions in this list.
            auto& members = division.groups[k];
            members.erase(std::remove_if(members.begin(), members.end(),
                                         [&](int ball) { return division.groupOfBall[ball] != int(k); }),
                          members.end());
        }
    }
    return division;
}

ColorBalls ColorGroups(const std::vector<std::vector<int>>& groups, const std::vector<int>& colorList,
                       std::vector<int>& colorOfBall,
                       const std::function<void(int colorId, const std::vector<int>& group)>& paintGroup) {
    ColorBalls byColor;
    for (const auto& group : groups) {
        // Drawn before the empty check, so empty groups also use up a random number. colorList
        // must not be empty.
        int key = colorList[platform::RandomRange(0, int(colorList.size()))];
        if (group.empty()) continue;
        std::vector<int>& balls = entryOf(byColor, key);
        for (int ball : group) {
            balls.push_back(ball);
            colorOfBall[ball] = key;
        }
        if (paintGroup) paintGroup(key, group);
    }
    return byColor;
}

// Flood fill over balls of the start's old colour. The marks, not the colours, stop revisits: when
// colorId equals the old colour, repainting changes nothing and the loop would otherwise never
// end.
std::vector<char> MarkColor(const NeighbourLists& neighbours, std::vector<int>& colorOfBall, int start, int colorId) {
    const int original = colorOfBall[start];
    std::vector<char> marked(colorOfBall.size(), 0);
    std::vector<int> stack{start};
    marked[start] = 1;
    colorOfBall[start] = colorId;
    while (!stack.empty()) {
        int ball = stack.back();
        stack.pop_back();
        for (int next : neighbours[ball]) {
            if (marked[next] || colorOfBall[next] != original) continue;
            marked[next] = 1;
            colorOfBall[next] = colorId;
            stack.push_back(next);
        }
    }
    return marked;
}

std::vector<int> FindNextSpreadLst(const NeighbourLists& neighbours, std::vector<char>& marked,
                                   const std::vector<int>& thisLst) {
    std::vector<int> next;
    for (int ball : thisLst)
        for (int neighbour : neighbours[ball])
            if (marked[neighbour]) {
                // Clearing the mark on pickup puts a ball in one ring only, even when several
                // balls of the current ring touch it.
                marked[neighbour] = 0;
                next.push_back(neighbour);
            }
    return next;
}

// Breadth-first walk that uses up the marks. The first ball's mark is cleared up front, or its
// neighbours would pick it up again in ring 2.
std::vector<std::vector<int>> GenerateOrderedLst(const NeighbourLists& neighbours, std::vector<char>& marked, int first) {
    std::vector<std::vector<int>> rings;
    marked[first] = 0;
    std::vector<int> ring{first};
    while (!ring.empty()) {
        std::vector<int> next = FindNextSpreadLst(neighbours, marked, ring);
        rings.push_back(std::move(ring));
        ring = std::move(next);
    }
    return rings;
}

std::vector<std::vector<int>> MarkColorLst(const NeighbourLists& neighbours, std::vector<int>& colorOfBall,
                                           int start, int colorId) {
    std::vector<char> marked = MarkColor(neighbours, colorOfBall, start, colorId);
    return GenerateOrderedLst(neighbours, marked, start);
}

float ColoringWait(int ringCount, float reduceDuration) {
    // Truncation pairs the rings: 10 rings make 6 steps, and with no reduction 6 * 0.031 + 0.1 =
    // 0.286 s. Up to 7 rings the 0.248 s floor applies.
    float steps = std::trunc(float(ringCount) * 0.5f + 1.0f);
    return std::max(steps * 0.031f - reduceDuration + 0.1f, 0.248f);
}

// A colour with no balls left gets no entry, and each list is in ascending ball index.
ColorBalls CountColors(const std::vector<int>& colorOfBall) {
    ColorBalls byColor;
    for (int ball = 0; ball < int(colorOfBall.size()); ++ball) entryOf(byColor, colorOfBall[ball]).push_back(ball);
    return byColor;
}

}  // namespace level
