#include "zoo/AnimalMove.hpp"

#include <algorithm>
#include <vector>

#include "platform/frame/Random.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/AnimalController.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/tween/TweenPath.hpp"

using namespace platform;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// How far ahead along its path a walking animal looks, as a share of the whole path.
constexpr float kLookAhead = 0.05f;
// The turn of an animal that never walks, seconds.
constexpr float kStillTurnSeconds = 0.5f;
// One play of "idel1", seconds.
constexpr float kIdlePlaySeconds = 3.0f;
// A point closer than this to the animal is where it stands, not somewhere to face.
constexpr float kSamePoint = 1e-3f;

}  // namespace

AnimalController* AnimalMove::controller() const {
    GameObject* animal = currentAniaml.get();
    return animal ? animal->GetComponentInChildren<AnimalController>(true) : nullptr;
}

std::vector<glm::vec3> AnimalMove::pathPoints() const {
    std::vector<glm::vec3> points;
    GameObject* path = pathManager.get();
    if (!path) return points;
    for (int i = 0; i < path->transform()->ChildCount(); ++i) points.push_back(path->transform()->GetChild(i)->Position());
    return points;
}

void AnimalMove::InitAnimalMove(GameObject* animalGo, float speed) {
    walkSpeed = speed;
    currentAniaml = animalGo;
    if (!animalGo) return;
    GameObject* path = pathManager.get();
    if (!path) return;
    Transform* pathAt = path->transform();
    // The animal's height is read in the frame the path stands in, not in the slot's (which
    // scales its animal), so the path stays where it is when the animal already stands on it.
    float animalY = animalGo->transform()->Position().y;
    if (Transform* frame = pathAt->Parent()) animalY = frame->InverseTransformPoint(animalGo->transform()->Position()).y;
    pathAt->localPosition.y = animalY;
    transform()->localPosition = pathAt->localPosition;
    std::vector<glm::vec3> points = pathPoints();
    if (!points.empty()) animalGo->transform()->SetPosition(points.front());
}

void AnimalMove::DoAction() {
    if (!controller()) return;
    StopSequence(actionSequence_);
    isMoving = false;
    actionSequence_ = StartSequence(action());
}

Sequence AnimalMove::action() {
    for (;;) {
        while (isMoving) co_await NextFrame();
        isMoving = true;
        AnimalIdel();
        co_await Wait(RandomRange(5.0f, 10.0f));
        AnimalWander();
    }
}

void AnimalMove::AnimalIdel() {
    GameObject* animal = currentAniaml.get();
    if (!animal) return;
    // Whatever an earlier turn, walk or play left running ends here, and its ending clears
    // nothing: only the step started now may say the animal is free again.
    ++step_;
    StopSequence(idleSequence_);
    CompleteTweens(animal);
    std::vector<glm::vec3> points = pathPoints();
    // The first point as the path places it: the slot scales its animal, the path does not,
    // so the animal is put there through world space.
    if (!points.empty()) animal->transform()->SetPosition(points.front());
    // The turn is about y, whose angles change sign between the authored and the engine's
    // frame; the range is symmetric, so the draw is the same either way.
    float r = -RandomRange(-30.0f, 30.0f);
    float seconds = walkSpeed != 0.0f ? walkSpeed : kStillTurnSeconds;
    ObjectRef<AnimalMove> self(this);
    int turn = step_;
    DORotateQuaternion(animal->transform(), EulerToQuat({0.0f, r, 0.0f}), seconds).OnComplete([self, turn] {
        AnimalMove* move = self.get();
        if (!move || move->step_ != turn) return;
        if (AnimalController* states = move->controller()) states->Play("idel");
    });
}

void AnimalMove::AnimalWander() {
    GameObject* animal = currentAniaml.get();
    if (!animal) {
        isMoving = false;
        return;
    }
    int turn = ++step_;
    if (walkSpeed == 0.0f) {
        StopSequence(idleSequence_);
        idleSequence_ = StartSequence(idlePlay());
        return;
    }
    if (AnimalController* states = controller()) states->Play("walk");
    std::vector<glm::vec3> points = pathPoints();
    if (points.empty()) {
        isMoving = false;
        return;
    }
    // It faces the first point of its way it does not already stand on: turning to the point
    // under its feet would turn it nowhere in particular.
    glm::vec3 at = animal->transform()->Position();
    glm::vec3 face = points.front();
    for (const glm::vec3& point : points)
        if (glm::distance(point, at) > kSamePoint) {
            face = point;
            break;
        }
    ObjectRef<AnimalMove> self(this);
    ObjectRef<GameObject> walker(animal);
    float speed = walkSpeed;
    DOLookAt(animal->transform(), face, walkSpeed, kUp, kFront).OnComplete([self, walker, turn, points, speed] {
        AnimalMove* move = self.get();
        GameObject* body = walker.get();
        if (!move || !body || move->step_ != turn) return;
        DOPath(body->transform(), points, speed, PathType::Linear, PathLookAhead{kLookAhead, kFront, kUp})
            .SetSpeedBased()
            .SetEase(Ease::Linear)
            .OnComplete([self, turn] {
                AnimalMove* mover = self.get();
                if (mover && mover->step_ == turn) mover->isMoving = false;
            });
    });
}

Sequence AnimalMove::idlePlay() {
    int plays = RandomRange(1, 3);
    for (int i = 0; i < plays; ++i) {
        if (AnimalController* states = controller()) states->Play("idel1");
        co_await Wait(kIdlePlaySeconds);
    }
    isMoving = false;
}
