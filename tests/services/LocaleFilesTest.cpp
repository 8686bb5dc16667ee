#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/facilities/Resources.hpp"
#include "tests/support/TempFolder.hpp"

// Checks over the shipped translation files in content/Locales, and of the keys the game's code
// asks them for. The keys are read from the code itself: every literal key given to a
// translation call, and to each function that passes one of its parameters on as the key.
// (The texts the scenes' layout translates are read off the built scenes, in
// tests/scenes/SceneTextKeysTest.cpp.)
namespace {

namespace fs = std::filesystem;

// English is left out because the others are compared with it. A new language is not checked until
// its code is added here.
const char* const kOtherLocales[] = {"ru", "zh-tw", "pt", "es", "de", "fr"};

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

// ---- Reading the keys out of C++ sources ----

// A source with its comments blanked and the insides of its string literals masked (offsets and
// lines stay), so brackets and commas can be counted; the literals' texts are kept aside.
struct Literal {
    size_t begin, end;  // the span of the literal, quotes included
    std::string text;   // what it says, escapes decoded
};
struct Source {
    std::string path;
    std::string code;
    std::vector<Literal> literals;
    int LineOf(size_t offset) const { return 1 + int(std::count(code.begin(), code.begin() + long(offset), '\n')); }
};

char decodedEscape(char c) {
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            return c;  // \" \\ \'
    }
}

Source lexSource(const std::string& path, const std::string& text) {
    Source source{path, text, {}};
    std::string& code = source.code;
    auto blank = [&code](size_t from, size_t to) {
        for (size_t i = from; i < to && i < code.size(); ++i)
            if (code[i] != '\n') code[i] = ' ';
    };
    size_t i = 0;
    while (i < code.size()) {
        const char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            size_t end = text.find('\n', i);
            end = end == std::string::npos ? text.size() : end;
            blank(i, end);
            i = end;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            end = end == std::string::npos ? text.size() : end + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string closing = ")" + text.substr(i + 2, open - i - 2) + "\"";
            size_t end = text.find(closing, open);
            end = end == std::string::npos ? text.size() : end + closing.size();
            source.literals.push_back({i + 1, end, text.substr(open + 1, end - closing.size() - open - 1)});
            blank(i + 2, end - 1);
            i = end;
        } else if (c == '"') {
            std::string decoded;
            size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j) {
                if (text[j] == '\\' && j + 1 < text.size())
                    decoded += decodedEscape(text[++j]);
                else
                    decoded += text[j];
            }
            source.literals.push_back({i, j + 1, decoded});
            blank(i + 1, j);
            i = j + 1;
        } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) {
            size_t j = i + 1;  // a character literal; after a digit it is a digit separator
            for (; j < text.size() && text[j] != '\''; ++j)
                if (text[j] == '\\') ++j;
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return source;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The top-level comma-separated spans of the bracketed list that opens at `open`, and where it
// closes; nothing when it does not close.
std::optional<std::vector<std::pair<size_t, size_t>>> argumentsAt(const std::string& code, size_t open, size_t* close,
                                                                  bool countAngles = false) {
    std::vector<std::pair<size_t, size_t>> spans;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[' || c == '{' || (countAngles && c == '<')) {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}' || (countAngles && c == '>')) {
            if (--depth == 0) {
                if (!trimmed(code.substr(start, i - start)).empty() || !spans.empty()) spans.emplace_back(start, i);
                if (close) *close = i;
                return spans;
            }
        } else if (c == ',' && depth == 1) {
            spans.emplace_back(start, i);
            start = i + 1;
        }
    }
    return std::nullopt;
}

// A function definition: its name, its parameters' names in order, and its body's span.
struct Definition {
    std::string name;
    std::vector<std::string> parameters;
    size_t bodyBegin, bodyEnd;
};

std::vector<Definition> definitionsOf(const Source& source) {
    static const std::set<std::string> notFunctions = {"if", "for", "while", "switch", "catch", "return", "sizeof"};
    const std::string& code = source.code;
    std::vector<Definition> found;
    for (size_t brace = code.find('{'); brace != std::string::npos; brace = code.find('{', brace + 1)) {
        // Back over "const", "override", "noexcept" to the ')' of a parameter list.
        size_t at = brace;
        while (true) {
            while (at > 0 && std::isspace(static_cast<unsigned char>(code[at - 1]))) --at;
            size_t word = at;
            while (word > 0 && isWordChar(code[word - 1])) --word;
            const std::string qualifier = code.substr(word, at - word);
            if (qualifier == "const" || qualifier == "override" || qualifier == "noexcept" || qualifier == "final")
                at = word;
            else
                break;
        }
        if (at == 0 || code[at - 1] != ')') continue;
        int depth = 0;
        size_t open = at - 1;
        for (;; --open) {
            if (code[open] == ')') ++depth;
            if (code[open] == '(' && --depth == 0) break;
            if (open == 0) break;
        }
        if (code[open] != '(') continue;
        size_t nameEnd = open;
        while (nameEnd > 0 && std::isspace(static_cast<unsigned char>(code[nameEnd - 1]))) --nameEnd;
        size_t nameBegin = nameEnd;
        while (nameBegin > 0 && isWordChar(code[nameBegin - 1])) --nameBegin;
        const std::string name = code.substr(nameBegin, nameEnd - nameBegin);
        if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || notFunctions.count(name)) continue;
        Definition definition{name, {}, brace, code.size()};
        auto parameters = argumentsAt(code, open, nullptr, true);
        if (!parameters) continue;
        for (auto [begin, end] : *parameters) {
            std::string parameter = code.substr(begin, end - begin);
            parameter = trimmed(parameter.substr(0, parameter.find('=')));
            size_t last = parameter.size();
            while (last > 0 && isWordChar(parameter[last - 1])) --last;
            definition.parameters.push_back(parameter.substr(last));
        }
        if (auto body = argumentsAt(code, brace, &definition.bodyEnd); !body) definition.bodyEnd = code.size();
        found.push_back(definition);
    }
    return found;
}

// A function that takes a translation key: the argument that holds the key, by argument count.
struct Translator {
    std::map<size_t, size_t> keyIndexByCount;  // argument count -> index of the key; absent: `fallback`
    size_t fallback = 0;
    size_t KeyIndex(size_t count) const {
        auto it = keyIndexByCount.find(count);
        return it == keyIndexByCount.end() ? fallback : it->second;
    }
};

struct KeyUse {
    std::string key;
    std::string where;  // "file:line"
};

// Every literal key the sources give to I18n's __ (the key is the second argument of its
// three-argument, font-tagged form), and to any function whose parameter reaches such a call as
// the key, as often as that passing on goes. Keys built at run time (a variable, a table's
// field) are not seen.
std::vector<KeyUse> KeysAskedFor(const std::vector<Source>& sources) {
    std::map<std::string, Translator> translators;
    translators["__"] = Translator{{{3, 1}}, 0};
    std::vector<std::vector<Definition>> definitions;
    for (const Source& source : sources) definitions.push_back(definitionsOf(source));

    std::vector<KeyUse> uses;
    for (bool grew = true; grew;) {
        grew = false;
        uses.clear();
        for (size_t s = 0; s < sources.size(); ++s) {
            const Source& source = sources[s];
            const std::string& code = source.code;
            for (const auto& [name, translator] : translators) {
                for (size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
                    if (at > 0 && isWordChar(code[at - 1])) continue;
                    size_t open = at + name.size();
                    while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open]))) ++open;
                    if (open >= code.size() || code[open] != '(') continue;
                    auto arguments = argumentsAt(code, open, nullptr);
                    if (!arguments || arguments->empty()) continue;
                    const size_t keyIndex = translator.KeyIndex(arguments->size());
                    if (keyIndex >= arguments->size()) continue;
                    const auto [begin, end] = (*arguments)[keyIndex];
                    // The literals of the key's expression (both sides of a ?:), adjacent ones joined.
                    std::vector<std::string> keys;
                    size_t lastEnd = std::string::npos;
                    for (const Literal& literal : source.literals) {
                        if (literal.begin < begin || literal.end > end) continue;
                        if (lastEnd != std::string::npos &&
                            trimmed(code.substr(lastEnd, literal.begin - lastEnd)).empty())
                            keys.back() += literal.text;
                        else
                            keys.push_back(literal.text);
                        lastEnd = literal.end;
                    }
                    for (const std::string& key : keys)
                        uses.push_back({key, source.path + ":" + std::to_string(source.LineOf(at))});
                    if (!keys.empty()) continue;
                    // A parameter passed on as the key makes its function a translator too.
                    const std::string expression = trimmed(code.substr(begin, end - begin));
                    if (expression.empty() || !std::all_of(expression.begin(), expression.end(), isWordChar)) continue;
                    const Definition* enclosing = nullptr;
                    for (const Definition& definition : definitions[s])
                        if (definition.bodyBegin < at && at < definition.bodyEnd &&
                            (!enclosing || definition.bodyBegin > enclosing->bodyBegin))
                            enclosing = &definition;
                    if (!enclosing || translators.count(enclosing->name)) continue;
                    auto parameter = std::find(enclosing->parameters.begin(), enclosing->parameters.end(), expression);
                    if (parameter == enclosing->parameters.end()) continue;
                    translators[enclosing->name] = Translator{{}, size_t(parameter - enclosing->parameters.begin())};
                    grew = true;
                }
                if (grew) break;  // the map changed under the loop: scan again with the new one
            }
            if (grew) break;
        }
    }
    return uses;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The C++ files of the game's own folders: each top folder of the tree with a CMakeLists.txt of
// its own, but the engine, the tests, the benchmarks and the authoring tools.
std::vector<Source> GameSources(const fs::path& root) {
    static const std::set<std::string> notGame = {"platform", "tests", "bench", "tools"};
    std::vector<Source> sources;
    for (const auto& folder : fs::directory_iterator(root)) {
        if (!folder.is_directory() || notGame.count(folder.path().filename().string()) ||
            !fs::exists(folder.path() / "CMakeLists.txt"))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
            sources.push_back(lexSource(fs::relative(entry.path(), root).string(), readText(entry.path())));
        }
    }
    std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    return sources;
}

std::vector<std::string> missingFromEnglish(const std::vector<KeyUse>& uses, const nlohmann::json& en) {
    std::vector<std::string> missing;
    for (const KeyUse& use : uses)
        if (!en.contains(use.key)) missing.push_back(use.where + ": \"" + use.key + "\"");
    return missing;
}

TEST(LocaleFilesTest, EnglishHoldsEveryKeyTheCodeAsksFor) {
    nlohmann::json en = loadLocale("en");
    ASSERT_TRUE(en.is_object());
    const std::vector<Source> sources = GameSources(BALL_ISLE_SOURCE_DIR);
    ASSERT_FALSE(sources.empty()) << "no game sources under " << BALL_ISLE_SOURCE_DIR;
    const std::vector<KeyUse> uses = KeysAskedFor(sources);
    // The scan is alive: the stage banner's words are asked for by the level number display.
    ASSERT_TRUE(std::any_of(uses.begin(), uses.end(), [](const KeyUse& use) { return use.key == "boss stage"; }));
    for (const std::string& missing : missingFromEnglish(uses, en))
        ADD_FAILURE() << missing << " is asked for by the code, and Locales/en.json has no such key";
}

// The shapes of call the game writes, in a planted page: which keys the scan takes, and that a
// key English lacks is reported where it is asked for.
TEST(LocaleFilesTest, TheKeyScanFindsEveryLiteralKeyAndReportsOneEnglishLacks) {
    const std::string planted = R"planted(
#include "services/I18n.hpp"
namespace {
// I18n::Instance().__("only in a comment");
/* words.__("nor in this one") */
void setLabel(Text* text, const char* key) { text->text = I18n::Instance().__("font", key, {}); }
std::string Spelled(const std::string& key, const std::vector<I18nArg>& args = {}) { return I18n::Instance().__(key, args); }
std::string Tagged(int size, const std::string& key) { return "<b>" + Spelled(key); }
}  // namespace
void PlantedPage::Show() {
    I18n& words = I18n::Instance();
    title->text = words.__("level") + " " + std::to_string(3);
    badge->text = I18n::Instance().__("", ApplicationModel::IsAnimalStage() ? "toy stage" : "boss stage", {});
    setLabel(retry, winning >= 100 ? "rescue" : "continue");
    timer->text = Spelled("seconds left", {seconds});
    note->text = Tagged(40, "Quit the game?");
    wrong->text = words.__("font", "A key nobody "
                                   "translated", {});
    dynamic->text = words.__(someKey);
    quote->text = words.__("Say \"hi\"");
    thousand = 1'000;
}
)planted";
    const std::vector<KeyUse> uses = KeysAskedFor({lexSource("menus/PlantedPage.cpp", planted)});
    std::set<std::string> keys;
    for (const KeyUse& use : uses) keys.insert(use.key);
    EXPECT_EQ(keys, (std::set<std::string>{"level", "toy stage", "boss stage", "rescue", "continue", "seconds left",
                                           "Quit the game?", "A key nobody translated", "Say \"hi\""}));

    nlohmann::json en = loadLocale("en");
    ASSERT_TRUE(en.is_object());
    EXPECT_EQ(missingFromEnglish(uses, en), (std::vector<std::string>{
                                                "menus/PlantedPage.cpp:17: \"A key nobody translated\"",
                                                "menus/PlantedPage.cpp:20: \"Say \"hi\"\"",
                                            }));
}

// The whole tree as the test reads it: a planted file in a game folder is read, one in the
// engine is not.
TEST(LocaleFilesTest, TheGameFoldersAreReadAndTheEngineIsNot) {
    TempFolder tree;
    const fs::path root = tree.path();
    for (const char* folder : {"menus", "platform", "content"}) fs::create_directories(root / folder);
    std::ofstream(root / "menus" / "CMakeLists.txt") << "add_library(menus STATIC)\n";
    std::ofstream(root / "platform" / "CMakeLists.txt") << "add_library(platform STATIC)\n";
    std::ofstream(root / "menus" / "Page.cpp") << "auto a = I18n::Instance().__(\"from a page\");\n";
    std::ofstream(root / "platform" / "Engine.cpp") << "auto b = I18n::Instance().__(\"from the engine\");\n";
    std::ofstream(root / "content" / "Notes.cpp") << "auto c = I18n::Instance().__(\"from content\");\n";
    const std::vector<KeyUse> uses = KeysAskedFor(GameSources(root));
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].key, "from a page");
    EXPECT_EQ(uses[0].where, "menus/Page.cpp:1");
}

TEST(LocaleFilesTest, EveryLanguageTranslatesEveryEnglishKeyInTheSameForm) {
    nlohmann::json en = loadLocale("en");
    ASSERT_TRUE(en.is_object());
    for (const char* code : kOtherLocales) {
        nlohmann::json other = loadLocale(code);
        ASSERT_TRUE(other.is_object()) << code << " is missing or not a JSON object";
        for (auto& [key, english] : en.items()) {
            ASSERT_TRUE(other.contains(key)) << code << " lacks \"" << key << "\"";
            const nlohmann::json& translated = other[key];
            if (english.is_string()) {
                ASSERT_TRUE(translated.is_string()) << code << ": " << key;
                EXPECT_FALSE(translated.get<std::string>().empty()) << code << ": " << key;
                EXPECT_EQ(placeholders(translated), placeholders(english)) << code << ": " << key;
                continue;
            }
            ASSERT_TRUE(english.is_object()) << key;
            ASSERT_TRUE(translated.is_object()) << code << ": " << key;
            for (const char* form : {"zero", "one", "other"}) {
                ASSERT_TRUE(translated.contains(form) && translated[form].is_string())
                    << code << ": " << key << "." << form;
                EXPECT_EQ(placeholders(translated[form]), placeholders(english[form]))
                    << code << ": " << key << "." << form;
            }
        }
        for (auto& [key, unused] : other.items())
            EXPECT_TRUE(en.contains(key)) << code << " has extra \"" << key << "\"";
    }
}

}  // namespace
