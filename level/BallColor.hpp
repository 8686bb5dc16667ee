#pragma once
// The colour table: the one mapping from a colour id to the material a ball (or a colour-bar or
// skin ball) is drawn with. Ids 1..4 are the current palette's colours, 5..8 the boss stages'
// difficult colours, 100 the clear ball, -1 clear (nothing shows), any other id the blur
// material (0 among them).
//
// One scene object; the first one created is the instance and stays so until it is destroyed.
// Its materials are set up with the scene (level::SetUpBallColorMaterials gives the game's).
#include <memory>
#include <vector>

#include "platform/render/Material.hpp"
#include "platform/scene/Behaviour.hpp"

class BallColor : public platform::Behaviour {
public:
    using MaterialList = std::vector<std::shared_ptr<platform::Material>>;

    // The live colour table, or nullptr when there is none.
    static BallColor* Instance();

    // The five palettes (at least 4 materials each, for ids 1..4) and the difficult colours
    // (4 materials, for ids 5..8).
    MaterialList materialLst0, materialLst1, materialLst2, materialLst3, materialLst4;
    MaterialList materialLstDifficult;
    std::shared_ptr<platform::Material> clearBallMat;  // id 100
    std::shared_ptr<platform::Material> clear;         // id -1
    std::shared_ptr<platform::Material> blur_mat;      // every other id

    void Awake() override;
    void OnDestroy() override;

    // The material of `colorId`. Chooses a palette first (random 1..4) when none is chosen yet.
    // nullptr when the scene left that material out.
    std::shared_ptr<platform::Material> GetMaterialByColorId(int colorId);

    // The palette number in use (0..4).
    int CurrentLstIndex() const { return currentLstIndex; }
    // Uses palette `value`: 0, 1, 2 and 4 are those palettes, any other number palette 3.
    void SetCurrentLstIndex(int value);
    // Whether a palette has been chosen.
    bool HasCurrentMaterialLst() const { return currentMaterialLst != nullptr; }

    // Picks the palette for a new stage: nothing on levels 1 and 2 of a stage (CurrentLevel not
    // 0); palette 3 on a boss stage; otherwise palette 1, 2, 3 or 4, each equally likely.
    void SetCurrentColorMetaialLst();

private:
    const MaterialList* currentMaterialLst = nullptr;  // one of the five lists; none until chosen
    int currentLstIndex = 0;
};

namespace level {

// Fills `colors` with the game's materials: the palettes and difficult colours of
// BallPalettes, a glassy pale-blue see-through clear ball, an invisible clear material (alpha 0:
// the renderer skips it) and a neutral mid-grey blur. Each call makes new materials.
void SetUpBallColorMaterials(BallColor& colors);

}  // namespace level
