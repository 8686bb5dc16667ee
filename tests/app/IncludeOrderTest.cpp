// The game folders form one stack, and every quoted #include of theirs points down it: a file may
// include its own folder, the folders below it and the engine's headers, never a folder above it,
// nor a folder beside it on the same rank (the game scene's pages and the zoo), nor (but in app/)
// one of platform's back ends. The checker reads the source tree itself, so a
// wrong include fails here naming its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

// The game folders from the bottom up, each with its rank: a folder may include those of a lower
// rank. Folders of one rank stand side by side and include neither each other: the game scene's
// pages (menus) and the zoo share the kit, the level driver and the displays below them, and the
// scenes above put each together.
struct Folder {
    std::string name;
    int rank;
};
const std::vector<Folder> kStack = {{"events", 0}, {"progress", 1}, {"services", 2}, {"menus/kit", 3},
                                    {"level", 4},  {"hud", 5},      {"menus", 6},    {"zoo", 6},
                                    {"scenes", 7}, {"app", 8}};
// The engine's back ends: only the programs (app/) choose and include them.
const std::vector<std::string> kBackEnds = {"platform/gl/",     "platform/sdl/",      "platform/web/",
                                            "platform/sqlite/", "platform/headless/", "platform/backend/"};

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The place in kStack of the folder that holds `path` (relative to the top), the deepest that
// matches ("menus/kit/UIUtils.hpp" is the kit's, "menus/HomePage.hpp" the pages'); -1 outside.
int layerOf(const std::string& path) {
    int layer = -1;
    size_t longest = 0;
    for (size_t i = 0; i < kStack.size(); ++i) {
        const std::string folder = kStack[i].name + "/";
        if (startsWith(path, folder) && folder.size() > longest) {
            layer = int(i);
            longest = folder.size();
        }
    }
    return layer;
}

struct IncludeCheck {
    int filesRead = 0;
    std::vector<std::string> faults;  // "level/X.cpp:3: #include "menus/UIManager.hpp" points up ..."
};

// Reads every source file of the game folders under `root` and names each include against the order.
IncludeCheck CheckIncludeOrder(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    IncludeCheck check;
    for (const char* top : {"events", "progress", "services", "menus", "level", "hud", "zoo", "scenes", "app"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp" && extension != ".h")) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            const int layer = layerOf(file);
            ++check.filesRead;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const std::string target = match[1];
                const std::string where = file + ":" + std::to_string(number) + ": #include \"" + target + "\" ";
                bool backEnd = false;
                for (const std::string& folder : kBackEnds) backEnd = backEnd || startsWith(target, folder);
                if (backEnd) {
                    if (kStack[size_t(layer)].name != "app")
                        check.faults.push_back(where + "reaches a platform back end (only app/ may)");
                    continue;
                }
                // The engine's own headers, and a file beside this one, are always in reach.
                if (startsWith(target, "platform/") || target.find('/') == std::string::npos) continue;
                const int to = layerOf(target);
                if (to < 0)
                    check.faults.push_back(where + "is outside the game folders and platform");
                else if (kStack[size_t(to)].rank > kStack[size_t(layer)].rank)
                    check.faults.push_back(where + "points up the stack (" + kStack[size_t(to)].name +
                                           " stands above " + kStack[size_t(layer)].name + ")");
                else if (to != layer && kStack[size_t(to)].rank == kStack[size_t(layer)].rank)
                    check.faults.push_back(where + "reaches across the stack (" + kStack[size_t(to)].name +
                                           " stands beside " + kStack[size_t(layer)].name + ")");
            }
        }
    }
    return check;
}

void plant(const fs::path& root, const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
}

TEST(IncludeOrder, EveryIncludeOfTheGameFoldersPointsDownTheStack) {
    const IncludeCheck check = CheckIncludeOrder(BALL_ISLE_SOURCE_DIR);
    EXPECT_GT(check.filesRead, 100) << "the checker must read the game's own sources";
    for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
}

TEST(IncludeOrder, APlantedWrongIncludeIsNamedWithItsFileAndLine) {
    TempFolder tree;
    ASSERT_FALSE(tree.path().empty());
    const fs::path root = tree.path();
    // Each planted file: what it includes, and whether the order allows it.
    plant(root, "level/Planted.cpp",
          "#include \"level/Planted.hpp\"\n\n#include \"menus/UIManager.hpp\"\n#include "
          "\"menus/kit/PageSwitcher.hpp\"\n");
    plant(root, "hud/Planted.hpp",
          "#pragma once\n#include \"menus/HomePage.hpp\"\n#include \"level/GameManager.hpp\"\n");
    plant(root, "menus/kit/Planted.cpp", "#include <vector>\n#include \"level/GameManager.hpp\"\n");
    plant(root, "menus/Planted.cpp", "#include \"menus/kit/AbstractMenuPage.hpp\"\n#include \"hud/InGamePage.hpp\"\n");
    plant(root, "services/Planted.cpp",
          "#include \"platform/frame/Time.hpp\"\n#include \"platform/sqlite/SqliteStore.hpp\"\n");
    plant(root, "app/Planted.cpp", "#include \"platform/sdl/SdlWindow.hpp\"\n#include \"scenes/MainScene.hpp\"\n");
    plant(root, "events/Planted.cpp", "  #  include \"tests/support/Files.hpp\"\n#include \"Planted.hpp\"\n");
    // The zoo and the game scene's pages stand side by side on the kit, the level and the displays.
    plant(root, "zoo/Planted.cpp",
          "#include \"zoo/ZooManager.hpp\"\n#include \"menus/kit/ZooLoading.hpp\"\n#include \"hud/InGamePage.hpp\"\n"
          "#include \"menus/UIManager.hpp\"\n#include \"scenes/zoo/ZooScene.hpp\"\n");
    plant(root, "menus/Planted.hpp", "#pragma once\n#include \"zoo/ZooUIManager.hpp\"\n");
    plant(root, "scenes/Planted.cpp", "#include \"zoo/ZooManager.hpp\"\n#include \"menus/UIManager.hpp\"\n");
    const IncludeCheck check = CheckIncludeOrder(root);
    EXPECT_EQ(check.filesRead, 10);
    std::vector<std::string> faults = check.faults;
    std::sort(faults.begin(), faults.end());
    EXPECT_EQ(faults,
              (std::vector<std::string>{
                  "events/Planted.cpp:1: #include \"tests/support/Files.hpp\" is outside the game folders and "
                  "platform",
                  "hud/Planted.hpp:2: #include \"menus/HomePage.hpp\" points up the stack (menus stands above hud)",
                  "level/Planted.cpp:3: #include \"menus/UIManager.hpp\" points up the stack (menus stands above "
                  "level)",
                  "menus/Planted.hpp:2: #include \"zoo/ZooUIManager.hpp\" reaches across the stack (zoo stands "
                  "beside menus)",
                  "menus/kit/Planted.cpp:2: #include \"level/GameManager.hpp\" points up the stack (level stands "
                  "above menus/kit)",
                  "services/Planted.cpp:2: #include \"platform/sqlite/SqliteStore.hpp\" reaches a platform back "
                  "end (only app/ may)",
                  "zoo/Planted.cpp:4: #include \"menus/UIManager.hpp\" reaches across the stack (menus stands "
                  "beside zoo)",
                  "zoo/Planted.cpp:5: #include \"scenes/zoo/ZooScene.hpp\" points up the stack (scenes stands above "
                  "zoo)",
              }));
}

}  // namespace
