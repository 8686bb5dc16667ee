/*
 * Checks which cutoff an image reports for drawing, given the named floats on its material, and
 * how a material stores those floats. The table test builds a new image per row; the other test
 * uses a material alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageMaterial.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

using namespace platform;

// The cutoff as the renderer takes it from an image's material (how it looks: ImageCutoffLookTest).
TEST(ImageMaterial, CutoffIsReadFromTheMaterialAndHeldToZeroToOne) {
    // A `drawn` of -1 means no cutoff; it lies outside 0 to 1, so it can't be mistaken for a real
    // cutoff of 0.
    const struct {
        const char* what;
        bool material, parameter;
        float value, drawn;
    } cases[] = {
        {"no material", false, false, 0.0f, -1.0f},
        {"a material without the parameter", true, false, 0.0f, -1.0f},
        {"0", true, true, 0.0f, 0.0f},
        {"a share", true, true, 0.3f, 0.3f},
        {"1", true, true, 1.0f, 1.0f},
        {"below 0", true, true, -0.5f, 0.0f},
        {"above 1", true, true, 7.0f, 1.0f},
        {"not a number", true, true, std::nanf(""), 1.0f},
    };
    SceneHarness harness;
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create("Gauge");
        go->AddComponent<RectTransform>();
        auto* image = go->AddComponent<Image>();
        if (c.material) image->material = ImageMaterial::Create("gauge");
        if (c.material) image->material->SetFloat("_Glow", 2.0f);  // another parameter is no cutoff
        // A row with `parameter` needs `material` too, because this call goes through that
        // pointer.
        if (c.parameter) image->material->SetFloat("_Cutoff", c.value);
        // EXPECT_FLOAT_EQ never matches NaN, so the last row passes only if NaN is turned into 1.
        EXPECT_FLOAT_EQ(image->DrawnCutoff(), c.drawn) << c.what;
    }
}

TEST(ImageMaterial, ParametersAreSetReadAndReplacedByName) {
    auto material = ImageMaterial::Create("gauge");
    EXPECT_FALSE(material->HasFloat(ImageMaterial::Cutoff));
    // An unset name reads as the fallback, so only HasFloat tells it from a stored 0.
    EXPECT_FLOAT_EQ(material->GetFloat(ImageMaterial::Cutoff), 0.0f);
    EXPECT_FLOAT_EQ(material->GetFloat(ImageMaterial::Cutoff, 0.7f), 0.7f);
    material->SetFloat("_Cutoff", 1.0f);
    material->SetFloat("_Glow", 0.2f);
    // Set again after _Glow to show that the name picks the entry: 1.0 becomes 0.4 and _Glow keeps
    // 0.2.
    material->SetFloat("_Cutoff", 0.4f);
    EXPECT_TRUE(material->HasFloat("_Cutoff"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.4f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 0.2f);
}

}  // namespace
