// The star counter: on a dark plate like the balance's, the star with the star level the player
// sees written on it, and beside it the stars gathered against the level's threshold over a bar.
#include "scenes/zoo/ZooLayouts.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Icons.hpp"
#include "scenes/UiKit.hpp"
#include "zoo/StarAddController.hpp"

namespace scenes {

using namespace platform;

// Lays out a star counter on a plate stretched over the parent, with all measures taken from the
// parent's size, so that has to be set before the call. The controller is added to the plate
// first, then handed the star, both texts and the fill image as each is made. Nothing here writes
// the numbers, and the bar starts at zero. Without a parent the result is null.
StarAddController* BuildStarCounter(ZooBuild&, GameObject* parent) {
    if (!parent) return nullptr;
    GameObject* plate = stretched("StarBar", parent->transform());
    fillShape(plate, {kInk.r, kInk.g, kInk.b, 0.78f});
    const glm::vec2 size = parent->GetComponent<RectTransform>()->Size();
    const float star = size.y * 1.05f;

    StarAddController* counter = plate->AddComponent<StarAddController>();
    GameObject* icon = placedElement("Star", plate->transform(), {-size.x * 0.5f + star * 0.5f - 4.0f, 0.0f}, {star, star});
    picture(icon, StarIcon());
    counter->starIcon = icon;
    counter->currentStarLevelText = codeLabel("Level", icon->transform(), star * 0.36f, {0.0f, -star * 0.03f},
                                              {star * 0.5f, star * 0.4f}, kInk);

    // For a 400 by 100 parent the star is 105, so the bar is 249 wide and runs from -85 to 164, 36
    // short of the right edge.
    const float left = star + 10.0f, barWidth = size.x - left - 36.0f;
    const float barX = -size.x * 0.5f + left + barWidth * 0.5f;
    counter->currentStarText = codeLabel("Stars", plate->transform(), size.y * 0.40f, {barX, size.y * 0.17f},
                                         {barWidth, size.y * 0.46f}, kWhite);
    GameObject* track = placedElement("Track", plate->transform(), {barX, -size.y * 0.24f}, {barWidth, size.y * 0.22f});
    fillShape(track, {1.0f, 1.0f, 1.0f, 0.22f});
    GameObject* fill = stretched("Fill", track->transform());
    // The radius is half the track's height, which rounds the ends fully.
    Image* up = shape(fill, ImageShape::RoundedRect, kSunflower, size.y * 0.11f);
    up->type = ImageType::Filled;
    up->fillMethod = FillMethod::Horizontal;
    up->fillOrigin = 0;
    up->fillAmount = 0.0f;
    counter->up = up;
    return counter;
}

}  // namespace scenes
