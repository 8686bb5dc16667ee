#pragma once
// The scene switcher: takes the player from the game scene "MainScene" to the zoo scene that
// holds an enclosure ("Scene0", "Scene1", ... one per zoo area) and back, and, once a zoo scene
// has loaded, tells its driver which enclosure to show.
//
// A behaviour placed in the game scene. The first one created claims Instance() and moves to
// the persistent objects, so it and its fields outlive every scene change; the copy each later
// entry into the game scene builds claims nothing and goes with its scene.
//
// Loads are asked of the engine asynchronously and happen between frames.
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "platform/scene/Behaviour.hpp"

class QVSceneManager : public platform::Behaviour {
public:
    static constexpr const char* MainSceneName = "MainScene";
    // Zoo scenes are this followed by their number from 0.
    static constexpr const char* ZooScenePrefix = "Scene";

    // The live switcher, or null before the first game scene has made one.
    static QVSceneManager* Instance();

    // Set up with the scene: how many enclosures each zoo scene holds, in scene order.
    std::vector<int> ZooSceneCountLst;
    // The scene being loaded or shown, and the one before it.
    std::string _currentScene;
    std::string _lastScene;
    // The enclosure to show once the zoo scene has loaded.
    int currentZooIndex = 0;
    // Why the zoo is opened: "home" (home page, or the zoo's own navigation) or "win" (the win
    // page after an animal stage).
    std::string orign;

    // Raised once per zoo-scene load, after its objects are built and before any of them starts,
    // with the enclosure to show and whether it runs its sign-board sequence (opened from "win").
    // The zoo driver subscribes while it exists: it makes that enclosure current and puts its
    // camera on it.
    GameEvent<int, bool> onZooSceneLoaded;

    // Opens the zoo scene holding enclosure `zooindex` (negative: the last built one, from the
    // progress record's CurrentZooIndex) for reason `orign`; the switch happens between frames.
    // A zoo scene number beyond the areas the game registers logs one line and goes back to the
    // game scene instead, as the zoo's home button would.
    void LoadZooSceneByZooIndex(int zooindex, const std::string& orign);
    // The zoo scene that holds enclosure `zooindex`; an index beyond every scene answers the
    // last scene and moves currentZooIndex to its last enclosure (setMaxIndex).
    int GetSceneIndexByZooIndex(int zooindex);
    // currentZooIndex := the last enclosure of all scenes (0 when there are none).
    void setMaxIndex();
    // Goes back to the game scene; the switch happens between frames.
    void LoadMainScene();

    void Awake() override;
    void OnDestroy() override;

private:
    void onSceneLoaded(const std::string& sceneName);
    int loadedListener_ = 0;
};
