#pragma once
// The two progress displays of the win and fail pages as the pages drive them: the way to the
// next boss (FinishStagePercentController) and the completion of the current animal
// (FinishAnimalPercentController). The scene fills the hooks from the displays it builds into the
// page; a hook left empty does nothing (the animal display then counts as not shown).
#include <functional>

namespace menus {

struct FinishPercentHooks {
    // FinishStagePercentController.Init(stage): the track for the stage just played.
    std::function<void(int stage)> StageInit;
    // FinishStagePercentController.Show(): the step to the next node.
    std::function<void()> StageShow;
    // FinishAnimalPercentController.Init(animalIndex, current, aim, delay seconds): whether the
    // animal's progress is shown (false past the last animal picture).
    std::function<bool(int animalIndex, int current, int aim, float delay)> AnimalInit;

    void CallStageInit(int stage) const {
        if (StageInit) StageInit(stage);
    }
    void CallStageShow() const {
        if (StageShow) StageShow();
    }
    bool CallAnimalInit(int animalIndex, int current, int aim, float delay) const {
        return AnimalInit && AnimalInit(animalIndex, current, aim, delay);
    }
};

}  // namespace menus
