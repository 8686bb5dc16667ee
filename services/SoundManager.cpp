#include "services/SoundManager.hpp"

#include "platform/facilities/Facilities.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/scene/GameObject.hpp"
#include "progress/ApplicationModel.hpp"

namespace {

// The spread scale runs "a1" .. "a12".
constexpr int kSpreadNotes = 12;
// How long after the shot's landing its spread note sounds, in game seconds.
constexpr float kSpreadNoteDelay = 0.1f;

SoundManager*& liveSoundManager() {
    static SoundManager* instance = nullptr;
    return instance;
}

// The engine's reset frees the service's object, and its OnDestroy lets go; this covers a reset
// that finds the object already gone.
[[maybe_unused]] const bool resetRegisteredSoundManager =
    platform::ProcessRecords::RegisterReset("sound service", [] { liveSoundManager() = nullptr; });

}  // namespace

SoundManager* SoundManager::Instance() { return liveSoundManager(); }

SoundManager* SoundManager::Install() {
    if (SoundManager* live = liveSoundManager()) return live;
    return platform::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
}

void SoundManager::Awake() {
    if (liveSoundManager()) return;  // a later scene's copy: the first one stays
    liveSoundManager() = this;
    gameObject()->DontDestroyOnLoad();
    followSoundSwitch();
}

void SoundManager::Update() {
    // The settings popup flips the switch in the progress record, which tells no one.
    if (liveSoundManager() == this) followSoundSwitch();
}

void SoundManager::OnDestroy() {
    if (liveSoundManager() == this) liveSoundManager() = nullptr;
}

void SoundManager::PlayButtonClick() { play("rotate"); }
void SoundManager::PlayCollectCoinFirstSound() { play("flyCoinFirst"); }
void SoundManager::PlayCollectCoinSound() { play("flyCoin"); }

void SoundManager::PlayAttact() {
    play("scale_slicer_down");
    // One note per shot, each with its own wait: shots close together queue their notes.
    StartSequence(spreadNote());
}

void SoundManager::PlayGameWin() { play("GAMEWIN"); }
void SoundManager::PlayGameFail() { play("GAMEFAIL"); }
void SoundManager::PlayLevelFinish() { play("success"); }
void SoundManager::PlayFlyStar() { play("flystar"); }
void SoundManager::PlaySlotShow() { play("slot_appear"); }
void SoundManager::PlaySlotStart() { play("slot_spin_start"); }
void SoundManager::PlaySlotEach() { play("slot_spin_bleep"); }
void SoundManager::PlaySlotEnd() { play("slot_stop_char"); }
void SoundManager::PlayTimeWait() { play("timer_popup_on_click"); }
void SoundManager::PlayAnimalLevelUp() { play("levelup"); }
void SoundManager::PlayZooLevelUp() { play("Firework3"); }

void SoundManager::SetSpreadOrign() { spreadTime = 1; }

void SoundManager::play(const std::string& group) {
    if (!ApplicationModel::MusicOn()) return;
    platform::SoundPlayer* player = platform::GetFacilities().sound;
    if (!player) return;
    // The switch may have come on earlier this frame, before Update told the player.
    followSoundSwitch();
    player->Play(group);
}

platform::Sequence SoundManager::spreadNote() {
    co_await platform::Wait(kSpreadNoteDelay);
    // With the sound off the scale holds its step, so it goes on from there when sound returns.
    if (!ApplicationModel::MusicOn()) co_return;
    // Out of range (0 before the first shot, 13 after the last note) starts the scale again.
    if (spreadTime < 1 || spreadTime > kSpreadNotes) spreadTime = 1;
    play("a" + std::to_string(spreadTime));
    spreadTime += 1;
}

void SoundManager::followSoundSwitch() {
    platform::SoundPlayer* player = platform::GetFacilities().sound;
    if (!player) return;
    bool muted = !ApplicationModel::MusicOn();
    if (player == mutePlayer_ && muted == muteGiven_) return;
    player->SetMuted(muted);
    mutePlayer_ = player;
    muteGiven_ = muted;
}
