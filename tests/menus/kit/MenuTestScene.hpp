#pragma once
// Small pieces of interface for the page framework's scene tests: elements on a canvas, test
// pages that log what is done to them, clips that log when they play, and where a button shows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "menus/kit/AbstractMenuPage.hpp"
#include "platform/frame/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/ClipAnimation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace menu_test {

inline constexpr int kUiLayer = 5;

// An interface element of `size` at `position` from the parent's centre, canvas units.
inline platform::GameObject* Element(const std::string& name, platform::Transform* parent,
                                     glm::vec2 size = {100.0f, 100.0f}, glm::vec2 position = {0.0f, 0.0f}) {
    platform::GameObject* element = platform::GameObject::Create(name, parent);
    element->SetLayer(kUiLayer);
    auto* rect = element->AddComponent<platform::RectTransform>();
    rect->SetSize(size);
    rect->SetAnchoredPosition(position);
    return element;
}

// A root canvas with an event system: the interface of a test scene.
inline platform::GameObject* CanvasRoot(const std::string& name = "Canvas") {
    platform::GameObject* root = platform::GameObject::Create(name);
    root->SetLayer(kUiLayer);
    root->AddComponent<platform::Canvas>();
    root->AddComponent<platform::EventSystem>();
    return root;
}

// A button with a plain picture and `onClick`.
inline platform::Button* MakeButton(const std::string& name, platform::Transform* parent, glm::vec2 position,
                                    std::function<void()> onClick, glm::vec2 size = {300.0f, 150.0f}) {
    platform::GameObject* element = Element(name, parent, size, position);
    element->AddComponent<platform::Image>();
    auto* button = element->AddComponent<platform::Button>();
    button->onClick = std::move(onClick);
    return button;
}

// The screen pixel at the centre of `button`.
inline glm::vec2 CentreOf(platform::Button* button) {
    return button->gameObject()->GetComponent<platform::RectTransform>()->GetScreenRect().Center();
}

// A clip of `length` seconds that changes nothing and writes "<owner> plays <name>" when it
// starts.
inline platform::AnimationClip LoggedClip(std::vector<std::string>* log, const std::string& owner,
                                          const std::string& name, float length, bool loop = false) {
    platform::AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    clip.build = [log, owner, name](platform::TweenSequence&, platform::GameObject&) {
        log->push_back(owner + " plays " + name);
    };
    return clip;
}

// A page that writes "<name>.Show" and "<name>.Hide" into a log and remembers the game time of
// its last Show.
class TestPage : public AbstractMenuPage {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    float shownAt = -1.0f;
    int shows = 0;
    int hides = 0;

    void Show() override {
        ++shows;
        shownAt = platform::Time::time();
        if (log) log->push_back(name + ".Show");
        AbstractMenuPage::Show();
    }
    void Hide(OnHideAnimationEnd _hide) override {
        ++hides;
        if (log) log->push_back(name + ".Hide");
        AbstractMenuPage::Hide(std::move(_hide));
    }
};

}  // namespace menu_test

#include <memory>

#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/SceneManager.hpp"

namespace menu_test {

// A test world with a scene holding one canvas (1080 x 1920 screen: canvas units are pixels,
// the canvas centre at (540, 960)).
class CanvasSceneTest : public ::testing::Test {
protected:
    void SetUp() override { StartCanvasScene(); }

    void StartCanvasScene() {
        harness_.reset();
        harness_ = std::make_unique<platform::SceneHarness>();
        platform::SceneManager::RegisterScene("Canvas", [this](platform::Scene&) { canvas_ = CanvasRoot(); });
        ASSERT_TRUE(harness_->Boot("Canvas"));
    }

    std::unique_ptr<platform::SceneHarness> harness_;
    platform::GameObject* canvas_ = nullptr;
};

}  // namespace menu_test
