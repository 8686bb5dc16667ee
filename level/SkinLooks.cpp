/*
 * Holds the skins as a table of data and builds materials and models from it. Each small function
 * fills in one BallLook and leaves the fields it does not name at their defaults; SkinLooks
 * gathers the results by skin id. SkinModel reads a row to build the object shown before painting,
 * while SkinMaterial takes just the row's look and puts it over a given ball colour through
 * DressBallMaterial.
 */
#include "level/SkinLooks.hpp"

#include "level/BallPalettes.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

namespace level {
namespace {

using platform::BallLook;
using platform::BallPattern;

// The value is packed as 0xRRGGBB: 0xFFC83D is red 255, green 200, blue 61.
glm::vec3 rgb(uint32_t value) { return glm::vec3(BallPalettes::ToColor(value)); }
glm::vec4 rgba(uint32_t value, float alpha = 1.0f) { return glm::vec4(rgb(value), alpha); }

BallLook candy() {
    BallLook look;
    look.pattern = BallPattern::Swirl;
    look.patternColor = rgba(0xFFFFFF);
    look.patternCount = 3.0f;
    look.patternSize = 0.42f;
    look.gloss = 0.75f;  // sugar glaze
    look.shininess = 90.0f;
    return look;
}

BallLook polka() {
    BallLook look;
    look.pattern = BallPattern::Dots;
    look.patternColor = rgba(0xFFFFFF);
    look.patternCount = 2.0f;  // 24 dots
    look.patternSize = 0.5f;
    return look;
}

BallLook beach() {
    BallLook look;
    look.pattern = BallPattern::Segments;
    look.patternColor = rgba(0xFFFFFF);
    look.patternCount = 6.0f;
    look.patternSize = 0.1f;  // small white caps where the wedges meet
    look.gloss = 0.5f;
    look.shininess = 60.0f;
    return look;
}

BallLook starry() {
    BallLook look;
    look.pattern = BallPattern::Stars;
    // Colours in a look are fixed and not derived from the ball colour, so these stars stay pale
    // yellow whatever colour the ball is painted.
    look.patternColor = rgba(0xFFF3B0);
    look.patternCount = 2.0f;
    look.patternSize = 0.62f;
    look.gloss = 0.3f;
    look.shininess = 30.0f;
    return look;
}

// Sets no pattern: gloss, highlight and rim alone set this skin apart.
BallLook pearl() {
    BallLook look;
    look.gloss = 1.0f;
    look.shininess = 60.0f;
    look.highlightColor = rgb(0xFFF0FA);
    look.rim = 1.3f;  // a pastel shimmer round the edge
    look.rimColor = rgb(0xE2C6FF);
    return look;
}

BallLook gem() {
    BallLook look;
    look.facets = 3;  // 54 cut faces
    look.gloss = 0.95f;
    look.shininess = 220.0f;
    look.rim = 0.3f;
    return look;
}

BallLook smiley() {
    BallLook look;
    look.pattern = BallPattern::Face;
    look.patternColor = rgba(0x3B2A35);
    look.gloss = 0.35f;
    return look;
}

// The one look here with a trim band, combined with a pattern.
BallLook royal() {
    BallLook look;
    look.trimColor = rgba(0xFFC83D);
    look.trimWidth = 0.15f;
    look.pattern = BallPattern::Dots;  // small gold studs over the ball, the band through them
    look.patternColor = rgba(0xFFD75E);
    look.patternCount = 3.0f;
    look.patternSize = 0.3f;
    look.gloss = 0.25f;  // satin beside the gold band
    look.shininess = 16.0f;
    look.rim = 0.35f;
    look.rimColor = rgb(0xFFE7A0);
    return look;
}

}  // namespace

const std::array<SkinLook, SkinCount>& SkinLooks() {
    // Built on the first call and kept until the program ends, so references into it stay valid. A
    // row's position is its skin id: inserting or reordering rows would change the skin behind ids
    // already owned. A row short of SkinCount would have a null name, which SkinModel could not
    // join to its prefix.
    static const std::array<SkinLook, SkinCount> skins = {{
        {"classic", 0x3FA9F5, {0.0f, 0.0f, 0.0f}, std::nullopt},
        {"candy", 0xFF5F9E, {20.0f, 0.0f, 0.0f}, candy()},
        {"polka", 0xFF9F1C, {15.0f, 30.0f, 0.0f}, polka()},
        {"beach", 0xF5474C, {35.0f, 0.0f, 20.0f}, beach()},
        {"starry", 0x3556D8, {20.0f, 25.0f, 0.0f}, starry()},
        {"pearl", 0xFF9FCB, {0.0f, 0.0f, 0.0f}, pearl()},
        {"gem", 0x1FC99A, {25.0f, 40.0f, 0.0f}, gem()},
        {"smiley", 0xFFCF33, {-6.0f, 12.0f, 0.0f}, smiley()},
        {"royal", 0x8A4FDB, {18.0f, 0.0f, 0.0f}, royal()},
    }};
    return skins;
}

std::shared_ptr<platform::Material> DressBallMaterial(const std::shared_ptr<platform::Material>& colour,
                                                      const std::optional<platform::BallLook>& look) {
    // The same pointer comes back here, not a copy, so changing the result would also change the
    // material passed in.
    if (!look || !colour) return colour;
    // Copied because other balls may share the source; setting the look on it would dress them
    // too. The new look replaces one already there.
    auto dressed = std::make_shared<platform::Material>(*colour);
    dressed->name = colour->name + "_dressed";
    dressed->ballLook = look;
    return dressed;
}

std::shared_ptr<platform::Material> SkinMaterial(int skinId, const std::shared_ptr<platform::Material>& colour) {
    // An unknown id leaves the colour undressed, which matches SkinModel's fallback to skin 0, a
    // row without a look.
    if (skinId < 0 || skinId >= SkinCount) return colour;
    return DressBallMaterial(colour, SkinLooks()[size_t(skinId)].look);
}

platform::TemplateFactory SkinModel(int skinId) {
    if (skinId < 0 || skinId >= SkinCount) skinId = 0;
    // Nothing is created until the factory is called. It captures the corrected id by value, so it
    // can outlive this function and be called repeatedly.
    return [skinId](platform::Transform* parent) {
        const SkinLook& skin = SkinLooks()[size_t(skinId)];
        platform::GameObject* root = platform::GameObject::Create(std::string("Skin_") + skin.name, parent);
        // Must stay the first child of the holder, because SkinController::SetColor looks for the
        // BallRenderer there. The pose turns this ball and not the holder.
        platform::GameObject* ball = platform::GameObject::Create("Ball", root->transform());
        ball->transform()->SetLocalEulerAngles(skin.pose);
        auto* renderer = ball->AddComponent<platform::BallRenderer>();
        renderer->radius = 0.5f;
        auto own = platform::Material::Create(std::string("Skin_") + skin.name, BallPalettes::ToColor(skin.modelColor));
        // SetColor reads the look back from this material when it paints the ball, so a skin
        // without it here would lose its pattern once painted.
        own->ballLook = skin.look;
        renderer->material = own;
        return root;
    };
}

std::string SkinPicturePath(int skinId) { return "Skins/skin_" + std::to_string(skinId); }

}  // namespace level
