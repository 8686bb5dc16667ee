#include "app/FirstScene.hpp"

#include <string>

#include "platform/facilities/Log.hpp"
#include "platform/scene/SceneManager.hpp"
#include "scenes/DemoScene.hpp"
#include "scenes/PlaceholderGameScene.hpp"
#include "scenes/StartupScene.hpp"

namespace app {

void LoadFirstScene(const Options& options) {
    if (options.demoBalls > 0) {
        scenes::RegisterDemoScene(options.demoBalls);
        platform::SceneManager::LoadScene(scenes::kDemoSceneName);
        return;
    }
    if (!platform::SceneManager::HasScene(GameSceneName)) {
        platform::LogLine(std::string("no game scene yet: a stand-in ") + GameSceneName +
                          " shows its loading overlay (the ball demo: --demo balls 3000, or ?demo=balls in the page)");
        scenes::RegisterPlaceholderGameScene();
    }
    scenes::RegisterStartupScene();
    platform::SceneManager::LoadScene(scenes::kStartupSceneName);
}

}  // namespace app
