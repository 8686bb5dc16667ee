/*
 * Puts texts with a LocalizationController into headless scenes and checks the wording, size and
 * font they end up with. A text is authored with its key as its content, the scene is booted in a
 * chosen system language, and after one frame the controller has replaced the key with the
 * translation. translateInScene does this for one text and returns the result, the popup test
 * follows a text through being hidden and shown, and the last test asks for the font tags
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Text.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "services/I18n.hpp"
#include "services/LanguageHelper.hpp"
#include "services/LocalizationController.hpp"

namespace {

// The kind decides how a language's font is applied. Rich text and world text get a tag inside the
// string, while plain text, which would show a tag as characters, gets the font's name on the
// component.
enum class Kind { RichText, PlainText, WorldText };

// These are copies, because the harness and its scene are gone once translateInScene returns.
struct Shown {
    std::string text;
    float fontSize;
    std::string fontName;
};

// Boots a scene holding one text of `kind` authored as `key` with a LocalizationController, on
// a device in `language`, with the shipped translation files.
Shown translateInScene(const std::string& language, Kind kind, const std::string& key) {
    platform::HarnessOptions options;
    options.systemLanguage = language;
    platform::SceneHarness harness(options);
    platform::SceneManager::RegisterScene("Texts", [kind, key](platform::Scene&) {
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::GameObject* label = platform::GameObject::Create("Label", canvas->transform());
        if (kind == Kind::WorldText) {
            auto* text = label->AddComponent<platform::TextMesh>();
            // No size is set on a world text, so its rows in the table below expect 1 rather than
            // 60.
            text->text = key;
        } else {
            label->AddComponent<platform::RectTransform>();
            auto* text = label->AddComponent<platform::Text>();
            text->text = key;
            text->fontSize = 60.0f;
            text->richText = kind == Kind::RichText;
        }
        // The controller is added last, so the key is already in the text whenever the controller
        // first reads it.
        label->AddComponent<LocalizationController>();
    });
    // EXPECT is used because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(harness.Boot("Texts"));
    harness.RunFrames(1);
    platform::GameObject* label = platform::GameObject::Find("Canvas/Label");
    Shown shown{};
    // The label has either a Text or a TextMesh, so just one of these two lines fills in the
    // result.
    if (auto* text = label->GetComponent<platform::Text>()) shown = {text->text, text->fontSize, text->fontName};
    if (auto* text = label->GetComponent<platform::TextMesh>()) shown = {text->text, text->fontSize, text->fontName};
    return shown;
}

TEST(LocalizationControllerTest, TranslatesSceneTextsWithTheFontTheirLanguageNeeds) {
    // Russian rich text also gets smaller, by a fixed 15 points: 60 becomes 45 here, and 50
    // becomes 35 in the popup test. Russian plain and world texts keep their size, as do the
    // Chinese ones. A key without a translation is shown as it stands, but still with the
    // language's font tag and size.
    struct Case { const char* language; Kind kind; const char* key; const char* text; float size; const char* font; };
    const Case cases[] = {
        {"English", Kind::RichText, "Tap to play", "Tap to play", 60, "Default"},
        {"Russian", Kind::RichText, "Play", "<font=\"ru_SDF\">Играть", 45, "Default"},
        {"Russian", Kind::PlainText, "Play", "Играть", 60, "ru_SDF"},
        {"Russian", Kind::WorldText, "Play", "<font=\"ru_SDF\">Играть", 1, "Default"},
        {"ChineseTraditional", Kind::RichText, "Play", "<font=\"zh_tw_SDF\">開始", 60, "Default"},
        {"ChineseTraditional", Kind::PlainText, "Play", "開始", 60, "zh_tw_SDF"},
        {"ChineseTraditional", Kind::WorldText, "Zoo", "<font=\"zh_tw_SDF\">動物園", 1, "Default"},
        {"Portuguese", Kind::RichText, "Play", "Jogar", 60, "Default"},
        {"German", Kind::WorldText, "Back", "Zurück", 1, "Default"},
        {"French", Kind::RichText, "Settings", "Paramètres", 60, "Default"},
        {"Spanish", Kind::PlainText, "Music", "Música", 60, "Default"},
        {"Hebrew", Kind::RichText, "Play", "Play", 60, "Default"},  // no Hebrew file: English
        {"Russian", Kind::RichText, "not a key", "<font=\"ru_SDF\">not a key", 45, "Default"},
    };
    for (const Case& c : cases) {
        Shown shown = translateInScene(c.language, c.kind, c.key);
        EXPECT_EQ(shown.text, c.text) << c.language << " " << c.key;
        EXPECT_EQ(shown.fontSize, c.size) << c.language << " " << c.key;
        EXPECT_EQ(shown.fontName, c.font) << c.language << " " << c.key;
    }
}

TEST(LocalizationControllerTest, TranslatesOnceEvenWhenShownAgain) {
    platform::HarnessOptions options;
    options.systemLanguage = "Russian";
    platform::SceneHarness harness(options);
    platform::SceneManager::RegisterScene("Popup", [](platform::Scene&) {
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::GameObject* popup = platform::GameObject::Create("Popup", canvas->transform());
        // The popup is closed before its label is added, so the controller is created under an
        // inactive parent and leaves the key alone at boot.
        popup->SetActive(false);  // a popup closed when the scene starts
        platform::GameObject* label = platform::GameObject::Create("Label", popup->transform());
        label->AddComponent<platform::RectTransform>();
        auto* text = label->AddComponent<platform::Text>();
        text->text = "Claim";
        text->fontSize = 50.0f;
        label->AddComponent<LocalizationController>();
    });
    ASSERT_TRUE(harness.Boot("Popup"));
    harness.RunFrames(1);
    platform::GameObject* popup = platform::GameObject::Find("Canvas")->transform()->GetChild(0)->GetGameObject();
    platform::GameObject* label = popup->transform()->GetChild(0)->GetGameObject();
    auto* text = label->GetComponent<platform::Text>();
    EXPECT_EQ(text->text, "Claim") << "an inactive text waits until it is shown";
    // A second translation would show up here: the size would drop again, from 35 to 20, and the
    // tagged text would be taken for a key.
    for (int shown = 0; shown < 3; ++shown) {
        popup->SetActive(true);
        harness.RunFrames(1);
        EXPECT_EQ(text->text, "<font=\"ru_SDF\">Забрать");
        EXPECT_EQ(text->fontSize, 35.0f);
        popup->SetActive(false);
        harness.RunFrames(1);
    }
    // The controller keeps the authored key, although the text on screen has been replaced.
    EXPECT_EQ(label->GetComponent<LocalizationController>()->Key(), "Claim");
}

TEST(LocalizationControllerTest, FontTagsByLanguage) {
    struct Case { const char* locale; const char* tag; };
    const Case cases[] = {{"ru", "<font=\"ru_SDF\">"}, {"zh-tw", "<font=\"zh_tw_SDF\">"}, {"en", ""}, {"pt", ""}, {"zh-cn", ""}, {"de", ""}};
    // The whole locale decides, not its first part: zh-tw has a tag and zh-cn has none.
    for (const Case& c : cases) EXPECT_EQ(LocalizationController::FontTagFor(c.locale), c.tag) << c.locale;
}

}  // namespace
