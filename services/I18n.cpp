#include "services/I18n.hpp"

#include <cmath>
#include <climits>
#include <nlohmann/json.hpp>

#include "platform/facilities/Facilities.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/facilities/Resources.hpp"
#include "services/LanguageHelper.hpp"
#include "services/NumberText.hpp"

I18nArg::I18nArg(int value) : isNumber(true), number(value), text(std::to_string(value)) {}
I18nArg::I18nArg(long value) : isNumber(true), number(double(value)), text(std::to_string(value)) {}
// Above 2^53 a double cannot hold each whole number, so the text is made from the integer itself
// and keeps its exact digits.
I18nArg::I18nArg(long long value) : isNumber(true), number(double(value)), text(std::to_string(value)) {}
I18nArg::I18nArg(float value) : isNumber(true), number(value), text(services::ShortestText(value)) {}
I18nArg::I18nArg(double value) : isNumber(true), number(value), text(services::ShortestText(value)) {}
// Null becomes empty text, as a std::string must not be built from a null pointer. isNumber stays
// false, so a text in first place selects the "zero" form.
I18nArg::I18nArg(const char* value) : text(value ? value : "") {}
I18nArg::I18nArg(std::string value) : text(std::move(value)) {}

struct I18n::Config {
    nlohmann::json translations = nlohmann::json::object();
    bool fromFile = false;  // false when no file could be read: every key shows as itself
};

namespace {

std::function<void(const std::string&)>& logHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// A translation file is trusted only when it parses to a JSON object; anything else is a damaged
// file, so a damaged language falls back to English instead of showing nothing. False, with
// `problem` worded as platform::MissingContent or DamagedContent do, when it cannot be used.
bool parseTranslations(const std::optional<std::string>& text, nlohmann::json& out, std::string& problem) {
    if (!text) {
        problem = platform::MissingContent();
        return false;
    }
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        problem = platform::DamagedContent(parsed.is_discarded() ? "not JSON" : "not a JSON object");
        return false;
    }
    out = std::move(parsed);
    return true;
}

}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete Config to
// destroy it.
I18n::I18n() = default;
I18n::~I18n() = default;

I18n& I18n::Instance() {
    static I18n instance;
    return instance;
}

namespace {
// Beside the store and its log handler, so every program that links them starts each test with
// nothing loaded, missing keys logged, and the default log.
[[maybe_unused]] const bool resetRegisteredI18n = platform::ProcessRecords::RegisterReset("translations", [] {
    I18n& i18n = I18n::Instance();
    i18n.Unload();
    i18n._isLoggingMissing = true;
    logHandler() = nullptr;
});
}  // namespace

bool I18n::IsLoaded() const { return config != nullptr; }

void I18n::Load() {
    auto loaded = std::make_unique<Config>();
    _currentLocale = LanguageHelper::GetLocaleCodeSystemLanguage();
    const platform::ResourceLoader* resources = platform::GetFacilities().resources;
    auto read = [&](const std::string& code, std::string& problem) {
        return parseTranslations(resources ? resources->LoadText(_localePath + code) : std::nullopt,
                                 loaded->translations, problem);
    };
    auto fileOf = [this](const std::string& code) { return _localePath + code + ".json"; };
    _damagedLocale.clear();
    std::string problem;
    loaded->fromFile = read(_currentLocale, problem);
    if (!loaded->fromFile && _currentLocale != "en") {
        // Most languages have no file, which the start-up line tells; a damaged one is a fault.
        if (problem != platform::MissingContent()) {
            _damagedLocale = _currentLocale;
            platform::LogContentProblem("translation file", fileOf(_currentLocale), problem, "English is used instead");
        }
        _currentLocale = "en";
        loaded->fromFile = read(_currentLocale, problem);
    }
    if (!loaded->fromFile) {
        if (problem != platform::MissingContent() && _damagedLocale.empty()) _damagedLocale = _currentLocale;
        loaded->translations = nlohmann::json::object();
        // One line for the file instead of one for every key the game asks for.
        platform::LogContentProblem("translation file", fileOf(_currentLocale), problem,
                                    "every text shows its English key");
    }
    config = std::move(loaded);
}

void I18n::Unload() {
    config.reset();
    _currentLocale = "en";
    _damagedLocale.clear();
}

void I18n::SetLogHandler(std::function<void(const std::string&)> handler) {
    logHandler() = std::move(handler);
}

void I18n::logMissing(const std::string& line) const {
    // Without a file every key is missing; the file itself was named when it was read.
    if (!_isLoggingMissing || (config && !config->fromFile)) return;
    if (logHandler())
        logHandler()(line);
    else
        platform::LogLine(line);
}

// The sign is dropped and the fraction cut: -3 gives 3 and 2.7 gives 2, while 0.5 gives 2 by the
// rule below.
int I18n::GetCountAmount(const std::vector<I18nArg>& args) {
    if (args.empty() || !args[0].isNumber || std::isnan(args[0].number)) return 0;
    double magnitude = std::fabs(args[0].number);
    double whole = std::trunc(magnitude);
    // 0.5 apples or 1.5 apples read as "other", never as "zero" or "one".
    if (magnitude != whole && (whole == 0 || whole == 1)) return 2;
    // Converting a double beyond the range of int is undefined, so huge values and infinity stop
    // at INT_MAX.
    if (whole >= double(INT_MAX)) return INT_MAX;
    return int(whole);
}

std::string I18n::Format(const std::string& text, const std::vector<I18nArg>& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Doubled braces are tested first, so "{{0}}" comes out as "{0}" and is not taken for a
        // placeholder.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t close = text.find('}', i + 1);
            size_t j = i + 1;
            size_t index = 0;
            bool hasDigits = false;
            // The bound keeps index from overflowing: "{12345}" halts at 1234 with the 5 unread,
            // fails the check below and stays as written.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && index < 1000) {
                index = index * 10 + size_t(text[j] - '0');
                hasDigits = true;
                ++j;
            }
            // "{0}", or "{0:...}" / "{0,...}" whose layout part is not used by the game's texts.
            bool wellFormed = hasDigits && close != std::string::npos &&
                              (j == close || text[j] == ':' || text[j] == ',');
            if (wellFormed && index < args.size()) {
                out += args[index].text;
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string I18n::__(const std::string& key, const std::vector<I18nArg>& args) {
    if (!config) Load();
    const nlohmann::json& translations = config->translations;
    std::string result;
    auto member = translations.find(key);
    if (member == translations.end() || !(member->is_string() || member->is_object())) {
        result = key;
        logMissing("Missing translation for:" + key);
    } else if (member->is_object()) {
        int count = GetCountAmount(args);
        const char* form = count == 0 ? "zero" : count == 1 ? "one" : "other";
        auto chosen = member->find(form);
        if (chosen != member->end() && chosen->is_string()) {
            result = chosen->get<std::string>();
        } else {
            result = key;
            logMissing(std::string("Missing singPlurKey:") + form + " for:" + key);
        }
    } else {
        result = member->get<std::string>();
    }
    // Without arguments Format is skipped, so doubled braces stay doubled. With them a missing key
    // is filled in too: "{0} coins" with 5 reads "5 coins".
    if (!args.empty()) result = Format(result, args);
    return result;
}

std::string I18n::__(const std::string& /*local*/, const std::string& key, const std::vector<I18nArg>& args) {
    std::string plain = __(key, args);
    // Tested after the lookup, because that call may be the one that loads the file and sets the
    // locale.
    if (_currentLocale == "ru") return RussianFontTag + plain;
    return plain;
}
