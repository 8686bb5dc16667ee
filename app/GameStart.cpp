#include "app/GameStart.hpp"

#include <memory>
#include <string>

#include "level/ShapeRecords.hpp"
#include "menus/kit/ButtonClickSound.hpp"
#include "menus/StandInVideoProvider.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/frame/Random.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/KLOVADManager.hpp"
#include "services/SoundManager.hpp"
#include "services/SoundRecipes.hpp"

namespace app {
namespace {

VideoReadiness readinessFor(VideoMode mode) {
    switch (mode) {
        case VideoMode::Always: return VideoReadiness::Always;
        case VideoMode::Never: return VideoReadiness::Never;
        case VideoMode::Random: return VideoReadiness::Random;
    }
    return VideoReadiness::Always;
}

}  // namespace

void ConfigureGame(const Options& options) {
    if (options.seed) platform::SeedRandom(*options.seed);
    else platform::SeedRandomFromEntropy();
    // Rewarded videos are the game's own stand-in card; the options decide whether one is ready.
    KLOVADManager::Instance().SetProvider(std::make_unique<StandInVideoProvider>(readinessFor(options.video)));
}

void StartGame() {
    ApplicationModel::Init();
    ApplicationModel::SetRewardReadyQuery([](const std::string& position, const std::string& gameType) {
        return KLOVADManager::Instance().IsRewardReady(position, gameType);
    });
    // The game's own sounds, for every group without a recording.
    if (platform::SoundPlayer* sound = platform::GetFacilities().sound)
        sound->SetToneRecipes(services::SoundRecipes());
    // Page buttons click through the sound service the game scene installs; silent until it has.
    menus::SetButtonClickSound([] {
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayButtonClick();
    });
}

std::string CheckGameContent() {
    if (level::Shapes().AnyUsable()) return "";
    return "no shape can be played: the record or collider of every shape under " + platform::DefaultContentRoot() +
           "/shapes is missing or damaged (each is named above); the game cannot start";
}

}  // namespace app
