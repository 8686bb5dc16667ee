/*
 * Turns moments of play into analytics events: each operation pairs a fixed event name with its
 * attributes and passes them to StatisticsController. Stage events read their label from
 * ApplicationModel at the moment of the call, so they belong before any change to the progress
 * record. The same label names a TimeCalculate timer, which a stage start or a retry starts and
 * the finish event ends. The rewarded-video button also asks KLOVADManager for a video before its
 * click is logged.
 */
#include "services/EventLogManager.hpp"

#include <algorithm>
#include <cstdlib>

#include "progress/ApplicationModel.hpp"
#include "services/KLOVADManager.hpp"
#include "services/NumberText.hpp"
#include "services/StatisticsController.hpp"
#include "services/TimeCalculate.hpp"

EventLogManager& EventLogManager::Instance() {
    static EventLogManager instance;
    return instance;
}

std::string EventLogManager::StageLabel() {
    // The prefix keeps animal index 3 ("toy_3") apart from normal stage 3 ("3"), both in the
    // reports and as timer names.
    if (ApplicationModel::IsAnimalStage()) return "toy_" + std::to_string(ApplicationModel::CurrentAnimalIndex);
    return std::to_string(ApplicationModel::CurrentStage);
}

namespace {

// The level time as the report carries it: the seconds the timer measured, in the shortest
// decimal form of that measure (0.1, not 0.10000000149011612).
double reportedSeconds(float seconds) { return std::strtod(services::ShortestText(seconds).c_str(), nullptr); }

}  // namespace

void EventLogManager::logStageEvent(const std::string& eventId) {
    StatisticsController::LogEvent(eventId, {{"stage", StageLabel()}});
}

void EventLogManager::LogGameStart() {
    // Levels 1 and 2 of a normal stage continue the stage that level 0 started.
    if (ApplicationModel::CurrentLevel != 0) return;
    std::string stage = StageLabel();
    StatisticsController::LogEvent("game_start", {{"stage", stage}});
    // Levels 1 and 2 have returned above and leave the timer alone, so a stage's time counts from
    // its level 0 unless a retry restarts it.
    TimeCalculate::Instance().StartCal(stage);
}

void EventLogManager::LogGameReTryButtonClick() {
    std::string stage = StageLabel();
    StatisticsController::LogEvent("game_finish_retry_click", {{"stage", stage}});
    // Not tied to level 0 as LogGameStart is: a retry on level 2 starts the timer anew as well.
    TimeCalculate::Instance().StartCal(stage);
}

void EventLogManager::LogGameRevivePageShow() { logStageEvent("game_revive_page_show"); }

void EventLogManager::LogGameFinish(bool isSuccess, const std::string& status, int ballNum) {
    std::string stage = StageLabel();
    // The label must still be the one the timer was started with. Had the stage already moved from
    // 17 to 18, this would ask for timer "18" and miss the one started as "17".
    float time = TimeCalculate::Instance().EndCal(stage);
    StatisticsController::LogEvent("game_finish", {
                                                      {"result", isSuccess ? "success" : "fail"},
                                                      {"stage", stage},
                                                      {"status", status},
                                                      {"time", reportedSeconds(time)},
                                                      {"ball_cout", ballNum},
                                                  });
}

void EventLogManager::LogAnimalUnlock() {
    // Built without StageLabel, so the name has the "toy_" form even when the current stage is not
    // an animal stage.
    StatisticsController::LogEvent("toy_unlock", {{"name", "toy_" + std::to_string(ApplicationModel::CurrentAnimalIndex)}});
}

void EventLogManager::LogGameCoinEvent(bool isObtain, int coin_num, const std::string& product_type,
                                       const std::string& orign) {
    platform::AnalyticsAttributes attributes = {
        {"coin_num", coin_num},
        {"product_type", product_type},
    };
    // An empty text leaves the attribute out altogether instead of sending it blank.
    if (!orign.empty()) attributes["orign"] = orign;
    StatisticsController::LogEvent(isObtain ? "obtain_coin" : "cosume_coin", attributes);
}

void EventLogManager::LogGameVideoButtonClick(const std::string& btnName, const std::vector<EventParam>& addTypeLst) {
    platform::AnalyticsAttributes attributes = {{"name", btnName}};
    if (std::find(addTypeLst.begin(), addTypeLst.end(), EventParam::Stage) != addTypeLst.end())
        attributes["stage"] = StageLabel();
    StatisticsController::LogEvent("game_video_button_click", attributes);
}

void EventLogManager::GameVideoButtonClick(const std::string& btnName, const std::vector<EventParam>& eventParamLst,
                                           std::function<void(bool completed)> callback) {
    KLOVADManager& ads = KLOVADManager::Instance();
    // Asking as "mute" keeps this check out of the ask statistics; the video itself is counted
    // under btnName by ShowReward.
    if (ads.IsRewardReady("mute", "default")) {
        ads.ShowReward(btnName, std::move(callback), "default");
    } else if (callback) {
        // ShowReward drops its callback when no video is ready, so the refusal is reported here.
        // An empty callback is skipped because calling one throws std::bad_function_call.
        callback(false);
    }
    // Logged on both paths, so the event counts clicks and not videos shown.
    LogGameVideoButtonClick(btnName, eventParamLst);
}

void EventLogManager::LogHomePageShow() { StatisticsController::LogEvent("home_page_show"); }
void EventLogManager::LogHomePlayClick() { StatisticsController::LogEvent("home_play_click"); }
void EventLogManager::LogHomeZooClick() { StatisticsController::LogEvent("home_zoo_click"); }
void EventLogManager::LogHomeSettingClick() { StatisticsController::LogEvent("home_setting_click"); }
void EventLogManager::LogGameSettingClick() { StatisticsController::LogEvent("game_setting_click"); }
void EventLogManager::LogSignInPopUpShow() { StatisticsController::LogEvent("home_dalyReward_show"); }
void EventLogManager::LogZooPageShow() { StatisticsController::LogEvent("zoo_page_show"); }

void EventLogManager::LogZooUpGradeClick(const std::string& zooIndex) {
    StatisticsController::LogEvent("zoo_upgrade_click", {{"name", zooIndex}});
}

void EventLogManager::LogZooBuildClick(const std::string& zooIndex, const std::string& status) {
    StatisticsController::LogEvent("zoo_build_click", {{"name", zooIndex}, {"status", status}});
}

void EventLogManager::SetStarLevelProperty(int starLevel) {
    StatisticsController::SetUserProperty("zoo_star_level", std::to_string(starLevel));
}

// The property name is the same for each zoo, so the index travels in the value: zoo 2 at level 5
// gives "2_5".
void EventLogManager::SetZooLevelProperty(int zooIndex, int zooLevel) {
    StatisticsController::SetUserProperty("zooLevel", std::to_string(zooIndex) + "_" + std::to_string(zooLevel));
}

void EventLogManager::SetAnimalLevelProperty(int zooIndex, int animalLevel) {
    StatisticsController::SetUserProperty("animalLevel", std::to_string(zooIndex) + "_" + std::to_string(animalLevel));
}
