/*
 * Turns the device's language name into the code that picks a translation file, and words a line
 * telling which language is in use and why. A single table drives the lookups in both directions,
 * and an override code, when set, wins over the system language. I18n asks for the code while it
 * loads and keeps the loaded file afterwards, so a changed override shows in the texts only after
 * the store is unloaded or loaded again.
 */
#include "services/LanguageHelper.hpp"

#include <algorithm>

#include "platform/facilities/Facilities.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "services/I18n.hpp"

namespace {

// Built on the first call, so it can be used even while other files' statics are still being set
// up. Empty means no override.
std::string& languageOverride() {
    static std::string code;
    return code;
}

// Beside the state it resets, so every program that links it starts each test on the device's language.
[[maybe_unused]] const bool resetRegisteredLanguageHelper =
    platform::ProcessRecords::RegisterReset("language override", [] { languageOverride().clear(); });

}  // namespace

// Row order matters: lookups by code take the first match, and "zh-cn" stands in two rows.
const std::vector<LanguageHelper::Entry>& LanguageHelper::Table() {
    // Belarusian is "by" and Hebrew "iw" as the shipped files were named; "Chinese" on its own
    // means the simplified script; an undetermined language has its own code "rn".
    static const std::vector<Entry> table = {
        {"Afrikaans", "af"},  {"Arabic", "ar"},     {"Basque", "eu"},      {"Belarusian", "by"},
        {"Bulgarian", "bg"},  {"Catalan", "ca"},    {"Chinese", "zh-cn"},  {"Czech", "cs"},
        {"Danish", "da"},     {"Dutch", "nl"},      {"English", "en"},     {"Estonian", "et"},
        {"Faroese", "fo"},    {"Finnish", "fi"},    {"French", "fr"},      {"German", "de"},
        {"Greek", "el"},      {"Hebrew", "iw"},     {"Hungarian", "hu"},   {"Icelandic", "is"},
        {"Indonesian", "in"}, {"Italian", "it"},    {"Japanese", "ja"},    {"Korean", "ko"},
        {"Latvian", "lv"},    {"Lithuanian", "lt"}, {"Norwegian", "no"},   {"Polish", "pl"},
        {"Portuguese", "pt"}, {"Romanian", "ro"},   {"Russian", "ru"},     {"SerboCroatian", "sh"},
        {"Slovak", "sk"},     {"Slovenian", "sl"},  {"Spanish", "es"},     {"Swedish", "sv"},
        {"Thai", "th"},       {"Turkish", "tr"},    {"Ukrainian", "uk"},   {"Vietnamese", "vi"},
        {"ChineseSimplified", "zh-cn"}, {"ChineseTraditional", "zh-tw"}, {"Unknown", "rn"},
    };
    return table;
}

// The match is exact, including case. A name outside the table gives "en", while "Unknown" is a
// row of its own and gives "rn".
std::string LanguageHelper::GetLocaleCodeForLanguage(const std::string& languageName) {
    for (const Entry& entry : Table())
        if (languageName == entry.languageName) return entry.code;
    return "en";
}

std::string LanguageHelper::GetLocaleCodeSystemLanguage() {
    if (!languageOverride().empty()) return languageOverride();
    return GetLocaleCodeForLanguage(platform::GetFacilities().systemLanguage);
}

bool LanguageHelper::IsKnownCode(const std::string& code) {
    for (const Entry& entry : Table())
        if (code == entry.code) return true;
    return false;
}

// The stored override is either empty or a code from the table. A refused code returns false and
// leaves the earlier override in place.
bool LanguageHelper::SetLanguageOverride(const std::string& code) {
    if (code.empty()) {
        languageOverride().clear();
        return true;
    }
    if (!IsKnownCode(code)) return false;
    languageOverride() = code;
    return true;
}

std::string LanguageHelper::GetLanguageOverride() { return languageOverride(); }

// "zh-cn" gives "Chinese", the earlier of its two rows; a code outside the table comes back as it
// is.
std::string LanguageHelper::LanguageNameOfCode(const std::string& code) {
    for (const Entry& entry : Table())
        if (code == entry.code) return entry.languageName;
    return code;
}

// Compares the code in use with the one wanted now; they differ when loading fell back to English.
// With system language "Thai", no override, no Thai file and an empty `localeSetting`, the result
// is "en (English: there is no translation for the system language Thai)". The bracket opened in
// `inUse` is closed by each return.
std::string LanguageHelper::DescribeLanguageInUse(const std::string& codeInUse, const std::string& localeSetting) {
    std::string inUse = codeInUse + " (" + LanguageNameOfCode(codeInUse);
    const std::string wanted = GetLocaleCodeSystemLanguage();
    const std::string& system = platform::GetFacilities().systemLanguage;
    const std::string from = localeSetting.empty() ? std::string() : " from " + localeSetting;
    // A file that is there but damaged was named when it was read; here it is only not "none".
    const bool damaged = codeInUse != wanted && I18n::Instance().DamagedLocale() == wanted;
    if (!languageOverride().empty()) {
        if (codeInUse == wanted) return inUse + ", set by --lang)";
        return inUse + ": --lang asked for " + wanted + " (" + LanguageNameOfCode(wanted) +
               (damaged ? "), whose translation file is damaged)" : "), which has no translation)");
    }
    // Tested before the table search, because "Unknown" has a row there and would pass as a known
    // language.
    if (system.empty() || system == "Unknown") {
        if (localeSetting.empty()) return inUse + ": no system language is set in LC_ALL, LC_MESSAGES or LANG)";
        return inUse + ": the system language is not recognised" + from + ")";
    }
    // A name the table lacks gets English, as an unrecognised one does.
    if (std::none_of(Table().begin(), Table().end(), [&](const Entry& e) { return system == e.languageName; }))
        return inUse + ": the system language " + system + from + " is not one the game knows)";
    if (codeInUse == wanted) return inUse + ", the system language" + from + ")";
    if (damaged) return inUse + ": the translation file of the system language " + system + from + " is damaged)";
    return inUse + ": there is no translation for the system language " + system + from + ")";
}
