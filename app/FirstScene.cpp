#include "app/FirstScene.hpp"

#include <iostream>

#include "platform/scene/SceneManager.hpp"
#include "scenes/DemoScene.hpp"

namespace app {

void LoadFirstScene(const Options& options, std::ostream& report) {
    if (options.demoBalls > 0) {
        scenes::RegisterDemoScene(options.demoBalls);
        platform::SceneManager::LoadScene(scenes::kDemoSceneName);
    } else if (platform::SceneManager::HasScene(GameSceneName)) {
        platform::SceneManager::LoadScene(GameSceneName);
    } else {
        report << "no game scene yet: running an empty scene (the ball demo: --demo balls 3000, or ?demo=balls in the page)" << std::endl;
        platform::SceneManager::RegisterScene("Empty", [](platform::Scene&) {});
        platform::SceneManager::LoadScene("Empty");
    }
}

}  // namespace app
