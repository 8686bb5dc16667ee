/*
 * Maps colour ids to shared materials through one live table. The selected palette is kept as a
 * pointer to one of the table's own five lists, so choosing a palette only redirects ids 1 to 4
 * and leaves the other ids as they are. A palette is picked for a new stage or, failing that, by
 * the first lookup. The materials themselves are filled in separately by SetUpBallColorMaterials.
 */
#include "level/BallColor.hpp"

#include <string>

#include "level/BallPalettes.hpp"
#include "platform/frame/Random.hpp"
#include "progress/ApplicationModel.hpp"

namespace {

BallColor* liveBallColor = nullptr;

constexpr int kClearBallId = 100;
constexpr int kClearId = -1;

// A position outside the list gives nullptr rather than an invalid read, so a short palette is
// tolerated; Ball::SetColor then keeps the material the ball already has.
std::shared_ptr<platform::Material> at(const BallColor::MaterialList& list, int position) {
    if (position < 0 || position >= int(list.size())) return nullptr;
    return list[size_t(position)];
}

}  // namespace

BallColor* BallColor::Instance() { return liveBallColor; }

void BallColor::Awake() {
    if (!liveBallColor) liveBallColor = this;
}

// Only the registered table clears the pointer, so destroying a duplicate leaves the live one
// reachable.
void BallColor::OnDestroy() {
    if (liveBallColor == this) liveBallColor = nullptr;
}

void BallColor::SetCurrentLstIndex(int value) {
    currentLstIndex = value;
    switch (value) {
        case 0: currentMaterialLst = &materialLst0; break;
        case 1: currentMaterialLst = &materialLst1; break;
        case 2: currentMaterialLst = &materialLst2; break;
        case 4: currentMaterialLst = &materialLst4; break;
        default: currentMaterialLst = &materialLst3; break;
    }
}

void BallColor::SetCurrentColorMetaialLst() {
    // Levels 1 and 2 keep the stage's colours.
    if (ApplicationModel::CurrentLevel != 0) return;
    if (ApplicationModel::IsBossStage()) {
        SetCurrentLstIndex(level::BallPalettes::BossPalette);
        return;
    }
    // The upper bound is exclusive, so this draws 1 to 4 and never palette 0.
    SetCurrentLstIndex(platform::RandomRange(1, 5));
}

std::shared_ptr<platform::Material> BallColor::GetMaterialByColorId(int colorId) {
    // Runs before the id is looked at, so even a lookup of the clear ball settles the palette for
    // later calls.
    if (!currentMaterialLst) SetCurrentLstIndex(platform::RandomRange(1, 5));
    if (colorId == kClearBallId) return clearBallMat;
    if (colorId >= 1 && colorId <= 4) return at(*currentMaterialLst, colorId - 1);
    // Id 7, for example, takes entry 2 of the difficult colours, whatever palette is selected.
    if (colorId >= 5 && colorId <= 8) return at(materialLstDifficult, colorId - 5);
    if (colorId == kClearId) return clear;
    return blur_mat;
}

namespace level {

void SetUpBallColorMaterials(BallColor& colors) {
    // The order must match the numbers SetCurrentLstIndex switches on.
    BallColor::MaterialList* palettes[BallPalettes::PaletteCount] = {
        &colors.materialLst0, &colors.materialLst1, &colors.materialLst2, &colors.materialLst3, &colors.materialLst4};
    for (int p = 0; p < BallPalettes::PaletteCount; ++p) {
        // Lists are emptied and refilled in place, so a palette already selected stays valid and
        // shows the new materials.
        palettes[p]->clear();
        for (int c = 0; c < BallPalettes::ColorsPerPalette; ++c)
            palettes[p]->push_back(platform::Material::Create(
                "Ball_" + std::to_string(p) + "_" + std::to_string(c + 1),
                BallPalettes::ToColor(BallPalettes::Palettes[size_t(p)][size_t(c)])));
    }
    colors.materialLstDifficult.clear();
    for (int c = 0; c < BallPalettes::ColorsPerPalette; ++c)
        colors.materialLstDifficult.push_back(platform::Material::Create(
            "Ball_Difficult_" + std::to_string(c + 5), BallPalettes::ToColor(BallPalettes::DifficultColors[size_t(c)])));
    // Glass: a pale ice blue the water and the other balls show through; the ball shading's
    // highlight and rim keep it reading as a round ball.
    colors.clearBallMat = platform::Material::Create("ClearBall", {0.80f, 0.92f, 1.0f, 0.45f});
    // Nothing at all: a ball renderer skips a colour of alpha 0.
    colors.clear = platform::Material::Create("Clear", {1.0f, 1.0f, 1.0f, 0.0f});
    // A neutral mid grey: "no colour" beside the saturated palettes, never mistaken for one.
    colors.blur_mat = platform::Material::Create("Blur", {0.60f, 0.60f, 0.60f, 1.0f});
}

}  // namespace level
