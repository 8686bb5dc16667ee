// The texts the scenes' layout authors as English keys (each with a LocalizationController), read
// off the scenes as the game builds them, hidden pages and popups included, and looked up in
// the English file. (The keys the code asks for itself are read from the sources in
// tests/services/LocaleFilesTest.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menus/kit/MenuPages.hpp"
#include "menus/UIManager.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "scenes/StartupScene.hpp"
#include "services/LocalizationController.hpp"

namespace {

using namespace platform;

// The key of every translated scene text now loaded, with where it sits: the key it was
// translated from, or, on an object not yet enabled, the text as authored.
std::map<std::string, std::string> sceneTextKeys() {
    std::map<std::string, std::string> keys;  // key -> the first object's path
    std::function<void(Transform*, const std::string&)> visit = [&](Transform* at, const std::string& path) {
        GameObject* object = at->GetGameObject();
        const std::string here = path.empty() ? object->Name() : path + "/" + object->Name();
        if (auto* controller = object->GetComponent<LocalizationController>()) {
            std::string key = controller->Key();
            if (!controller->IsTranslated()) {
                if (auto* text = object->GetComponent<Text>())
                    key = text->text;
                else if (auto* mesh = object->GetComponent<TextMesh>())
                    key = mesh->text;
            }
            keys.emplace(key, here);
        }
        for (int i = 0; i < at->ChildCount(); ++i) visit(at->GetChild(i), here);
    };
    for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::GetPersistentScene()})
        if (scene)
            for (GameObject* root : scene->GetRootGameObjects()) visit(root->transform(), "");
    return keys;
}

nlohmann::json englishFile(SceneHarness& h) {
    auto text = h.Resources().LoadText("Locales/en");
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

// The keys of `keys` the English file lacks, with where each is authored.
std::map<std::string, std::string> lackedByEnglish(const std::map<std::string, std::string>& keys,
                                                   const nlohmann::json& en) {
    std::map<std::string, std::string> lacked;
    for (const auto& [key, where] : keys)
        if (!en.contains(key)) lacked.emplace(key, where);
    return lacked;
}

bool onHomePage() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->currentPage && ui->currentPageIndex == MenuPages::HomePage;
}

TEST(SceneTextKeysTest, EnglishHoldsTheKeyOfEveryTranslatedTextOfTheGameScenes) {
    SceneHarness h;
    scenes::RegisterMainScene();
    scenes::RegisterZooScenes();
    scenes::RegisterStartupScene();
    ASSERT_TRUE(h.Boot(scenes::kStartupSceneName));
    std::map<std::string, std::string> keys = sceneTextKeys();  // the start-up scene's
    ASSERT_TRUE(h.RunUntil(onHomePage, 30 * 60));
    keys.merge(sceneTextKeys());
    // The read is alive: the home page's play button and a popup still hidden are among them.
    EXPECT_TRUE(keys.count("Play"));
    EXPECT_TRUE(keys.count("Settings"));

    nlohmann::json en = englishFile(h);
    ASSERT_TRUE(en.is_object());
    for (const auto& [key, where] : lackedByEnglish(keys, en))
        ADD_FAILURE() << where << " is authored as \"" << key << "\", and Locales/en.json has no such key";
}

// A planted scene: a key English lacks is found on a hidden popup as on a shown text, before
// and after its translation.
TEST(SceneTextKeysTest, AKeyEnglishLacksIsFoundShownOrHidden) {
    SceneHarness h;
    SceneManager::RegisterScene("Planted", [](Scene&) {
        auto label = [](const char* name, Transform* parent, const char* key) {
            GameObject* object = GameObject::Create(name, parent);
            object->AddComponent<RectTransform>();
            object->AddComponent<Text>()->text = key;
            object->AddComponent<LocalizationController>();
            return object;
        };
        GameObject* page = GameObject::Create("Page");
        label("Title", page->transform(), "Play");
        label("Wrong", page->transform(), "A key nobody translated");
        GameObject* popup = GameObject::Create("Popup");
        label("Hint", popup->transform(), "Another key nobody translated");
        popup->SetActive(false);
    });
    ASSERT_TRUE(h.Boot("Planted"));
    h.RunFrames(2);
    const std::map<std::string, std::string> keys = sceneTextKeys();
    EXPECT_EQ(keys, (std::map<std::string, std::string>{{"Play", "Page/Title"},
                                                        {"A key nobody translated", "Page/Wrong"},
                                                        {"Another key nobody translated", "Popup/Hint"}}));
    nlohmann::json en = englishFile(h);
    ASSERT_TRUE(en.is_object());
    EXPECT_EQ(lackedByEnglish(keys, en),
              (std::map<std::string, std::string>{{"A key nobody translated", "Page/Wrong"},
                                                  {"Another key nobody translated", "Popup/Hint"}}));
}

}  // namespace
