#pragma once
// The skins page (MenuPages::SkinPage): how many of the nine ball skins the player owns, as a
// bar and a count, the hint line that says how skins are won, and the back button to the home
// page. The grid of skin cells is not on this page.
#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class SkinPage : public AbstractMenuPage {
public:
    // How many skins the game has.
    static constexpr int SkinCount = 9;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::Image> percent;         // fill bar of owned skins
    platform::ObjectRef<platform::Text> skinText;         // owned count followed by "/9"
    platform::ObjectRef<platform::GameObject> tailGroup;  // the hint line

    // Refreshes the counters, then shows the page.
    void Show() override;
    // The counters from the owned skins: the bar at owned / 9, the text "<owned>/9".
    void Init();
    // Changes to the home page (no click sound).
    void OnBackButtonClick();
};
