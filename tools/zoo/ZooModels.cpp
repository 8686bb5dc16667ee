/*
 * Builds the zoo park's templates out of coloured cubes and spheres and returns them as JSON text
 * with relative paths; the writing to disk is left to the caller. AllZooModels checks the zoo
 * table, then calls a builder for each template. A builder usually fills a Model with Obj blocks,
 * Obj::Json turns that tree into JSON, and file lays the JSON out in lines and names it. The
 * enclosure steps add to one Model in a fixed order, because decorations reads back the posts that
 * fence put there. Apart from the table, which sets how many levels a zoo has, the shapes come
 * from constants and a fixed hash, so the same input gives the same text. The animal trees arrive
 * ready made and only pass through the same layout.
 */
#include "tools/zoo/ZooModels.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "progress/ApplicationModel.hpp"
#include "progress/ZooLvData.hpp"
#include "tools/zoo/ZooAnimalModels.hpp"

namespace zoo_models {
namespace {

using ordered_json = nlohmann::ordered_json;

// The interface palette, so the park's paint matches the pages over it.
const char* const kCoral = "#fa6b6b";
const char* const kSunflower = "#ffc742";
const char* const kMint = "#59cc8c";
const char* const kSkyBlue = "#5494f5";
const char* const kInk = "#20406b";
const char* const kWhite = "#ffffff";
// Indexed with % 4 wherever colours take turns, so adding or removing a colour means changing
// those remainders too.
const char* const kPaint[] = {kCoral, kSunflower, kMint, kSkyBlue};

const char* const kWood = "#b5773f";
const char* const kWoodLight = "#d99a57";
const char* const kWoodDark = "#7a4a26";
const char* const kStone = "#a3a9ae";
const char* const kStoneDark = "#868d93";
const char* const kSand = "#f0d9a0";
const char* const kWater = "#4fb8ec";
const char* const kWaterLight = "#8fd6f5";
const char* const kSea = "#48aee8";
const char* const kCream = "#fff4dc";
const char* const kDoor = "#5a3a22";

// Short decimals in the file, and the same text on every machine.
double tidy(float value) { return std::round(double(value) * 1000.0) / 1000.0; }
// Rounds each component to a thousandth: 0.1f widened to double is about 0.1000000015 and would be
// written with all its digits, but comes out as 0.1.
ordered_json vec(glm::vec3 v) { return ordered_json::array({tidy(v.x), tidy(v.y), tidy(v.z)}); }

// One object of a template: a block of one colour when `mesh` is set, else a holder or a place.
struct Obj {
    // Model creates its root this way and names it afterwards; the member defaults make it an
    // unturned, unscaled holder at the origin.
    Obj() = default;
    explicit Obj(std::string name_, glm::vec3 position_ = glm::vec3(0.0f), glm::vec3 rotation_ = glm::vec3(0.0f),
                 glm::vec3 scale_ = glm::vec3(1.0f), std::string mesh_ = "", std::string colour_ = "")
        : name(std::move(name_)), position(position_), rotation(rotation_), scale(scale_), mesh(std::move(mesh_)),
          colour(std::move(colour_)) {}

    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    std::string mesh, colour;
    // Either empty or exactly two entries: Json reads index 1 as soon as the list is not empty.
    std::vector<glm::vec3> tapBox;  // centre, size: a box collider for taps
    std::vector<Obj> children;

    // Writes the name always, but position, rotation and scale only when they differ from the
    // defaults, and components and children only when there are some. A plain holder therefore
    // shrinks to its name, and formatObject can take the lack of "children" as the sign of a leaf.
    // Children are written recursively in the order they were added.
    ordered_json Json() const {
        ordered_json o;
        o["name"] = name;
        if (position != glm::vec3(0.0f)) o["position"] = vec(position);
        if (rotation != glm::vec3(0.0f)) o["rotation"] = vec(rotation);
        if (scale != glm::vec3(1.0f)) o["scale"] = vec(scale);
        ordered_json components = ordered_json::array();
        if (!tapBox.empty())
            components.push_back({{"type", "BoxCollider"}, {"center", vec(tapBox[0])}, {"size", vec(tapBox[1])}});
        // An empty mesh drops the colour as well, so a holder never gets a renderer.
        if (!mesh.empty()) components.push_back({{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", colour}});
        if (!components.empty()) o["components"] = components;
        if (!children.empty()) {
            o["children"] = ordered_json::array();
            for (const Obj& child : children) o["children"].push_back(child.Json());
        }
        return o;
    }
};

// A named point without a mesh: it draws nothing and only marks a position in its parent's frame.
Obj place(const std::string& name, glm::vec3 position) { return Obj(name, position); }

// Collects the blocks of one model. Names are numbered by kind ("tree_2_trunk"), so a diff of
// the files reads as what changed.
class Model {
public:
    explicit Model(std::string name) { root_.name = std::move(name); }

    // A block centred at `centre`, `size` big.
    Obj& Box(const std::string& name, glm::vec3 centre, glm::vec3 size, const char* colour, float yaw = 0.0f) {
        // Only a turn about the vertical is taken here; callers that need a roll or a lean set the
        // rotation on the returned block.
        Obj block(name, centre, {0.0f, yaw, 0.0f}, size, "cube", colour);
        root_.children.push_back(block);
        // The reference points into the child list and may dangle once another block is added, as
        // the list can then move in memory. Use it in the same statement, as in Box(...).rotation
        // = ..., and do not keep it.
        return root_.children.back();
    }
    // A block standing on height `base` at (x, z).
    Obj& Stand(const std::string& name, glm::vec2 at, float base, glm::vec3 size, const char* colour, float yaw = 0.0f) {
        // `at.y` is the z coordinate. The centre lies half the height above the base, which takes
        // the cube mesh to be one unit high about its centre: base 0.2 and height 0.05 give a
        // centre at 0.225 and a top at 0.25.
        return Box(name, {at.x, base + size.y * 0.5f, at.y}, size, colour, yaw);
    }
    // The diameter becomes an equal scale on all axes; callers overwrite the scale of the returned
    // ball to flatten it into a disc or a band.
    Obj& Ball(const std::string& name, glm::vec3 centre, float diameter, const char* colour) {
        root_.children.push_back(Obj(name, centre, glm::vec3(0.0f), glm::vec3(diameter), "sphere", colour));
        return root_.children.back();
    }
    void Add(Obj child) { root_.children.push_back(std::move(child)); }
    // Gives direct access to the tree: builders set the root's lean or tap box through it,
    // decorations looks through the children, and area takes a tree's blocks out.
    Obj& Root() { return root_; }
    std::size_t Count() const { return root_.children.size(); }

private:
    Obj root_;
};

// A small fixed hash, so scenery jitter is the same on every machine and every run.
float jitter(int a, int b) {
    // Unsigned arithmetic wraps in a defined way, so the overflowing products give the same bits
    // everywhere. The second argument works as a salt: callers pass a different one for each
    // property, so size, height and turn of one item vary apart from each other.
    uint32_t h = uint32_t(a) * 73856093u ^ uint32_t(b) * 19349663u ^ 0x9e3779b9u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The remainder runs 0..999, so dividing by 999 can reach both 0 and 1, in steps of about
    // 0.001.
    return float(h % 1000u) / 999.0f;  // 0..1
}

// ---- what grows in an enclosure -------------------------------------------------------------

enum class Tree { Palm, Round, Blossom, Acacia, Bamboo, Pine, SnowPine, Ice };
// Hut and Cabin share their walls and roof in house; the cabin only adds a chimney and logs.
enum class House { Hut, Cabin, Cave, Igloo };

// The look of one enclosure, picked by zoo number. Several colours serve more than one thing:
// groundSide also paints the bushes, fence the trough and the arch pillars, and roof the arch beam
// and some of the cave's rocks, so changing one of them shows in all these places.
struct Biome {
    const char* ground;
    const char* groundSide;
    Tree tree;
    House house;
    const char* wall;
    const char* roof;
    const char* fence;
    const char* fenceRail;
    bool icyWater;
};

// One look per animal of the progress record's list: monkey, foxy, elephant, zebra, panda,
// tiger, reindeer, rabbit, wolf, bear, seals, penguin.
const std::array<Biome, 12> kBiomes = {{
    {"#6cc24a", "#4f9a35", Tree::Palm, House::Hut, "#f3e3c3", kCoral, kWood, kWoodLight, false},
    {"#8fcf55", "#6aa83a", Tree::Round, House::Cabin, "#f5e6cc", kSunflower, kWood, kWoodLight, false},
    {"#e2c96e", "#bfa24e", Tree::Acacia, House::Hut, "#f6e7c1", "#c98a3e", kWood, kWoodLight, false},
    {"#d6d774", "#b0b152", Tree::Acacia, House::Hut, "#fbf1d6", kSkyBlue, kWood, kWoodLight, false},
    {"#86d46e", "#5fae4c", Tree::Bamboo, House::Hut, "#f8edd8", "#d94a3a", "#c0503c", "#e2735b", false},
    {"#5fb548", "#438f33", Tree::Palm, House::Cave, "#a3a9ae", kStoneDark, kWood, kWoodLight, false},
    {"#e9f2f6", "#c7d9e2", Tree::SnowPine, House::Cabin, "#c98f5e", "#b5523b", kWoodDark, kWood, true},
    {"#9fdc6e", "#78b64c", Tree::Blossom, House::Hut, "#fff6ea", "#ff9fb8", kWhite, "#f3f3f3", false},
    {"#74a85e", "#567f44", Tree::Pine, House::Cave, "#979ea4", "#7c838a", kWoodDark, kWood, false},
    {"#7fb05c", "#5e8c41", Tree::Pine, House::Cabin, "#a8703f", "#6d8f3a", kWood, kWoodLight, false},
    {"#dfe9ee", "#b8cbd5", Tree::Ice, House::Cave, "#c2cbd1", "#a9b4bb", "#8fb8cc", "#b9dbe9", true},
    {"#f0f6fa", "#cfe0ea", Tree::Ice, House::Igloo, kWhite, "#dbeaf2", "#8fb8cc", "#b9dbe9", true},
}};

// The plot's map: the walking ground is the middle front; house, pond and trees keep to the
// back and the sides so the animals' paths never cross them.
constexpr glm::vec2 kHouseAt{-2.2f, -2.45f};
constexpr glm::vec2 kPondAt{2.15f, -2.4f};
// The third spot is the back one, between house and pond; trees makes the tree with that index
// smaller, so the order matters.
const glm::vec2 kTreeAt[] = {{-2.85f, 0.3f}, {2.7f, 0.75f}, {0.0f, -3.1f}};
// The fence line runs 0.15 inside the plot's edge, so posts 0.22 wide, which reach 0.11 out from
// it, stay on the plot.
constexpr float kFenceX = kPlotHalf.x - 0.15f, kFenceZ = kPlotHalf.y - 0.15f;
// Half the width of the opening in the front fence. The gate posts, front rails, sandy path, arch
// pillars and flags are all placed from it.
constexpr float kGateHalf = 0.85f;

// Level 0 is a model of its own, with nothing shared with the later levels. The slab is 0.12 high,
// and what lies on it therefore uses 0.12 as its base and not kGroundTop.
void unbuiltPlot(Model& m) {
    m.Stand("plot", {0.0f, 0.0f}, 0.0f, {2.0f * kPlotHalf.x, 0.12f, 2.0f * kPlotHalf.y}, "#d9c08f");
    m.Stand("plot_patch_0", {-1.6f, 1.2f}, 0.12f, {2.2f, 0.02f, 1.6f}, "#cdb27e");
    m.Stand("plot_patch_1", {1.9f, -1.5f}, 0.12f, {1.8f, 0.02f, 2.0f}, "#cdb27e");
    // Stakes and a string mark out the plot still to build.
    int n = 0;
    for (float x : {-kFenceX, kFenceX})
        for (float z : {-kFenceZ, kFenceZ}) m.Stand("stake_" + std::to_string(n++), {x, z}, 0.12f, {0.2f, 0.7f, 0.2f}, kWood);
    m.Box("string_front", {0.0f, 0.7f, kFenceZ}, {2.0f * kFenceX, 0.05f, 0.05f}, kCream);
    m.Box("string_back", {0.0f, 0.7f, -kFenceZ}, {2.0f * kFenceX, 0.05f, 0.05f}, kCream);
    m.Box("string_left", {-kFenceX, 0.7f, 0.0f}, {0.05f, 0.05f, 2.0f * kFenceZ}, kCream);
    m.Box("string_right", {kFenceX, 0.7f, 0.0f}, {0.05f, 0.05f, 2.0f * kFenceZ}, kCream);
    const glm::vec2 tufts[] = {{-2.6f, -2.8f}, {2.7f, 2.6f}, {0.4f, -0.6f}, {-1.0f, 3.0f}};
    // The counter starts again, so tufts are numbered from 0 and not on from the stakes.
    n = 0;
    for (glm::vec2 t : tufts) m.Stand("tuft_" + std::to_string(n++), t, 0.12f, {0.35f, 0.22f, 0.3f}, "#7cc25a");
    m.Stand("stone_0", {2.4f, 0.6f}, 0.12f, {0.5f, 0.3f, 0.4f}, kStone, 20.0f);
    m.Stand("stone_1", {-2.7f, -0.9f}, 0.12f, {0.35f, 0.22f, 0.3f}, kStoneDark, -15.0f);
    // Building stuff waiting on the plot.
    m.Stand("crate", {1.2f, 2.4f}, 0.12f, {0.7f, 0.6f, 0.7f}, kWoodLight, 10.0f);
    // The band is 0.04 wider than the crate and has the same turn, so it stands out 0.02 on each
    // side instead of sharing the crate's faces.
    m.Stand("crate_band", {1.2f, 2.4f}, 0.38f, {0.74f, 0.1f, 0.74f}, kWoodDark, 10.0f);
    m.Stand("planks", {-1.9f, 2.2f}, 0.12f, {1.4f, 0.2f, 0.5f}, kWood, -20.0f);
}

void ground(Model& m, const Biome& b) {
    m.Stand("ground_side", {0.0f, 0.0f}, 0.0f, {2.0f * kPlotHalf.x, 0.2f, 2.0f * kPlotHalf.y}, b.groundSide);
    m.Stand("ground", {0.0f, 0.0f}, 0.2f, {2.0f * kPlotHalf.x - 0.1f, 0.05f, 2.0f * kPlotHalf.y - 0.1f}, b.ground);
    // A sandy way in from the gate.
    m.Stand("gate_path", {0.0f, 2.9f}, kGroundTop, {2.0f * kGateHalf - 0.2f, 0.02f, 2.0f}, kSand);
}

// Lays the posts, then two heights of rail. The "post_" prefix is more than a label: decorations
// finds the posts by it to put the caps on, so a new prefix would leave them bare.
void fence(Model& m, const Biome& b) {
    int n = 0;
    auto post = [&](float x, float z, float height) {
        m.Stand("post_" + std::to_string(n++), {x, z}, kGroundTop, {0.22f, height, 0.22f}, b.fence);
    };
    // Posts about a unit apart round the plot, the front left open between the gate posts.
    for (int i = 0; i <= 7; ++i) {
        // Eight posts make seven gaps. Back and front share the same x values, and the front skips
        // those that fall within the gate opening.
        float x = -kFenceX + float(i) * (2.0f * kFenceX / 7.0f);
        post(x, -kFenceZ, 0.75f);
        if (std::abs(x) > kGateHalf) post(x, kFenceZ, 0.75f);
    }
    // Starts at 1 and stops before 8 because the corner posts already came from the back and front
    // rows; 0 or 8 would put two posts in one place.
    for (int i = 1; i < 8; ++i) {
        float z = -kFenceZ + float(i) * (2.0f * kFenceZ / 8.0f);
        post(-kFenceX, z, 0.75f);
        post(kFenceX, z, 0.75f);
    }
    // The gate posts stand exactly at the ends of the opening and are higher, 1.0 against 0.75.
    post(-kGateHalf, kFenceZ, 1.0f);
    post(kGateHalf, kFenceZ, 1.0f);
    // Length of fence from a corner to the gate post. The front rail is split into two such
    // pieces, each centred half this length in from its corner, so the opening stays free.
    float side = kFenceX - kGateHalf;
    for (float y : {0.45f, 0.75f}) {
        // The 0.6 only tells the two heights 0.45 and 0.75 apart for the name; a third height
        // would repeat one of the two names.
        std::string level = y < 0.6f ? "low" : "high";
        float h = kGroundTop + y;
        m.Box("rail_back_" + level, {0.0f, h, -kFenceZ}, {2.0f * kFenceX, 0.1f, 0.1f}, b.fenceRail);
        m.Box("rail_left_" + level, {-kFenceX, h, 0.0f}, {0.1f, 0.1f, 2.0f * kFenceZ}, b.fenceRail);
        m.Box("rail_right_" + level, {kFenceX, h, 0.0f}, {0.1f, 0.1f, 2.0f * kFenceZ}, b.fenceRail);
        m.Box("rail_front_left_" + level, {-kFenceX + side * 0.5f, h, kFenceZ}, {side, 0.1f, 0.1f}, b.fenceRail);
        m.Box("rail_front_right_" + level, {kFenceX - side * 0.5f, h, kFenceZ}, {side, 0.1f, 0.1f}, b.fenceRail);
    }
}

// Builds one tree standing on kGroundTop at `at`, with `index` in its block names so several trees
// in a model stay distinct. `size` scales nearly all measures; a few small offsets and thicknesses
// are fixed. area uses it too and lowers the result to its own ground.
void tree(Model& m, Tree kind, glm::vec2 at, int index, float size) {
    const std::string n = "tree_" + std::to_string(index) + "_";
    const float g = kGroundTop;
    switch (kind) {
    case Tree::Palm: {
        const char* trunk = "#9a6a3e";
        // Each trunk block is 0.72 high but the next begins 0.7 up, so they overlap by 0.02 and
        // show no gap; the widths narrow from 0.32 to 0.28 to 0.24.
        for (int i = 0; i < 3; ++i)
            m.Stand(n + "trunk_" + std::to_string(i), {at.x + 0.06f * float(i), at.y}, g + 0.7f * size * float(i),
                    glm::vec3(0.32f - 0.04f * float(i), 0.72f, 0.32f - 0.04f * float(i)) * glm::vec3(size, size, size), trunk);
        // Three steps of 0.7 make 2.1, while the last trunk block ends at 2.12, so the trunk
        // reaches a little into the leaves.
        float top = g + 2.1f * size;
        m.Stand(n + "leaves_x", {at.x + 0.12f, at.y}, top, glm::vec3(1.8f, 0.18f, 0.55f) * size, "#3fae4a", 15.0f);
        m.Stand(n + "leaves_z", {at.x + 0.12f, at.y}, top, glm::vec3(0.55f, 0.18f, 1.8f) * size, "#49bd52", 15.0f);
        m.Stand(n + "leaves_top", {at.x + 0.12f, at.y}, top + 0.12f * size, glm::vec3(0.8f, 0.3f, 0.8f) * size, "#5ccc5e");
        m.Ball(n + "coconut_0", {at.x + 0.35f * size, top - 0.12f * size, at.y + 0.15f * size}, 0.28f * size, "#7a4a26");
        m.Ball(n + "coconut_1", {at.x - 0.1f * size, top - 0.12f * size, at.y + 0.3f * size}, 0.26f * size, "#7a4a26");
        break;
    }
    case Tree::Round:
    case Tree::Blossom: {
        const char* leaf = kind == Tree::Round ? "#4caf50" : "#f7a8c4";
        const char* leafTop = kind == Tree::Round ? "#66c466" : "#ffc4d8";
        // The trunk ends at 0.9 and the crown starts at 0.8; the crown ends at 1.8 and its top
        // starts at 1.75. Keep such overlaps when changing a height, or the parts come apart.
        m.Stand(n + "trunk", at, g, glm::vec3(0.3f, 0.9f, 0.3f) * size, "#8a5a36");
        m.Stand(n + "crown", at, g + 0.8f * size, glm::vec3(1.3f, 1.0f, 1.3f) * size, leaf);
        m.Stand(n + "crown_top", {at.x - 0.1f * size, at.y + 0.05f * size}, g + 1.75f * size,
                glm::vec3(0.85f, 0.55f, 0.85f) * size, leafTop);
        // The crown is 1.3 deep, so its front face is at 0.65; with its centre at 0.66 the apple
        // sits half in the leaves and half out. Blossom trees have none.
        if (kind == Tree::Round)
            m.Ball(n + "apple", {at.x + 0.45f * size, g + 1.35f * size, at.y + 0.66f * size}, 0.22f * size, kCoral);
        break;
    }
    case Tree::Acacia:
        // The trunk ends at 1.5, just where the flat crown begins, and the crown's top layer
        // starts at 1.85, the crown's own upper face.
        m.Stand(n + "trunk", at, g, glm::vec3(0.26f, 1.5f, 0.26f) * size, "#8a5a36");
        m.Stand(n + "branch", {at.x + 0.25f * size, at.y}, g + 1.1f * size, glm::vec3(0.7f, 0.2f, 0.2f) * size, "#8a5a36", 20.0f);
        m.Stand(n + "crown", at, g + 1.5f * size, glm::vec3(1.8f, 0.35f, 1.4f) * size, "#7cb342");
        m.Stand(n + "crown_top", {at.x + 0.15f * size, at.y}, g + 1.85f * size, glm::vec3(1.4f, 0.28f, 1.0f) * size, "#8fc556");
        break;
    case Tree::Bamboo: {
        const glm::vec2 stalks[] = {{0.0f, 0.0f}, {0.32f, 0.15f}, {-0.28f, 0.2f}, {0.1f, -0.3f}};
        int s = 0;
        for (glm::vec2 d : stalks) {
            glm::vec2 p = at + d * size;
            // Heights go 1.8, 2.2, 2.6 and, as the remainder wraps, 1.8 again for the fourth
            // stalk, so the clump looks uneven without any hash.
            float height = (1.8f + 0.4f * float(s % 3)) * size;
            std::string stalk = n + "stalk_" + std::to_string(s);
            m.Stand(stalk, p, g, {0.16f * size, height, 0.16f * size}, "#6dbb3c");
            // The joint is 0.04 wider than the stalk at size 1, so it shows as a ring a little
            // above the middle.
            m.Stand(stalk + "_joint", p, g + height * 0.55f, {0.2f * size, 0.06f, 0.2f * size}, "#4f9a2c");
            m.Stand(stalk + "_leaf", {p.x + 0.22f * size, p.y}, g + height - 0.3f * size, glm::vec3(0.45f, 0.06f, 0.2f) * size,
                    "#8fd45a", 30.0f * float(s));
            ++s;
        }
        break;
    }
    case Tree::Pine:
    case Tree::SnowPine: {
        m.Stand(n + "trunk", at, g, glm::vec3(0.3f, 0.5f, 0.3f) * size, "#7a4a2a");
        const float widths[] = {1.5f, 1.1f, 0.7f};
        for (int i = 0; i < 3; ++i) {
            // Tiers start at 0.45, 0.95 and 1.45 and are 0.55 high, so each one sinks 0.05 into
            // the next, and the lowest covers the top of the 0.5 high trunk.
            float base = g + (0.45f + 0.5f * float(i)) * size;
            std::string tier = n + "tier_" + std::to_string(i);
            m.Stand(tier, at, base, glm::vec3(widths[i], 0.55f, widths[i]) * size, i == 1 ? "#2f8a55" : "#2e7d4f");
            if (kind == Tree::SnowPine)
                m.Stand(tier + "_snow", at, base + 0.55f * size, glm::vec3(widths[i] * 0.8f, 0.08f, widths[i] * 0.8f) * size, kWhite);
        }
        break;
    }
    case Tree::Ice:
        m.Stand(n + "block", at, g, glm::vec3(0.9f, 0.8f, 0.8f) * size, "#bfe6f5", 12.0f);
        m.Stand(n + "block_top", {at.x + 0.1f * size, at.y - 0.05f * size}, g + 0.8f * size, glm::vec3(0.6f, 0.6f, 0.55f) * size,
                "#9fd3ee", -8.0f);
        m.Stand(n + "shard", {at.x - 0.45f * size, at.y + 0.3f * size}, g, glm::vec3(0.35f, 0.55f, 0.35f) * size, "#d8f1fa", 30.0f);
        break;
    }
}

void trees(Model& m, const Biome& b) {
    // The one at the back stands between house and pond: a little smaller.
    for (int i = 0; i < 3; ++i) tree(m, b.tree, kTreeAt[i], i, i == 2 ? 0.85f : 1.0f);
    // Bushes fill the corners the trees leave.
    m.Stand("bush_0", {-3.2f, 2.3f}, kGroundTop, {0.7f, 0.45f, 0.6f}, b.groundSide);
    // The bushes do not depend on the kind of tree; they take the ground's side colour, so they
    // suit each biome without a colour of their own.
    m.Stand("bush_1", {3.2f, -0.6f}, kGroundTop, {0.6f, 0.4f, 0.55f}, b.groundSide);
}

// Builds the biome's house at kHouseAt, facing +z, which is the front of the plot. Doors, windows
// and the cave mouth are thin plates set slightly into the wall: hut walls end 0.85 in front of
// the centre, and a 0.04 plate at 0.86 stands 0.03 out of them.
void house(Model& m, const Biome& b) {
    const glm::vec2 at = kHouseAt;
    const float g = kGroundTop;
    switch (b.house) {
    case House::Hut:
    case House::Cabin: {
        m.Stand("house_walls", at, g, {2.0f, 1.25f, 1.7f}, b.wall);
        m.Box("house_door", {at.x + 0.35f, g + 0.45f, at.y + 0.86f}, {0.5f, 0.9f, 0.04f}, kDoor);
        m.Box("house_window", {at.x - 0.5f, g + 0.8f, at.y + 0.86f}, {0.45f, 0.4f, 0.04f}, kWaterLight);
        // Roof steps are 0.32 high and placed 0.3 apart, overlapping by 0.02, and each is narrower
        // than the one below.
        const float widths[] = {2.5f, 1.9f, 1.2f};
        for (int i = 0; i < 3; ++i)
            m.Stand("house_roof_" + std::to_string(i), at, g + 1.25f + 0.3f * float(i), {widths[i], 0.32f, 2.1f - 0.15f * float(i)},
                    b.roof);
        if (b.house == House::Cabin) {
            // It starts inside the roof steps at 1.6 and ends at 2.3, while the roof's top is at
            // 2.17, so only the upper part is seen.
            m.Stand("house_chimney", {at.x + 0.6f, at.y - 0.3f}, g + 1.6f, {0.3f, 0.7f, 0.3f}, kStoneDark);
            m.Stand("house_logs", {at.x - 1.0f, at.y + 1.1f}, g, {0.5f, 0.3f, 0.35f}, kWoodDark);
        }
        break;
    }
    case House::Cave:
        m.Stand("cave_rock_0", at, g, {2.4f, 1.2f, 1.9f}, b.wall);
        m.Stand("cave_rock_1", {at.x - 0.2f, at.y - 0.1f}, g + 1.2f, {1.8f, 0.6f, 1.5f}, b.roof, 8.0f);
        m.Stand("cave_rock_2", {at.x + 0.3f, at.y - 0.2f}, g + 1.8f, {1.0f, 0.4f, 0.9f}, b.wall, -10.0f);
        // The lowest rock is 1.9 deep, so its front is at 0.95 and the mouth plate at 0.96 stands
        // 0.03 out of it.
        m.Box("cave_mouth", {at.x + 0.2f, g + 0.45f, at.y + 0.96f}, {0.9f, 0.9f, 0.04f}, "#3a3f44");
        m.Stand("cave_boulder", {at.x + 1.3f, at.y + 0.8f}, g, {0.45f, 0.35f, 0.4f}, b.roof, 25.0f);
        break;
    case House::Igloo:
        m.Stand("igloo_ring_0", at, g, {2.2f, 0.55f, 2.0f}, b.wall);
        m.Stand("igloo_ring_1", at, g + 0.55f, {1.8f, 0.5f, 1.65f}, "#f4f9fc");
        m.Stand("igloo_ring_2", at, g + 1.05f, {1.2f, 0.4f, 1.1f}, b.wall);
        // Centred 1.2 in front and 0.6 deep, the tunnel runs from 0.9 to 1.5; the lowest ring ends
        // at 1.0, so the two join, and the door goes on the tunnel's end at 1.51.
        m.Stand("igloo_tunnel", {at.x + 0.2f, at.y + 1.2f}, g, {0.9f, 0.75f, 0.6f}, "#f4f9fc");
        m.Box("igloo_door", {at.x + 0.2f, g + 0.32f, at.y + 1.51f}, {0.5f, 0.6f, 0.04f}, "#2f5d7a");
        break;
    }
}

void pond(Model& m, const Biome& b) {
    const glm::vec2 at = kPondAt;
    const float g = kGroundTop;
    // The water is a raised slab 0.08 high and not a hole in the ground, so what floats on it has
    // its base at g + 0.08.
    m.Stand("pond_water", at, g, {2.5f, 0.08f, 2.1f}, b.icyWater ? "#3f9fdc" : kWater);
    m.Stand("pond_shine", {at.x - 0.45f, at.y + 0.35f}, g + 0.08f, {0.7f, 0.01f, 0.25f}, kWaterLight);
    // Stones round the water.
    int n = 0;
    for (int i = 0; i < 10; ++i) {
        // Ten equal steps of 36 degrees round an ellipse of 1.35 by 1.15. The water reaches 1.25
        // and 1.05 from its middle, so the stones straddle its edge at the sides.
        float a = float(i) * 6.2831853f / 10.0f;
        glm::vec2 p = at + glm::vec2(std::cos(a) * 1.35f, std::sin(a) * 1.15f);
        // Widths fall between 0.32 and 0.44. The hash gets only the stone's number and no zoo
        // number, so the ring is the same in each enclosure.
        float s = 0.32f + 0.12f * jitter(i, 7);
        m.Stand("pond_stone_" + std::to_string(n++), p, g, {s, 0.22f + 0.1f * jitter(i, 3), s}, i % 2 ? kStone : kStoneDark,
                40.0f * jitter(i, 11));
    }
    if (b.icyWater) {
        m.Stand("pond_floe", {at.x + 0.4f, at.y - 0.2f}, g + 0.08f, {0.8f, 0.12f, 0.6f}, kWhite, 15.0f);
    } else {
        m.Stand("pond_lily_0", {at.x + 0.5f, at.y - 0.3f}, g + 0.08f, {0.38f, 0.02f, 0.34f}, "#4caf50", 20.0f);
        m.Stand("pond_lily_1", {at.x - 0.2f, at.y - 0.5f}, g + 0.08f, {0.3f, 0.02f, 0.28f}, "#5cbf5c", -10.0f);
        m.Ball("pond_flower", {at.x + 0.5f, g + 0.14f, at.y - 0.3f}, 0.14f, "#ff9fb8");
    }
}

// Adds the small things of level 5. It must run after fence on the same Model, since the caps are
// made from the posts found there; without posts the loop simply adds none.
void decorations(Model& m, const Biome& b) {
    const float g = kGroundTop;
    // Flower beds in the front corners, in the interface's four colours.
    int n = 0;
    for (float side : {-1.0f, 1.0f}) {
        glm::vec2 bed{side * 2.75f, 3.15f};
        // The counter is raised here, before the flowers use it, so the first bed takes its
        // colours from index 1 (1, 2, 3, 0) and the second from index 2 (2, 3, 0, 1).
        std::string name = "flower_bed_" + std::to_string(n++);
        m.Stand(name, bed, g, {1.4f, 0.12f, 0.7f}, "#8a5a36");
        for (int i = 0; i < 4; ++i) {
            glm::vec2 p = bed + glm::vec2(-0.5f + 0.33f * float(i), (i % 2 ? 0.12f : -0.12f));
            m.Stand(name + "_stem_" + std::to_string(i), p, g + 0.12f, {0.05f, 0.2f, 0.05f}, "#3f8f3a");
            // The stems end at g + 0.32 and the flowers begin at g + 0.3, so they meet without a
            // gap.
            m.Stand(name + "_flower_" + std::to_string(i), p, g + 0.3f, {0.18f, 0.14f, 0.18f}, kPaint[(i + n) % 4]);
        }
    }
    // A painted cap on each post, the colours going round the fence.
    n = 0;
    // Loops over a copy of the blocks, because each cap is added to the same list; growing the
    // list while looping over it would invalidate the loop.
    for (const Obj& part : std::vector<Obj>(m.Root().children)) {
        if (part.name.rfind("post_", 0) != 0) continue;
        // A post's position is its centre, so half its height leads to its top; the cap is 0.12
        // high and so goes another 0.06 up, which also fits the higher gate posts.
        glm::vec3 top = part.position + glm::vec3(0.0f, part.scale.y * 0.5f, 0.0f);
        m.Box("cap_" + std::to_string(n), top + glm::vec3(0.0f, 0.06f, 0.0f), {0.28f, 0.12f, 0.28f}, kPaint[n % 4]);
        ++n;
    }
    // A feeding trough and a toy ball behind the walking ground.
    m.Stand("trough", {0.0f, -1.55f}, g, {1.0f, 0.3f, 0.45f}, b.fence);
    m.Stand("trough_food", {0.0f, -1.55f}, g + 0.3f, {0.85f, 0.04f, 0.32f}, "#e6b34a");
    m.Ball("toy_ball", {-0.95f, g + 0.22f, -1.5f}, 0.44f, kCoral);
    // A second sphere, 0.01 wider than the ball and flattened to 0.12 high, so it only shows as a
    // band round the middle.
    m.Ball("toy_ball_band", {-0.95f, g + 0.22f, -1.5f}, 0.45f, kWhite).scale = {0.45f, 0.12f, 0.45f};
}

// The top of the second area's zoos: a gate arch with bunting and a golden star.
void grandGate(Model& m, const Biome& b) {
    const float g = kGroundTop;
    for (float side : {-1.0f, 1.0f})
        m.Stand(std::string("arch_pillar_") + (side < 0 ? "l" : "r"), {side * (kGateHalf + 0.05f), kFenceZ}, g,
                {0.3f, 2.0f, 0.3f}, b.fence);
    m.Stand("arch_beam", {0.0f, kFenceZ}, g + 2.0f, {2.4f, 0.35f, 0.3f}, b.roof);
    m.Stand("arch_star", {0.0f, kFenceZ}, g + 2.35f, {0.45f, 0.45f, 0.2f}, kSunflower, 0.0f);
    // The same square as the block before, rolled 45 degrees about the same centre (2.35 + 0.225 =
    // 2.575), which makes an eight-pointed star.
    m.Box("arch_star_tilt", {0.0f, g + 2.575f, kFenceZ}, {0.45f, 0.45f, 0.2f}, kSunflower).rotation = {0.0f, 0.0f, 45.0f};
    // Little flags hang along the front fence.
    int n = 0;
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i) {
            // The flags start 0.35 outside the gate post and go outward by 0.65: 1.2, 1.85, 2.5
            // and 3.15 on each side, leaving the gate free.
            float x = side * (kGateHalf + 0.35f + 0.65f * float(i));
            m.Box("flag_" + std::to_string(n), {x, g + 0.92f, kFenceZ + 0.02f}, {0.3f, 0.3f, 0.03f}, kPaint[n % 4])
                .rotation = {0.0f, 0.0f, 45.0f};
            ++n;
        }
    // The flags are 0.3 squares standing on a corner, so their tips reach about 0.21 above 0.92,
    // to 1.13; the string at 1.08 crosses them just below the tip.
    m.Box("bunting", {0.0f, g + 1.08f, kFenceZ + 0.02f}, {2.0f * kFenceX, 0.03f, 0.03f}, kInk);
}

// Builds the whole plot for one zoo and level. `zoo` indexes kBiomes unchecked, so it must be
// 0..11; AllZooModels makes sure of that by comparing the sizes first. A level above 6 would look
// the same as 6.
ordered_json enclosureLevel(int zoo, int level) {
    const Biome& b = kBiomes[std::size_t(zoo)];
    Model m("zoo_" + std::to_string(zoo) + "_level_" + std::to_string(level));
    if (level == 0) {
        unbuiltPlot(m);
    } else {
        // Each level keeps what the one before had and adds one thing.
        ground(m, b);
        fence(m, b);
        if (level >= 2) trees(m, b);
        if (level >= 3) house(m, b);
        if (level >= 4) pond(m, b);
        if (level >= 5) decorations(m, b);
        if (level >= 6) grandGate(m, b);
    }
    return m.Root().Json();
}

// ---- what every enclosure carries ------------------------------------------------------------

// The animals' rounds: each a closed loop over the walking ground, in the enclosure's frame.
const std::vector<std::vector<glm::vec2>> kPaths = {
    {{-1.4f, 2.2f}, {1.3f, 2.4f}, {1.45f, 0.3f}, {-1.2f, 0.0f}},
    {{1.45f, 1.5f}, {0.2f, 0.9f}, {-1.45f, 1.7f}, {-0.4f, 2.4f}},
    {{-0.6f, 0.1f}, {1.45f, 0.9f}, {0.6f, 2.3f}, {-1.45f, 1.2f}},
    {{0.9f, 2.4f}, {-1.4f, 2.3f}, {-0.7f, 0.5f}, {1.45f, 0.0f}},
};

// The frame is one template for all enclosures and holds no scenery: a tap box, named places for
// the signs and effects, and for each animal a slot and its path. The place names are what other
// code can find them by, so treat them as fixed.
ordered_json enclosureFrame() {
    Obj root("enclosure");
    // Taps on the enclosure: its plot, a little above the fence.
    root.tapBox = {{0.0f, 1.0f, 0.0f}, {2.0f * kPlotHalf.x, 2.0f, 2.0f * kPlotHalf.y}};
    root.children.push_back(place("paizi", {-2.1f, kGroundTop, kPlotHalf.y + 0.7f}));
    root.children.push_back(place("build_marker", {0.0f, 2.6f, 0.6f}));
    root.children.push_back(place("upgrade_marker", {0.0f, 3.4f, 0.6f}));
    root.children.push_back(place("guaji", {3.2f, 2.2f, 3.4f}));
    root.children.push_back(place("effect", {0.0f, kGroundTop, 1.0f}));
    Obj animals("animals");
    // kAnimalSlots must not exceed the four rounds in kPaths, which are indexed unchecked.
    for (int s = 0; s < kAnimalSlots; ++s) {
        const std::vector<glm::vec2>& points = kPaths[std::size_t(s)];
        // The slot starts on the first point of its round, so an animal stands on its path from
        // the beginning.
        Obj slot = place("slot_" + std::to_string(s), {points[0].x, kGroundTop, points[0].y});
        slot.scale = glm::vec3(kAnimalSlotScale);
        // The path lies beside the slot and not under it, so the slot's scale does not shrink the
        // round. The holder carries the ground height, and the points keep y at 0.
        Obj path("path_" + std::to_string(s), {0.0f, kGroundTop, 0.0f});
        // Back to the start, so the round closes.
        for (std::size_t p = 0; p <= points.size(); ++p) {
            // The loop runs one past the end and the remainder wraps: a round of four corners gets
            // point_0 to point_4, with point_4 in the same place as point_0.
            glm::vec2 at = points[p % points.size()];
            path.children.push_back(place("point_" + std::to_string(p), {at.x, 0.0f, at.y}));
        }
        animals.children.push_back(slot);
        animals.children.push_back(path);
    }
    root.children.push_back(animals);
    return root.Json();
}

// ---- the areas ---------------------------------------------------------------------------------

struct AreaLook {
    const char* grass;
    const char* grassSide;
    const char* beach;
    Tree tree;
    const char* bush;
};
// Needs one row per area. If kAreaCount grew without a new row, the added entry would hold null
// colours, and a std::string cannot be made from those.
const AreaLook kAreas[kAreaCount] = {
    {"#7fd35c", "#5cae3e", "#f3dc9c", Tree::Round, "#4fae4a"},
    {"#b6dca0", "#8db87a", "#e9e4d4", Tree::SnowPine, "#6f9f6a"},
};

constexpr float kIslandHalf = 6.6f;   // across
constexpr float kIslandFront = 7.5f;  // in front of the first enclosure
constexpr float kWalkX = -4.85f;      // the walkway along the enclosures, on their left
constexpr float kBoatDepth = 58.5f;   // beyond the last enclosure, off the dock, still on the line

// Enclosures go toward -z from 0, so the last one's centre, its half depth and a 1.5 margin add up
// to the island's far edge, a negative z.
float islandBack() { return -(float(kZoosPerArea - 1) * kZooSpacing + kPlotHalf.y + 1.5f); }

// Builds one island with its sea, walkway, dock and scenery, and empty places "zoo_0" and on where
// the enclosures go. `s` picks the look and is also mixed into the scenery's hash, so the areas
// differ in layout as well as in colour.
ordered_json area(int s) {
    const AreaLook& look = kAreas[s];
    Model m("area_" + std::to_string(s));
    float back = islandBack();
    float length = kIslandFront - back, middle = (kIslandFront + back) * 0.5f;
    // Moved 10 back and 90 longer than the island, the sea reaches 35 beyond its front edge and 55
    // beyond its far edge. Its surface is at -0.4, below the beach's top at -0.1.
    m.Box("sea", {0.0f, -0.45f, middle - 10.0f}, {90.0f, 0.1f, length + 90.0f}, kSea);
    m.Stand("beach", {0.0f, middle}, -0.6f, {2.0f * kIslandHalf + 1.2f, 0.5f, length + 1.2f}, look.beach);
    m.Stand("island_side", {0.0f, middle}, -0.5f, {2.0f * kIslandHalf, 0.5f, length}, look.grassSide);
    m.Stand("island", {0.0f, middle}, -0.05f, {2.0f * kIslandHalf - 0.1f, 0.05f, length - 0.1f}, look.grass);
    // The walkway up the left side, with a crossing in front of every enclosure.
    m.Stand("walkway", {kWalkX, middle}, 0.0f, {1.1f, 0.03f, length - 0.6f}, kSand);
    for (int p = 0; p < kZoosPerArea; ++p) {
        float z = -float(p) * kZooSpacing;
        m.Add(place("zoo_" + std::to_string(p), {0.0f, 0.0f, z}));
        m.Stand("crossing_" + std::to_string(p), {(kWalkX - kPlotHalf.x) * 0.5f, z + kPlotHalf.y + 1.0f}, 0.0f,
                {kPlotHalf.x - kWalkX + 0.55f, 0.03f, 1.4f}, kSand);
    }
    // The welcome gate at the front of the island.
    m.Stand("welcome_post_l", {kWalkX - 0.75f, kIslandFront - 1.2f}, 0.0f, {0.35f, 2.2f, 0.35f}, kWood);
    m.Stand("welcome_post_r", {kWalkX + 0.75f, kIslandFront - 1.2f}, 0.0f, {0.35f, 2.2f, 0.35f}, kWood);
    m.Stand("welcome_board", {kWalkX, kIslandFront - 1.2f}, 2.0f, {2.1f, 0.6f, 0.2f}, kCoral);
    // The board's front face is 0.1 before its centre, and the trim's centre is 0.11 before it, so
    // the trim lies on the face and does not sink into it.
    m.Stand("welcome_trim", {kWalkX, kIslandFront - 1.09f}, 2.1f, {1.7f, 0.4f, 0.02f}, kSunflower);
    // The dock at the far end, where the boat lies.
    float dockFront = back + 0.6f;
    // The planks are 5.2 long and begin 0.6 inside the island's edge, so 4.6 of them stand out
    // over the water.
    m.Stand("dock", {kWalkX + 1.2f, dockFront - 2.6f}, 0.05f, {2.2f, 0.15f, 5.2f}, kWoodLight);
    // The remainder picks the left or right side and the division the near or far pair, giving one
    // pile towards each corner. They end at 0.4, which is 0.2 above the planks.
    for (int i = 0; i < 4; ++i)
        m.Stand("dock_pile_" + std::to_string(i), {kWalkX + 0.2f + 2.0f * float(i % 2), dockFront - 1.0f - 2.8f * float(i / 2)},
                -0.5f, {0.25f, 0.9f, 0.25f}, kWoodDark);
    // The boat's depth is a fixed number, while the dock follows islandBack. A change to the
    // spacing or the number of enclosures moves the dock but not the boat, so kBoatDepth has to be
    // adjusted by hand.
    m.Add(place("boat", {kWalkX + 4.8f, -0.35f, -kBoatDepth}));
    // Scenery on the strip right of the enclosures and left of the walkway.
    int n = 0;
    for (int i = 0; i < 14; ++i) {
        float z = kIslandFront - 2.5f - float(i) * 4.6f - 1.4f * jitter(i, s);
        // Leaving the loop is enough: each step takes off 4.6 and the jitter changes by at most
        // 1.4, so z falls by at least 3.2 each time and no later item could fit again.
        if (z < back + 1.0f) break;
        float x = kPlotHalf.x + 1.15f + 0.9f * jitter(i, s + 5);
        float size = 0.8f + 0.3f * jitter(i, s + 9);
        // The pattern is tree, bush, tree, repeated. Bushes are numbered by n and trees by i, and
        // the name prefixes keep the two apart.
        if (i % 3 == 1) {
            m.Stand("bush_" + std::to_string(n), {x, z}, 0.0f, glm::vec3(0.9f, 0.55f, 0.8f) * size, look.bush);
            m.Stand("bush_" + std::to_string(n) + "_flower", {x + 0.2f, z + 0.3f}, 0.5f * size, glm::vec3(0.2f), kPaint[i % 4]);
            ++n;
        } else {
            // The tree is built in a model of its own so that only its blocks are changed below.
            // The empty name is never written, as just the children are taken over.
            Model t("");
            tree(t, look.tree, {x, z}, i, size);
            for (Obj& part : t.Root().children) {
                part.name = "side_" + part.name;
                // tree stands its blocks on kGroundTop, the enclosure's ground, but the island's
                // surface is at 0, so without this they would float.
                part.position.y -= kGroundTop;
                m.Add(part);
            }
        }
    }
    for (int i = 0; i < 12; ++i) {
        float z = kIslandFront - 4.0f - float(i) * 5.3f;
        // Stops 6 before the far edge, leaving the end by the dock free of lamps and benches.
        if (z < back + 6.0f) break;
        glm::vec2 at{-kIslandHalf + 0.45f, z};
        if (i % 2 == 0) {
            m.Stand("lamp_" + std::to_string(i), at, 0.0f, {0.14f, 1.6f, 0.14f}, kInk);
            m.Stand("lamp_" + std::to_string(i) + "_light", at, 1.6f, {0.32f, 0.32f, 0.32f}, kSunflower);
        } else {
            m.Stand("bench_" + std::to_string(i), at, 0.25f, {0.5f, 0.1f, 1.2f}, kWoodLight);
            // The back rest goes on the outer side, toward the island's edge, so the bench faces
            // the walkway. It starts at 0.35, the top of the seat, which itself lies on legs 0.25
            // high.
            m.Stand("bench_" + std::to_string(i) + "_back", {at.x - 0.22f, at.y}, 0.35f, {0.08f, 0.4f, 1.2f}, kWood);
            m.Stand("bench_" + std::to_string(i) + "_legs", at, 0.0f, {0.4f, 0.25f, 1.0f}, kWoodDark);
        }
    }
    return m.Root().Json();
}

// ---- the boat, the boards, the markers, the hand ------------------------------------------------

// A board on a post with a place for its words in front ("text").
Obj board(const std::string& name, glm::vec3 at, glm::vec2 size, const char* frame) {
    // Returns an Obj and not JSON, so a board can be a template's root, as in paizi, or hang under
    // another model, as the boat's counter sign does.
    Model m(name);
    m.Stand("post", {0.0f, -0.05f}, 0.0f, {0.18f, 1.0f, 0.18f}, kWoodDark);
    m.Box("frame", {0.0f, 1.0f + size.y * 0.5f, 0.0f}, {size.x, size.y, 0.16f}, frame);
    // The face is 0.2 smaller than the frame, leaving a border of 0.1, and ends at z 0.09 where
    // the frame ends at 0.08, so it stands just in front.
    m.Box("face", {0.0f, 1.0f + size.y * 0.5f, 0.06f}, {size.x - 0.2f, size.y - 0.2f, 0.06f}, kCream);
    m.Box("top", {0.0f, 1.0f + size.y + 0.06f, 0.0f}, {size.x + 0.2f, 0.12f, 0.26f}, frame);
    // The words go at z 0.1, which is 0.01 in front of the face, so the board does not hide them.
    m.Add(place("text", {0.0f, 1.0f + size.y * 0.5f, 0.1f}));
    Obj root = m.Root();
    root.position = at;
    return root;
}

ordered_json boat() {
    Model m("boat");
    // Covers the hull and cabin, from -0.2 to 2.0 in height and 2.2 to each side in x. The counter
    // sign at x -3.2 lies outside it.
    m.Root().tapBox = {{0.0f, 0.9f, 0.0f}, {4.4f, 2.2f, 1.9f}};
    m.Stand("hull_keel", {0.0f, 0.0f}, -0.2f, {3.4f, 0.35f, 1.2f}, "#d95454");
    m.Stand("hull", {0.0f, 0.0f}, 0.1f, {4.0f, 0.5f, 1.6f}, kCoral);
    m.Stand("hull_bow", {2.25f, 0.0f}, 0.25f, {0.6f, 0.45f, 1.0f}, kCoral);
    // Wider than the hull by 0.04 both ways, so it shows as a stripe 0.02 proud; the same size
    // would put two colours in one plane.
    m.Stand("hull_stripe", {0.0f, 0.0f}, 0.45f, {4.04f, 0.1f, 1.64f}, kWhite);
    m.Stand("deck", {0.0f, 0.0f}, 0.6f, {3.8f, 0.06f, 1.4f}, kWoodLight);
    m.Stand("cabin", {-0.7f, 0.0f}, 0.66f, {1.4f, 0.8f, 1.1f}, kWhite);
    m.Box("cabin_window", {-0.45f, 1.1f, 0.56f}, {0.4f, 0.3f, 0.02f}, kWaterLight);
    m.Box("cabin_window_back", {-1.0f, 1.1f, 0.56f}, {0.3f, 0.3f, 0.02f}, kWaterLight);
    m.Stand("cabin_roof", {-0.7f, 0.0f}, 1.46f, {1.6f, 0.16f, 1.3f}, kSkyBlue);
    m.Stand("funnel", {-0.9f, 0.0f}, 1.62f, {0.35f, 0.5f, 0.35f}, kSunflower);
    m.Stand("funnel_top", {-0.9f, 0.0f}, 2.12f, {0.4f, 0.1f, 0.4f}, kInk);
    m.Stand("mast", {0.9f, 0.0f}, 0.66f, {0.1f, 1.8f, 0.1f}, kWoodDark);
    m.Box("flag", {1.15f, 2.3f, 0.0f}, {0.45f, 0.3f, 0.04f}, kSunflower);
    m.Ball("lifebuoy", {0.5f, 0.35f, 0.82f}, 0.4f, kWhite).scale = {0.4f, 0.4f, 0.08f};
    // Its centre is 0.01 further out than the white disc's and both are 0.08 thick, so the coral
    // middle shows in front.
    m.Ball("lifebuoy_band", {0.5f, 0.35f, 0.83f}, 0.2f, kCoral).scale = {0.2f, 0.2f, 0.08f};
    // The counter of built enclosures stands on the dock beside the boat (the area puts the
    // boat that far off the dock's planks).
    m.Add(board("counter_sign", {-3.2f, 0.55f, 1.2f}, {1.3f, 0.75f}, kSkyBlue));
    return m.Root().Json();
}

// The leaves are added after board has returned, straight to its root, so they share the board's
// frame and move with it.
ordered_json paizi() {
    Obj root = board("paizi", glm::vec3(0.0f), {1.7f, 0.9f}, kCoral);
    root.children.push_back(Obj("leaf_l", {-0.78f, 1.95f, 0.1f}, {0.0f, 0.0f, 30.0f}, {0.35f, 0.18f, 0.06f}, "cube", kMint));
    root.children.push_back(Obj("leaf_r", {0.78f, 1.95f, 0.1f}, {0.0f, 0.0f, -30.0f}, {0.35f, 0.18f, 0.06f}, "cube", kMint));
    return root.Json();
}

// The markers and the hand lean back by the zoo camera's look down, so they face the player.
constexpr float kFaceCamera = -35.0f;

ordered_json buildMarker() {
    Model m("build_marker");
    // The lean is on the root, so the blocks below are laid out as if the marker stood upright and
    // keep their places to each other.
    m.Root().rotation = {kFaceCamera, 0.0f, 0.0f};
    m.Box("tile_rim", {0.0f, 0.0f, -0.06f}, {2.2f, 2.2f, 0.26f}, kSunflower);
    m.Box("tile", {0.0f, 0.0f, 0.0f}, {1.9f, 1.9f, 0.3f}, kWhite);
    // Both bars reach z 0.21 and the tile's front is at 0.15, so the plus stands 0.06 out of it.
    m.Box("plus_across", {0.0f, 0.0f, 0.14f}, {1.3f, 0.42f, 0.14f}, kMint);
    m.Box("plus_up", {0.0f, 0.0f, 0.14f}, {0.42f, 1.3f, 0.14f}, kMint);
    // The stem's top, -1.5 + 0.4 = -1.1, meets the lower edge of the 2.2 high rim exactly; change
    // the two together.
    m.Box("stem", {0.0f, -1.5f, -0.06f}, {0.18f, 0.8f, 0.18f}, kSunflower);
    return m.Root().Json();
}

ordered_json upgradeMarker() {
    Model m("upgrade_marker");
    m.Root().rotation = {kFaceCamera, 0.0f, 0.0f};
    // The price's words come first, under the arrow.
    m.Add(place("text", {0.0f, -0.65f, 0.2f}));
    // The plate's front is at z 0.1, so the text place at 0.2 is clearly before it; both share the
    // height -0.65, which keeps the words centred on the plate.
    m.Box("plate", {0.0f, -0.65f, 0.0f}, {1.9f, 0.55f, 0.2f}, kInk);
    // Four rows, each 0.28 high and 0.28 above the last, form the stepped arrow head. It begins at
    // 0.61, and the shaft reaches up to 0.625, so they join.
    const float widths[] = {1.7f, 1.25f, 0.8f, 0.35f};
    for (int i = 0; i < 4; ++i)
        m.Box("head_" + std::to_string(i), {0.0f, 0.75f + 0.28f * float(i), 0.0f}, {widths[i], 0.28f, 0.36f}, kMint);
    m.Box("shaft", {0.0f, 0.2f, 0.0f}, {0.65f, 0.85f, 0.36f}, kMint);
    m.Box("shine", {-0.16f, 0.25f, 0.19f}, {0.12f, 0.6f, 0.02f}, "#a8ecc6");
    return m.Root().Json();
}

ordered_json tapHand() {
    Model m("tap_hand");
    m.Root().rotation = {kFaceCamera, 0.0f, 0.0f};
    const char* glove = "#fffaf2";
    const char* shade = "#e9dfd2";
    // The fingertip is the origin: the hand points down at what to tap. Each part has a dark
    // rim behind it, so the white glove reads on the white marker too.
    auto part = [&](const std::string& name, glm::vec3 centre, glm::vec3 size, const char* colour, float roll) {
        // The rim is 0.12 larger in width and height, which gives a dark border of 0.06, and sits
        // 0.06 further back so it does not cover the front. Rim and part need the same roll or the
        // border becomes uneven.
        m.Box(name + "_rim", centre - glm::vec3(0.0f, 0.0f, 0.06f), size + glm::vec3(0.12f, 0.12f, 0.0f), kInk).rotation =
            {0.0f, 0.0f, roll};
        m.Box(name, centre, size, colour).rotation = {0.0f, 0.0f, roll};
    };
    // One unit long and centred at 0.5, so the finger's tip is exactly at the origin; moving it
    // would make the hand point beside its target.
    part("finger", {0.0f, 0.5f, 0.0f}, {0.34f, 1.0f, 0.34f}, glove, 0.0f);
    part("palm", {0.2f, 1.35f, 0.0f}, {1.0f, 0.85f, 0.5f}, glove, 0.0f);
    part("thumb", {-0.42f, 1.3f, 0.04f}, {0.3f, 0.56f, 0.34f}, shade, -25.0f);
    part("cuff", {0.2f, 1.95f, 0.0f}, {1.1f, 0.34f, 0.6f}, kSkyBlue, 0.0f);
    // The other three fingers curled under the palm, each outlined, so the hand reads as a
    // fist with one finger out and not as a slab.
    for (int i = 0; i < 3; ++i)
        part("curl_" + std::to_string(i), {0.24f + 0.2f * float(i), 0.98f, 0.06f}, {0.19f, 0.3f, 0.42f}, shade, 0.0f);
    // The finger's front is at z 0.17, and the nail, 0.02 thick at 0.18, lies on it.
    m.Box("nail", {0.0f, 0.18f, 0.18f}, {0.22f, 0.22f, 0.02f}, "#f2c9c0");
    return m.Root().Json();
}

// One line per object down to depth `lineDepth`, and deeper objects dumped on their parent's
// line, so a change reads well in a diff.
void formatObject(const ordered_json& o, int indent, int lineDepth, std::string& text) {
    // The indent also carries the depth: it grows by 2 per level, so depth is indent / 2, and the
    // test below compares it with 2 * lineDepth. With a lineDepth of 2 the root and its children
    // are opened, and grandchildren are written whole, one per line.
    std::string pad(std::size_t(indent), ' ');
    if (!o.contains("children") || indent >= 2 * lineDepth) {
        text += pad + o.dump();
        return;
    }
    text += pad + "{";
    bool first = true;
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Children are held back and written last, whatever their place in the object; the other
        // keys keep their order.
        if (it.key() == "children") continue;
        // Dumping the key through JSON adds the quotes and escapes it where needed.
        text += std::string(first ? "" : ",") + ordered_json(it.key()).dump() + ":" + it->dump();
        first = false;
    }
    // The leading comma relies on at least one other key having been written. That holds because
    // the objects built here and the animal trees all have a name.
    text += ",\"children\":[\n";
    const ordered_json& children = o["children"];
    for (std::size_t i = 0; i < children.size(); ++i) {
        formatObject(children[i], indent + 2, lineDepth, text);
        // The last child gets no comma, as JSON does not allow one there.
        text += i + 1 < children.size() ? ",\n" : "\n";
    }
    text += pad + "]}";
}

// Adds the folder and the ending to the name and a final newline to the text. The default depth of
// 2 suits the models here; the animals are passed 4, since their parts lie deeper: root, model,
// body, pivot, part.
ModelFile file(const std::string& name, const ordered_json& root, int lineDepth = 2) {
    std::string text;
    formatObject(root, 0, lineDepth, text);
    return {"ZooPrefabMine/" + name + ".json", text + "\n"};
}

}  // namespace

// Gives the template's path without ".json". AllZooModels names the enclosure files from it too,
// so the name is put together in one place.
std::string EnclosureTemplate(int zoo, int level) {
    return "ZooPrefabMine/zoo_" + std::to_string(zoo) + "_level_" + std::to_string(level);
}

// Returns all the templates, or an empty list with the reason in *error, which must not be null. A
// failure part way drops the files made so far, so a caller never gets half a set; on success
// *error is left as it was.
std::vector<ModelFile> AllZooModels(const std::string& zooTable, std::string* error) {
    std::optional<std::vector<ZooLvData>> table = progress::ParseZooLvDataLst(zooTable);
    if (!table) {
        *error = "the zoo table is not readable";
        return {};
    }
    // Both sizes must match: the zoo number is used as an index into kBiomes, and each zoo stands
    // for one animal of the list.
    if (table->size() != ApplicationModel::AnimalIdLst.size() || table->size() != kBiomes.size()) {
        *error = "the zoo table has " + std::to_string(table->size()) + " zoos, not one per animal (" +
                 std::to_string(ApplicationModel::AnimalIdLst.size()) + ")";
        return {};
    }
    std::vector<ModelFile> files;
    for (int zoo = 0; zoo < int(table->size()); ++zoo) {
        int top = int((*table)[std::size_t(zoo)].zooLv.size());
        // enclosureLevel has nothing new to add after 6, so a higher level would look like no
        // upgrade at all; it is refused instead.
        if (top > 6) {
            *error = "zoo " + std::to_string(zoo) + " has " + std::to_string(top) + " levels; its looks go up to 6";
            return {};
        }
        // Runs from 0 to top inclusive, since level 0 is the unbuilt plot: a zoo with 5 levels in
        // the table gets 6 files.
        for (int level = 0; level <= top; ++level) {
            std::string path = EnclosureTemplate(zoo, level);
            // file puts the folder in front again, so it is cut off here up to and including the
            // slash; otherwise it would stand there twice.
            files.push_back(file(path.substr(path.find('/') + 1), enclosureLevel(zoo, level)));
        }
    }
    files.push_back(file("enclosure", enclosureFrame()));
    for (int s = 0; s < kAreaCount; ++s) files.push_back(file("area_" + std::to_string(s), area(s)));
    files.push_back(file("boat", boat()));
    files.push_back(file("paizi", paizi()));
    files.push_back(file("build_marker", buildMarker()));
    files.push_back(file("upgrade_marker", upgradeMarker()));
    files.push_back(file("tap_hand", tapHand()));
    // The animals' parts each on a line of their own, under their pivot's.
    for (const ZooAnimalModel& animal : ZooAnimalModels()) files.push_back(file(animal.name, animal.root, 4));
    return files;
}

}  // namespace zoo_models
