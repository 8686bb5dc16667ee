#include "app/FirstScene.hpp"

#include <iostream>

#include "platform/scene/SceneManager.hpp"
#include "scenes/DemoScene.hpp"
#include "scenes/PlaceholderGameScene.hpp"
#include "scenes/StartupScene.hpp"

namespace app {

void LoadFirstScene(const Options& options, std::ostream& report) {
    if (options.demoBalls > 0) {
        scenes::RegisterDemoScene(options.demoBalls);
        platform::SceneManager::LoadScene(scenes::kDemoSceneName);
        return;
    }
    if (!platform::SceneManager::HasScene(GameSceneName)) {
        report << "no game scene yet: a stand-in " << GameSceneName
               << " shows its loading overlay (the ball demo: --demo balls 3000, or ?demo=balls in the page)" << std::endl;
        scenes::RegisterPlaceholderGameScene();
    }
    scenes::RegisterStartupScene();
    platform::SceneManager::LoadScene(scenes::kStartupSceneName);
}

}  // namespace app
