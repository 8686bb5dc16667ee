#include "services/QVSceneManager.hpp"

#include <algorithm>

#include "platform/facilities/Log.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"
#include "progress/ApplicationModel.hpp"

namespace {

QVSceneManager*& liveSceneSwitcher() {
    static QVSceneManager* instance = nullptr;
    return instance;
}

// The engine's reset frees the switcher's object, and its OnDestroy lets go; this covers a
// reset that finds the object already gone.
[[maybe_unused]] const bool resetRegisteredQVSceneManager =
    platform::ProcessRecords::RegisterReset("scene switcher", [] { liveSceneSwitcher() = nullptr; });

}  // namespace

QVSceneManager* QVSceneManager::Instance() { return liveSceneSwitcher(); }

void QVSceneManager::Awake() {
    if (liveSceneSwitcher()) return;  // a later game scene's copy: the first one stays
    liveSceneSwitcher() = this;
    gameObject()->DontDestroyOnLoad();
    _currentScene = platform::SceneManager::GetActiveScene()->Name();
    // Once, for the life of the switcher: every later scene load passes through it.
    loadedListener_ = platform::SceneManager::AddSceneLoadedListener(
        [this](platform::Scene& scene) { onSceneLoaded(scene.Name()); });
}

void QVSceneManager::OnDestroy() {
    if (liveSceneSwitcher() != this) return;
    platform::SceneManager::RemoveSceneLoadedListener(loadedListener_);
    liveSceneSwitcher() = nullptr;
}

void QVSceneManager::LoadZooSceneByZooIndex(int zooindex, const std::string& orign) {
    if (zooindex < 0) zooindex = std::max(0, ApplicationModel::CurrentZooIndex - 1);
    _lastScene = _currentScene;
    currentZooIndex = zooindex;
    this->orign = orign;
    int scene = GetSceneIndexByZooIndex(zooindex);
    _currentScene = ZooScenePrefix + std::to_string(scene);
    if (!platform::SceneManager::HasScene(_currentScene)) {
        // The player is never left waiting on a scene that cannot come: straight back, so the
        // game scene's return from the zoo runs as after a visit.
        platform::LogLine("zoo scene " + _currentScene + " is not built yet; staying in " + MainSceneName);
        LoadMainScene();
        return;
    }
    platform::SceneManager::LoadSceneAsync(_currentScene);
}

int QVSceneManager::GetSceneIndexByZooIndex(int zooindex) {
    int count = int(ZooSceneCountLst.size());
    int scene = 0;
    while (scene < count && zooindex >= ZooSceneCountLst[size_t(scene)]) {
        zooindex -= ZooSceneCountLst[size_t(scene)];
        if (scene == count - 1) {
            setMaxIndex();
            return scene;
        }
        ++scene;
    }
    return scene;
}

void QVSceneManager::setMaxIndex() {
    int total = 0;
    for (int n : ZooSceneCountLst) total += n;
    currentZooIndex = std::max(0, total - 1);
}

void QVSceneManager::LoadMainScene() {
    _lastScene = _currentScene;
    _currentScene = MainSceneName;
    platform::SceneManager::LoadSceneAsync(MainSceneName);
}

void QVSceneManager::onSceneLoaded(const std::string& sceneName) {
    if (sceneName == MainSceneName) return;
    onZooSceneLoaded.Raise(currentZooIndex, orign == "win");
}
