// ball-isle: the one binary of the desktop game, its headless runner and support printouts.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessMode.hpp"
#include "app/Options.hpp"
#include "app/Startup.hpp"
#include "app/WindowMode.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/sqlite/SqliteStore.hpp"
#include "progress/ProgressDump.hpp"

namespace {

// --print-progress without --headless: what the store holds, read without writing anything,
// so it also works while a game runs on the folder. (With --headless the run loads the
// progress first and prints it after.)
int printProgress(const app::Options& options) {
    std::string dataDir = app::ChooseDataDir(options);
    if (dataDir.empty() || !std::filesystem::exists(dataDir + platform::ProgressFileName)) {
        std::cout << "{}" << std::endl;
        return 0;
    }
    auto store = platform::CreateSqliteStore(dataDir, platform::StoreAccess::ReadOnly);
    std::cout << progress::ProgressDump(*store) << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        platform::LogLine("ball-isle: " + parsed.error + "\nRun ball-isle --help for the flags.");
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options.printProgress && !options.headless) return printProgress(options);
    if (options.headless) return app::RunHeadless(options);
    return app::RunWindow(options);
}
