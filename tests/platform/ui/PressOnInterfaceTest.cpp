// Input::PressBeganOnInterface: the engine's one answer to "is this press the interface's?",
// fixed where the press starts, the same for every behaviour and with any number of event systems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frame/Input.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

using namespace platform;

// What a behaviour of the game sees in its Update, one entry per frame.
class PressLog : public Behaviour {
public:
    std::vector<bool> onInterface;
    void Update() override { onInterface.push_back(Input::PressBeganOnInterface()); }
};

// A centred element of `size` canvas units at `position` from the canvas centre.
GameObject* element(const char* name, GameObject* canvas, glm::vec2 position, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, canvas->transform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

// Screen pixels (1080 x 1920 screen) of a point given from the centre.
glm::vec2 screenOf(glm::vec2 fromCentre) { return glm::vec2(540.0f, 960.0f) + fromCentre; }

TEST(PressOnInterface, FixedWhereThePressStartsWithAnyNumberOfEventSystems) {
    const glm::vec2 button{0, 400}, panel{0, -400}, title{0, 800}, empty{-400, 0};
    struct Case {
        const char* name;
        glm::vec2 from, to;  // pressed at `from`, moved to and released at `to`
        bool onInterface;
        int clicks;          // clicks of the button, where an event system delivers them
    };
    const Case cases[] = {
        {"on the button, released there", button, button, true, 1},
        {"on the button, moved off it", button, empty, true, 0},
        {"on a panel without a button", panel, empty, true, 0},
        {"on empty space", empty, empty, false, 0},
        {"on empty space, moved onto the button", empty, button, false, 0},
        {"on a text that takes no taps", title, empty, false, 0},
    };
    for (int eventSystems = 0; eventSystems <= 2; ++eventSystems) {
        for (const Case& c : cases) {
            std::string what = std::string(c.name) + ", " + std::to_string(eventSystems) + " event systems";
            SceneHarness harness;
            // Made first, so it reads the pointer before any event system's Update.
            PressLog* log = GameObject::Create("Game")->AddComponent<PressLog>();
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            int clicks = 0;
            GameObject* play = element("Play", canvas, button, {200, 200});
            play->AddComponent<Image>();
            play->AddComponent<Button>()->onClick = [&clicks] { ++clicks; };
            element("Panel", canvas, panel, {600, 300})->AddComponent<Image>();
            element("Title", canvas, title, {600, 100})->AddComponent<Text>()->raycastTarget = false;
            // The scene's own event system and a card's, as when a card opens over a scene.
            for (int i = 0; i < eventSystems; ++i) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
            harness.RunFrames(1);

            size_t first = log->onInterface.size();
            harness.Press(screenOf(c.from).x, screenOf(c.from).y);
            harness.MoveTo(screenOf((c.from + c.to) * 0.5f).x, screenOf((c.from + c.to) * 0.5f).y);
            harness.MoveTo(screenOf(c.to).x, screenOf(c.to).y);
            harness.Release();
            harness.RunFrames(1);
            // Press, two moves, release: the same answer on each; the frame after, no press.
            const std::vector<bool> expected{c.onInterface, c.onInterface, c.onInterface, c.onInterface, false};
            EXPECT_EQ(std::vector<bool>(log->onInterface.begin() + long(first), log->onInterface.end()), expected) << what;
            EXPECT_FALSE(Input::PressBeganOnInterface()) << what;
            EXPECT_EQ(clicks, eventSystems > 0 ? c.clicks : 0) << what;
        }
    }
}

TEST(PressOnInterface, ACardThatOpensDuringAPressDoesNotTakeIt) {
    SceneHarness harness;
    PressLog* log = GameObject::Create("Game")->AddComponent<PressLog>();
    harness.RunFrames(1);
    harness.Press(540, 960);
    // A card covering the whole screen comes up while the finger is down.
    GameObject* card = GameObject::Create("Card");
    card->AddComponent<Canvas>();
    GameObject* cover = GameObject::Create("Cover", card->transform());
    cover->AddComponent<RectTransform>()->StretchToParent();
    cover->AddComponent<Image>();
    harness.MoveTo(560, 960);
    harness.Release();
    EXPECT_EQ(log->onInterface, (std::vector<bool>{false, false, false, false}));
    // The next press lands on the card.
    harness.Press(540, 960);
    EXPECT_TRUE(log->onInterface.back());
}

}  // namespace
