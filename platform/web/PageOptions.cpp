/*
 * Turns a page's query into options, one name=value pair at a time. Pairs are split before they
 * are percent-decoded, so an encoded "&" or "=" stays inside its value. Strict small parsers check
 * the whole value; on failure the field keeps what it had and a line goes to the problems list.
 * When a name is repeated, the last accepted value wins.
 */
#include "platform/web/PageOptions.hpp"

#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Tells percentDecode that the escape is broken.
    return -1;
}

// "%41" becomes "A" and "+" a space, as forms write them; a broken escape stays as it is.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // Both digits must lie inside the text: in "%4" the index i + 2 equals the size, so
            // the percent sign is copied as it is.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() &&
                   hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            // For "%41" this is 4 * 16 + 1 = 65, the letter A. Letters outside ASCII arrive as
            // several escapes and are rebuilt byte by byte.
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            // Skips the two digits, so decoding happens once: "%2541" gives "%41", not "A".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A whole decimal number of at most `maxDigits` digits, no sign.
bool parseDigits(const std::string& text, size_t maxDigits, unsigned long long& value) {
    // The length limit also keeps strtoull from overflowing, as callers ask for at most 10 digits.
    // On failure `value` is left untouched.
    if (text.empty() || text.size() > maxDigits) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::strtoull(text.c_str(), nullptr, 10);
    return true;
}

// Language codes are letters, digits, '-' and '_' ("zh-TW"): nothing else reaches the game.
bool isLanguageCode(const std::string& text) {
    if (text.empty() || text.size() > 16) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

// Seconds as "1/N" (N whole) or a plain decimal ("0.02"): no signs, exponents or names such
// as "inf", which a general number reader would take.
bool parseStep(const std::string& text, double& seconds) {
    // "1/60" gives about 0.0167. A bare "1/" falls through to the decimal check, where the slash
    // is refused.
    if (text.size() > 2 && text.compare(0, 2, "1/") == 0) {
        unsigned long long divisor = 0;
        if (!parseDigits(text.substr(2), 6, divisor) || divisor == 0) return false;
        seconds = 1.0 / double(divisor);
        return true;
    }
    // A lone point has no digit to read, while ".5" and "5." both pass.
    if (text.empty() || text.size() > 12 || text == ".") return false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) point = true;
        else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    seconds = std::strtod(text.c_str(), nullptr);
    return true;
}

}  // namespace

PageOptions ParsePageQuery(const std::string& query) {
    PageOptions options;
    std::string rest = !query.empty() && query[0] == '?' ? query.substr(1) : query;
    size_t start = 0;
    // The start may equal the size, as after a trailing "&" or for an empty query; that gives one
    // empty pair, which is skipped, and the next start ends the loop.
    while (start <= rest.size()) {
        size_t end = rest.find('&', start);
        if (end == std::string::npos) end = rest.size();
        std::string pair = rest.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        size_t equals = pair.find('=');
        std::string name = percentDecode(pair.substr(0, equals));
        // A name without "=" gets an empty value, which every known option refuses.
        std::string value = equals == std::string::npos ? "" : percentDecode(pair.substr(equals + 1));
        if (name == "demo") {
            if (value == "balls")
                options.demo = value;
            else
                options.problems.push_back("demo=" + value + ": the only demo is \"balls\"");
        } else if (name == "n") {
            unsigned long long count = 0;
            if (parseDigits(value, 9, count) && count >= 1 && count <= PageOptions::MaxDemoBalls)
                options.demoBalls = int(count);
            else
                options.problems.push_back("n=" + value + ": the ball count must be 1 to " +
                                           std::to_string(PageOptions::MaxDemoBalls));
        } else if (name == "lang") {
            if (isLanguageCode(value))
                options.language = value;
            else
                options.problems.push_back("lang=" + value + ": not a language code");
        } else if (name == "video") {
            if (value == "always" || value == "never" || value == "random")
                options.video = value;
            else
                options.problems.push_back("video=" + value + ": must be always, never or random");
        } else if (name == "seed") {
            unsigned long long seed = 0;
            // Ten digits are needed for 4294967295 but also allow 9999999999, so the range is
            // tested before the cast to 32 bits.
            if (parseDigits(value, 10, seed) && seed <= 0xFFFFFFFFull)
                options.seed = uint32_t(seed);
            else
                options.problems.push_back("seed=" + value + ": must be 0 to 4294967295");
        } else if (name == "step") {
            double seconds = 0.0;
            // "1/2000" parses well but gives 0.0005, below MinStep, and is refused here.
            if (parseStep(value, seconds) && seconds >= PageOptions::MinStep && seconds <= PageOptions::MaxStep)
                options.fixedStep = seconds;
            else
                options.problems.push_back("step=" + value + ": must be seconds per frame from 0.001 to 1, as 1/60 or 0.02");
        }
    }
    return options;
}

}  // namespace platform
