/*
 * Registers the scenes a run needs, then loads the first one by name.
 */
#include "app/FirstScene.hpp"

#include "platform/scene/SceneManager.hpp"
#include "scenes/DemoScene.hpp"
#include "scenes/MainScene.hpp"
#include "scenes/zoo/ZooScene.hpp"
#include "scenes/StartupScene.hpp"

namespace app {

void LoadFirstScene(const Options& options) {
    // A count of 0 means no demo; the early return leaves the game's own scenes unregistered here.
    if (options.demoBalls > 0) {
        scenes::RegisterDemoScene(options.demoBalls);
        platform::SceneManager::LoadScene(scenes::kDemoSceneName);
        return;
    }
    scenes::RegisterMainScene();
    scenes::RegisterZooScenes();
    scenes::RegisterStartupScene();
    platform::SceneManager::LoadScene(scenes::kStartupSceneName);
}

}  // namespace app
