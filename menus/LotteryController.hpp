#pragma once
// The boss win's lottery wheel: four sectors with shuffled prizes (150, 200, 300 or 500 coins;
// the 300 sector offers a ball skin the player lacks while there is one), a weighted draw, and a
// roll that runs the selection frame six times round the sectors not yet won and slows as it
// goes. Each roll wins one sector; a won sector drops out of the later rolls of this wheel. The
// win page decides how many rolls there are and pays what GetRollCoin says.
//
// Put it on the wheel element: its child 0 holds the sectors (`lotterys`) and its child 1 is the
// selection frame (`currentSelect`); both are hidden until the wheel has popped in. Each sector
// is an image (its colour) whose child 0 is an image (its background), child 1 an image (the
// prize picture), child 2 a text (the prize amount) and child 3 the claimed marker.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

// The wheel's rules, as plain functions over the prize kinds and sector lists.
namespace lottery {

// The prize kinds 0..3 in a random order. Each pick takes one of the remaining kinds but the
// last one still left in the list, so kind 3 always ends up last (as the wheel has always done).
std::vector<int> ShuffleKinds();
// The aim for a draw `r` in [0, sum of `weights`]: 0 when r <= weights[0], else the smallest j >= 1
// whose running sum reaches r (the last index should rounding leave none). 0 for no weights.
int AimIndex(const std::vector<float>& weights, float r);
// AimIndex for a uniform draw in [0, sum of `weights`].
int DrawAim(const std::vector<float>& weights);
// The sectors the frame passes: `unwon` six times over, then unwon[0..aim]; empty when `unwon` is.
std::vector<int> RollPath(const std::vector<int>& unwon, int aim);

}  // namespace lottery

class LotteryController : public platform::Behaviour {
public:
    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> lotterys;       // parent of the four sectors
    platform::ObjectRef<platform::GameObject> currentSelect;  // the selection frame
    std::vector<int> coinNumLst{150, 200, 300, 500};          // coins by prize kind
    std::vector<float> lotteryPercentLst{0.5f, 0.4f, 0.09f, 0.01f};  // draw weights by prize kind
    std::vector<std::shared_ptr<platform::Sprite>> coinNumSpriteLst;  // prize pictures by kind
    // Colours (display values): sector and background, as they rest and while selected.
    glm::vec4 defaultColor{108.0f / 255.0f, 205.0f / 255.0f, 1.0f, 1.0f};
    glm::vec4 defaultBgColor{0.0f, 121.0f / 255.0f, 215.0f / 255.0f, 1.0f};
    glm::vec4 currentColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 currentBgColor{0.0f, 220.0f / 255.0f, 63.0f / 255.0f, 1.0f};

    // ---- State --------------------------------------------------------------------------------
    std::vector<int> ranCoinIndexLst;  // prize kind of each sector, drawn at Show
    int ranSkinId = -1;                // the skin offered on the kind-2 sector, -1 when all are owned
    std::vector<bool> currentStatus;   // per sector: won on this wheel
    int currentIndex = 0;              // the sector the selection rests on
    int coinRolled = 0;                // coins of the last roll, 0 when it won the skin
    platform::SequenceHandle idel;     // the idle pulse while the wheel waits

    // Pops the wheel in (0.3 s) and then sets it up anew: nothing won, a fresh skin offer and
    // shuffle, every sector in its resting look popping in, the selection at a random sector
    // (hidden) and the idle pulse running.
    void Show();
    // Stops the idle and any roll, then rolls: after a 0.2 s squeeze the frame runs the path of
    // the sectors not yet won, 0.1 s a step and 0.02 s slower after every fourth, and stops on
    // the aimed sector, which is won; `callback` (may be empty) runs a step's wait after it
    // stops, or at once when every sector is already won.
    void Roll(std::function<void()> callback);
    // Coins won by the last roll; 0 when it won the skin.
    int GetRollCoin() const { return coinRolled; }
    // The skin prize: when the offered skin is still not owned it is added and made current, as
    // one stored change.
    void AddRanSkin();
    // Shows the claimed marker on the sector the selection rests on.
    void MarkCurrent();
    // Starts the idle pulse: every 1.5 s the sectors not yet won nod one after the other.
    void PlayLotteryIdel();

private:
    platform::GameObject* sector(int index) const;
    int sectorCount() const;
    void showDefault(int index);
    void showSelected(int index);
    platform::Sequence lotteryIdel();
    platform::Sequence roll(std::function<void()> callback);
};
