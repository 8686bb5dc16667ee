#pragma once
// The way to the next boss on the win and fail pages: a track with four normal-stage nodes and
// the boss node at its end, a fill along it, and the step from the stage just played to the next.
// Node centres sit at fills 0.1, 0.3, 0.5 and 0.7, the boss at 1.
#include <memory>
#include <vector>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

class FinishStagePercentController : public platform::Behaviour {
public:
    static constexpr int kStagesPerBoss = 5;
    static constexpr float kFillStep = 0.02f;         // per kFillStepSeconds
    static constexpr float kFillStepSeconds = 0.02f;
    static constexpr float kNodePulseSeconds = 0.1f;  // each way
    static constexpr float kShowDelaySeconds = 0.1f;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::Image> currentPercent;  // the fill along the track
    // The four normal nodes, each with its tick mark as child 0; the boss node.
    std::vector<platform::ObjectRef<platform::Image>> normalStageLst;
    platform::ObjectRef<platform::Image> bossStage;
    // Node pictures: 0 to come, 1 current, 2 done. Boss pictures: 0 to come, 1 current.
    std::vector<std::shared_ptr<platform::Sprite>> normalSpriteLst;
    std::vector<std::shared_ptr<platform::Sprite>> bossSpriteLst;

    // ---- State --------------------------------------------------------------------------------
    int currentStage = 1;  // the stage's place in its block of five, 1..5 (5: the boss)

    // Draws the track for `stage` (the stage just played): the fill up to its node, earlier
    // nodes done with their ticks, its node current, the boss current only on a boss stage.
    void Init(int stage);
    // The step to the next node: after kShowDelaySeconds the node pulses and turns done, the
    // fill rises to the next node (the end of the track after node 4), and the next node pulses
    // and turns current. The win page calls it.
    void Show();

    // The fill at the node of place `place` (1..5): place / 5 - 0.1, and 1 from 0.9 on.
    static float FillAt(int place);

private:
    platform::Sequence show();
    void setNode(int node, int picture);
    void setBoss(int picture);
};
