#include "app/GameStart.hpp"

#include <string>

#include "platform/facilities/Facilities.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/KLOVADManager.hpp"
#include "services/SoundRecipes.hpp"

namespace app {

void StartGame() {
    ApplicationModel::Init();
    ApplicationModel::SetRewardReadyQuery([](const std::string& position, const std::string& gameType) {
        return KLOVADManager::Instance().IsRewardReady(position, gameType);
    });
    // The game's own sounds, for every group without a recording.
    if (platform::SoundPlayer* sound = platform::GetFacilities().sound)
        sound->SetToneRecipes(services::SoundRecipes());
}

}  // namespace app
