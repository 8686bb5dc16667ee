#include "scenes/zoo/ZooAnimals.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/AnimalController.hpp"
#include "platform/tween/Tween.hpp"
#include "progress/ApplicationModel.hpp"

namespace scenes {
namespace {
namespace animal_rig {

using platform::Transform;

constexpr float kPi = 3.14159265f;
constexpr float kBlendSeconds = 0.2f;

// How an animal walks. Angles in degrees, heights in cells of its model (0.1 units).
struct Gait {
    float period = 0.56f;   // seconds per step cycle
    float swing = 30.0f;    // how far a limb swings or lifts
    float bob = 0.8f;       // how far the body dips as the legs spread, or hops when together
    float roll = 0.0f;      // side to side sway
    float pitch = 2.0f;     // rocking nose up and down
    bool together = false;  // every limb at once: a hop or a flop instead of steps
};

Gait gaitOf(const std::string& animal) {
    static const std::map<std::string, Gait> gaits = {
        {"monkey", {0.5f, 35.0f, 1.0f, 5.0f, 2.0f, false}},   // scoots on its bottom, arms swinging
        {"elephant", {0.8f, 20.0f, 0.6f, 2.0f, 1.5f, false}},  // a slow heavy plod
        {"zebra", {0.5f, 30.0f, 0.8f, 0.0f, 2.0f, false}},
        {"panda", {0.7f, 24.0f, 0.7f, 3.0f, 2.0f, false}},     // an amble
        {"bear", {0.7f, 24.0f, 0.7f, 3.0f, 2.0f, false}},
        {"reindeer", {0.5f, 30.0f, 0.8f, 0.0f, 2.0f, false}},
        {"rabbit", {0.5f, 35.0f, 4.0f, 0.0f, 8.0f, true}},     // hops
        {"seals", {0.6f, 30.0f, 1.2f, 0.0f, 6.0f, true}},      // flops on its flippers
        {"penguin", {0.45f, 25.0f, 0.6f, 8.0f, 0.0f, false}},  // waddles
    };
    auto it = gaits.find(animal);
    return it == gaits.end() ? Gait{} : it->second;
}

enum class Motion { Body, Head, Tail, Swing, Lift, Flap };

// One moving part: its pivot, how it moves, and where in the step cycle it is.
struct Joint {
    Transform* transform = nullptr;
    Motion motion = Motion::Body;
    glm::vec3 rest{0.0f};  // local position at rest
    float phase = 0.0f;    // radians into the step cycle
    float side = -1.0f;    // -1 the animal's left, +1 its right
    bool hind = false;
};

struct Rig {
    std::vector<Joint> joints;  // the body first
};

// Where one joint stands: an offset from its rest position, a turn and the body's breath.
struct JointPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// The rig of a freshly built zoo model (the names are tools/zoo/ZooAnimalModels.hpp's).
std::shared_ptr<Rig> findRig(platform::GameObject& root) {
    auto rig = std::make_shared<Rig>();
    Transform* body = root.transform()->Find("model/body");
    if (body == nullptr) return rig;
    rig->joints.push_back({body, Motion::Body, body->localPosition});
    for (int i = 0; i < body->ChildCount(); ++i) {
        Transform* child = body->GetChild(i);
        const std::string& name = child->GetGameObject()->Name();
        Joint joint{child, Motion::Body, child->localPosition};
        if (name == "head") joint.motion = Motion::Head;
        else if (name == "tail") joint.motion = Motion::Tail;
        else if (name.starts_with("swing_")) joint.motion = Motion::Swing;
        else if (name.starts_with("lift_")) joint.motion = Motion::Lift;
        else if (name.starts_with("flap_")) joint.motion = Motion::Flap;
        else continue;  // a cube of the body itself
        if (joint.motion == Motion::Swing || joint.motion == Motion::Lift || joint.motion == Motion::Flap) {
            joint.side = name.ends_with("_r") ? 1.0f : -1.0f;
            joint.hind = name.find("back") != std::string::npos || name.find("haunch") != std::string::npos;
            // Diagonal pairs step together; an arm swings against the leg of its side.
            joint.phase = (joint.side > 0.0f ? kPi : 0.0f) + (joint.hind ? kPi : 0.0f) +
                          (name.find("arm") != std::string::npos ? kPi : 0.0f);
        }
        rig->joints.push_back(joint);
    }
    return rig;
}

float smooth01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}
// 0 outside [from, to], rising to 1 in the middle and back: an envelope for a motion.
float bell(float t, float from, float to) {
    if (t <= from || t >= to) return 0.0f;
    return std::sin(kPi * (t - from) / (to - from));
}
glm::quat euler(float x, float y, float z) { return platform::EulerToQuat({x, y, z}); }

// A limb turned by `amount` (-1..1 of its swing; lifting limbs only lift, for amount > 0).
glm::quat limbTurn(const Joint& joint, float amount, float swing) {
    switch (joint.motion) {
        case Motion::Swing: return euler(-swing * amount, 0.0f, 0.0f);          // forward for amount > 0
        case Motion::Lift: return euler(-swing * std::max(0.0f, amount), 0.0f, 0.0f);  // the front comes up
        case Motion::Flap: return euler(0.0f, 0.0f, joint.side * swing * std::max(0.0f, amount));  // the outer end up
        default: return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
}

JointPose walkPose(const Joint& joint, const Gait& gait, float t) {
    float p = 2.0f * kPi * t / gait.period;
    JointPose pose;
    switch (joint.motion) {
        case Motion::Body:
            if (gait.together) {
                // Up off the ground half the cycle, nose up on the way.
                pose.position.y = gait.bob * std::max(0.0f, std::sin(p));
                pose.rotation = euler(-gait.pitch * std::sin(p), 0.0f, 0.0f);
            } else {
                // Lowest where the legs spread, so the feet stay near the ground.
                pose.position.y = -gait.bob * std::abs(std::sin(p));
                pose.rotation = euler(gait.pitch * std::sin(2.0f * p), 0.0f, gait.roll * std::sin(p));
            }
            break;
        case Motion::Head: pose.rotation = euler(3.0f * std::sin(2.0f * p + 0.6f), 0.0f, 0.0f); break;
        case Motion::Tail: pose.rotation = euler(0.0f, 14.0f * std::sin(p), 0.0f); break;
        default: {
            float amount = gait.together ? std::sin(p) * (joint.hind ? -1.0f : 1.0f) : std::sin(p + joint.phase);
            pose.rotation = limbTurn(joint, amount, gait.swing);
        }
    }
    return pose;
}

// A value held at keys (seconds, value), eased between them.
float keyed(float t, std::initializer_list<glm::vec2> keys) {
    const glm::vec2* prev = keys.begin();
    for (const glm::vec2& key : keys) {
        if (t <= key.x) {
            if (&key == prev) return key.y;
            return glm::mix(prev->y, key.y, smooth01((t - prev->x) / (key.x - prev->x)));
        }
        prev = &key;
    }
    return prev->y;
}

JointPose idlePose(const Joint& joint, float t) {
    JointPose pose;
    switch (joint.motion) {
        case Motion::Body: {
            float breath = std::sin(kPi * t / 2.0f);
            pose.scale.y = 1.0f + 0.035f * breath * breath;
            break;
        }
        case Motion::Head: {
            // A look to one side, to the other, and back.
            float yaw = keyed(t, {{0.5f, 0.0f}, {1.0f, 24.0f}, {1.8f, 24.0f}, {2.4f, -20.0f}, {3.2f, -20.0f}, {3.8f, 0.0f}});
            pose.rotation = euler(-4.0f * bell(t, 0.8f, 3.6f), yaw, 0.0f);
            break;
        }
        case Motion::Tail: pose.rotation = euler(0.0f, 10.0f * std::sin(kPi * t), 0.0f); break;
        default: break;
    }
    return pose;
}

JointPose flourishPose(const Joint& joint, const Gait& gait, float t) {
    constexpr float kCrouch = 1.0f, kHop = 4.5f;
    constexpr float kTakeOff = 0.25f, kLanding = 0.8f, kSettled = 1.0f;
    JointPose pose;
    // The hop: crouch, rise and fall, squash on landing.
    float air = std::clamp((t - kTakeOff) / (kLanding - kTakeOff), 0.0f, 1.0f);
    float inAir = t > kTakeOff && t < kLanding ? std::sin(kPi * air) : 0.0f;
    switch (joint.motion) {
        case Motion::Body: {
            float y = 0.0f;
            if (t < kTakeOff) y = -kCrouch * smooth01(t / kTakeOff);
            else if (t < kLanding) y = -kCrouch * (1.0f - air) + kHop * std::sin(kPi * air);
            else y = -0.6f * kCrouch * bell(t, kLanding, kSettled);
            pose.position.y = y;
            pose.scale.y = 1.0f - 0.06f * (bell(t, 0.0f, kTakeOff + 0.1f) + bell(t, kLanding, kSettled));
            pose.rotation = euler(-6.0f * inAir, 0.0f, 0.0f);
            break;
        }
        case Motion::Head: {
            // A shake, side to side three times.
            float shake = std::sin(2.0f * kPi * 3.0f * (t - 1.0f) / 1.3f) * bell(t, 1.0f, 2.3f);
            pose.rotation = euler(-8.0f * inAir, 28.0f * shake, 0.0f);
            break;
        }
        case Motion::Tail: {
            float wag = std::sin(2.0f * kPi * (t - 0.9f) / 0.35f) * bell(t, 0.9f, 2.7f);
            pose.rotation = euler(-20.0f * inAir, 35.0f * wag, 0.0f);
            break;
        }
        default:
            // Tucked in the air: legs back under, arms and flippers up.
            pose.rotation = limbTurn(joint, joint.hind ? -inAir : inAir, joint.motion == Motion::Flap ? 55.0f : gait.swing);
            break;
    }
    return pose;
}

void apply(const Joint& joint, const JointPose& pose) {
    joint.transform->localPosition = joint.rest + pose.position;
    joint.transform->localRotation = pose.rotation;
    joint.transform->localScale = pose.scale;
}

JointPose standing(const Joint& joint) {
    return {joint.transform->localPosition - joint.rest, joint.transform->localRotation, joint.transform->localScale};
}

using PoseOf = std::function<JointPose(const Joint&, float t)>;

// A state's clip: every frame each joint takes its pose at the clip's time, eased in from where
// it stood when the clip began over its first kBlendSeconds.
platform::AnimationClip clipOf(std::shared_ptr<Rig> rig, float length, bool loop, PoseOf poseOf) {
    platform::AnimationClip clip;
    clip.length = length;
    clip.loop = loop;
    clip.build = [rig, length, poseOf](platform::TweenSequence& sequence, platform::GameObject& object) {
        struct Blend {
            std::vector<JointPose> from;
            float last = -1.0f;
            bool firstLoop = true;
        };
        auto blend = std::make_shared<Blend>();
        for (const Joint& joint : rig->joints) blend->from.push_back(standing(joint));
        sequence.Append(platform::Virtual(0.0f, length, length, [rig, blend, poseOf](float t) {
                            if (t < blend->last) blend->firstLoop = false;
                            blend->last = t;
                            float w = blend->firstLoop ? smooth01(t / kBlendSeconds) : 1.0f;
                            for (std::size_t i = 0; i < rig->joints.size(); ++i) {
                                const Joint& joint = rig->joints[i];
                                JointPose to = poseOf(joint, t);
                                if (w < 1.0f) {
                                    const JointPose& from = blend->from[i];
                                    to.position = glm::mix(from.position, to.position, w);
                                    to.rotation = glm::slerp(from.rotation, to.rotation, w);
                                    to.scale = glm::mix(from.scale, to.scale, w);
                                }
                                apply(joint, to);
                            }
                        })
                            .SetEase(platform::Ease::Linear)
                            .SetLink(object));
    };
    return clip;
}

void addController(platform::GameObject& root, const Gait& gait) {
    std::shared_ptr<Rig> rig = findRig(root);
    auto* controller = root.AddComponent<platform::AnimalController>();
    controller->AddState(kZooAnimalIdleState,
                         clipOf(rig, kZooAnimalIdleSeconds, true, [](const Joint& j, float t) { return idlePose(j, t); }));
    controller->AddState(kZooAnimalWalkState,
                         clipOf(rig, gait.period, true, [gait](const Joint& j, float t) { return walkPose(j, gait, t); }));
    controller->AddState(kZooAnimalFlourishState,
                         clipOf(rig, kZooAnimalFlourishSeconds, false,
                                [gait](const Joint& j, float t) { return flourishPose(j, gait, t); }),
                         kZooAnimalIdleState);
    controller->SetDefaultState(kZooAnimalIdleState);
}

}  // namespace animal_rig

constexpr const char* kZooAnimalFolder = "ZooPrefabMine/animal_";

std::string zooAnimalName(int zooIndex) {
    std::string name = ApplicationModel::GetAnimalNameByIndex(zooIndex);
    return name.empty() ? "default" : name;
}

}  // namespace

std::string ZooAnimalTemplatePath(int zooIndex) { return kZooAnimalFolder + zooAnimalName(zooIndex); }

platform::TemplateFactory ZooAnimalTemplate(int zooIndex) {
    std::string name = zooAnimalName(zooIndex);
    return [name](platform::Transform* parent) -> platform::GameObject* {
        // The controller's states are in place before it wakes, however the factory is called.
        platform::BuildScope scope;
        platform::GameObject* root = platform::Templates::Instantiate(kZooAnimalFolder + name, parent);
        if (root == nullptr && name != "default")
            root = platform::Templates::Instantiate(std::string(kZooAnimalFolder) + "default", parent);
        if (root == nullptr) return nullptr;
        animal_rig::addController(*root, animal_rig::gaitOf(root->Name() == "animal_" + name ? name : "default"));
        return root;
    };
}

}  // namespace scenes
