// Every process-wide record, dirtied, is clean again in the next harness and after the reset the
// test main makes between tests. Here, because menus is the highest layer that holds records:
// this program links every one of them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/EventManager.hpp"
#include "menus/QuitPrompt.hpp"
#include "platform/facilities/BackAction.hpp"
#include "platform/facilities/Facilities.hpp"
#include "platform/frame/Engine.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/frame/Random.hpp"
#include "platform/frame/Time.hpp"
#include "platform/headless/SceneHarness.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/ui/Button.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/I18n.hpp"
#include "services/KLOVADManager.hpp"
#include "services/LanguageHelper.hpp"
#include "tests/support/ScriptedVideoProvider.hpp"

namespace {

using namespace platform;

// Counts calls of the hooks a record may keep: a kept hook still counts in the next world.
int gHookCalls = 0;

struct RecordCase {
    const char* record;
    std::function<void()> dirty;
    // What is left of the dirt, or "" when the record is clean.
    std::function<std::string()> leftOver;
};

std::string unless(bool clean, const char* what) { return clean ? "" : what; }

const std::vector<RecordCase>& recordCases() {
    static const std::vector<RecordCase> cases = {
        {"engine",
         [] {
             GameObject::Create("left over");
             SceneManager::RegisterScene("Left", [](Scene&) {});
             Engine::Tick(0.1f);
         },
         [] {
             if (GameObject::Find("left over")) return std::string("an object");
             if (SceneManager::HasScene("Left")) return std::string("a scene registration");
             return unless(Time::frameCount() == 0, "the frame count");
         }},
        {"facilities", [] { GetFacilities().dataDir = "/left/over"; },
         [] { return unless(GetFacilities().dataDir.empty(), "the data folder"); }},
        {"back action",
         [] {
             BackAction::SetGameHandler([] {
                 ++gHookCalls;
                 return true;
             });
         },
         [] {
             int before = gHookCalls;
             bool handled = BackAction::Handle();
             return unless(!handled && gHookCalls == before, "the game's handler");
         }},
        {"random recorder", [] { SetRandomRecorder([](const RandomDraw&) { ++gHookCalls; }); },
         [] {
             int before = gHookCalls;
             RandomRange(0, 2);
             return unless(gHookCalls == before, "the recorder");
         }},
        {"default easing", [] { SetDefaultEase(Ease::Linear); },
         [] { return unless(DefaultEase() == Ease::OutQuad, "the easing"); }},
        {"event hub", [] { EventManager::Instance().onCoinChange.Subscribe([](int) { ++gHookCalls; }); },
         [] { return unless(EventManager::Instance().onCoinChange.ListenerCount() == 0, "a listener"); }},
        {"progress record",
         [] {
             ApplicationModel::Init();
             ApplicationModel::AddCoin(250);
             ApplicationModel::CurrentStage = 7;  // written directly, as tests and pages do
         },
         [] {
             if (ApplicationModel::IsSetUp()) return std::string("the set-up");
             return unless(ApplicationModel::CurrentCoin == 0 && ApplicationModel::CurrentStage == 1, "the fields");
         }},
        {"translations",
         [] {
             I18n& i18n = I18n::Instance();
             i18n.Load();
             i18n._isLoggingMissing = false;
             I18n::SetLogHandler([](const std::string&) { ++gHookCalls; });
         },
         [] {
             I18n& i18n = I18n::Instance();
             if (i18n.IsLoaded()) return std::string("the loaded file");
             if (!i18n._isLoggingMissing) return std::string("the logging switch");
             int before = gHookCalls;
             testing::internal::CaptureStderr();  // where the default handler writes
             i18n.__("a key no file has");
             std::string logged = testing::internal::GetCapturedStderr();
             i18n.Unload();
             return unless(gHookCalls == before && !logged.empty(), "the log handler");
         }},
        {"language override", [] { LanguageHelper::SetLanguageOverride("ru"); },
         [] { return unless(LanguageHelper::GetLanguageOverride().empty(), "the override"); }},
        {"rewarded videos",
         [] {
             auto video = std::make_unique<ScriptedVideoProvider>();
             video->SetReady(true);
             KLOVADManager::Instance().SetProvider(std::move(video));
             KLOVADManager::Instance().IsRewardReady("revive", "default");
         },
         [] {
             KLOVADManager& ads = KLOVADManager::Instance();
             if (ads.GetProvider()) return std::string("the provider");
             return unless(ads.ReadyAskCount("revive") == 0, "the statistics");
         }},
        {"quit prompt",
         [] {
             QuitPrompt::Install([] { ++gHookCalls; });
             QuitPrompt::Open();
         },
         [] {
             if (QuitPrompt::Current()) return std::string("an open card");
             // The card opened by hand (nothing installed it): its Quit must reach no old hook.
             QuitPrompt::Open();
             QuitPrompt* card = QuitPrompt::Current();
             if (!card) return std::string("no card opens");
             int before = gHookCalls;
             card->QuitButton()->onClick();
             return unless(gHookCalls == before, "the quit hook");
         }},
    };
    return cases;
}

// Each record is dirtied in a first harness; a second sees none of it. The check is first
// made on the dirty record, so a check that could not see the dirt fails here.
TEST(ProcessRecords, WhatOneHarnessLeavesTheNextDoesNotSee) {
    for (const RecordCase& c : recordCases()) {
        SCOPED_TRACE(c.record);
        {
            SceneHarness first;
            c.dirty();
            EXPECT_NE(c.leftOver(), "") << "the check does not see the dirt";
        }
        SceneHarness second;
        EXPECT_EQ(c.leftOver(), "");
    }
}

// The one call the test main makes around every test cleans each record by itself too.
TEST(ProcessRecords, ResetAllCleansEachRecord) {
    for (const RecordCase& c : recordCases()) {
        SCOPED_TRACE(c.record);
        SceneHarness world;  // the facilities the dirt needs
        c.dirty();
        EXPECT_NE(c.leftOver(), "") << "the check does not see the dirt";
        ProcessRecords::ResetAll();
        EXPECT_EQ(c.leftOver(), "");
    }
}

}  // namespace
