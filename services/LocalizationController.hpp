#pragma once
#include <string>

#include "platform/scene/Behaviour.hpp"

// Placed on a text of a scene (an interface Text or a world-space TextMesh on the same object):
// the text as authored is an English key of the translation files, and the first time the
// object is enabled it is replaced by its translation in the device's language, with the font
// that language needs: <font="ru_SDF"> for Russian, <font="zh_tw_SDF"> for traditional Chinese.
// A rich interface text in Russian is also made 15 units smaller, as the Cyrillic font runs wide.
// A text that shows no markup (richText off) gets the font by name instead of the tag.
//
// Translated once: enabling the object again keeps the translation. Set the text before the
// component is added (or within the scene build, where Awake and OnEnable wait for its end).
class LocalizationController : public platform::Behaviour {
public:
    // Points taken off the font size of a rich interface text in Russian.
    static constexpr float RussianFontSizeReduction = 15.0f;

    // The font tag a translated scene text starts with in language `locale` ("" for most).
    static std::string FontTagFor(const std::string& locale);
    // The font asset name behind that tag ("ru_SDF", "zh_tw_SDF"), or "" for none.
    static std::string FontNameFor(const std::string& locale);

    void OnEnable() override;

    // Whether this text has been translated.
    bool IsTranslated() const { return translated_; }
    // The key the text was authored with (empty until translated).
    const std::string& Key() const { return key_; }

private:
    void translate();

    bool translated_ = false;
    std::string key_;
};
