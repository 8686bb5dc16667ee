/*
 * Swaps an authored text for its translation when the object is first enabled. The authored text
 * itself is the lookup key, and the locale then decides whether a font is added, as a tag or by
 * name.
 */
#include "services/LocalizationController.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "platform/render/TextMesh.hpp"
#include "services/I18n.hpp"

std::string LocalizationController::FontNameFor(const std::string& locale) {
    if (locale == "zh-tw") return "zh_tw_SDF";
    if (locale == "ru") return "ru_SDF";
    return "";
}

std::string LocalizationController::FontTagFor(const std::string& locale) {
    std::string font = FontNameFor(locale);
    return font.empty() ? std::string() : "<font=\"" + font + "\">";
}

void LocalizationController::OnEnable() {
    if (!translated_) translate();
}

void LocalizationController::translate() {
    platform::Text* screenText = gameObject()->GetComponent<platform::Text>();
    platform::TextMesh* worldText = screenText ? nullptr : gameObject()->GetComponent<platform::TextMesh>();
    // translated_ stays false here, so the next enabling looks for a text again.
    if (!screenText && !worldText) return;  // nothing to translate on this object

    std::string& text = screenText ? screenText->text : worldText->text;
    bool rich = screenText ? screenText->richText : worldText->richText;
    // Copied before the assignments below, because `text` refers to the component's own string.
    key_ = text;
    I18n& i18n = I18n::Instance();
    std::string translation = i18n.__(key_);
    std::string locale = i18n.GetLocale();  // loaded by the translation above
    std::string font = FontNameFor(locale);
    if (rich || font.empty()) {
        text = FontTagFor(locale) + translation;
    } else {
        // Markup would show as written here: pick the font itself.
        text = translation;
        (screenText ? screenText->fontName : worldText->fontName) = font;
    }
    // Taken off the current size, so a second run would shrink the text by 30; translated_
    // prevents that.
    if (screenText && rich && locale == "ru") screenText->fontSize -= RussianFontSizeReduction;
    translated_ = true;
}
