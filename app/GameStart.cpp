#include "app/GameStart.hpp"

#include <string>

#include "progress/ApplicationModel.hpp"
#include "services/KLOVADManager.hpp"

namespace app {

void StartGame() {
    ApplicationModel::Init();
    ApplicationModel::SetRewardReadyQuery([](const std::string& position, const std::string& gameType) {
        return KLOVADManager::Instance().IsRewardReady(position, gameType);
    });
}

}  // namespace app
