// zoo_templates: writes the zoo's model templates (ZooPrefabMine/) from the block lists of
// ZooModels.cpp, reading each zoo's top level from the zoo table.
//
//   zoo_templates [--content DIR]     DIR defaults to the build's content folder
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/zoo/ZooModels.hpp"

int main(int argc, char** argv) {
    std::filesystem::path content = BALL_ISLE_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else {
            std::fprintf(stderr, "usage: zoo_templates [--content DIR]\n");
            return 2;
        }
    }
    std::ifstream tableFile(content / "Zoo" / "ZooLvData.json", std::ios::binary);
    std::string table((std::istreambuf_iterator<char>(tableFile)), std::istreambuf_iterator<char>());
    std::string error;
    std::vector<zoo_models::ModelFile> files = zoo_models::AllZooModels(table, &error);
    if (files.empty()) {
        std::fprintf(stderr, "zoo_templates: %s\n", error.c_str());
        return 1;
    }
    // Looks of levels a zoo no longer has would linger: the folder is written afresh.
    std::error_code ec;
    std::filesystem::remove_all(content / "ZooPrefabMine", ec);
    std::filesystem::create_directories(content / "ZooPrefabMine", ec);
    for (const zoo_models::ModelFile& model : files) {
        std::filesystem::path path = content / model.path;
        std::ofstream stream(path, std::ios::binary);
        stream << model.text;
        if (!stream) {
            std::fprintf(stderr, "zoo_templates: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
