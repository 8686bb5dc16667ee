/*
 * Splits marked-up text into runs of one style each. A single pass gathers plain characters in a
 * piece; when a bracketed body proves to be a tag, the piece is emitted in the style it was
 * written in and the tag changes the current style. Opening tags save the whole style before them,
 * and closing tags take back just their own property. Whatever is not recognised stays in the text
 * as written, and stripping uses the same parser, so both agree on what is markup.
 */
#include "platform/ui/RichText.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

std::string lower(std::string s) {
    // The cast matters: std::tolower is undefined for a negative char other than EOF, which bytes
    // above 127 can be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value after '=', without quotes; nothing when the quotes do not pair up.
std::optional<std::string> unquote(const std::string& v) {
    // Nothing after the equals sign rejects the tag here, while an empty pair of quotes yields an
    // empty string for the caller to judge.
    if (v.empty()) return std::nullopt;
    char q = v.front();
    if (q == '"' || q == '\'') {
        if (v.size() < 2 || v.back() != q) return std::nullopt;
        return v.substr(1, v.size() - 2);
    }
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<glm::vec4> parseColor(const std::string& value) {
    if (!value.empty() && value[0] == '#') {
        const std::size_t n = value.size() - 1;
        if (n != 6 && n != 8) return std::nullopt;
        // Alpha starts at 1, so six digits give an opaque colour: #FF8000 becomes 1, 128 / 255
        // (about 0.502), 0 and 1.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < n / 2; ++i) {
            int hi = hexDigit(value[1 + 2 * i]), lo = hexDigit(value[2 + 2 * i]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i] = float(hi * 16 + lo) / 255.0f;
        }
        return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    }
    const struct { const char* name; glm::vec4 color; } named[] = {
        {"black", {0, 0, 0, 1}},   {"white", {1, 1, 1, 1}},     {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    std::string l = lower(value);
    for (const auto& c : named)
        if (l == c.name) return c.color;
    return std::nullopt;
}

std::optional<float> parseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // The whole string must be used up, so 12px is refused rather than read as 12.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// With a current size of 40, 50% gives 20, +8 gives 48, -50 stops at 0 and a bare 24 gives 24.
// Relative sizes build on the size in force, so 50% nested in 50% gives 10.
std::optional<float> parseSize(const std::string& value, float current) {
    if (value.empty()) return std::nullopt;
    if (value.back() == '%') {
        auto pct = parseNumber(value.substr(0, value.size() - 1));
        if (!pct || *pct < 0) return std::nullopt;
        return current * *pct / 100.0f;
    }
    if (value[0] == '+' || value[0] == '-') {
        auto delta = parseNumber(value);
        if (!delta) return std::nullopt;
        return std::max(0.0f, current + *delta);
    }
    auto v = parseNumber(value);
    if (!v || *v < 0) return std::nullopt;
    return *v;
}

enum class TagKind { Font, Color, Size, Bold, Italic };

struct Parser {
    const TextStyle base;
    std::vector<TextRun> runs;
    // Open tags, innermost last, each with the style in force before it.
    std::vector<std::pair<TagKind, TextStyle>> open;
    TextStyle current;

    void emit(const std::string& piece) {
        if (piece.empty()) return;
        // Tags that leave the style as it was, such as a bold pair with nothing inside, do not
        // split the text into two runs.
        if (!runs.empty() && runs.back().style == current)
            runs.back().text += piece;
        else
            runs.push_back({piece, current});
    }

    // Applies the tag between the angle brackets; false when it is not markup.
    bool apply(const std::string& body) {
        if (body.empty()) return false;
        if (body[0] == '/') {
            std::string name = lower(body.substr(1));
            TagKind kind;
            if (name == "font") kind = TagKind::Font;
            else if (name == "color") kind = TagKind::Color;
            else if (name == "size") kind = TagKind::Size;
            else if (name == "b") kind = TagKind::Bold;
            else if (name == "i") kind = TagKind::Italic;
            else return false;
            // Searches from the innermost tag outwards. If bold opens, then red, and bold closes
            // first, the text that follows is still red but no longer bold.
            for (std::size_t i = open.size(); i-- > 0;) {
                if (open[i].first != kind) continue;
                // Close this tag: restore only its own property, so tags closed out of order
                // still leave the others in force.
                const TextStyle& before = open[i].second;
                switch (kind) {
                    case TagKind::Font: current.fontName = before.fontName; break;
                    case TagKind::Color: current.color = before.color; break;
                    case TagKind::Size: current.fontSize = before.fontSize; break;
                    case TagKind::Bold: current.bold = before.bold; break;
                    case TagKind::Italic: current.italic = before.italic; break;
                }
                open.erase(open.begin() + std::ptrdiff_t(i));
                break;
            }
            return true;  // a stray closing tag is markup too: it is dropped
        }
        std::string l = lower(body);
        if (l == "b" || l == "i") {
            // The style is saved before it changes; saved afterwards, the closing tag would
            // restore bold to bold.
            open.push_back({l == "b" ? TagKind::Bold : TagKind::Italic, current});
            (l == "b" ? current.bold : current.italic) = true;
            return true;
        }
        std::size_t eq = body.find('=');
        if (eq == std::string::npos) return false;
        std::string name = lower(body.substr(0, eq));
        // Taken from the body as written, not the lowercased copy, so font names keep their case.
        auto value = unquote(body.substr(eq + 1));
        if (!value) return false;
        if (name == "font") {
            if (value->empty()) return false;
            open.push_back({TagKind::Font, current});
            current.fontName = *value;
            return true;
        }
        if (name == "color") {
            auto c = parseColor(*value);
            if (!c) return false;
            open.push_back({TagKind::Color, current});
            current.color = *c;
            return true;
        }
        if (name == "size") {
            auto s = parseSize(*value, current.fontSize);
            if (!s) return false;
            open.push_back({TagKind::Size, current});
            current.fontSize = *s;
            return true;
        }
        return false;
    }

    // Resets only the current style, not the runs or open tags, so a Parser serves one text.
    void run(const std::string& text) {
        current = base;
        std::string piece;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                std::size_t close = text.find('>', i + 1);
                std::size_t nextOpen = text.find('<', i + 1);
                // A tag must close before another opening bracket appears. In "a < b" followed by
                // an italic tag, the first bracket is therefore plain text and the italic tag is
                // still found on its own turn.
                if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
                    std::string body = text.substr(i + 1, close - i - 1);
                    TextStyle before = current;
                    if (apply(body)) {
                        // Flush the text so far in the style it was written in.
                        TextStyle after = current;
                        current = before;
                        emit(piece);
                        piece.clear();
                        current = after;
                        i = close + 1;
                        continue;
                    }
                }
            }
            // After a refused tag only its opening bracket is taken here; the scan goes on inside
            // the body, which so ends up in the text.
            piece += text[i];
            ++i;
        }
        // Tags still open simply last to the end of the text.
        emit(piece);
    }
};

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, const TextStyle& base) {
    Parser p{base, {}, {}, base};
    p.run(text);
    // A member of a local is not moved implicitly; without std::move the runs would be copied.
    return std::move(p.runs);
}

std::string StripRichText(const std::string& text) {
    // The default style does no harm: the base affects the resulting styles, not which tags are
    // accepted.
    std::string out;
    for (const TextRun& r : ParseRichText(text, TextStyle{})) out += r.text;
    return out;
}

}  // namespace platform
