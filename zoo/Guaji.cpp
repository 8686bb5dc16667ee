#include "zoo/Guaji.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/frame/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ImageMaterial.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/EventLogManager.hpp"
#include "services/SoundManager.hpp"
#include "zoo/ZooManager.hpp"
#include "zoo/ZooUIManager.hpp"

using namespace platform;

namespace {

// Texts of the display draw over the rest of the follow canvas, as they did over the park.
constexpr int kTextOrder = 1000;

float widthOf(GameObject* element) {
    if (!element) return 0.0f;
    RectTransform* rect = element->GetComponent<RectTransform>();
    return rect ? rect->Size().x : 0.0f;
}

}  // namespace

int Guaji::CalCoin(int zooIndex, int zooLevel, int animalLevel) {
    const auto& table = ApplicationModel::GuajiCoinLst;
    // A zoo beyond the table earns nothing: its display stays hidden.
    if (zooIndex < 0 || zooIndex >= int(table.size())) return 0;
    const std::vector<int>& row = table[size_t(zooIndex)];
    const int base = zooLevel >= 1 && zooLevel <= int(row.size()) ? row[size_t(zooLevel - 1)] : 0;
    return base + 6 * animalLevel - 6;
}

std::string Guaji::TimeText(float seconds) {
    const long total = seconds > 0.0f ? long(seconds) : 0;  // the bubble truncates the seconds
    char text[32];
    // The hours are the hours part of the span (a day wraps); a batch never waits that long.
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600 % 24, total / 60 % 60, total % 60);
    return text;
}

// ---- Showing and hiding ------------------------------------------------------------------------

void Guaji::OnEnable() {
    if (GameObject* shown = display.get()) shown->SetActive(true);
}

void Guaji::OnDisable() {
    // The interface part stands on the follow canvas, not below this object: it goes with it.
    if (GameObject* shown = display.get()) shown->SetActive(false);
}

Transform* Guaji::displayTransform() {
    GameObject* shown = display.get();
    return shown ? shown->transform() : transform();
}

void Guaji::setShown(bool shown) {
    gameObject()->SetActive(shown);
    // OnEnable / OnDisable carry the interface part along; set it too for a display whose
    // enclosure is hidden, so it shows as soon as the enclosure does.
    if (GameObject* part = display.get()) part->SetActive(shown && gameObject()->ActiveInHierarchy());
}

void Guaji::Init(int index, int level, int animal) {
    if (level > 0) {
        zooIndex = index;
        zooLevel = level;
        animalLevel = animal;
        initNums();
        if (coinNum > 0) {
            timeBgInit();
            mainBgInit();
            stopGauge();
            Transform* root = displayTransform();
            KillTweens(root->GetGameObject());
            root->localScale = glm::vec3(0.0f);
            setShown(true);
            if (gameObject()->ActiveInHierarchy()) {
                ObjectRef<Guaji> self(this);
                DOScale(root, 1.0f, 0.2f).OnComplete([self] {
                    Guaji* guaji = self.get();
                    if (!guaji || !guaji->gameObject()->ActiveInHierarchy()) return;
                    guaji->show();
                    guaji->startGauge();
                });
            }
            return;
        }
    }
    setShown(false);
}

void Guaji::init() {
    initNums();
    timeBgInit();
    mainBgInit();
    stopGauge();
    show();
    startGauge();
}

void Guaji::Hide() {
    Transform* root = displayTransform();
    KillTweens(root->GetGameObject());
    root->localScale = glm::vec3(1.0f);
    ObjectRef<Guaji> self(this);
    DOScale(root, 0.0f, 0.2f).OnComplete([self] {
        if (Guaji* guaji = self.get()) guaji->setShown(false);
    });
}

// ---- The batch and the timer -------------------------------------------------------------------

void Guaji::calCoin() { coinNum = CalCoin(zooIndex, zooLevel, animalLevel); }

void Guaji::calTime() {
    // The zoo clock's rule: a clock set back restarts the timer, so the wait begins again.
    currentTimeOff = ApplicationModel::CalGuajiTimeByIndex(zooIndex);
}

void Guaji::initNums() {
    if (zooIndex >= 0 && zooIndex < int(ApplicationModel::GuajiTimeLst.size()) &&
        ApplicationModel::GuajiTimeLst[size_t(zooIndex)] == 0.0) {
        ApplicationModel::FreshGuajiTime(zooIndex);  // never started: the first show starts it
    }
    calTime();
    calCoin();
}

bool Guaji::IsCanCollect() {
    calTime();
    return currentTimeOff < 1.0f;
}

void Guaji::SetCutoff(float cutoff) {
    Image* gauge = up.get();
    if (gauge && gauge->material) gauge->material->SetFloat(ImageMaterial::Cutoff, cutoff);
}

// ---- Drawing -----------------------------------------------------------------------------------

void Guaji::timeBgInit() {
    if (GameObject* bubble = timeBg.get()) {
        bubble->SetActive(false);
        bubble->transform()->localScale = glm::vec3(0.0f);
    }
    currentSpan = currentTimeOff;
    if (Text* text = time.get()) {
        text->text = TimeText(currentSpan);
        text->sortingOrder = kTextOrder;
    }
}

void Guaji::mainBgInit() {
    if (Text* text = coin.get()) {
        text->text = "<b>+" + std::to_string(coinNum) + "</b>";
        text->sortingOrder = kTextOrder;
    }
    SetCutoff(currentTimeOff / fullTime);
    const bool ready = currentTimeOff <= 0.0f;
    if (GameObject* glow = foguang.get()) glow->SetActive(ready);
    if (ready) {
        if (GameObject* turning = zhuan.get()) turning->SetActive(false);
    } else if (GameObject* streak = saoGuang.get()) {
        KillTweens(streak);
        streak->SetActive(false);
    }
}

void Guaji::stopStreak() {
    if (GameObject* body = moveTrans.get()) {
        KillTweens(body);
        body->transform()->localScale = glm::vec3(1.0f);
    }
    if (GameObject* streak = saoGuang.get()) {
        KillTweens(streak);
        streak->SetActive(false);
    }
}

void Guaji::show() {
    readyShown_ = currentTimeOff <= 0.0f;
    if (readyShown_) {
        stopStreak();
        if (GameObject* body = moveTrans.get()) {
            body->transform()->localScale = glm::vec3(0.95f);
            DOScale(body->transform(), 1.05f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        }
        if (GameObject* streak = saoGuang.get()) {
            const float travel = widthOf(moveTrans ? moveTrans->GetChildObject(0) : nullptr) * 0.5f +
                                 widthOf(streak) * 0.5f;
            Transform* t = streak->transform();
            t->localPosition.x = -travel;
            streak->SetActive(true);
            DOLocalMoveX(t, travel, 2.0f).SetEase(Ease::InQuint).SetLoops(-1, LoopType::Restart);
        }
        return;
    }
    if (GameObject* turning = zhuan.get()) {
        turning->SetActive(true);
        KillTweens(turning);
        turning->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        DOLocalRotate(turning->transform(), {0.0f, 0.0f, -360.0f}, 1.2f, RotateMode::FastBeyond360)
            .SetEase(Ease::InOutCubic)
            .SetLoops(-1, LoopType::Restart);
    }
}

// ---- Sequences ---------------------------------------------------------------------------------

void Guaji::startGauge() { gaugeSequence_ = StartSequence(gaugeLoop()); }

void Guaji::stopGauge() {
    StopSequence(gaugeSequence_);
    gaugeSequence_ = {};
}

Sequence Guaji::gaugeLoop() {
    while (true) {
        co_await Wait(20.0f);
        calTime();
        if (currentTimeOff <= 0.0f) {
            calCoin();
            timeBgInit();
            mainBgInit();
            show();
            co_return;
        }
        SetCutoff(currentTimeOff / fullTime);
    }
}

void Guaji::timeShow() {
    StopSequence(countdownSequence_);
    countdownSequence_ = {};
    if (GameObject* bubble = timeBg.get()) KillTweens(bubble);
    timeBgInit();
    mainBgInit();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTimeWait();
    GameObject* bubble = timeBg.get();
    if (!bubble) return;
    bubble->SetActive(true);
    ObjectRef<Guaji> self(this);
    DOScale(bubble->transform(), 1.0f, 0.5f).SetEase(Ease::OutCirc).OnComplete([self] {
        Guaji* guaji = self.get();
        if (guaji && guaji->gameObject()->ActiveInHierarchy())
            guaji->countdownSequence_ = guaji->StartSequence(guaji->countdown());
    });
}

Sequence Guaji::countdown() {
    for (int tick = 0; tick < 5; ++tick) {
        co_await Wait(1.0f);
        currentTimeOff = std::max(currentTimeOff - 1.0f, 0.0f);
        if (Text* text = time.get()) text->text = TimeText(currentTimeOff);
    }
    if (GameObject* bubble = timeBg.get()) {
        ObjectRef<GameObject> ref(bubble);
        DOScale(bubble->transform(), 0.0f, 0.5f).OnComplete([ref] {
            if (GameObject* b = ref.get()) b->SetActive(false);
        });
    }
}

// ---- Taps --------------------------------------------------------------------------------------

void Guaji::OnGuajiClickDown() {
    GameObject* body = moveTrans.get();
    if (!body) return;
    KillTweens(body);
    body->transform()->localScale = glm::vec3(1.0f);
    DOScale(body->transform(), 0.9f, 0.1f);
    // A press that ends in a drag gets no tap: the body comes back when the finger lifts.
    tappedUp_ = false;
    StopSequence(releaseSequence_);
    releaseSequence_ = StartSequence(awaitRelease());
}

Sequence Guaji::awaitRelease() {
    co_await WaitUntil([] { return !Input::GetMouseButton(0); });
    if (tappedUp_) co_return;
    if (GameObject* body = moveTrans.get()) {
        KillTweens(body);
        DOScale(body->transform(), 1.0f, 0.1f);
    }
    if (readyShown_) show();
}

void Guaji::OnGuaJiClickUp(glm::vec3 clickPos) {
    ZooManager* manager = ZooManager::Instance();
    if (manager && manager->IsUping) return;
    tappedUp_ = true;
    if (GameObject* body = moveTrans.get()) {
        KillTweens(body);
        body->transform()->localScale = glm::vec3(0.9f);
        DOScale(body->transform(), 1.0f, 0.1f);
    }
    const bool wasReady = readyShown_;
    initNums();
    if (currentTimeOff <= 0.0f) {
        // One collection at a time, from the tap on: a second tap during the shrink would pay
        // the same batch twice.
        if (manager && manager->IsGuajiFlying) return;
        if (manager) manager->IsGuajiFlying = true;
        // The timer restarts as the flight begins, so a game closed while coins fly cannot
        // collect the coins already credited a second time.
        ApplicationModel::FreshGuajiTime(zooIndex);
        const int coins = coinNum;
        Transform* root = displayTransform();
        KillTweens(root->GetGameObject());
        ObjectRef<Guaji> self(this);
        DOScale(root, 0.0f, 0.15f).OnComplete([self, coins, clickPos] {
            Guaji* guaji = self.get();
            if (guaji) guaji->setShown(false);
            auto landed = [self, coins] {
                EventLogManager::Instance().LogGameCoinEvent(true, coins, "idle", "");
                if (Guaji* g = self.get()) g->Init(g->zooIndex, g->zooLevel, g->animalLevel);
                if (ZooManager* m = ZooManager::Instance()) {
                    m->RefreshAllUpGrade();
                    m->IsGuajiFlying = false;
                }
            };
            if (ZooUIManager* ui = ZooUIManager::Instance()) ui->FlyGuajiCoin(coins, clickPos, landed);
            else {
                ApplicationModel::AddCoin(coins);
                landed();
            }
        });
        return;
    }
    // A ready display whose clock was set back is filling again: it turns and refills (the
    // bubble's redraw hides its glow and streak).
    if (wasReady) {
        show();
        stopGauge();
        startGauge();
    }
    timeShow();
}
