#pragma once
// A level driver for the pages' tests: it claims GameManager::Instance() as the real one does,
// writes what the pages ask of it into a journal that outlives the scene (the scene is built
// again after a zoo visit), and answers as the real driver does without a ball model: GameStart
// and GameContinue change to the in-game page, Dead to the fail page, GameSkip passes the level
// and goes home once the next model is ready, and a GameInit's model is ready half a second
// later. The flags and counts the pages set or read (WaitToTap, IsBlockedTouch, DeadCount,
// reviveBallNum, the shots left) are the driver's own fields. It reads no input.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "level/GameManager.hpp"
#include "menus/kit/MenuPages.hpp"
#include "menus/kit/PageSwitcher.hpp"
#include "platform/frame/Time.hpp"
#include "progress/ApplicationModel.hpp"

namespace test_support {

// What the pages asked of the level driver: "GameInit", "GameStart", "GameContinue", "Dead",
// "GameSkip", "BackHome".
struct DriverJournal {
    std::vector<std::string> calls;

    int Count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
};

class RecordingGameManager : public GameManager {
public:
    static constexpr float ModelReadySeconds = 0.5f;

    DriverJournal* journal = nullptr;

    void GameInit(std::function<void()> modelReady) override {
        record("GameInit");
        pending_.push_back({platform::Time::time() + ModelReadySeconds, std::move(modelReady)});
    }
    void GameStart() override {
        record("GameStart");
        changeTo(MenuPages::InGamePage);
    }
    void GameContinue() override {
        record("GameContinue");
        changeTo(MenuPages::InGamePage);
    }
    void Dead() override {
        record("Dead");
        ++DeadCount;
        ApplicationModel::CurrentLevel = 0;
        changeTo(MenuPages::FailPage);
    }
    void GameSkip() override {
        record("GameSkip");
        if (ApplicationModel::IsNormalStage()) ApplicationModel::CurrentLevel = 2;
        ApplicationModel::NextLevel();
        DeadCount = 0;
        pending_.push_back({platform::Time::time() + ModelReadySeconds, [] { changeTo(MenuPages::HomePage); }});
    }
    void BackHome() override {
        record("BackHome");
        ApplicationModel::CurrentLevel = 0;
    }

    // No first loading and no level: the pages decide what shows.
    void Start() override {}
    // Lets the prepared models become ready.
    void Update() override {
        const float now = platform::Time::time();
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->due <= now) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (Pending& ready : due)
            if (ready.modelReady) ready.modelReady();
    }

private:
    struct Pending {
        float due;
        std::function<void()> modelReady;
    };

    static void changeTo(MenuPages page) {
        if (PageSwitcher* pages = PageSwitcher::Instance()) pages->ChangePage(page, "unknow");
    }
    void record(const char* call) {
        if (journal) journal->calls.push_back(call);
    }

    std::vector<Pending> pending_;
};

}  // namespace test_support
