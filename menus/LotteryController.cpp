/*
 * Runs the prize wheel. Show deals prize kinds and a skin offer to the sectors, and Roll draws a
 * winner by weight and then walks the frame to it. The outcome is fixed before the frame moves;
 * the motion only plays it out. The steps share ranCoinIndexLst, ranSkinId, currentStatus and
 * currentIndex, which Show fills once the pop-in has ended, so a roll needs a finished Show before
 * it. Idle pulse and roll are sequences that exclude each other.
 */
#include "menus/LotteryController.hpp"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "level/SkinController.hpp"
#include "platform/frame/Random.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/SoundManager.hpp"

using namespace platform;

namespace lottery {

// Drawing indexes 1, 1, 0 and 0 gives the kinds 1, 2, 0, 3.
std::vector<int> ShuffleKinds() {
    std::vector<int> remaining{0, 1, 2, 3};
    std::vector<int> result;
    while (!remaining.empty()) {
        // RandomRange excludes its upper bound: the last remaining kind is never taken while two
        // or more remain, and with one left the empty range gives index 0.
        const int index = RandomRange(0, int(remaining.size()) - 1);
        result.push_back(remaining[size_t(index)]);
        remaining.erase(remaining.begin() + index);
    }
    return result;
}

// With weights 0.5, 0.4, 0.09 and 0.01, a draw of 0.95 passes the running sums 0.5 and 0.9 and
// stops at 0.99, index 2.
int AimIndex(const std::vector<float>& weights, float r) {
    if (weights.empty() || r <= weights[0]) return 0;
    float sum = weights[0];
    for (size_t j = 1; j < weights.size(); ++j) {
        sum += weights[j];
        if (sum >= r) return int(j);
    }
    return int(weights.size()) - 1;
}

int DrawAim(const std::vector<float>& weights) {
    const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
    return AimIndex(weights, RandomRange(0.0f, sum));
}

// The aim is a position in `unwon`, not a sector number. For sectors 0, 2, 3 and aim 1 the path
// has 18 entries and then 0, 2, so it ends on sector 2.
std::vector<int> RollPath(const std::vector<int>& unwon, int aim) {
    std::vector<int> path;
    if (unwon.empty()) return path;
    for (int round = 0; round < 6; ++round) path.insert(path.end(), unwon.begin(), unwon.end());
    for (int j = 0; j <= aim && j < int(unwon.size()); ++j) path.push_back(unwon[size_t(j)]);
    return path;
}

}  // namespace lottery

namespace {

SoundManager* sounds() { return SoundManager::Instance(); }

Image* sectorImage(GameObject* object) { return object ? object->GetComponent<Image>() : nullptr; }

// Lists set in the scene may be shorter than the wheel; an index outside them gives the fallback.
template <class T>
T entryOf(const std::vector<T>& list, int index, T fallback) {
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : fallback;
}

// Two yoyo loops go out and back once and last twice the duration; -1 repeats until the tweens are
// killed.
void nod(GameObject* object, float scale, float duration, int loops) {
    if (!object) return;
    DOScale(object->transform(), scale, duration).SetLoops(loops, LoopType::Yoyo);
}

}  // namespace

GameObject* LotteryController::sector(int index) const {
    GameObject* parent = lotterys.get();
    return parent && index >= 0 ? parent->GetChildObject(index) : nullptr;
}

int LotteryController::sectorCount() const {
    GameObject* parent = lotterys.get();
    return parent ? parent->transform()->ChildCount() : 0;
}

void LotteryController::Show() {
    GameObject* wheel = gameObject();
    KillTweens(wheel);
    for (int child = 0; child < 2; ++child)
        if (GameObject* part = wheel->GetChildObject(child)) part->SetActive(false);
    wheel->SetActive(true);
    // The setup runs after the pop-in, when the controller may no longer exist.
    ObjectRef<LotteryController> self(this);
    DOScale(wheel->transform(), 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([self] {
        LotteryController* live = self.get();
        if (!live) return;
        if (SoundManager* sound = sounds()) sound->PlaySlotShow();
        for (int child = 0; child < 2; ++child)
            if (GameObject* part = live->gameObject()->GetChildObject(child)) part->SetActive(true);

        const int count = live->sectorCount();
        live->currentStatus.assign(size_t(count), false);
        SkinController* skins = SkinController::Instance();
        live->ranSkinId = skins ? skins->GetRandomNotOwnSkinId() : -1;
        // Offer and shuffle must both be in place before showDefault paints the sectors from them.
        live->ranCoinIndexLst = lottery::ShuffleKinds();
        for (int i = 0; i < count; ++i) {
            GameObject* s = live->sector(i);
            if (GameObject* marker = s->GetChildObject(3)) marker->SetActive(false);
            live->showDefault(i);
            KillTweens(s);
            s->transform()->localScale = glm::vec3(0.0f);
            DOScale(s->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.1f);
        }
        // The upper bound is excluded, so this is a valid sector index.
        live->currentIndex = RandomRange(0, count);
        if (GameObject* frame = live->currentSelect.get()) frame->SetActive(false);
        live->PlayLotteryIdel();
    });
}

void LotteryController::showDefault(int index) {
    GameObject* s = sector(index);
    if (!s) return;
    if (Image* tile = sectorImage(s)) tile->color = defaultColor;
    const int kind = entryOf(ranCoinIndexLst, index, 0);
    Image* background = sectorImage(s->GetChildObject(0));
    Image* prize = sectorImage(s->GetChildObject(1));
    GameObject* amount = s->GetChildObject(2);
    Text* label = amount ? amount->GetComponent<Text>() : nullptr;
    // Only kind 2 can carry the skin; without an offer it falls back to its coin picture and
    // amount.
    const bool skinPrize = kind == 2 && ranSkinId != -1;
    if (background) background->color = skinPrize ? glm::vec4(1.0f) : defaultBgColor;
    if (prize) {
        if (skinPrize) {
            SkinController* skins = SkinController::Instance();
            prize->sprite = skins ? skins->GetSkinSpriteById(ranSkinId) : nullptr;
        } else {
            prize->sprite = entryOf(coinNumSpriteLst, kind, std::shared_ptr<Sprite>());
        }
        prize->SetNativeSize();
    }
    if (label) label->text = skinPrize ? std::string() : "X " + std::to_string(entryOf(coinNumLst, kind, 0));
}

void LotteryController::showSelected(int index) {
    GameObject* s = sector(index);
    if (!s) return;
    if (GameObject* frame = currentSelect.get()) {
        if (!frame->ActiveSelf()) frame->SetActive(true);
        // World positions are used because the frame and the sectors have different parents.
        frame->transform()->SetPosition(s->transform()->Position());
    }
    if (Image* tile = sectorImage(s)) tile->color = currentColor;
    if (Image* background = sectorImage(s->GetChildObject(0))) background->color = currentBgColor;
}

void LotteryController::PlayLotteryIdel() {
    // Stopping the old pulse first keeps a repeated call from running two at once.
    StopSequence(idel);
    idel = StartSequence(lotteryIdel());
}

Sequence LotteryController::lotteryIdel() {
    for (;;) {
        co_await Wait(0.5f);
        for (int i = 0; i < sectorCount(); ++i) {
            if (i < int(currentStatus.size()) && currentStatus[size_t(i)]) continue;
            GameObject* s = sector(i);
            // Each sector starts 0.1 s after the one before by its index, so a won sector leaves a
            // gap in the wave.
            DOScale(s->transform(), 1.04f, 0.1f).SetLoops(2, LoopType::Yoyo).SetDelay(0.1f * float(i));
        }
        co_await Wait(1.0f);
    }
}

void LotteryController::Roll(std::function<void()> callback) {
    // A roll cut off here does not reach its callback.
    StopAllSequences();
    idel = {};
    GameObject* wheel = gameObject();
    KillTweens(wheel);
    if (GameObject* frame = currentSelect.get()) {
        KillTweens(frame);
        frame->transform()->localScale = glm::vec3(1.0f);
    }
    for (int i = 0; i < sectorCount(); ++i) {
        GameObject* s = sector(i);
        KillTweens(s);
        // Killing a tween leaves the scale where it was, and the last winner was still nodding, so
        // the size is put back by hand.
        s->transform()->localScale = glm::vec3(1.0f);
    }
    StartSequence(roll(std::move(callback)));
}

Sequence LotteryController::roll(std::function<void()> callback) {
    if (SoundManager* sound = sounds()) sound->PlaySlotStart();
    // The wheel squeezes as if pushed into motion.
    Transform* wheel = gameObject()->transform();
    wheel->localScale = glm::vec3(1.0f);
    ObjectRef<GameObject> wheelRef(gameObject());
    DOScale(wheel, 0.85f, 0.1f).OnComplete([wheelRef] {
        if (GameObject* w = wheelRef.get()) DOScale(w->transform(), 1.0f, 0.1f);
    });
    co_await Wait(0.2f);

    // Both lists grow together, so a position drawn from the weights names the same entry in
    // `unwon`. Weights go by the sector's prize kind, not by its place on the wheel.
    std::vector<int> unwon;
    std::vector<float> weights;
    for (int i = 0; i < sectorCount(); ++i) {
        if (i < int(currentStatus.size()) && currentStatus[size_t(i)]) continue;
        unwon.push_back(i);
        weights.push_back(entryOf(lotteryPercentLst, entryOf(ranCoinIndexLst, i, 0), 0.0f));
    }
    if (unwon.empty()) {
        if (callback) callback();
        co_return;
    }
    const std::vector<int> path = lottery::RollPath(unwon, lottery::DrawAim(weights));

    float delay = 0.1f;
    int prev = currentIndex;
    // The last path entry is left for the landing below. On a fresh wheel with aim 0 there are 24
    // steps, and the delay grows from 0.1 to 0.22 s.
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        // The old sector is reset before the new one is lit. With one sector left both are the
        // same, and the other order would wipe the highlight.
        showDefault(prev);
        showSelected(path[k]);
        if (SoundManager* sound = sounds()) sound->PlaySlotEach();
        prev = path[k];
        nod(sector(path[k]), 1.07f, delay, 2);
        co_await Wait(delay);
        if (k % 4 == 3) delay += 0.02f;
    }

    showDefault(prev);
    currentIndex = path.back();
    showSelected(currentIndex);
    if (SoundManager* sound = sounds()) sound->PlaySlotEach();
    // The winner and the frame keep moving until the next Roll stops them and restores their
    // scale.
    nod(sector(currentIndex), 1.07f, 2.0f * delay, -1);
    if (GameObject* frame = currentSelect.get())
        DOScaleY(frame->transform(), 0.93f, 2.0f * delay).SetLoops(-1, LoopType::Yoyo);
    const int kind = entryOf(ranCoinIndexLst, currentIndex, 0);
    coinRolled = kind == 2 && ranSkinId != -1 ? 0 : entryOf(coinNumLst, kind, 0);
    // Marked before the wait and the callback, so a further roll already leaves this sector out.
    if (currentIndex < int(currentStatus.size())) currentStatus[size_t(currentIndex)] = true;
    if (SoundManager* sound = sounds()) sound->PlaySlotEnd();
    co_await Wait(delay);
    if (callback) callback();
}

// This does not check that the last roll won the skin; the caller decides that. The offer stays
// set after a win, so the ownership check is what makes a second call do nothing.
void LotteryController::AddRanSkin() {
    if (ranSkinId == -1) return;
    const std::vector<int>& owned = ApplicationModel::SkinOwnedLst;
    if (std::find(owned.begin(), owned.end(), ranSkinId) != owned.end()) return;
    // Owning the skin and wearing it are one win: a kill between the two writes keeps neither.
    progress::EventBatch skinWon;
    ApplicationModel::AddSkinOwned(ranSkinId);
    ApplicationModel::ChangeSkin(ranSkinId);
}

// Meant for after a roll, when currentIndex is the winner; before one it is the random start
// sector. The marker stays until the next Show.
void LotteryController::MarkCurrent() {
    if (GameObject* s = sector(currentIndex))
        if (GameObject* marker = s->GetChildObject(3)) marker->SetActive(true);
}
