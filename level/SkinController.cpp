/*
 * Keeps a clone of the current skin under each slot's parent and paints the clones on request. A
 * skin change picks the template in InitSkin, destroys the old clones and refills thisSkinLst,
 * which SetColor later indexes by slot. Awake and OnDestroy manage the shared instance pointer,
 * OnEnable and OnDisable the event subscription. Rebuilding discards the paint, so slots need
 * SetColor again afterwards.
 */
#include "level/SkinController.hpp"

#include <algorithm>
#include <string>

#include "events/EventManager.hpp"
#include "level/BallColor.hpp"
#include "level/SkinLooks.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/frame/Random.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "progress/ApplicationModel.hpp"

namespace {

SkinController* liveInstance = nullptr;

}  // namespace

SkinController* SkinController::Instance() { return liveInstance; }

void SkinController::Awake() {
    if (!liveInstance) liveInstance = this;
}

// A second controller that never became the instance must not clear the pointer to the first.
void SkinController::OnDestroy() {
    if (liveInstance == this) liveInstance = nullptr;
}

// The handler captures `this`, so OnDisable has to remove it before the controller goes away.
void SkinController::OnEnable() {
    subscription_ = EventManager::Instance().onSkinChange.Subscribe([this](int id) { OnSkinChange(id); });
}

void SkinController::OnDisable() {
    EventManager::Instance().onSkinChange.Unsubscribe(subscription_);
    subscription_ = 0;
}

// A skin change that came before the first frame has built the slots already: the first frame
// then builds them afresh rather than beside them.
void SkinController::Start() { OnSkinChange(ApplicationModel::CurrentSkinId); }

// The range test comes before the indexing; an empty template inside the list also falls back to
// orignSkin.
void SkinController::InitSkin() {
    int id = ApplicationModel::CurrentSkinId;
    currentSkin = id >= 0 && id < int(skinLst.size()) && skinLst[size_t(id)] ? skinLst[size_t(id)] : orignSkin;
}

// Adds an entry even when the parent or template is missing, because entry i must stay the
// instance of slot i.
void SkinController::createInSlot(size_t slot) {
    platform::GameObject* parent = skinParentLst[slot].get();
    platform::GameObject* instance =
        parent && currentSkin ? platform::Instantiate(currentSkin, parent->transform()) : nullptr;
    if (instance) {
        instance->SetLayerRecursively(parent->Layer());
        instance->SetActive(true);
    }
    thisSkinLst.push_back(instance);
}

// The event's id is ignored and ApplicationModel::CurrentSkinId is read instead, so that value
// must be updated before the event is raised.
void SkinController::OnSkinChange(int) {
    InitSkin();
    // Slot by slot, the instances inside it go (destroyed at the end of the frame)...
    for (const auto& slot : skinParentLst) {
        platform::GameObject* parent = slot.get();
        if (!parent) continue;
        // Only instances still directly under a slot's parent are destroyed. One moved out of the
        // slots stays alive, although the list forgets it below.
        for (const auto& entry : thisSkinLst)
            if (platform::GameObject* instance = entry.get();
                instance && instance->transform()->Parent() == parent->transform())
                platform::GameObject::Destroy(instance);
    }
    // ...and new ones take their places, so the list keeps slot order.
    thisSkinLst.clear();
    for (size_t slot = 0; slot < skinParentLst.size(); ++slot) createInSlot(slot);
}

bool SkinController::IsSkinOwned(const std::vector<int>& owned, int id) {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// Walks the skin ids rather than the owned list: with 9 skins, an owned list of 0, 0, 12 counts as
// 1.
int SkinController::CountOwnedSkins(const std::vector<int>& owned, int skinCount) {
    int count = 0;
    for (int id = 0; id < skinCount; ++id) count += IsSkinOwned(owned, id);
    return count;
}

int SkinController::OwnedSkinCount() { return CountOwnedSkins(ApplicationModel::SkinOwnedLst, level::SkinCount); }

int SkinController::GetRandomNotOwnSkinId() const {
    const int count = int(skinSpriteLst.size());
    const std::vector<int>& owned = ApplicationModel::SkinOwnedLst;
    // Guarantees that the loop below has an id to find; an empty picture list also ends here, as 0
    // >= 0.
    if (CountOwnedSkins(owned, count) >= count) return -1;
    // Redrawing on an owned id keeps the remaining ids equally likely.
    for (;;) {
        int id = platform::RandomRange(0, count);
        if (!IsSkinOwned(owned, id)) return id;
    }
}

std::shared_ptr<platform::Sprite> SkinController::GetSkinSpriteById(int id) const {
    if (id < 0 || id >= int(skinSpriteLst.size())) return nullptr;
    return skinSpriteLst[size_t(id)];
}

std::shared_ptr<platform::Sprite> SkinController::GetSpriteById(int id) const { return GetSkinSpriteById(id); }

platform::GameObject* SkinController::GetSkinByLstIndex(int index) const {
    if (index < 0 || index >= int(thisSkinLst.size())) return nullptr;
    return thisSkinLst[size_t(index)].get();
}

// The renderer is looked for on the first child of the slot's instance. Without one nothing is
// painted, yet currentMaterial is still replaced.
void SkinController::SetColor(int id, int value) {
    BallColor* colors = BallColor::Instance();
    std::shared_ptr<platform::Material> colour = colors ? colors->GetMaterialByColorId(value) : nullptr;
    platform::BallRenderer* ball = nullptr;
    if (platform::GameObject* skin = GetSkinByLstIndex(id); skin && skin->transform()->ChildCount() > 0)
        ball = skin->transform()->GetChild(0)->GetGameObject()->GetComponent<platform::BallRenderer>();
    std::optional<platform::BallLook> look;
    // Taken from the present material before it is swapped out, which is how the look carries over
    // from one painting to the next.
    if (ball && ball->material) look = ball->material->ballLook;
    currentMaterial = level::DressBallMaterial(colour, look);
    if (ball && currentMaterial) ball->material = currentMaterial;
}

namespace level {

// Clears both lists first, so calling it again replaces the entries instead of appending more.
void SetUpSkinController(SkinController& skins, const platform::ResourceLoader* resources) {
    skins.skinLst.clear();
    skins.skinSpriteLst.clear();
    for (int id = 0; id < SkinCount; ++id) {
        skins.skinLst.push_back(SkinModel(id));
        std::string path = SkinPicturePath(id);
        std::string problem = platform::MissingContent();
        std::shared_ptr<platform::Sprite> picture =
            resources ? platform::Sprite::Load(*resources, path, &problem) : nullptr;
        // A missing picture is still pushed as an empty entry, so the index stays the skin id and
        // the list's length the number of skins.
        if (!picture) platform::LogContentProblem("skin picture", path + ".png", problem, "its skin shows no picture");
        skins.skinSpriteLst.push_back(picture);
    }
    skins.orignSkin = SkinModel(0);
}

}  // namespace level
