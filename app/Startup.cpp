#include "app/Startup.hpp"

#include "app/GameStart.hpp"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/facilities/Device.hpp"
#include "platform/backend/JsonLinesAnalytics.hpp"
#include "platform/sqlite/DataDir.hpp"
#include "platform/sqlite/SqliteStore.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"
#include "services/LanguageHelper.hpp"

namespace app {
namespace {

// The translation the game will show, loaded now so the log names the one actually chosen.
std::string languageInUse() {
    I18n::Instance().Load();
    return LanguageHelper::DescribeLanguageInUse(I18n::Instance().GetLocale(), platform::SystemLocaleSetting());
}

}  // namespace

std::string ChooseDataDir(const Options& options) {
    std::string dir = options.dataDir.empty() ? platform::DefaultDataDir() : options.dataDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

Startup::Startup(const Options& options) {
    if (!options.lang.empty() && !LanguageHelper::SetLanguageOverride(options.lang)) {
        error_ = "--lang: '" + options.lang + "' is not a language code the game knows (en, ru, zh-tw, pt, ...)";
        return;
    }

    dataDir_ = ChooseDataDir(options);
    if (!dataDir_.empty()) {
        // Made here already so the log can start before the store opens.
        std::error_code ignored;
        std::filesystem::create_directories(dataDir_, ignored);
        log_ = std::make_unique<LogFile>(dataDir_);
    }
    store_ = platform::CreateSqliteStore(dataDir_);
    resources_ = platform::CreateFolderResources(platform::DefaultContentRoot());
    if (options.clock) {
        auto manual = std::make_unique<platform::ManualClock>(*options.clock);
        manualClock_ = manual.get();
        clock_ = std::move(manual);
    } else {
        clock_ = platform::CreateSystemClock();
    }
    if (!dataDir_.empty()) {
        auto analytics = std::make_unique<platform::JsonLinesAnalytics>(dataDir_, clock_.get());
        if (!analytics->IsOpen()) std::cerr << "[app] cannot write " << analytics->Path() << "; analytics are dropped\n";
        analytics_ = std::move(analytics);
    }

    // The seed and --video, as the page sets them from its address.
    ConfigureGame(options);

    platform::Facilities& facilities = platform::GetFacilities();
    facilities.store = store_.get();
    facilities.resources = resources_.get();
    facilities.clock = clock_.get();
    facilities.analytics = analytics_.get();
    facilities.systemLanguage = platform::SystemLanguage();
    facilities.dataDir = dataDir_;
    installed_ = true;

    // One line for support: what this run was started with.
    std::cerr << "[app] data folder " << (dataDir_.empty() ? std::string("(none: memory only)") : dataDir_)
              << ", language " << languageInUse()
              << ", clock " << (options.clock ? "set by --clock" : "system")
              << ", seed " << (options.seed ? std::to_string(*options.seed) : std::string("none"))
              << ", videos " << VideoModeName(options.video) << std::endl;
}

void Startup::BeginGame() { StartGame(); }

Startup::~Startup() {
    if (!installed_) return;
    ApplicationModel::SetRewardReadyQuery(nullptr);
    // The provider's card is an engine object: drop it while the engine is still there.
    KLOVADManager::Instance().SetProvider(nullptr);
    platform::Facilities& facilities = platform::GetFacilities();
    facilities.store = nullptr;
    facilities.resources = nullptr;
    facilities.clock = nullptr;
    facilities.analytics = nullptr;
}

}  // namespace app
