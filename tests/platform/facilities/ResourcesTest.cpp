/*
 * Checks text lookup by path in a real folder and in memory. The folder test writes one file
 * inside the root and one beside it, then asks for both by good and bad paths.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/headless/MemoryResources.hpp"
#include "platform/facilities/Resources.hpp"

namespace fs = std::filesystem;

TEST(Resources, FolderFindsPathsWithOrWithoutExtensionAndRefusesEscapes) {
    // The process id keeps test runs at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("ball-isle-res-" + std::to_string(::getpid()));
    fs::create_directories(root / "Zoo");
    std::ofstream(root / "Zoo" / "ZooLvData.json") << "[1]";
    std::string outside = "outside-" + std::to_string(::getpid());
    // This file really exists, so a failed load of it shows a refused path and not a missing file.
    std::ofstream(root.parent_path() / (outside + ".json")) << "secret";
    auto res = platform::CreateFolderResources(root.string());

    EXPECT_EQ(res->LoadText("Zoo/ZooLvData").value_or(""), "[1]");
    EXPECT_EQ(res->LoadText("Zoo/ZooLvData.json").value_or(""), "[1]");
    // The doubled slash would reach the real file on disk, so its refusal also comes from the path
    // rule.
    for (const std::string& bad : {"../" + outside, std::string("/etc/passwd"), "Zoo/../../" + outside, std::string(),
                            std::string("Zoo//ZooLvData"), std::string("Zoo\\ZooLvData")})
        EXPECT_FALSE(res->LoadText(bad).has_value()) << bad;
    EXPECT_FALSE(res->LoadText("Zoo/Missing").has_value());
    fs::remove_all(root);
    fs::remove(root.parent_path() / (outside + ".json"));
}

TEST(Resources, MemoryResourcesServeTheirTexts) {
    auto res = platform::CreateMemoryResources({{"Locales/en", "{}"}});
    EXPECT_EQ(res->LoadText("Locales/en").value_or("?"), "{}");
    EXPECT_FALSE(res->LoadText("Locales/ru").has_value());
}
