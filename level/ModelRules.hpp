#pragma once
// The rules of a ball model as plain functions over ball indices: cutting the model into
// groups, colouring the groups, marking the patch a shot hits, ordering it into rings, the
// wave's wait and the recount. GameModel keeps the balls; these keep the logic testable with
// a handful of indices and no scene. Every walk over a patch uses an explicit stack or queue:
// a patch can hold thousands of balls.
#include <functional>
#include <utility>
#include <vector>

namespace level {

// Ball i's neighbours, as indices into the model's ball list.
using NeighbourLists = std::vector<std::vector<int>>;

// Group size bounds of a difficulty (CurrentDifficulty): harder levels cut smaller patches.
struct GroupBounds {
    int minGroupCount = 0;
    int maxGroupCount = 0;
};
GroupBounds GroupBoundsForDifficulty(int difficulty);

// A division of the balls: the group of every ball, and each group's balls in joining order.
// Emptied groups stay in the list, so group ids stay valid.
struct GroupDivision {
    std::vector<int> groupOfBall;
    std::vector<std::vector<int>> groups;
};

// The group ball `ball` should join (findSuitableGroupAround): that of its first neighbour, in
// list order, that is grouped, in another group than its own, and holds more than 0 and fewer
// than `groupRange` balls; else its own group, or, when it has none, a new empty group appended
// to `division.groups`. A ball not yet grouped holds -1 in `division.groupOfBall`.
int FindSuitableGroupAround(const NeighbourLists& neighbours, GroupDivision& division, int ball, int groupRange);

// Cuts `neighbours.size()` balls into connected groups of about the bounds' size. The growth
// pass visits the balls in index order; `beforeVisit(i)`, when given, runs first for ball i
// (animal models fill ball i's neighbour list there, with its own random axis order, so the
// list must be ready when it returns). A ball joins the group of its first grouped neighbour
// whose group is below a freshly drawn bound, else starts a group. Then five merge passes move
// the balls of small groups to the group of their first neighbour in another non-empty group.
// Draws from the game's random source.
GroupDivision DivideGroups(const NeighbourLists& neighbours, GroupBounds bounds,
                           const std::function<void(int)>& beforeVisit = {});

// Colour ids in the order they first appeared, each with its balls in index order.
using ColorBalls = std::vector<std::pair<int, std::vector<int>>>;

// Draws a colour of `colorList` for every group in order (empty groups draw too, as the
// division's random sequence expects) and writes it to `colorOfBall` for the group's balls.
// `paintGroup(colorId, group)`, when given, runs for each non-empty group right after its colour
// is drawn and before the next draw: the model paints the group's balls there, and the first
// paint of a stage may draw its palette, which must come between those two draws.
// Returns the balls by colour, colours in the order they were first drawn for a non-empty
// group. `colorList` must not be empty.
ColorBalls ColorGroups(const std::vector<std::vector<int>>& groups, const std::vector<int>& colorList,
                       std::vector<int>& colorOfBall,
                       const std::function<void(int colorId, const std::vector<int>& group)>& paintGroup = {});

// Marks the patch of `start` (markColor): every ball joined to it through neighbours of its old
// colour takes `colorId` in `colorOfBall`; returns the marks (1 on the patch). An explicit stack
// walks it, so a patch of any size needs no deep recursion.
std::vector<char> MarkColor(const NeighbourLists& neighbours, std::vector<int>& colorOfBall, int start, int colorId);
// The next ring after `thisLst` (findNextSpreadLst): for each ball of it in order and each of
// its neighbours in order, a marked neighbour loses its mark and joins.
std::vector<int> FindNextSpreadLst(const NeighbourLists& neighbours, std::vector<char>& marked,
                                   const std::vector<int>& thisLst);
// The marked patch in rings from `first` (generateOrderedLst), breadth first: ring 0 is `first`
// alone, ring k the balls first reached in k neighbour steps, each ball in exactly one ring; no
// mark is left.
std::vector<std::vector<int>> GenerateOrderedLst(const NeighbourLists& neighbours, std::vector<char>& marked, int first);

// MarkColor then GenerateOrderedLst: the patch of `start` takes `colorId` in `colorOfBall` and
// comes back in rings.
std::vector<std::vector<int>> MarkColorLst(const NeighbourLists& neighbours, std::vector<int>& colorOfBall,
                                           int start, int colorId);

// Seconds from the start of a wave of `ringCount` rings to the driver's continuation; never
// under 0.248 s, growing by 0.031 s per two rings on long waves.
float ColoringWait(int ringCount, float reduceDuration);

// The balls by colour id, colours in order of their first ball by index.
ColorBalls CountColors(const std::vector<int>& colorOfBall);

}  // namespace level
