// The start-up log's language: the translation actually loaded, and why that one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/facilities/Facilities.hpp"
#include "platform/headless/MemoryResources.hpp"
#include "services/I18n.hpp"
#include "services/LanguageHelper.hpp"

namespace {

// Each case sets the system language and the override, loads the translation again and describes
// the locale that was really loaded. With Japanese and no override, ja has no file, so en is
// loaded and the text must give that reason.
TEST(LanguageInUseTest, NamesTheLoadedTranslationAndWhy) {
    struct Case {
        const char* systemLanguage;  // as platform::SystemLanguage names it
        // Handed to DescribeLanguageInUse to be quoted; the test sets the language itself through
        // systemLanguage. Empty stands for no variable set.
        const char* setting;         // where it came from
        const char* override;        // --lang, or empty
        const char* described;
    };
    const Case cases[] = {
        {"Russian", "LANG=ru_RU.UTF-8", "", "ru (Russian, the system language from LANG=ru_RU.UTF-8)"},
        {"English", "LC_ALL=en_GB.UTF-8", "", "en (English, the system language from LC_ALL=en_GB.UTF-8)"},
        {"ChineseTraditional", "LANG=zh_TW", "", "zh-tw (ChineseTraditional, the system language from LANG=zh_TW)"},
        {"Unknown", "LANG=C.UTF-8", "", "en (English: the system language is not recognised from LANG=C.UTF-8)"},
        {"Unknown", "", "", "en (English: no system language is set in LC_ALL, LC_MESSAGES or LANG)"},
        {"Klingon", "LANG=tlh", "", "en (English: the system language Klingon from LANG=tlh is not one the game knows)"},
        // A language of the table whose file is not shipped.
        {"Japanese", "LANG=ja_JP.UTF-8", "",
         "en (English: there is no translation for the system language Japanese from LANG=ja_JP.UTF-8)"},
        // --lang wins over any system language, recognised or not.
        {"Unknown", "LANG=C.UTF-8", "ru", "ru (Russian, set by --lang)"},
        {"German", "LANG=de_DE.UTF-8", "zh-tw", "zh-tw (ChineseTraditional, set by --lang)"},
        {"Russian", "LANG=ru_RU.UTF-8", "ja", "en (English: --lang asked for ja (Japanese), which has no translation)"},
        // A file that is there but damaged is not "no translation".
        {"German", "LANG=de_DE.UTF-8", "",
         "en (English: the translation file of the system language German from LANG=de_DE.UTF-8 is damaged)"},
        {"Russian", "LANG=ru_RU.UTF-8", "de",
         "en (English: --lang asked for de (German), whose translation file is damaged)"},
    };
    // A copy of the global facilities, put back at the end because the resources set below belong
    // to this test.
    platform::Facilities saved = platform::GetFacilities();
    // Locales/ja is left out and Locales/de breaks off after the colon, which gives the two
    // failures the cases tell apart: no translation and a damaged one.
    auto resources = platform::CreateMemoryResources({
        {"Locales/en", R"({"level":"Level"})"},
        {"Locales/ru", R"({"level":"Уровень"})"},
        {"Locales/zh-tw", R"({"level":"關卡"})"},
        {"Locales/de", R"({"level":)"},
    });
    platform::GetFacilities().resources = resources.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.systemLanguage) + " " + c.setting + " --lang " + c.override);
        platform::GetFacilities().systemLanguage = c.systemLanguage;
        // Has to come before Load, so that the choice of language sees it. An empty string clears
        // the previous case's override, and ja is accepted here although it has no file.
        ASSERT_TRUE(LanguageHelper::SetLanguageOverride(c.override));
        I18n::Instance().Unload();
        I18n::Instance().Load();
        EXPECT_EQ(LanguageHelper::DescribeLanguageInUse(I18n::Instance().GetLocale(), c.setting), c.described);
    }
    LanguageHelper::SetLanguageOverride("");
    I18n::Instance().Unload();
    // Takes the pointer to the test's resources out of the global facilities before they are
    // destroyed at the end of the scope.
    platform::GetFacilities() = saved;
}

}  // namespace
