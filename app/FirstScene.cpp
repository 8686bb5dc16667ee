#include "app/FirstScene.hpp"

#include "platform/facilities/Log.hpp"
#include "platform/scene/SceneManager.hpp"
#include "scenes/DemoScene.hpp"

namespace app {

void LoadFirstScene(const Options& options) {
    if (options.demoBalls > 0) {
        scenes::RegisterDemoScene(options.demoBalls);
        platform::SceneManager::LoadScene(scenes::kDemoSceneName);
    } else if (platform::SceneManager::HasScene(GameSceneName)) {
        platform::SceneManager::LoadScene(GameSceneName);
    } else {
        platform::LogLine("no game scene yet: running an empty scene (the ball demo: --demo balls 3000, or ?demo=balls in the page)");
        platform::SceneManager::RegisterScene("Empty", [](platform::Scene&) {});
        platform::SceneManager::LoadScene("Empty");
    }
}

}  // namespace app
