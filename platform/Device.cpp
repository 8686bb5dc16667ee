/*
 * Turns the system's locale setting into a language name, and strict date-time text into a
 * LocalDateTime. The language path lowercases the locale, cuts it into subtags and looks the first
 * one up, with Chinese decided by the subtags that follow. The date path moves one shared position
 * through the text with small readers that report failure, checks ranges before the calendar is
 * used, and accepts the text only if nothing is left over.
 */
#include "platform/Device.hpp"

#include <cctype>
#include <cstdlib>
#include <map>

namespace platform {
namespace {

std::string lower(std::string text) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// ISO 639 codes (and the older ones some systems still report) by the platform's language name.
const std::map<std::string, std::string>& languageNames() {
    // Keys are lowercase to match the lowered locale. Chinese is absent because it is handled
    // before the lookup.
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
    // Expects lowercase subtags without the language itself. The first one that decides wins, so
    // "hans_hk" is simplified although "hk" alone means traditional; with none that decides, the
    // plain name is returned.
    size_t start = 0;
    while (start < subtags.size()) {
        size_t end = subtags.find_first_of("_-", start);
        std::string tag = subtags.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (tag == "tw" || tag == "hk" || tag == "mo" || tag == "hant") return "ChineseTraditional";
        if (tag == "cn" || tag == "sg" || tag == "hans") return "ChineseSimplified";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return "Chinese";
}

// Reads `count` digits at `pos` into `value`, moving `pos` past them.
bool readDigits(const std::string& text, size_t& pos, int count, int& value) {
    // On failure the position stays where it was, but the value may already hold part of the
    // number, so it must be used only after success.
    if (pos + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Century years need divisibility by 400: 2000 is a leap year, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table, so it must be 1 to 12 before this is called.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::string LanguageFromLocale(const std::string& locale) {
    std::string text = lower(locale);
    // "ll_CC.codeset@modifier": the codeset and modifier say nothing about the language.
    text = text.substr(0, text.find_first_of(".@"));
    // Tested after the cut, so "C.UTF-8" and a bare ".UTF-8" also count as naming no language.
    if (text.empty() || text == "c" || text == "posix") return "Unknown";
    size_t split = text.find_first_of("_-");
    // Without a separator the whole text is the language. "en_US.UTF-8" has become "en_us" by now
    // and gives "en".
    std::string language = text.substr(0, split);
    std::string rest = split == std::string::npos ? std::string() : text.substr(split + 1);
    if (language == "zh") return chineseName(rest);
    auto found = languageNames().find(language);
    return found != languageNames().end() ? found->second : "Unknown";
}

std::string SystemLanguage() {
    // The usual POSIX precedence. An empty variable counts as unset, and the first filled one
    // decides even if its language turns out to be unknown.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0]) return LanguageFromLocale(value);
    }
    return "Unknown";
}

std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text) {
    size_t pos = 0;
    // Left unset because the chain below stops at the first failure, and the values are read only
    // when every step has succeeded.
    int year, month, day, hour, minute, second;
    if (!readDigits(text, pos, 4, year) || !expect(text, pos, '-') || !readDigits(text, pos, 2, month) ||
        !expect(text, pos, '-') || !readDigits(text, pos, 2, day) || !expect(text, pos, 'T') ||
        !readDigits(text, pos, 2, hour) || !expect(text, pos, ':') || !readDigits(text, pos, 2, minute) ||
        !expect(text, pos, ':') || !readDigits(text, pos, 2, second))
        return std::nullopt;
    // The month is tested before daysInMonth uses it. Hours, minutes and seconds need no lower
    // bound, since digits alone cannot give a negative number. A leap second, 60, is rejected.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return std::nullopt;

    int64_t ticks = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Seven digits is the finest step a tick can hold, so a longer fraction is refused,
            // not rounded.
            if (++digits > 7) return std::nullopt;
            ticks = ticks * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales short fractions up to ticks: ".5" reads as 5 and becomes 5000000.
        for (int i = digits; i < 7; ++i) ticks *= 10;
    }

    int offsetMinutes = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else {
        // The offset is required; a date-time without "Z" or a signed offset is refused.
        if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return std::nullopt;
        int sign = text[pos++] == '-' ? -1 : 1;
        int offsetHours, offsetMins;
        if (!readDigits(text, pos, 2, offsetHours) || !expect(text, pos, ':') || !readDigits(text, pos, 2, offsetMins))
            return std::nullopt;
        // Real offsets run from -12:00 to +14:00.
        offsetMinutes = sign * (offsetHours * 60 + offsetMins);
        // The sign covers hours and minutes together, so "-00:30" is -30 and "+05:30" is 330. The
        // limits apply to the sum: "+14:30" gives 870, over 840, and is refused.
        if (offsetMins > 59 || offsetMinutes > 14 * 60 || offsetMinutes < -12 * 60) return std::nullopt;
    }
    // Anything after the offset, even a space, makes the whole text invalid.
    if (pos != text.size()) return std::nullopt;
    return LocalDateTime::FromLocal(year, month, day, hour, minute, second, ticks, offsetMinutes);
}

}  // namespace platform
