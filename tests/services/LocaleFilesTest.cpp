/*
 * Checks the shipped JSON translations against the keys listed here and against each other.
 * English is the reference: it must hold each listed key, and the other locales must have exactly
 * the English keys, with the same kind of value and the same placeholders. Both tests read the
 * files through loadLocale and stop at once if English is not a JSON object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "platform/facilities/Resources.hpp"

// Checks over the shipped translation files in content/Locales.
namespace {

// English is left out because the others are compared with it. A new language is not checked until
// its code is added here.
const char* const kOtherLocales[] = {"ru", "zh-tw", "pt", "es", "de", "fr"};

// Every key the game's code asks for by name.
const char* const kCodeKeys[] = {
    "loading", "level", "special", "toy stage", "boss stage", "continue", "rescue", "balls", "day",
    "new animal", "new zoo", "animal not rescued", "upgrade", "build",
    "Great! Let's go to the next island, rescue more animals!",
    "Build 6 animal's park, we will go to the next island!",
    "monkey", "foxy", "elephant", "zebra", "panda", "tiger",
    "reindeer", "rabbit", "wolf", "bear", "seals", "penguin",
    "Reward video", "Close", "Watch to the end to get your reward", "seconds left",
    "Quit the game?", "Quit", "Keep playing",
};

// A missing file gives a null value, and text that is not valid JSON gives a discarded one,
// because the last argument of parse turns exceptions off. Neither is an object, so the callers'
// is_object() assertion catches both.
nlohmann::json loadLocale(const std::string& code) {
    static auto resources = platform::CreateFolderResources(platform::DefaultContentRoot());
    auto text = resources->LoadText("Locales/" + code);
    if (!text) return nullptr;
    return nlohmann::json::parse(*text, nullptr, false);
}

// A set ignores order and repetition, so a translation may move its placeholders about: "{1} of
// {0}" matches "{0} of {1}".
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> found;
    static const std::regex placeholder(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(LocaleFilesTest, EnglishHoldsEveryKeyTheCodeAsksFor) {
    nlohmann::json en = loadLocale("en");
    ASSERT_TRUE(en.is_object());
    for (const char* key : kCodeKeys) EXPECT_TRUE(en.contains(key)) << key;
}

TEST(LocaleFilesTest, EveryLanguageTranslatesEveryEnglishKeyInTheSameForm) {
    nlohmann::json en = loadLocale("en");
    ASSERT_TRUE(en.is_object());
    for (const char* code : kOtherLocales) {
        nlohmann::json other = loadLocale(code);
        ASSERT_TRUE(other.is_object()) << code << " is missing or not a JSON object";
        for (auto& [key, english] : en.items()) {
            // This must stop the test, since other[key] below would insert a null under a missing
            // key.
            ASSERT_TRUE(other.contains(key)) << code << " lacks \"" << key << "\"";
            const nlohmann::json& translated = other[key];
            // An entry is either one string or an object with the forms zero, one and other. The
            // translation must be of the same kind as the English entry.
            if (english.is_string()) {
                ASSERT_TRUE(translated.is_string()) << code << ": " << key;
                EXPECT_FALSE(translated.get<std::string>().empty()) << code << ": " << key;
                EXPECT_EQ(placeholders(translated), placeholders(english)) << code << ": " << key;
                continue;
            }
            ASSERT_TRUE(english.is_object()) << key;
            ASSERT_TRUE(translated.is_object()) << code << ": " << key;
            for (const char* form : {"zero", "one", "other"}) {
                ASSERT_TRUE(translated.contains(form) && translated[form].is_string()) << code << ": " << key << "." << form;
                EXPECT_EQ(placeholders(translated[form]), placeholders(english[form])) << code << ": " << key << "." << form;
            }
        }
        // The loop above finds keys a language lacks; this one finds keys that English does not
        // have.
        for (auto& [key, unused] : other.items()) EXPECT_TRUE(en.contains(key)) << code << " has extra \"" << key << "\"";
    }
}

}  // namespace
