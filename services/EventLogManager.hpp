#pragma once
#include <functional>
#include <string>
#include <vector>

// Extra attributes a caller can ask GameVideoButtonClick to add to its event.
enum class EventParam {
    Stage = 0,  // the stage label, as "stage"
};

// The one place that names the game's analytics events. Each operation builds an event's name
// and attributes and hands them to StatisticsController; counts go as whole numbers, the level
// time as a real number of seconds, labels as text. It also starts every rewarded video (GameVideoButtonClick).
//
// The stage label is "toy_" followed by the animal index on an animal stage, else the stage
// number ("toy_3", "17"). The level timer is the TimeCalculate timer named by the stage label.
class EventLogManager {
public:
    // The one manager, kept for the whole run.
    static EventLogManager& Instance();

    // The current stage label from the progress record.
    static std::string StageLabel();

    // "game_start" {"stage"} and starts the level timer; only on the first level of a stage
    // (CurrentLevel 0), so a three-level stage reports one start.
    void LogGameStart();
    // "game_finish_retry_click" {"stage"}; restarts the level timer.
    void LogGameReTryButtonClick();
    // "game_revive_page_show" {"stage"}.
    void LogGameRevivePageShow();
    // "game_finish" {"result": "success"/"fail", "stage", "status", "time": played seconds
    // without background time (0 when the timer was not running; the timer ends here),
    // "ball_cout": shots left}.
    void LogGameFinish(bool isSuccess, const std::string& status, int ballNum);
    // "toy_unlock" {"name": "toy_" + animal index}; call before the index advances.
    void LogAnimalUnlock();
    // "obtain_coin" or "cosume_coin" {"coin_num", "product_type", and "orign" unless empty}.
    void LogGameCoinEvent(bool isObtain, int coin_num, const std::string& product_type, const std::string& orign);
    // "game_video_button_click" {"name": btnName, "stage" when addTypeLst holds Stage}.
    void LogGameVideoButtonClick(const std::string& btnName, const std::vector<EventParam>& addTypeLst);
    // Starts the rewarded video for the button `btnName`: when KLOVADManager has one ready
    // (asked silently as "mute") it is shown and `callback` gets true once it was watched to the
    // end, false when closed early; with none ready `callback(false)` runs before this returns.
    // Either way "game_video_button_click" is then logged. Grant the reward only on true.
    void GameVideoButtonClick(const std::string& btnName, const std::vector<EventParam>& eventParamLst,
                              std::function<void(bool completed)> callback);

    void LogHomePageShow();       // "home_page_show"
    void LogHomePlayClick();      // "home_play_click"
    void LogHomeZooClick();       // "home_zoo_click"
    void LogHomeSettingClick();   // "home_setting_click"
    void LogGameSettingClick();   // "game_setting_click" (the in-level settings button)
    void LogSignInPopUpShow();    // "home_dalyReward_show"
    void LogZooPageShow();        // "zoo_page_show" (the collection page)
    // "zoo_upgrade_click" {"name": zoo index}: a zoo's building level was bought.
    void LogZooUpGradeClick(const std::string& zooIndex);
    // "zoo_build_click" {"name": zoo index, "status": "build", "animal" or "level"}.
    void LogZooBuildClick(const std::string& zooIndex, const std::string& status);

    // User property "zoo_star_level" := the new star level in decimal.
    void SetStarLevelProperty(int starLevel);
    // User property "zooLevel" := zoo index + "_" + its new building level.
    void SetZooLevelProperty(int zooIndex, int zooLevel);
    // User property "animalLevel" := zoo index + "_" + its new animal level.
    void SetAnimalLevelProperty(int zooIndex, int animalLevel);

private:
    EventLogManager() = default;
    void logStageEvent(const std::string& eventId);
};
