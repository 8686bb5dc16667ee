/*
 * Finds the player's language from the process environment and maps it to the platform's language
 * name. Both system queries pick their variable through the same helper, so the logged setting is
 * the one the language came from. The locale text is lowercased and cut down to language and
 * subtags before lookup, and Chinese takes its own path because its name depends on the subtags.
 */
#include "platform/facilities/Device.hpp"

#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>

namespace platform {
namespace {

std::string lower(std::string text) {
    // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
    // bytes, hence the cast.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// ISO 639 codes (and the older ones some systems still report) by the platform's language name.
const std::map<std::string, std::string>& languageNames() {
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
        {"nl", "Dutch"},     {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
        {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
        {"he", "Hebrew"},    {"iw", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},
        {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"no", "Norwegian"},
        {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
        {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
    };
    return names;
}

// Chinese is named by its script: a region or script subtag ("TW", "Hant", "CN") decides.
std::string chineseName(const std::string& subtags) {
    size_t start = 0;
    while (start < subtags.size()) {
        size_t end = subtags.find_first_of("_-", start);
        std::string tag = subtags.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The tags must already be lowercase, as LanguageFromLocale makes them. They are read left
        // to right and the first that decides wins: "hans-hk" is simplified although "hk" alone is
        // traditional.
        if (tag == "tw" || tag == "hk" || tag == "mo" || tag == "hant") return "ChineseTraditional";
        if (tag == "cn" || tag == "sg" || tag == "hans") return "ChineseSimplified";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Reached when no subtag decides, as for plain "zh", whose empty rest skips the loop.
    return "Chinese";
}

}  // namespace

std::string LanguageFromLocale(const std::string& locale) {
    std::string text = lower(locale);
    // "ll_CC.codeset@modifier": the codeset and modifier say nothing about the language.
    text = text.substr(0, text.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" counts as "c" too.
    if (text.empty() || text == "c" || text == "posix") return "Unknown";
    size_t split = text.find_first_of("_-");
    std::string language = text.substr(0, split);
    std::string rest = split == std::string::npos ? std::string() : text.substr(split + 1);
    if (language == "zh") return chineseName(rest);
    auto found = languageNames().find(language);
    return found != languageNames().end() ? found->second : "Unknown";
}

namespace {

// The first of the locale variables that is set and not empty: its name and value.
std::optional<std::pair<const char*, std::string>> localeVariable() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset and the search goes on. The value is copied because a
        // later change to the environment may overwrite getenv's buffer.
        if (value && value[0]) return std::make_pair(variable, std::string(value));
    }
    return std::nullopt;
}

}  // namespace

std::string SystemLanguage() {
    auto setting = localeVariable();
    // Only the first variable found is used: with LC_ALL=C and LANG=ru_RU the answer is "Unknown",
    // not "Russian".
    return setting ? LanguageFromLocale(setting->second) : "Unknown";
}

std::string SystemLocaleSetting() {
    auto setting = localeVariable();
    return setting ? std::string(setting->first) + "=" + setting->second : std::string();
}


}  // namespace platform
