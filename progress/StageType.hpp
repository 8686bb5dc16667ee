#pragma once

// The kind of stage being played. Stored as its int value under "CurrentStageType".
enum class StageType : int {
    NormalStage = 1,  // three levels, shots carry over
    BossStage = 2,    // every stage number that is a multiple of 5; one level, eight colours
    AnimalSatge = 3,  // one level whose model is the animal just completed
};
