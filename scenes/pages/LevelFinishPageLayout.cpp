// The level-finish card's layout: its title, the stage line and the stage's three level dots.
#include "scenes/pages/PageLayouts.hpp"

#include "menus/LevelFinishPage.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/UiKit.hpp"

namespace scenes {

using namespace platform;

// Builds one card inside the container that pageRoot hands back through c, and stores the stage
// text, the dots and the card in the component. The title's words are set here, while the stage
// label is created without any.
LevelFinishPage* BuildLevelFinishPage(Transform* canvas) {
    GameObject* c = nullptr;
    LevelFinishPage* page = pageRoot<LevelFinishPage>("LevelFinishPage", canvas, &c);
    GameObject* levelCard = card(c->transform(), {0.0f, 260.0f}, {780.0f, 460.0f});
    translatedLabel("Title", levelCard->transform(), "Level complete", 84.0f, {0.0f, 120.0f}, {740.0f, 120.0f}, kDeepCoral);
    page->stageText = codeLabel("Stage", levelCard->transform(), 56.0f, {0.0f, 10.0f}, {740.0f, 80.0f});
    // Marks are appended in the order levelDots returns them, so an index into levelMarks follows
    // that order.
    for (Image* dot : levelDots(levelCard->transform(), {0.0f, -110.0f}, kTrack)) page->levelMarks.push_back(dot);
    page->levelFinish = levelCard;
    return page;
}

}  // namespace scenes
