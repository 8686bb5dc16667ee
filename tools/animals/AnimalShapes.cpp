/*
 * Describes each animal as a list of coloured boxes on an integer grid, with x across, y up from
 * the ground at 0 and z towards the face. One function per animal feeds boxes to a Builder, which
 * appends them in call order to a single shape and hands back a copy; AllAnimalShapes gathers the
 * results. Solid boxes give an animal its form, while painted ones mostly recolour cells a solid
 * box already fills. Order carries meaning: a detail comes after the box it lies on, because the
 * preview takes a point's colour from the last part that holds it.
 */
#include "tools/animals/AnimalShapes.hpp"

namespace animals {
namespace {

// Collects the parts of one animal; the mirrored forms add the same box on the other side
// (x turned to -x), for legs, ears and eyes.
class Builder {
public:
    explicit Builder(std::string name) { shape_.name = std::move(name); }

    // Adds a box flagged solid, which may reach beyond what is already there. Ranges include both
    // ends, so R{-4, 4} is nine cells wide and centred on x = 0.
    Builder& Solid(const std::string& name, glm::ivec2 x, glm::ivec2 y, glm::ivec2 z, const std::string& color) {
        return add(name, x, y, z, color, true);
    }
    // Adds a box flagged not solid. Choose its ranges inside a solid box added earlier: the
    // monkey's belly at z 3 is the front layer of a body that spans z -3 to 3.
    Builder& Paint(const std::string& name, glm::ivec2 x, glm::ivec2 y, glm::ivec2 z, const std::string& color) {
        return add(name, x, y, z, color, false);
    }
    // `x` is the animal's left side (negative); the right side is its mirror.
    Builder& SolidPair(const std::string& name, glm::ivec2 x, glm::ivec2 y, glm::ivec2 z, const std::string& color) {
        // The given name is only a stem: "ear" yields the parts "ear_l" and "ear_r".
        add(name + "_l", x, y, z, color, true);
        // Negating a range also reverses it, so the ends are swapped to keep the lower one first:
        // {-6, -3} becomes {3, 6}. A range that reached 0 would make the two halves overlap.
        return add(name + "_r", {-x.y, -x.x}, y, z, color, true);
    }
    // Mirrors as SolidPair does, but both halves are paint. A one-cell range such as {-2, -2}
    // gives a single column on each side, at x -2 and 2.
    Builder& PaintPair(const std::string& name, glm::ivec2 x, glm::ivec2 y, glm::ivec2 z, const std::string& color) {
        add(name + "_l", x, y, z, color, false);
        return add(name + "_r", {-x.y, -x.x}, y, z, color, false);
    }
    // Returns a copy, which lets an animal be built in one expression: the Builder there is a
    // temporary that dies at the end of the statement, and shape_ with it.
    AnimalShape Done() { return shape_; }

private:
    // The public forms all end here, so parts keep the order of the calls. Ranges are taken as
    // given, and each must already run from low to high.
    Builder& add(const std::string& name, glm::ivec2 x, glm::ivec2 y, glm::ivec2 z, const std::string& color, bool solid) {
        // Three ranges, one per axis, become two opposite corners, both inclusive: x {-3, 3}, y
        // {5, 11}, z {3, 3} gives (-3, 5, 3) and (3, 11, 3), a slab of 7 x 7 x 1 cells.
        shape_.parts.push_back({name, {x.x, y.x, z.x}, {x.y, y.y, z.y}, color, solid});
        return *this;
    }
    // Grows with each call and is never reset, so one Builder serves one animal.
    AnimalShape shape_;
};

using R = glm::ivec2;  // an inclusive range of cells along one axis

// The legs run forward along the ground to z 6, past the body's front at z 3, as in a sitting
// pose. The four tail boxes overlap by a cell where they join, so moving one means moving its
// neighbours. The eyes come after the face because both colour the head's front layer, z 4.
AnimalShape monkey() {
    const char* fur = "#6b4226";
    const char* face = "#e3bf8f";
    const char* dark = "#1a1a1a";
    return Builder("monkey")
        .Solid("body", R{-4, 4}, R{4, 13}, R{-3, 3}, fur)
        .Paint("belly", R{-3, 3}, R{5, 11}, R{3, 3}, face)
        .Solid("head", R{-4, 4}, R{14, 20}, R{-3, 4}, fur)
        .Paint("face", R{-3, 3}, R{15, 19}, R{4, 4}, face)
        // Lighter than the face it stands out of, so it reads as a snout; in the face's own
        // colour only its shaded side showed, as a dark line down the face.
        .Solid("muzzle", R{-2, 2}, R{14, 17}, R{5, 6}, "#f7d6a0")
        .Paint("mouth", R{-1, 1}, R{15, 15}, R{6, 6}, "#8a5a3c")
        .PaintPair("eye", R{-3, -2}, R{18, 19}, R{4, 4}, dark)
        .SolidPair("ear", R{-7, -5}, R{16, 19}, R{-1, 0}, "#c8956a")
        .SolidPair("arm", R{-6, -5}, R{5, 12}, R{-1, 1}, fur)
        .PaintPair("hand", R{-6, -5}, R{5, 6}, R{-1, 1}, face)
        .SolidPair("leg", R{-4, -2}, R{0, 3}, R{-2, 6}, fur)
        .PaintPair("foot", R{-4, -2}, R{0, 1}, R{5, 6}, face)
        .Solid("tail_base", R{-1, 1}, R{3, 5}, R{-8, -4}, fur)
        // The tail rises higher than the head, so it shows from the front.
        .Solid("tail_up", R{-1, 1}, R{3, 23}, R{-10, -8}, fur)
        .Solid("tail_hook", R{-1, 1}, R{21, 23}, R{-13, -10}, fur)
        .Solid("tail_tip", R{-1, 1}, R{18, 21}, R{-13, -12}, fur)
        .Done();
}

// The cheeks colour the head's lower three rows through its whole depth, and the muzzle the
// snout's lower two, which leaves orange above them. The tail starts at z -7, right behind the
// body's last layer at -6, and its tip is the two rearmost layers.
AnimalShape foxy() {
    const char* orange = "#d8642a";
    const char* white = "#f5efe6";
    const char* black = "#2b2220";
    return Builder("foxy")
        .Solid("body", R{-3, 3}, R{6, 12}, R{-6, 6}, orange)
        .Paint("chest", R{-2, 2}, R{6, 11}, R{6, 6}, white)
        .Paint("belly", R{-2, 2}, R{6, 6}, R{-5, 5}, white)
        .SolidPair("front_leg", R{-3, -2}, R{0, 5}, R{3, 5}, orange)
        .SolidPair("back_leg", R{-3, -2}, R{0, 5}, R{-6, -4}, orange)
        .PaintPair("front_sock", R{-3, -2}, R{0, 2}, R{3, 5}, black)
        .PaintPair("back_sock", R{-3, -2}, R{0, 2}, R{-6, -4}, black)
        .Solid("head", R{-3, 3}, R{11, 17}, R{7, 11}, orange)
        .Paint("cheeks", R{-3, 3}, R{11, 13}, R{7, 11}, white)
        .Solid("snout", R{-2, 2}, R{11, 14}, R{12, 14}, orange)
        .Paint("muzzle", R{-2, 2}, R{11, 12}, R{12, 14}, white)
        .Paint("nose", R{-1, 1}, R{14, 14}, R{14, 14}, black)
        .PaintPair("eye", R{-3, -2}, R{15, 15}, R{11, 11}, black)
        .SolidPair("ear", R{-3, -2}, R{18, 21}, R{9, 10}, orange)
        .PaintPair("ear_tip", R{-3, -2}, R{20, 21}, R{9, 10}, black)
        .Solid("tail", R{-2, 2}, R{8, 13}, R{-13, -7}, orange)
        .Paint("tail_tip", R{-2, 2}, R{8, 13}, R{-13, -12}, white)
        .Done();
}

// The trunk hangs from the head's front at z 12, and its tip shares the row y 4 with it but lies
// further forward, which makes the curl. The tusks stand beside the trunk, at x 2 to 3 against its
// 1. The inner ear is one cell smaller than the ear all round and only on the front layer, so a
// grey rim stays.
AnimalShape elephant() {
    const char* grey = "#8d949b";
    const char* ivory = "#f4f0e2";
    return Builder("elephant")
        .Solid("body", R{-6, 6}, R{6, 16}, R{-8, 6}, grey)
        .SolidPair("front_leg", R{-6, -3}, R{0, 5}, R{2, 5}, grey)
        .SolidPair("back_leg", R{-6, -3}, R{0, 5}, R{-8, -5}, grey)
        .PaintPair("toes", R{-6, -3}, R{0, 1}, R{5, 5}, ivory)
        .Solid("head", R{-5, 5}, R{11, 19}, R{7, 11}, grey)
        .SolidPair("ear", R{-12, -6}, R{9, 19}, R{6, 7}, grey)
        .PaintPair("ear_inside", R{-11, -7}, R{10, 18}, R{7, 7}, "#c99aa0")
        .Solid("trunk", R{-1, 1}, R{4, 16}, R{12, 14}, grey)
        .Solid("trunk_tip", R{-1, 1}, R{2, 4}, R{15, 17}, grey)
        .SolidPair("tusk", R{-3, -2}, R{9, 10}, R{12, 15}, ivory)
        .PaintPair("eye", R{-4, -3}, R{16, 16}, R{11, 11}, "#1d1d1d")
        .Solid("tail", R{-1, 1}, R{8, 14}, R{-10, -9}, grey)
        .Paint("tail_tuft", R{-1, 1}, R{8, 9}, R{-10, -9}, "#4b4f54")
        .Done();
}

// Uses a named Builder because the stripes are added in a loop. The tail is two cells wide on a
// body of odd width, so it cannot be centred and takes x 0 and 1.
AnimalShape zebra() {
    const char* white = "#f3f3ef";
    const char* black = "#1d1d1d";
    Builder b("zebra");
    b.Solid("body", R{-4, 4}, R{7, 13}, R{-8, 7}, white);
    // Stripes stand out of the flanks as ridges, so the balls show them too; over the back
    // they are painted, or the zebra would look black from above.
    int stripe = 0;
    // Each z is the rear cell of a stripe two cells long: -7 covers -7 and -6. Steps of five leave
    // three white cells between stripes.
    for (int z : {-7, -2, 3}) {
        // The box runs right through the body, whose sides are at x -4 and 4, so it stands out by
        // one cell on each flank.
        b.Solid("stripe_" + std::to_string(stripe), R{-5, 5}, R{8, 12}, R{z, z + 1}, black);
        // The index rises only here, after both parts of the stripe have used it, so stripe_0 and
        // back_stripe_0 belong together.
        b.Paint("back_stripe_" + std::to_string(stripe++), R{-4, 4}, R{13, 13}, R{z, z + 1}, black);
    }
    b.SolidPair("front_leg", R{-4, -2}, R{0, 6}, R{4, 6}, white)
        .SolidPair("back_leg", R{-4, -2}, R{0, 6}, R{-8, -6}, white)
        .PaintPair("front_leg_stripe", R{-4, -2}, R{3, 3}, R{4, 6}, black)
        .PaintPair("back_leg_stripe", R{-4, -2}, R{3, 3}, R{-8, -6}, black)
        .PaintPair("front_hoof", R{-4, -2}, R{0, 1}, R{4, 6}, black)
        .PaintPair("back_hoof", R{-4, -2}, R{0, 1}, R{-8, -6}, black)
        .Solid("neck", R{-2, 2}, R{13, 19}, R{5, 9}, white)
        .Paint("neck_stripe_0", R{-2, 2}, R{15, 15}, R{5, 9}, black)
        .Paint("neck_stripe_1", R{-2, 2}, R{17, 17}, R{5, 9}, black)
        .Solid("mane", R{-1, 1}, R{14, 21}, R{4, 5}, black)
        .Solid("head", R{-2, 2}, R{17, 21}, R{9, 15}, white)
        .Paint("head_stripe", R{-2, 2}, R{21, 21}, R{10, 11}, black)
        .Paint("muzzle", R{-2, 2}, R{17, 19}, R{14, 15}, "#3a3a3a")
        .PaintPair("eye", R{-2, -2}, R{20, 20}, R{12, 12}, black)
        .SolidPair("ear", R{-2, -1}, R{22, 23}, R{10, 11}, white)
        .Solid("tail", R{0, 1}, R{7, 12}, R{-10, -9}, white)
        .Paint("tail_tuft", R{0, 1}, R{7, 8}, R{-10, -9}, black);
    return b.Done();
}

// The shoulders are one cell wider and higher than the body, so the black band wraps over it
// instead of being hidden inside. The eye patches likewise stand one cell out of the head, at z
// 13, and the white eyes are painted on that outer layer, not on the head's own front at z 12.
AnimalShape panda() {
    const char* white = "#f2f1ea";
    const char* black = "#222222";
    return Builder("panda")
        .Solid("body", R{-6, 6}, R{5, 14}, R{-7, 6}, white)
        .Solid("shoulders", R{-7, 7}, R{5, 15}, R{1, 4}, black)
        .SolidPair("front_leg", R{-6, -3}, R{0, 4}, R{1, 4}, black)
        .SolidPair("back_leg", R{-6, -3}, R{0, 4}, R{-7, -4}, black)
        .Solid("head", R{-5, 5}, R{11, 19}, R{7, 12}, white)
        .SolidPair("ear", R{-5, -3}, R{20, 22}, R{8, 10}, black)
        .SolidPair("eye_patch", R{-4, -2}, R{14, 17}, R{12, 13}, black)
        .PaintPair("eye", R{-3, -3}, R{16, 16}, R{13, 13}, white)
        .Solid("muzzle", R{-2, 2}, R{11, 14}, R{13, 14}, white)
        .Paint("nose", R{-1, 1}, R{13, 14}, R{14, 14}, black)
        .Solid("tail", R{-1, 1}, R{11, 13}, R{-9, -8}, white)
        .Done();
}

// The tail goes back from the body at z -9 and then up, its two boxes sharing cells at y 12. Ring
// and tip are painted on the upright box, so they must move with it.
AnimalShape tiger() {
    const char* orange = "#e2741f";
    const char* black = "#1b1b1b";
    const char* white = "#f4efe4";
    Builder b("tiger");
    b.Solid("body", R{-4, 4}, R{6, 12}, R{-8, 6}, orange);
    // Ridges down the flanks, painted over the back; the belly is left plain.
    int stripe = 0;
    // Steps of four with stripes two cells long leave two orange cells between them: the first
    // covers -7 and -6, the next starts at -3.
    for (int z : {-7, -3, 1}) {
        b.Solid("stripe_" + std::to_string(stripe), R{-5, 5}, R{8, 12}, R{z, z + 1}, black);
        b.Paint("back_stripe_" + std::to_string(stripe++), R{-4, 4}, R{12, 12}, R{z, z + 1}, black);
    }
    // A single painted row with no ridge on the flanks. The loop has used the numbers 0 to 2, so a
    // further z in its list would also produce a back_stripe_3, and this name would have to
    // change.
    b.Paint("back_stripe_3", R{-4, 4}, R{12, 12}, R{5, 5}, black);
    // White goes on the lowest layer of the body, y 6, which the ridges do not touch as they start
    // at y 8.
    b.Paint("belly", R{-3, 3}, R{6, 6}, R{-8, 6}, white)
        .SolidPair("front_leg", R{-4, -2}, R{0, 5}, R{3, 5}, orange)
        .SolidPair("back_leg", R{-4, -2}, R{0, 5}, R{-8, -6}, orange)
        .PaintPair("front_paw", R{-4, -2}, R{0, 1}, R{3, 5}, white)
        .PaintPair("back_paw", R{-4, -2}, R{0, 1}, R{-8, -6}, white)
        .PaintPair("leg_stripe", R{-4, -2}, R{3, 3}, R{-8, -6}, black)
        .Solid("head", R{-4, 4}, R{10, 17}, R{7, 11}, orange)
        .Paint("cheeks", R{-4, 4}, R{10, 12}, R{11, 11}, white)
        .Paint("forehead_stripe", R{-1, 1}, R{16, 17}, R{11, 11}, black)
        .PaintPair("cheek_stripe", R{-4, -4}, R{13, 14}, R{8, 10}, black)
        .Solid("muzzle", R{-2, 2}, R{10, 13}, R{12, 13}, white)
        .Paint("nose", R{-1, 1}, R{13, 13}, R{13, 13}, "#7a3b36")
        .PaintPair("eye", R{-3, -2}, R{15, 15}, R{11, 11}, black)
        .SolidPair("ear", R{-4, -3}, R{18, 19}, R{9, 10}, orange)
        .PaintPair("ear_back", R{-4, -3}, R{18, 19}, R{9, 9}, black)
        .Solid("tail", R{-1, 1}, R{10, 12}, R{-11, -9}, orange)
        .Solid("tail_up", R{-1, 1}, R{12, 17}, R{-12, -10}, orange)
        .Paint("tail_ring", R{-1, 1}, R{14, 14}, R{-12, -10}, black)
        .Paint("tail_tip", R{-1, 1}, R{16, 17}, R{-12, -10}, black);
    return b.Done();
}

// Each antler is a chain of boxes that must stay in contact: the upright beam on the head's top, a
// branch outwards from its side at x -4, a tine on the branch's outer end from y 26, and a brow
// piece forward from the beam at z 11. Shifting the head or the beam means shifting all that hangs
// on it.
AnimalShape reindeer() {
    const char* brown = "#8a5a36";
    const char* cream = "#e8dcc8";
    const char* dark = "#3e2b1e";
    const char* antler = "#d9c39a";
    return Builder("reindeer")
        .Solid("body", R{-4, 4}, R{7, 13}, R{-7, 6}, brown)
        .Paint("belly", R{-3, 3}, R{7, 7}, R{-6, 5}, cream)
        .Solid("ruff", R{-3, 3}, R{9, 15}, R{7, 8}, cream)
        .SolidPair("front_leg", R{-4, -3}, R{0, 6}, R{3, 5}, brown)
        .SolidPair("back_leg", R{-4, -3}, R{0, 6}, R{-7, -5}, brown)
        .PaintPair("front_hoof", R{-4, -3}, R{0, 1}, R{3, 5}, dark)
        .PaintPair("back_hoof", R{-4, -3}, R{0, 1}, R{-7, -5}, dark)
        .Solid("neck", R{-2, 2}, R{13, 17}, R{5, 8}, brown)
        .Solid("head", R{-2, 2}, R{16, 20}, R{8, 13}, brown)
        .Paint("nose", R{-1, 1}, R{18, 19}, R{13, 13}, dark)
        .PaintPair("eye", R{-2, -2}, R{19, 19}, R{11, 11}, dark)
        .SolidPair("ear", R{-4, -3}, R{19, 20}, R{9, 10}, brown)
        .SolidPair("antler", R{-3, -2}, R{21, 26}, R{9, 10}, antler)
        .SolidPair("antler_branch", R{-7, -4}, R{24, 25}, R{9, 10}, antler)
        .SolidPair("antler_tine", R{-7, -6}, R{26, 28}, R{9, 10}, antler)
        .SolidPair("antler_brow", R{-3, -2}, R{22, 23}, R{11, 13}, antler)
        .Solid("tail", R{-1, 1}, R{11, 13}, R{-9, -8}, cream)
        .Done();
}

// The body starts at y 2, lifted by the feet, paws and haunches that reach the ground. The pink of
// the ear is the middle column of three and stops one cell short at the top and bottom, so fur
// frames it.
AnimalShape rabbit() {
    const char* fur = "#c9c4bf";
    const char* white = "#fbfaf7";
    const char* pink = "#e6a3b1";
    return Builder("rabbit")
        .Solid("body", R{-5, 5}, R{2, 11}, R{-6, 3}, fur)
        .Paint("belly", R{-3, 3}, R{3, 10}, R{3, 3}, white)
        .SolidPair("haunch", R{-6, -4}, R{0, 6}, R{-6, -1}, fur)
        .SolidPair("foot", R{-5, -3}, R{0, 1}, R{0, 5}, white)
        .SolidPair("paw", R{-3, -2}, R{0, 4}, R{3, 5}, white)
        .Solid("head", R{-4, 4}, R{11, 17}, R{-2, 4}, fur)
        .Solid("muzzle", R{-2, 2}, R{11, 13}, R{5, 6}, white)
        .Paint("nose", R{-1, 1}, R{13, 13}, R{6, 6}, pink)
        .PaintPair("eye", R{-3, -2}, R{15, 15}, R{4, 4}, "#1d1d1d")
        .SolidPair("ear", R{-4, -2}, R{18, 27}, R{-1, 0}, fur)
        .PaintPair("ear_inside", R{-3, -3}, R{19, 26}, R{0, 0}, pink)
        .Solid("tail", R{-2, 2}, R{2, 5}, R{-9, -7}, white)
        .Done();
}

// The ruff is a solid collar one cell wider than the body on each side, and it bridges the gap
// between the body's front at z 6 and the head's back at z 8. The saddle stops at z 4, just where
// the ruff begins.
AnimalShape wolf() {
    const char* grey = "#7d8084";
    const char* light = "#d6d6d2";
    const char* dark = "#4e5155";
    return Builder("wolf")
        .Solid("body", R{-3, 3}, R{7, 13}, R{-7, 6}, grey)
        .Paint("saddle", R{-3, 3}, R{13, 13}, R{-7, 4}, dark)
        .Paint("belly", R{-2, 2}, R{7, 7}, R{-6, 5}, light)
        .SolidPair("front_leg", R{-3, -2}, R{0, 6}, R{3, 5}, grey)
        .SolidPair("back_leg", R{-3, -2}, R{0, 6}, R{-7, -5}, grey)
        .PaintPair("front_paw", R{-3, -2}, R{0, 1}, R{3, 5}, light)
        .PaintPair("back_paw", R{-3, -2}, R{0, 1}, R{-7, -5}, light)
        .Solid("ruff", R{-4, 4}, R{9, 15}, R{5, 8}, light)
        .Solid("head", R{-3, 3}, R{12, 18}, R{8, 12}, grey)
        .Solid("snout", R{-2, 2}, R{12, 15}, R{13, 16}, grey)
        .Paint("muzzle", R{-2, 2}, R{12, 13}, R{13, 16}, light)
        .Paint("nose", R{-1, 1}, R{15, 15}, R{16, 16}, "#1b1b1b")
        .PaintPair("eye", R{-2, -2}, R{16, 16}, R{12, 12}, "#e6c34a")
        .SolidPair("ear", R{-3, -2}, R{19, 22}, R{9, 10}, grey)
        .PaintPair("ear_tip", R{-3, -2}, R{21, 22}, R{9, 10}, dark)
        .Solid("tail", R{-1, 1}, R{6, 11}, R{-10, -8}, grey)
        .Paint("tail_tip", R{-1, 1}, R{6, 7}, R{-10, -8}, dark)
        .Done();
}

// The hump is a separate solid box on the body's top at y 15, reaching the same height as the
// head, y 17. The ears overhang the head by one cell on each side, and their tan is the middle
// column of the front layer only.
AnimalShape bear() {
    const char* brown = "#6e4a2e";
    const char* tan = "#c9a27a";
    return Builder("bear")
        .Solid("body", R{-6, 6}, R{6, 15}, R{-8, 5}, brown)
        .Solid("hump", R{-5, 5}, R{16, 17}, R{0, 4}, brown)
        .SolidPair("front_leg", R{-6, -3}, R{0, 5}, R{1, 5}, brown)
        .SolidPair("back_leg", R{-6, -3}, R{0, 5}, R{-8, -4}, brown)
        .PaintPair("claws", R{-6, -3}, R{0, 0}, R{5, 5}, "#e8dcc0")
        .Solid("head", R{-4, 4}, R{10, 17}, R{6, 11}, brown)
        .Solid("muzzle", R{-2, 2}, R{10, 13}, R{12, 14}, tan)
        .Paint("nose", R{-1, 1}, R{13, 13}, R{14, 14}, "#1b1b1b")
        .PaintPair("eye", R{-3, -2}, R{15, 15}, R{11, 11}, "#1b1b1b")
        .SolidPair("ear", R{-5, -3}, R{18, 19}, R{7, 8}, brown)
        .PaintPair("ear_inside", R{-4, -4}, R{18, 19}, R{8, 8}, tan)
        .Solid("tail", R{-1, 1}, R{12, 13}, R{-10, -9}, brown)
        .Done();
}

// There are no legs: the body lies on the ground, and the chest and head climb forward in steps.
// Each step overlaps the one before, the chest with the body at z 2 to 3 and the head with the
// chest at y 9 to 10, which keeps the neck joined.
AnimalShape seals() {
    const char* grey = "#6f7f8c";
    const char* light = "#b8c2c9";
    const char* spot = "#4a5560";
    Builder b("seals");
    b.Solid("body", R{-4, 4}, R{0, 6}, R{-7, 3}, grey)
        .Paint("belly", R{-3, 3}, R{0, 0}, R{-7, 3}, light)
        .Solid("chest", R{-3, 3}, R{2, 10}, R{2, 6}, grey)
        .Paint("throat", R{-2, 2}, R{2, 8}, R{6, 6}, light)
        .Solid("head", R{-3, 3}, R{9, 14}, R{5, 9}, grey)
        .Solid("snout", R{-2, 2}, R{9, 11}, R{10, 11}, light)
        .Paint("nose", R{-1, 1}, R{11, 11}, R{11, 11}, "#1b1b1b")
        .PaintPair("eye", R{-3, -2}, R{12, 13}, R{9, 9}, "#111111")
        .SolidPair("flipper", R{-8, -5}, R{0, 1}, R{1, 4}, spot)
        .Solid("tail", R{-3, 3}, R{0, 4}, R{-10, -8}, grey)
        .SolidPair("tail_flipper", R{-5, -2}, R{0, 1}, R{-13, -11}, spot);
    // Dark spots on the back, as harbour seals have.
    const glm::ivec3 spots[] = {{-3, 6, -5}, {1, 6, -2}, {-2, 6, 1}, {2, 6, -6}, {4, 4, -3}, {-4, 3, -1}, {0, 10, 3}};
    int n = 0;
    // Each entry is the low corner of a spot one cell high and two by two across x and z: {-3, 6,
    // -5} colours x -3 to -2 and z -5 to -4 on the body's top layer. A spot's y must therefore
    // match the surface it is to show on, such as 10 for the top of the chest.
    for (glm::ivec3 s : spots)
        b.Paint("spot_" + std::to_string(n++), R{s.x, s.x + 1}, R{s.y, s.y}, R{s.z, s.z + 1}, spot);
    return b.Done();
}

// The only upright body here with a solid belly: it stands one cell out of the body's front, at z
// 5, where paint would have stayed flush. The feet fill y 0 to 1 under a body that starts at y 2,
// with a gap at x 0 between them.
AnimalShape penguin() {
    const char* black = "#1f2328";
    const char* white = "#f7f7f5";
    const char* orange = "#f29a2e";
    return Builder("penguin")
        .Solid("body", R{-5, 5}, R{2, 17}, R{-4, 4}, black)
        .Solid("belly", R{-4, 4}, R{3, 16}, R{4, 5}, white)
        .Solid("head", R{-4, 4}, R{18, 24}, R{-3, 4}, black)
        .Paint("face", R{-3, 3}, R{19, 23}, R{4, 4}, white)
        .PaintPair("eye", R{-2, -2}, R{22, 22}, R{4, 4}, black)
        .Solid("beak", R{-1, 1}, R{19, 20}, R{5, 7}, orange)
        .SolidPair("flipper", R{-7, -6}, R{7, 15}, R{-2, 1}, black)
        .SolidPair("foot", R{-4, -1}, R{0, 1}, R{0, 6}, orange)
        .Solid("tail", R{-2, 2}, R{2, 4}, R{-6, -5}, black)
        .Done();
}

// Shown when an animal's own template is missing: a plain puppy, friendly and unmistakably an
// animal.
AnimalShape defaultAnimal() {
    const char* tan = "#d9b48a";
    const char* brown = "#8a5a3a";
    return Builder("default")
        .Solid("body", R{-4, 4}, R{6, 12}, R{-6, 5}, tan)
        .SolidPair("front_leg", R{-4, -2}, R{0, 5}, R{2, 5}, tan)
        .SolidPair("back_leg", R{-4, -2}, R{0, 5}, R{-6, -3}, tan)
        .Solid("head", R{-4, 4}, R{11, 18}, R{6, 11}, tan)
        .Solid("snout", R{-2, 2}, R{11, 14}, R{12, 14}, "#f1e2cc")
        .Paint("nose", R{-1, 1}, R{14, 14}, R{14, 14}, "#1b1b1b")
        .PaintPair("eye", R{-3, -2}, R{16, 16}, R{11, 11}, "#1b1b1b")
        .SolidPair("ear", R{-6, -5}, R{12, 17}, R{7, 9}, brown)
        .Solid("tail", R{-1, 1}, R{12, 17}, R{-8, -7}, tan)
        .Done();
}

}  // namespace

// Builds every shape afresh on each call and is the one way out of this file for the functions
// above, so a new animal must be listed here. The animal_preview tool keeps its own list of the
// same names and draws only those, so it needs the new name as well.
std::vector<AnimalShape> AllAnimalShapes() {
    return {monkey(), foxy(), elephant(), zebra(), panda(), tiger(), reindeer(), rabbit(), wolf(), bear(), seals(),
            penguin(), defaultAnimal()};
}

}  // namespace animals
