/*
 * Turns a text element's string into styled runs and keeps them beside the inputs they came from,
 * so Runs parses again only after one of those changes.
 */
#include "platform/ui/Text.hpp"

namespace platform {

std::vector<TextRun> MakeTextRuns(const std::string& text, const TextStyle& base, bool rich) {
    if (rich) return ParseRichText(text, base);
    // As with parsed markup, an empty text gives no run.
    if (text.empty()) return {};
    return {TextRun{text, base}};
}

TextStyle Text::BaseStyle() const {
    TextStyle s;
    s.fontName = fontName;
    s.fontSize = fontSize;
    s.color = color;
    return s;
}

const std::vector<TextRun>& Text::Runs() const {
    TextStyle base = BaseStyle();
    if (!parsed_ || parsedText_ != text || !(parsedStyle_ == base) || parsedRich_ != richText) {
        runs_ = MakeTextRuns(text, base, richText);
        parsedText_ = text;
        parsedStyle_ = base;
        parsedRich_ = richText;
        parsed_ = true;
    }
    return runs_;
}

}  // namespace platform
