/*
 * Checks how I18n picks a translation file, looks up a key, selects a plural form and fills in
 * placeholders, together with the language codes LanguageHelper supplies. Loading is lazy: the
 * first lookup reads the language and the file, and the result stays until Unload. The fixture
 * therefore unloads after it changes the files or the device language. Most failures are meant to
 * end in readable text, either English or the key itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/MemoryResources.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Resources.hpp"
#include "services/I18n.hpp"
#include "services/LanguageHelper.hpp"

namespace {

// A small set of translation files, the device language and a capture of the log lines.
class I18nTest : public ::testing::Test {
protected:
    // The three files differ on purpose: "pear" has no "one" form, "gap" skips an index, and the
    // Russian and Chinese files hold few keys. Several tests depend on these gaps.
    void SetUp() override {
        I18n::SetLogHandler([this](const std::string& line) { log_.push_back(line); });
        UseFiles({
            {"Locales/en", R"({"level":"Level","continue":"Continue",
                "apple":{"zero":"no apples","one":"{0} apple","other":"{0} apples"},
                "pear":{"zero":"no pears","other":"{0} pears"},
                "score":"{0} of {1}","swap":"{1}{0}","gap":"{0} and {2}","braces":"{{0}} is {0}"})"},
            {"Locales/ru", R"({"level":"Уровень","continue":"Продолжить"})"},
            {"Locales/zh-tw", R"({"level":"關卡"})"},
        });
    }
    // Assigning the new loader destroys the old one, so the shared pointer is replaced right after
    // it and before anything is looked up. Unload then drops texts that came from the old files.
    void UseFiles(std::map<std::string, std::string> files) {
        resources_ = platform::CreateMemoryResources(std::move(files));
        platform::GetFacilities().resources = resources_.get();
        I18n::Instance().Unload();
    }
    // Changing the name alone has no effect on texts already loaded; after Unload the next lookup
    // reads it again.
    void UseLanguage(const std::string& name) {
        platform::GetFacilities().systemLanguage = name;
        I18n::Instance().Unload();
    }

    // Owns the loader that the shared facilities refer to by plain pointer.
    std::unique_ptr<platform::ResourceLoader> resources_;
    std::vector<std::string> log_;
};

// Names are matched exactly, including case: "Russian" gives "ru" but "russian" falls back to
// "en". "Unknown" is an entry of its own with the code "rn", unlike a name that is not in the
// table.
TEST(LanguageHelperTest, MapsPlatformLanguageNamesToCodes) {
    struct Case { const char* name; const char* code; };
    const Case cases[] = {
        {"Afrikaans", "af"}, {"Belarusian", "by"}, {"Chinese", "zh-cn"}, {"ChineseSimplified", "zh-cn"},
        {"ChineseTraditional", "zh-tw"}, {"English", "en"}, {"French", "fr"}, {"German", "de"},
        {"Hebrew", "iw"}, {"Indonesian", "in"}, {"Portuguese", "pt"}, {"Russian", "ru"},
        {"SerboCroatian", "sh"}, {"Spanish", "es"}, {"Vietnamese", "vi"}, {"Unknown", "rn"},
        // Names the table does not know, as a newer platform might report them.
        {"Hindi", "en"}, {"", "en"}, {"russian", "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageHelper::GetLocaleCodeForLanguage(c.name), c.code) << c.name;
}

// A refused code returns false and leaves the override set before in force, here "ru". The empty
// text is accepted and removes the override, so the device language German counts again.
TEST_F(I18nTest, LanguageOverrideTakesOnlyKnownCodes) {
    UseLanguage("German");
    EXPECT_EQ(LanguageHelper::GetLocaleCodeSystemLanguage(), "de");
    EXPECT_TRUE(LanguageHelper::SetLanguageOverride("ru"));
    EXPECT_EQ(LanguageHelper::GetLocaleCodeSystemLanguage(), "ru");
    // The code becomes part of a resource path: anything outside the table is refused.
    for (const char* bad : {"../en", "Locales/ru", "xx", "RU", "ru "}) {
        EXPECT_FALSE(LanguageHelper::SetLanguageOverride(bad)) << bad;
        EXPECT_EQ(LanguageHelper::GetLocaleCodeSystemLanguage(), "ru") << bad;
    }
    EXPECT_TRUE(LanguageHelper::SetLanguageOverride(""));
    EXPECT_EQ(LanguageHelper::GetLocaleCodeSystemLanguage(), "de");
}

TEST_F(I18nTest, LoadsTheDeviceLanguageOrFallsBackToEnglish) {
    struct Case { const char* language; const char* locale; const char* level; };
    const Case cases[] = {
        {"Russian", "ru", "Уровень"},
        {"ChineseTraditional", "zh-tw", "關卡"},
        {"Hebrew", "en", "Level"},   // asks for "iw", which is not shipped here
        {"English", "en", "Level"},
        {"Klingon", "en", "Level"},
    };
    for (const Case& c : cases) {
        UseLanguage(c.language);
        EXPECT_EQ(I18n::Instance().GetLocale(), "en") << "nothing is loaded before the first request";
        EXPECT_FALSE(I18n::Instance().IsLoaded());
        // This lookup triggers the load, so the order of these checks matters: the locale is "en"
        // before it and names the file actually used after it. Hebrew therefore reports "en", not
        // the "iw" it asked for.
        EXPECT_EQ(I18n::Instance().__("level"), c.level) << c.language;
        EXPECT_EQ(I18n::Instance().GetLocale(), c.locale) << c.language;
    }
}

// The device says English and the override says Russian, so the Russian text shows that the
// override wins.
TEST_F(I18nTest, OverrideChoosesTheFileToo) {
    UseLanguage("English");
    LanguageHelper::SetLanguageOverride("ru");
    I18n::Instance().Unload();
    EXPECT_EQ(I18n::Instance().__("continue"), "Продолжить");
    EXPECT_EQ(I18n::Instance().GetLocale(), "ru");
}

TEST_F(I18nTest, DamagedLanguageFileFallsBackToEnglish) {
    // Covers JSON that is cut off, valid JSON that is an array or a bare text instead of an
    // object, and an empty file.
    for (const char* damaged : {"{\"level\": \"Уро", "[\"level\"]", "\"level\"", ""}) {
        UseFiles({{"Locales/en", R"({"level":"Level"})"}, {"Locales/ru", damaged}});
        UseLanguage("Russian");
        EXPECT_EQ(I18n::Instance().__("level"), "Level") << damaged;
        // The locale must name the fallback too, otherwise choices made by locale, such as the
        // Russian font tag, would be applied to English text.
        EXPECT_EQ(I18n::Instance().GetLocale(), "en") << damaged;
    }
}

TEST_F(I18nTest, WithoutAnyFileEveryKeyShowsItself) {
    UseFiles({});
    UseLanguage("Russian");
    EXPECT_EQ(I18n::Instance().__("level"), "level");
    EXPECT_EQ(I18n::Instance().GetLocale(), "en");
    // No loader at all must behave like a loader without files. The argument 3 changes nothing
    // because the key "day" has no placeholder.
    platform::GetFacilities().resources = nullptr;
    I18n::Instance().Unload();
    EXPECT_EQ(I18n::Instance().__("day", {3}), "day");
}

TEST_F(I18nTest, MissingKeysShowTheKeyAndAreLogged) {
    UseLanguage("English");
    EXPECT_EQ(I18n::Instance().__("no such key"), "no such key");
    // The count 1 asks for the form "one", which "pear" lacks. The lookup does not borrow "other"
    // but returns the key, and the log line names the missing form.
    EXPECT_EQ(I18n::Instance().__("pear", {1}), "pear");
    // A key that is neither a text nor plural forms counts as missing.
    UseFiles({{"Locales/en", R"({"odd":42,"empty":null})"}});
    EXPECT_EQ(I18n::Instance().__("odd"), "odd");
    EXPECT_EQ(I18n::Instance().__("empty"), "empty");
    EXPECT_EQ(log_, (std::vector<std::string>{"Missing translation for:no such key", "Missing singPlurKey:one for:pear",
                                              "Missing translation for:odd", "Missing translation for:empty"}));

    log_.clear();
    // Switches off the log line alone; the key is still returned as the text.
    I18n::Instance()._isLoggingMissing = false;
    EXPECT_EQ(I18n::Instance().__("still missing"), "still missing");
    EXPECT_TRUE(log_.empty());
}

// The form is chosen by the count, but the text shows the argument itself: -1 counts as 1 and
// selects "one", giving "-1 apple". Without arguments the count is 0. A double without a fraction
// is printed as a whole number, so 1.0 gives "1 apple".
TEST_F(I18nTest, PluralFormFollowsTheFirstArgument) {
    UseLanguage("English");
    struct Case { std::vector<I18nArg> args; const char* expected; };
    const std::vector<Case> cases = {
        {{}, "no apples"},
        {{0}, "no apples"},
        {{1}, "1 apple"},
        {{-1}, "-1 apple"},
        {{2}, "2 apples"},
        {{17}, "17 apples"},
        {{1.0}, "1 apple"},
        {{0.5}, "0.5 apples"},    // a fraction is never "zero" or "one"
        {{1.5f}, "1.5 apples"},
        {{-0.25}, "-0.25 apples"},
        {{2.5}, "2.5 apples"},
        {{"three"}, "no apples"},  // a text is not a count
        {{"1"}, "no apples"},
    };
    for (const Case& c : cases) EXPECT_EQ(I18n::Instance().__("apple", c.args), c.expected);
}

TEST(I18nCountTest, CountAmountOfTheFirstArgument) {
    struct Case { std::vector<I18nArg> args; int count; };
    const std::vector<Case> cases = {
        {{}, 0},      {{0}, 0},    {{0.0}, 0},  {{1}, 1},     {{-1}, 1},   {{-7}, 7},
        {{0.5}, 2},   {{1.99}, 2}, {{-0.1}, 2}, {{2.7}, 2},   {{9.9}, 9},  {{"5"}, 0},
        {{"x", 3}, 0}, {{3, "x"}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(I18n::GetCountAmount(c.args), c.count);
}

TEST_F(I18nTest, PlaceholdersTakeTheArgumentsInOrder) {
    UseLanguage("English");
    EXPECT_EQ(I18n::Instance().__("score", {3, "ten"}), "3 of ten");
    // The index decides which argument is used, not the position in the text, so a translation can
    // reorder them.
    EXPECT_EQ(I18n::Instance().__("swap", {"a", "b"}), "ba");
    EXPECT_EQ(I18n::Instance().__("score", {1.5, 2.0}), "1.5 of 2");
    // A placeholder without its argument stays as written rather than failing the text.
    EXPECT_EQ(I18n::Instance().__("gap", {"x"}), "x and {2}");
    EXPECT_EQ(I18n::Instance().__("braces", {7}), "{0} is 7");
    // Without arguments the text is not formatted at all.
    EXPECT_EQ(I18n::Instance().__("score"), "{0} of {1}");
    // A missing key is still formatted with its arguments.
    EXPECT_EQ(I18n::Instance().__("{0} left", {4}), "4 left");
}

// Doubled braces stand for single ones, an index may have several digits or be repeated, and a
// part after a colon is accepted. Anything malformed is kept as written: a space or minus sign
// before the index, an unclosed brace, or an index too large for a 64-bit integer.
TEST(I18nFormatTest, FormatCases) {
    struct Case { const char* text; std::vector<I18nArg> args; const char* expected; };
    const std::vector<Case> cases = {
        {"{0}", {"a"}, "a"},
        {"{0}{0}", {"a"}, "aa"},
        {"{10}", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
        {"{0:0.0} ms", {2.5}, "2.5 ms"},
        {"{ 0}", {"a"}, "{ 0}"},
        {"{0", {"a"}, "{0"},
        {"0}", {"a"}, "0}"},
        {"}}{{", {"a"}, "}{"},
        {"{-1}", {"a"}, "{-1}"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(I18n::Format(c.text, c.args), c.expected) << c.text;
}

// The tag is put in front of the text without a closing tag, and only by the overload that takes a
// leading language argument. The plain lookup stays untagged even in Russian.
TEST_F(I18nTest, FontTaggedTranslationIsTaggedOnlyInRussian) {
    struct Case { const char* language; const char* tagged; const char* plain; };
    const Case cases[] = {
        {"Russian", "<font=\"ru_SDF\">Уровень", "Уровень"},
        {"ChineseTraditional", "關卡", "關卡"},
        {"English", "Level", "Level"},
    };
    for (const Case& c : cases) {
        UseLanguage(c.language);
        EXPECT_EQ(I18n::Instance().__("ru", "level", {}), c.tagged) << c.language;
        EXPECT_EQ(I18n::Instance().__("level"), c.plain) << c.language;
    }
    // The first argument is not used: any value tags by the loaded language.
    UseLanguage("Russian");
    // A missing key is tagged as well, since its own name is what gets displayed.
    EXPECT_EQ(I18n::Instance().__("en", "missing", {}), "<font=\"ru_SDF\">missing");
}

}  // namespace
