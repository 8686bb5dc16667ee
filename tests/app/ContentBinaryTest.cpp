// The real ball-isle binary on a damaged copy of its content folder (named by BALL_ISLE_CONTENT),
// as a player's broken install would hold it: each damaged file is named once, with what the
// game uses instead, and play goes on; a game with no shape left to play stops at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/BinaryRun.hpp"
#include "tests/support/Files.hpp"
#include "tests/support/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : linesOf(text))
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

// Ways a file of the content folder gets damaged.
void truncateToHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }
void emptyFile(const fs::path& file) { std::ofstream(file, std::ios::trunc); }
void deleteFile(const fs::path& file) { fs::remove(file); }
std::function<void(const fs::path&)> replaceWith(std::string text) {
    return [text](const fs::path& file) { std::ofstream(file, std::ios::trunc) << text; };
}

class ContentBinaryTest : public ::testing::Test {
protected:
    ContentBinaryTest() { fs::copy(BALL_ISLE_CONTENT_DIR, content(), fs::copy_options::recursive); }
    std::string content() const { return folder.path() + "/content"; }
    BinaryRun run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", folder.path() + "/data"});
        BinaryRunSettings settings;
        settings.env = {{"BALL_ISLE_CONTENT", content()}, {"SDL_VIDEODRIVER", std::string("offscreen")}};
        return RunBinary(BALL_ISLE_BINARY, args, folder.path(), settings);
    }
    TempFolder folder;
};

struct DamageCase {
    const char* name;  // of the test
    const char* file;  // under the content folder
    std::function<void(const fs::path&)> damage;
    std::vector<std::string> flags;  // beyond the bot's
    const char* line;                // the one line that names the file
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.file; }

class DamagedFileTest : public ContentBinaryTest, public ::testing::WithParamInterface<DamageCase> {};

// Eight levels take the bot through the first animal stage, its win page, both zoo trips (so the
// game scene is built three times) and the skins' and the zoo table's first reads.
TEST_P(DamagedFileTest, IsNamedOnceWithWhatTheGameUsesInsteadAndPlayGoesOn) {
    const DamageCase& c = GetParam();
    c.damage(fs::path(content()) / c.file);
    std::vector<std::string> args = {"--headless", "--autoplay", "--autoplay-levels", "8", "--seed", "1"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    BinaryRun result = run(args);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("autoplay summary: 8 levels, 8 won, 0 lost"), std::string::npos) << result.out;
    EXPECT_EQ(linesWith(result.err, c.file), std::vector<std::string>{c.line}) << result.err;
    // Every other key is missing from no file: the file's own line says it once for all.
    EXPECT_EQ(linesWith(result.err, "Missing translation"), std::vector<std::string>{}) << result.err;
    // The log file holds what the terminal showed.
    EXPECT_EQ(linesWith(ReadFileText(folder.path() + "/data/ball-isle.log"), c.file), std::vector<std::string>{c.line});
}

INSTANTIATE_TEST_SUITE_P(
    Content, DamagedFileTest,
    ::testing::Values(
        DamageCase{"TruncatedCollider", "shapes/Mesh_Sphere_Collider.json", truncateToHalf, {},
                   "shape collider \"shapes/Mesh_Sphere_Collider.json\" is damaged (not JSON); the levels of "
                   "Mesh_Sphere use Mesh_Star2"},
        DamageCase{"MissingCollider", "shapes/Mesh_Sphere_Collider.json", deleteFile, {},
                   "shape collider \"shapes/Mesh_Sphere_Collider.json\" is missing; the levels of Mesh_Sphere use "
                   "Mesh_Star2"},
        DamageCase{"TruncatedRecord", "shapes/Mesh_ReverseCube_Model.json", truncateToHalf, {},
                   "shape record \"shapes/Mesh_ReverseCube_Model.json\" is damaged (not JSON); the levels of "
                   "Mesh_ReverseCube use Mesh_Sphere"},
        DamageCase{"EmptyAnimalPicture", "AnimalCutMine/monkey_unlocked.png", emptyFile, {},
                   "animal picture \"AnimalCutMine/monkey_unlocked.png\" is damaged (empty file); monkey's completion "
                   "display stays hidden and its win page shows no picture"},
        DamageCase{"MissingAnimalPicture", "AnimalCutMine/monkey_locked.png", deleteFile, {},
                   "animal picture \"AnimalCutMine/monkey_locked.png\" is missing; monkey's completion display stays "
                   "hidden and its win page shows no picture"},
        DamageCase{"RefusedAnimalTemplate", "AnimalPrefabMine/monkey_model.json",
                   replaceWith(R"({"name": "monkey", "size": 1})"), {},
                   "animal template \"AnimalPrefabMine/monkey_model.json\" is damaged ($: unknown key \"size\" (known: "
                   "name, position, rotation, scale, components, children)); the default animal stands in"},
        DamageCase{"TruncatedTranslation", "Locales/ru.json", truncateToHalf, {"--lang", "ru"},
                   "translation file \"Locales/ru.json\" is damaged (not JSON); English is used instead"},
        DamageCase{"MissingEnglish", "Locales/en.json", deleteFile, {},
                   "translation file \"Locales/en.json\" is missing; every text shows its English key"},
        DamageCase{"EnglishNotAnObject", "Locales/en.json", replaceWith("[]"), {},
                   "translation file \"Locales/en.json\" is damaged (not a JSON object); every text shows its English "
                   "key"},
        DamageCase{"SkinPictureNotAPng", "Skins/skin_3.png", replaceWith("GIF89a"), {},
                   "skin picture \"Skins/skin_3.png\" is damaged (not a PNG picture); its skin shows no picture"},
        DamageCase{"ZooTableNotATable", "Zoo/ZooLvData.json", replaceWith("{}"), {},
                   "zoo table \"Zoo/ZooLvData.json\" is damaged (not a table of zoo prices and stars); the zoo has no "
                   "levels"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// The start-up line does not call a damaged translation "no translation".
TEST_F(ContentBinaryTest, TheLanguageLineSaysTheAskedTranslationIsDamaged) {
    truncateToHalf(fs::path(content()) / "Locales/ru.json");
    BinaryRun result = run({"--headless", "--frames", "1", "--lang", "ru"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string line = "language en (English: --lang asked for ru (Russian), whose translation file is damaged)";
    EXPECT_NE(result.err.find(line), std::string::npos) << result.err;
}

// With every shape record damaged no level could be dealt: the window, the headless run and the
// bot each name every file, say why the game cannot start, and exit with 1 before a frame runs.
TEST_F(ContentBinaryTest, WithNoShapeLeftToPlayTheGameSaysSoAndExits) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(content()) / "shapes"))
        if (entry.path().filename().string().find("_Model.json") != std::string::npos) emptyFile(entry.path());
    const std::vector<std::vector<std::string>> modes = {
        {"--headless", "--frames", "600"},
        {"--headless", "--autoplay"},
        {"--frames", "60"},
        {"--autoplay", "--frames", "600"},
    };
    for (const std::vector<std::string>& mode : modes) {
        SCOPED_TRACE(mode[0] + " " + mode[1]);
        BinaryRun result = run(mode);
        EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
        EXPECT_EQ(linesWith(result.err, "is damaged (not JSON); no shape is left to stand in").size(), 8u)
            << result.err;
        const std::string why = "ball-isle: no shape can be played: the record or collider of every shape under " +
                                content() + "/shapes is missing or damaged";
        EXPECT_EQ(linesWith(result.err, why).size(), 1u) << result.err;
        // Nothing was played: no frame count, no bot line.
        EXPECT_EQ(result.out.find("headless:"), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("autoplay"), std::string::npos) << result.out;
    }
    // A demo of balls needs no shape.
    BinaryRun demo = run({"--headless", "--demo", "balls", "10", "--frames", "5"});
    EXPECT_EQ(demo.exitCode, 0) << demo.err;
}

}  // namespace
