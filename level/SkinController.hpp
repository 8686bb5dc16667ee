#pragma once
// The scene-wide owner of the skin models: one instance of the current skin in each of four
// display slots (0 the shot ball, 1 the colour bar's current colour, 2 its next colour, 3 the
// revive page's ball), rebuilt when the current skin changes, each painted in a ball colour on
// request. Painting keeps the skin's look: the slot's ball gets the colour table's material for
// the colour id, dressed in the look its model wears (level::DressBallMaterial).
//
// One per game scene; the first one created is the instance and stays so until it is destroyed.
// Its models, pictures and slots are set up with the scene (level::SetUpSkinController gives the
// game's models and pictures). Reads the current and owned skins of ApplicationModel.
#include <memory>
#include <vector>

#include "platform/render/Material.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Templates.hpp"

namespace platform {
class ResourceLoader;
}

class SkinController : public platform::Behaviour {
public:
    // The display slots.
    static constexpr int ShotSlot = 0;
    static constexpr int CurrentBallSlot = 1;
    static constexpr int NextBallSlot = 2;
    static constexpr int ReviveBallSlot = 3;

    // The live controller, or nullptr when there is none.
    static SkinController* Instance();

    // ---- Set up with the scene ----
    std::vector<platform::TemplateFactory> skinLst;  // skin models by skin id
    platform::TemplateFactory orignSkin;             // when the current id has no model
    // Pictures by skin id; its length is the number of skins.
    std::vector<std::shared_ptr<platform::Sprite>> skinSpriteLst;
    // The display slots, in slot order.
    std::vector<platform::ObjectRef<platform::GameObject>> skinParentLst;

    // ---- State ----
    platform::TemplateFactory currentSkin;                // the current skin's model
    std::shared_ptr<platform::Material> currentMaterial;  // the material SetColor applied last
    // The instances, entry i in slot i (nullptr for a slot the scene left out). An instance takes
    // its slot's layer, so the slot decides which camera shows it.
    std::vector<platform::ObjectRef<platform::GameObject>> thisSkinLst;

    void Awake() override;
    // Builds the slots' instances on the controller's first frame.
    void Start() override;
    // Listens to the skin-change event while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A skin id the player does not own, drawn evenly; -1 when every skin is owned. The owned
    // skins are counted as CountOwnedSkins does, so a stored list with repeats or ids of no skin
    // neither ends the draw early nor keeps it drawing for ever.
    int GetRandomNotOwnSkinId() const;
    // How many of the skins 0 .. skinCount - 1 `owned` holds: each id once, ids that name no skin
    // not at all. The skins page's count and bar and the draw both count this way.
    static int CountOwnedSkins(const std::vector<int>& owned, int skinCount);
    // CountOwnedSkins of ApplicationModel::SkinOwnedLst over the game's nine skins.
    static int OwnedSkinCount();
    // Whether `owned` holds skin `id`.
    static bool IsSkinOwned(const std::vector<int>& owned, int id);
    // Skin `id`'s picture; nullptr for an id outside the list (or a picture that is missing).
    std::shared_ptr<platform::Sprite> GetSkinSpriteById(int id) const;
    std::shared_ptr<platform::Sprite> GetSpriteById(int id) const;
    // Paints the ball of slot `id` (its instance's first child) in ball colour `value`, dressed in
    // the look it wears, and remembers that material as the current one. A colour the table lacks
    // leaves the ball as it is (the current material is then none); an unknown slot is not painted.
    void SetColor(int id, int value);
    // The material SetColor applied last (nullptr before the first).
    std::shared_ptr<platform::Material> GetCurrentMaterial() const { return currentMaterial; }
    // The instance in slot `index`; nullptr when there is none.
    platform::GameObject* GetSkinByLstIndex(int index) const;
    // currentSkin := the model of ApplicationModel::CurrentSkinId, or orignSkin when it has none.
    void InitSkin();
    // Rebuilds every slot's instance from the new current skin, in slot order; each shows its
    // model's own colour until painted again.
    void OnSkinChange(int id);

private:
    void createInSlot(size_t slot);
    uint64_t subscription_ = 0;
};

namespace level {

// Fills `skins` with the game's nine models (SkinModel), the classic ball as orignSkin, and the
// skins' pictures from `resources` (SkinPicturePath); a picture that is missing or no PNG is
// named in the log and left empty. Slots are the scene's to set.
void SetUpSkinController(SkinController& skins, const platform::ResourceLoader* resources);

}  // namespace level
