#pragma once
// One enclosure of a zoo area: a look that grows with its zoo level, up to four animal slots whose
// animals walk their paths, a sign board that stands once the zoo's animal is collected, a build
// marker, an upgrade marker and the idle display. Its two levels are read and written through
// ApplicationModel; it redraws itself when they change.
//
// Set up with the scene; the driver gives it its zoo index at start-up.
#include <vector>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Templates.hpp"

class AnimalMove;
class Guaji;

namespace platform {
class GameObject;
}  // namespace platform

class Zoo : public platform::Behaviour {
public:
    // The price shown when there is no next level (beyond the level data, or at the top).
    static constexpr int kNoPrice = 99999;

    // ---- Set up with the scene ----
    // The object under which the shown level's model is built (one child: the current look).
    platform::ObjectRef<platform::GameObject> spriteGo;
    // The enclosure's look per zoo level: entry L builds zoo level L's model (entry 0 the unbuilt
    // ground), top level + 1 entries.
    std::vector<platform::TemplateFactory> spriteLst;
    // The animal model from which missing animals are built.
    platform::TemplateFactory animalGo;
    std::vector<platform::ObjectRef<AnimalMove>> currentAnimalMove;  // the animal slots, in order
    // Per slot: walking time and speed; 0 = the animal never walks and idles instead.
    std::vector<float> animalSpeed;
    platform::ObjectRef<platform::GameObject> paizi;     // the sign board
    platform::ObjectRef<platform::GameObject> addGo;     // the build marker
    platform::ObjectRef<platform::GameObject> updateGo;  // the upgrade marker; first child a text
    platform::ObjectRef<Guaji> guaji;                    // the idle display; may be empty

    // ---- Run-time ----
    int zooIndex = 0;
    int zooLevel = 0;
    int animalLevel = 0;
    int CurrentCost = kNoPrice;  // price of the next zoo level, or kNoPrice

    int ZooIndex() const { return zooIndex; }
    int ZooLevel() const { return zooLevel; }
    int AnimalLevel() const { return animalLevel; }
    // Store the level in the field and in "ZooLevelDic" (element 0 / 1), and set the analytics
    // user property "zooLevel" / "animalLevel" to "<zooIndex>_<value>".
    void SetZooLevel(int value);
    void SetAnimalLevel(int value);

    // Reads the levels (writing them through) and the next price.
    void GetZooStatus();
    // Redraws the look, sign, animals, markers and idle display.
    void freshZooSprite();
    // Sets the zoo index, then GetZooStatus and freshZooSprite; without an index keeps the index.
    void InitZoo(int index);
    void InitZoo();
    void RefreshUpGrade();       // the upgrade and build markers
    void RefreshFlyButton();     // RefreshUpGrade then guajiInit
    void guajiInit();            // the idle display started with this zoo's index and levels
    void guajiHide();
    // Upgrade marker and idle display hidden, the driver's tap hand too (the upgrade page opens).
    void CloseUpDateAndGuaji();
    // The upgrade marker's tap: this zoo becomes CurrentZoo and the camera approaches it.
    void onUpGradeButtonClick();
    // Show a level rise the upgrade page has just stored.
    void ZooLevelUp();
    void AnimalLevelUp();
    void initAnimals();
    void initAnimalMove(int indexPos);
    void AnimalsMoveing();
    // The idle display's batch is ready (1 s tolerance); false without a display.
    bool IsCoinCanCollect();
    // The balance pays the next zoo level.
    bool IsCoinCanBuy();
    // The sign's pop-in: from scale 0, once the loading cover has opened, to 1 over 0.5 s.
    void PaiziShow();
    // The upgrade marker pops in (0.3 s) at its place and bobs; nothing when it is shown already.
    void updateShow();
    // The upgrade marker shrinks away (0.3 s) and hides.
    void updateHide();

private:
    // The model of zoo level `level` (clamped to spriteLst) under spriteGo at scale 1; a level
    // already shown is kept.
    void showLevelModel(int level);
    int topLevel() const;
    // Element 0 of the zoo table's entry `level`, or kNoPrice.
    int priceOfLevel(int level) const;
    // Slots that hold an animal at the current animal level.
    int filledSlots() const;
    void hideUpdateNow();
    platform::Sequence paiziPopIn();

    int shownLevel_ = -1;
    bool updateShown_ = false;
    platform::SequenceHandle paiziSequence_{};
};
