/*
 * Pins down the conventions of Transform with numbers worked out by hand: forward is -z, up is +y,
 * and a yaw of 90 degrees turns +x to -z. Euler angles are in degrees and apply z first, then x,
 * then y. The tests cover mapping through parents, reparenting, child order and path lookup, and
 * the conversion between angles and rotations. Rotations are mostly compared as turns and not as
 * angles, because different angles can describe the same turn.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "tests/support/VectorCompare.hpp"

using namespace platform;

namespace {

}  // namespace

// A point is scaled, turned and then moved at each level. The child's origin is (1, 0, 0) in the
// parent: scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (10, 0, -2). Another order of the
// steps would give other numbers.
TEST(TransformTest, PointsPassThroughTheParentChainAndBack) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->SetLocalEulerAngles({0, 90, 0});  // +x turns to -z
    parent->transform()->localScale = {2, 2, 2};
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->localPosition = {1, 0, 0};

    struct Case { glm::vec3 local, world; };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, -2}},
        {{1, 0, 0}, {10, 0, -4}},
        {{0, 1, 0}, {10, 2, -2}},
        {{0, 0, 1}, {12, 0, -2}},
    };
    // The child's +z is the parent's +z, which the parent's turn sends to world +x.
    for (const Case& c : cases) {
        ExpectNear(child->transform()->TransformPoint(c.local), c.world);
        // The way back must undo the same steps in reverse, so each case is checked in both
        // directions.
        ExpectNear(child->transform()->InverseTransformPoint(c.world), c.local);
        // The 1 in w makes the matrix apply its translation; with 0 only the turn and scale would
        // count.
        glm::vec4 viaMatrix = child->transform()->LocalToWorldMatrix() * glm::vec4(c.local, 1.0f);
        ExpectNear(glm::vec3(viaMatrix), c.world);
    }
    ExpectNear(child->transform()->Position(), {10, 0, -2});
    ExpectNear(child->transform()->LossyScale(), {2, 2, 2});
    ExpectNear(child->transform()->Right(), {0, 0, -1});
    // Forward is the local -z. Since the parent's turn sends +z to +x, it ends up on -x.
    ExpectNear(child->transform()->Forward(), {-1, 0, 0});
    ExpectNear(child->transform()->Up(), {0, 1, 0});
}

TEST(TransformTest, ForwardIsMinusZAndLookAtPointsIt) {
    GameObject* camera = GameObject::Create("camera");
    ExpectNear(camera->transform()->Forward(), {0, 0, -1});
    camera->transform()->localPosition = {0, 5, 10};
    camera->transform()->LookAt({0, 5, 0});
    ExpectNear(camera->transform()->Forward(), {0, 0, -1});
    // The target is 3 units away along +x, but Forward keeps length 1.
    camera->transform()->LookAt({3, 5, 10});
    ExpectNear(camera->transform()->Forward(), {1, 0, 0});
    // Looking along the up axis leaves no sideways direction to build from, as the cross product
    // of the two is zero.
    camera->transform()->LookAt({0, -5, 10});  // straight down: up is replaced, no NaN
    ExpectNear(camera->transform()->Forward(), {0, -1, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPlaceOnlyWhenAsked) {
    GameObject* a = GameObject::Create("a");
    a->transform()->localPosition = {5, 0, 0};
    a->transform()->localScale = {2, 1, 1};
    GameObject* b = GameObject::Create("b");
    b->transform()->localPosition = {0, 3, 0};
    b->transform()->SetEulerAngles({0, 0, 30});

    // By default the world place is kept and the local values are worked out again.
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->Position(), {0, 3, 0});
    ExpectSameRotation(b->transform()->Rotation(), EulerToQuat({0, 0, 30}));
    // The parent sits at x = 5 with an x scale of 2, so world x = 0 becomes (0 - 5) / 2 = -2.5.
    ExpectNear(b->transform()->localPosition, {-2.5f, 3, 0});

    GameObject* c = GameObject::Create("c");
    c->transform()->localPosition = {1, 1, 1};
    // With false the local values stay and the object moves in the world: x becomes 5 + 2 * 1 = 7.
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->localPosition, {1, 1, 1});
    ExpectNear(c->transform()->Position(), {7, 1, 1});
}

// A loop in the parent chain would leave any walk up to the root without an end. Both calls leave
// the tree as it was.
TEST(TransformTest, ParentingIntoItsOwnSubtreeIsRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    a->transform()->SetParent(b->transform());
    a->transform()->SetParent(a->transform());
    EXPECT_EQ(a->transform()->Parent(), nullptr);
    EXPECT_EQ(b->transform()->Parent(), a->transform());
}

TEST(TransformTest, ChildrenKeepTheirOrderAndPathsFindThem) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* home = GameObject::Create("HomePage", canvas->transform());
    GameObject* win = GameObject::Create("WinPage", canvas->transform());
    GameObject* fail = GameObject::Create("FailPage", canvas->transform());
    GameObject* button = GameObject::Create("NextButton", win->transform());
    EXPECT_EQ(canvas->transform()->ChildCount(), 3);
    // Moving one child shifts the others and keeps their order: Home, Win, Fail becomes Fail,
    // Home, Win.
    fail->transform()->SetSiblingIndex(0);
    EXPECT_EQ(canvas->transform()->GetChild(0), fail->transform());
    EXPECT_EQ(canvas->transform()->GetChild(1), home->transform());
    // Gives Fail, Win, Home, so the clamped move below has something to change.
    home->transform()->SetAsLastSibling();
    EXPECT_EQ(home->transform()->GetSiblingIndex(), 2);
    win->transform()->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(win->transform()->GetSiblingIndex(), 2);
    // Indices outside 0 to 2 give null here, whereas SetSiblingIndex clamps them.
    EXPECT_EQ(canvas->transform()->GetChild(3), nullptr);
    EXPECT_EQ(canvas->transform()->GetChild(-1), nullptr);

    win->SetActive(false);  // Find on a transform sees inactive children too
    EXPECT_EQ(canvas->transform()->Find("WinPage/NextButton"), button->transform());
    EXPECT_EQ(canvas->transform()->Find("WinPage/Missing"), nullptr);
    // A path that breaks at its first name gives null, even though NextButton exists under another
    // child.
    EXPECT_EQ(canvas->transform()->Find("Missing/NextButton"), nullptr);
    EXPECT_TRUE(button->transform()->IsChildOf(canvas->transform()));
    EXPECT_FALSE(canvas->transform()->IsChildOf(button->transform()));
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    // Each x lies strictly between -90 and 90 and y and z are within half a turn, so the angles
    // must come back as written and not just as an equal turn.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, -60}, {10, 20, 30}, {-45, 170, 90},
                               {89, -30, 15}};
    for (glm::vec3 degrees : cases) {
        glm::vec3 back = QuatToEuler(EulerToQuat(degrees));
        ExpectSameRotation(EulerToQuat(back), EulerToQuat(degrees));
        ExpectNear(back, degrees, 1e-2f);
    }
    // Straight up: the turn survives even though the angles cannot be told apart.
    ExpectSameRotation(EulerToQuat(QuatToEuler(EulerToQuat({90, 40, 20}))), EulerToQuat({90, 40, 20}));
    // z first, then x, then y: a vector on +x rolled 90 about z points up (+y), and pitching 90
    // about x then turns it to +z.
    ExpectNear(EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), glm::vec3(0, 0, 1));
}

// The getters' ranges: x in [-90, 90], y and z in (-180, 180]; a half turn reads 180, never -180.
TEST(TransformTest, EulerGettersStayInTheirRanges) {
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    struct Case {
        const char* name;
        glm::quat rotation;
        glm::vec3 expected;
    };
    // Builds rotations straight from an axis and an angle, so QuatToEuler is tested without
    // relying on EulerToQuat.
    auto turn = [](float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); };
    // Half turns of 180 and -180 are one turn with quaternions of opposite sign, and both must
    // read 180. A pitch of 120 does not fit the range of x, so it reads as 60 with y and z both
    // turned by 180.
    const Case cases[] = {
        {"none", glm::quat(1, 0, 0, 0), {0, 0, 0}},
        {"half turn about y", turn(180, y), {0, 180, 0}},
        {"half turn about y the other way", turn(-180, y), {0, 180, 0}},
        {"three quarters about y", turn(270, y), {0, -90, 0}},
        {"half turn about z", turn(180, z), {0, 0, 180}},
        {"just past a half turn about z", turn(181, z), {0, 0, -179}},
        {"pitch beyond straight up", turn(120, x), {60, 180, 180}},
        {"straight down", turn(-90, x), {-90, 0, 0}},
        {"yaw after straight up", turn(30, y) * turn(90, x), {90, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(QuatToEuler(c.rotation), c.expected, 1e-2f);
        ExpectSameRotation(EulerToQuat(QuatToEuler(c.rotation)), c.rotation);
    }

    // Any input, world or local, reads back inside the ranges as the same turn.
    GameObject* holder = GameObject::Create("holder");
    // The parent's yaw is itself outside the range, so the world angles have to wrap as well as
    // the local ones.
    holder->transform()->SetLocalEulerAngles({0, 200, 0});
    GameObject* ball = GameObject::Create("ball", holder->transform());
    // Steps through several full turns both ways. At a = -720 the input is {-720, 370, -1440},
    // which is just a yaw of 10; at a = 90 the pitch lands exactly on straight up.
    for (float a = -720; a <= 720; a += 67.5f) {
        const glm::vec3 given{a, -0.5f * a + 10, 2 * a};
        ball->transform()->SetLocalEulerAngles(given);
        for (glm::vec3 got : {ball->transform()->LocalEulerAngles(), ball->transform()->EulerAngles()}) {
            EXPECT_GE(got.x, -90.0f) << a;
            EXPECT_LE(got.x, 90.0f) << a;
            for (int i : {1, 2}) {
                // The lower bound is excluded and the upper one allowed, so a half turn has a
                // single reading.
                EXPECT_GT(got[i], -180.0f) << a;
                EXPECT_LE(got[i], 180.0f) << a;
            }
        }
        // The angles may differ from those given, so only the turn is compared.
        ExpectSameRotation(EulerToQuat(ball->transform()->LocalEulerAngles()), EulerToQuat(given));
    }
}

// Undoing the scale would divide by zero, and an infinity or NaN would spread into everything
// computed from the point. A flattened axis gives 0 instead.
TEST(TransformTest, AZeroScaleMapsBackToZeroNotInfinity) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->localScale = {0, 0, 0};
    glm::vec3 p = ball->transform()->InverseTransformPoint({1, 2, 3});
    ExpectNear(p, {0, 0, 0});
}

TEST(TransformTest, RotateAroundTurnsPositionAndFacing) {
    GameObject* o = GameObject::Create("o");
    o->transform()->localPosition = {2, 0, 0};
    // The offset from the pivot is (1, 0, 0); a yaw of 90 turns it to (0, 0, -1), and adding the
    // pivot back gives (1, 0, -1). The object's own axes turn by the same amount, so Right moves
    // from +x to -z.
    o->transform()->RotateAround({1, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(o->transform()->Position(), {1, 0, -1});
    ExpectNear(o->transform()->Right(), {0, 0, -1});
}
