// The zoo's overview page: the park itself is the page, so it is an overlay over it: the way
// home at the top left, the balance at the top right and the star counter under them, each on
// its own dark plate so it reads over the bright park.
#include "scenes/zoo/ZooLayouts.hpp"

#include "platform/frame/Screen.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/Icons.hpp"
#include "scenes/LoadingScreens.hpp"
#include "scenes/UiKit.hpp"
#include "zoo/CollectPage.hpp"

namespace scenes {

using namespace platform;

CollectPage* BuildCollectPage(ZooBuild& build) {
    if (!build.pagesCanvas) return nullptr;
    GameObject* c = nullptr;
    CollectPage* page = pageRoot<CollectPage>("CollectPage", build.pagesCanvas->transform(), &c);
    const float top = TallScreenTopShift(Screen::width(), Screen::height());

    // The page's backdrop: over the whole screen and drawing nothing, taking no taps, so the park
    // under it is dragged and tapped; it shows and hides with the page.
    GameObject* backdrop = stretched("BigBg", c->transform());
    page->bigBg = backdrop;

    Button* home = pillButton("Home", c->transform(), {0.0f, 0.0f}, {300.0f, 120.0f}, kDeepBlue, "Home",
                              OnClick(page, &CollectPage::OnBackButtonClick), 48.0f);
    pinTop(home->gameObject(), 0.0f, 0.0f, {60.0f, -90.0f - top});

    GameObject* coins = CoinCounter(c->transform(), {0.0f, 0.0f}, {300.0f, 100.0f})->gameObject();
    pinTop(coins, 1.0f, 1.0f, {-60.0f, -90.0f - top});

    // The star counter's place, under the two: its builder lays it out inside.
    GameObject* stars = placedElement("StarCounter", c->transform(), {0.0f, 0.0f}, {560.0f, 120.0f});
    pinTop(stars, 0.5f, 0.5f, {0.0f, -230.0f - top});
    BuildStarCounter(build, stars);
    return page;
}

}  // namespace scenes
