#pragma once
// The skins page (MenuPages::SkinPage): the nine ball skins as cells (locked, owned, in use), a
// large preview of the ball in the skin in use, how many skins the player owns as a bar and a
// count, the hint line that says how skins are won, and the back button to the home page. A
// press on an owned cell wears that skin; on a locked one the hint gives a nudge.
//
// Put the page on an object that stays active (the container a child of it).
#include <vector>

#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/scene/Object.hpp"
#include "progress/ApplicationModel.hpp"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class SkinIcon;

class SkinPage : public AbstractMenuPage {
public:
    // How many skins the game has.
    static constexpr int SkinCount = ApplicationModel::SkinCount;

    // ---- Scene data ---------------------------------------------------------------------------
    std::vector<platform::ObjectRef<SkinIcon>> skinIconLst;  // cell i shows skin i
    platform::ObjectRef<platform::GameObject> skinIconParent;
    // The preview: it pops in as the page shows. Its ball holder (on the page ball layer, its
    // local scale the ball's diameter) gets a model of the skin in use.
    platform::ObjectRef<platform::GameObject> showSkin;
    platform::ObjectRef<platform::GameObject> showSkinBall;
    platform::ObjectRef<platform::Image> percent;         // fill bar of owned skins
    platform::ObjectRef<platform::Text> skinText;         // owned count followed by "/9"
    platform::ObjectRef<platform::GameObject> tailGroup;  // the hint line

    // Builds the preview's model on the page's first frame, so showing the page later only
    // replaces it when the skin in use has changed.
    void Start() override;
    // Refreshes the page, shows it, then pops the preview in (scale 0 to 1 over 0.3 s, out-back)
    // and the cells one after another (0.2 s each, cell i after 0.05 * i s).
    void Show() override;
    // Refreshes every cell, the counters from the skins owned (each skin once: the bar at
    // owned / 9, the text "<owned>/9") and the preview's ball.
    void Init();
    // The hint's nudge: its running motion completed, from scale 1 to 1.15 over 0.15 s (in-back)
    // and back to 1 over 0.25 s (out-bounce).
    void NeedChallenge();
    // Changes to the home page (no click sound).
    void OnBackButtonClick();

    // The model in the preview's holder, or null (no skin controller, or no holder).
    platform::GameObject* PreviewSkin() const { return preview_.get(); }

private:
    void showPreview();
    platform::ObjectRef<platform::GameObject> preview_;
    int previewSkinId_ = -1;
};
