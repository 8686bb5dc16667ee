#pragma once
// The one place that plays the game's sound effects, each a named sound group of the sound
// player, and the rising notes of the colour spread ("a1" .. "a12", one per shot).
//
// A behaviour placed in the game scene. The first one created claims Instance() and moves to
// the persistent objects, so it, its spread step and its waiting notes outlive every scene
// change; a copy a later scene builds claims nothing and goes with its scene.
//
// The settings' sound switch (ApplicationModel::MusicOn) silences everything: while it is off
// every Play operation asks for nothing, and the instance keeps the sound player muted, so a
// sound still ringing when the player turns the switch off is cut where the back end can.
#include <string>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"

namespace platform {
class SoundPlayer;
}  // namespace platform

class SoundManager : public platform::Behaviour {
public:
    // The live sound service, or null before the first game scene has made one.
    static SoundManager* Instance();
    // The live instance; when there is none, makes one on a root object of its own ("SoundManager")
    // in the active scene and returns it; it claims Instance() when it wakes (at the end of the
    // scene's build, when made during one). The game scene calls it once as it is built.
    static SoundManager* Install();

    // The step of the rising spread scale: the next note is "a" followed by it, when it is 1 to
    // 12; any other value starts the scale again at "a1". 0 until the first note.
    int spreadTime = 0;

    // A button of a page or popup is pressed: "rotate".
    void PlayButtonClick();
    // A coin or star flight starts: "flyCoinFirst".
    void PlayCollectCoinFirstSound();
    // A coin packet reaches the coin counter: "flyCoin".
    void PlayCollectCoinSound();
    // A shot ball arrives: "scale_slicer_down" now, and the next spread note 0.1 game seconds
    // later (that note is started whatever the switch says; it looks at the switch when it is due).
    void PlayAttact();
    // A won model has finished its end motion: "GAMEWIN".
    void PlayGameWin();
    // A level is lost: "GAMEFAIL".
    void PlayGameFail();
    // Level 0 or 1 of a normal stage is won: "success".
    void PlayLevelFinish();
    // A flying star reaches the star counter: "flystar".
    void PlayFlyStar();
    // The lottery wheel is shown: "slot_appear".
    void PlaySlotShow();
    // The lottery wheel starts turning: "slot_spin_start".
    void PlaySlotStart();
    // The lottery wheel passes a slot: "slot_spin_bleep".
    void PlaySlotEach();
    // The lottery wheel stops: "slot_stop_char".
    void PlaySlotEnd();
    // A zoo's idle timer is shown: "timer_popup_on_click".
    void PlayTimeWait();
    // A zoo's animal level rises: "levelup".
    void PlayAnimalLevelUp();
    // A zoo's building level rises: "Firework3".
    void PlayZooLevelUp();

    // spreadTime := 1, so the next level's spread scale starts from its lowest note. Notes already
    // waiting still play, from that step.
    void SetSpreadOrign();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Plays `group` once, unless the sound switch is off or no sound player is installed.
    void play(const std::string& group);
    // One spread note: waits 0.1 s, then plays the note of the current step and climbs one.
    platform::Sequence spreadNote();
    // Mutes the sound player while the switch is off, unmutes it when it is on again.
    void followSoundSwitch();

    platform::SoundPlayer* mutePlayer_ = nullptr;  // the player last told whether it is muted
    bool muteGiven_ = false;                       // what it was told
};
