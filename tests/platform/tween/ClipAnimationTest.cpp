/*
 * Steps the engine by hand through clip playback on a page object and through a small state
 * machine whose states are clips, then compares transform values and playing flags with
 * hand-worked numbers. Two helpers build the clips around one linear tween each, so an expected
 * value is just elapsed time over duration. The state machine's fixture builds on the clip fixture
 * and reuses its frame stepping. Nothing moves between ticks, so checks right after a call see
 * only that call's immediate effect.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/frame/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/AnimalController.hpp"
#include "platform/tween/ClipAnimation.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "tests/support/TweenSupport.hpp"

namespace {

using platform::AnimalController;
using platform::AnimationClip;
using platform::ClipAnimation;
using platform::Ease;
using platform::Engine;
using platform::GameObject;
using platform::TweenSequence;

// A clip that scales its object to `scale` over `seconds` (linear), lasting `length`.
AnimationClip ScaleClip(const std::string& name, float scale, float seconds, float length, bool loop = false) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.loop = loop;
    // The values are captured by copy because the callback runs later, when the clip is played and
    // this function has long returned.
    clip.build = [scale, seconds](TweenSequence& sequence, GameObject& object) {
        sequence.Append(platform::DOScale(object.transform(), scale, seconds).SetEase(Ease::Linear));
    };
    return clip;
}

// A clip that moves its object's local x to `x` over `seconds` (linear).
AnimationClip MoveClip(const std::string& name, float x, float seconds, bool loop = false) {
    // The length stays at the default of AnimationClip; only the tween's own duration is chosen
    // here.
    AnimationClip clip;
    clip.name = name;
    clip.loop = loop;
    clip.build = [x, seconds](TweenSequence& sequence, GameObject& object) {
        sequence.Append(platform::DOLocalMoveX(object.transform(), x, seconds).SetEase(Ease::Linear));
    };
    return clip;
}

class ClipAnimationTest : public tween_test::TweenFixture {
protected:
    void SetUp() override {
        page = GameObject::Create("page");
        anim = page->AddComponent<ClipAnimation>();
        // The tween takes 0.5 s but the clip lasts 1 s, so tests can tell the end of the motion
        // from the end of the clip.
        anim->AddClip(ScaleClip("OpenAnim", 1.0f, 0.5f, 1.0f));
        anim->AddClip(ScaleClip("CloseAnim", 0.0f, 0.5f, 0.5f));
        anim->AddClip(ScaleClip("Idle", 1.2f, 0.25f, 0.0f, true));
        // Starting at zero makes the scale under OpenAnim twice the elapsed seconds until it
        // reaches 1.
        page->transform()->localScale = glm::vec3(0.0f);
    }
    static void Tick(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) Engine::Tick(seconds);
    }
    float Scale() const { return page->transform()->localScale.x; }

    GameObject* page = nullptr;
    ClipAnimation* anim = nullptr;
};

TEST_F(ClipAnimationTest, ClipsKeepTheirOrder) {
    EXPECT_EQ(anim->ClipNames(), (std::vector<std::string>{"OpenAnim", "CloseAnim", "Idle"}));
    anim->AddClip(ScaleClip("CloseAnim", 0.5f, 0.1f, 0.1f));  // replaced where it stands
    EXPECT_EQ(anim->ClipCount(), 3);
    EXPECT_EQ(anim->ClipNames()[1], "CloseAnim");
}

TEST_F(ClipAnimationTest, AClipPlaysForItsLength) {
    EXPECT_TRUE(anim->Play("OpenAnim"));
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_TRUE(anim->IsPlaying("OpenAnim"));
    EXPECT_FALSE(anim->IsPlaying("CloseAnim"));
    EXPECT_EQ(anim->CurrentClip(), "OpenAnim");
    // From 0 to 1 in 0.5 s, a 0.25 s frame covers half the way: 0.5.
    Tick(1, 0.25f);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    Tick(1, 0.25f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(anim->IsPlaying());  // its tweens are done, its length is not
    // These two frames bring the total to 1 s, the clip's length, and the current name empties
    // with it.
    Tick(2, 0.25f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->CurrentClip(), "");
}

TEST_F(ClipAnimationTest, PlayRestartsAndRefusals) {
    anim->Play("OpenAnim");
    Tick(1, 0.25f);
    // The reset exposes a restart: a clip that merely carried on would be 0.5 s in and show 1
    // after the next frame, while a rebuilt one goes from 0 to 0.5.
    page->transform()->localScale = glm::vec3(0.0f);
    anim->Play("OpenAnim");  // built afresh: starts from the scale it finds
    Tick(1, 0.25f);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(anim->IsPlaying("OpenAnim"));  // an unknown name stops nothing
    page->SetActive(false);
    EXPECT_FALSE(anim->IsPlaying());  // hidden: its clips end
    EXPECT_FALSE(anim->Play("OpenAnim"));
}

TEST_F(ClipAnimationTest, StopLeavesTheObjectWhereItStands) {
    anim->Play("OpenAnim");
    Tick(1, 0.25f);
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    // Another full second outlasts the clip, so a sequence still alive would have reached 1.
    // Stopping neither completes nor rewinds it.
    Tick(4, 0.25f);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
}

TEST_F(ClipAnimationTest, LoopingClipsRunUntilStopped) {
    page->transform()->localScale = glm::vec3(1.0f);
    anim->Play("Idle");
    // Forty frames make 10 s, or forty passes of the 0.25 s tween, far beyond what a single pass
    // could fill.
    Tick(40, 0.25f);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    anim->Stop("Idle");
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ClipAnimationTest, CrossFadeLetsTheOldClipRunOnForTheFade) {
    anim->AddClip(MoveClip("Slide", 4.0f, 1.0f));
    anim->Play("Slide");
    Tick(1, 0.25f);
    // From here two clips play at once: the new one is already the current clip, while the old one
    // still answers to its own name until the fade runs out.
    anim->CrossFade("OpenAnim", 0.25f);
    EXPECT_TRUE(anim->IsPlaying("Slide"));
    EXPECT_EQ(anim->CurrentClip(), "OpenAnim");
    Tick(1, 0.25f);
    // Slide covers 4 units in 1 s, so x is 1 before the fade and 2 after its 0.25 s. The same 2
    // two frames later proves that the slide ended with the fade.
    EXPECT_FLOAT_EQ(page->transform()->localPosition.x, 2.0f);  // still sliding during the fade
    EXPECT_FALSE(anim->IsPlaying("Slide"));
    Tick(2, 0.25f);
    EXPECT_FLOAT_EQ(page->transform()->localPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Cross-fading to the clip that plays leaves it going.
    anim->CrossFade("OpenAnim", 0.25f);
    EXPECT_TRUE(anim->IsPlaying("OpenAnim"));
}

TEST_F(ClipAnimationTest, KillingTheObjectsTweensSparesItsClips) {
    anim->Play("OpenAnim");
    platform::DOLocalMoveY(page->transform(), 3.0f, 1.0f);
    // A count of 1 covers just the move made above; a clip reachable through its object would
    // raise it to 2 and stop playing.
    EXPECT_EQ(platform::KillTweens(page), 1);
    EXPECT_TRUE(anim->IsPlaying("OpenAnim"));
}

TEST_F(ClipAnimationTest, PlayAutomaticallyOnBecomingActive) {
    anim->playAutomatically = "OpenAnim";
    // The page was already active when the name was set, so it has to go off and on again to
    // trigger the automatic start.
    page->SetActive(false);
    page->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("OpenAnim"));
}

TEST_F(ClipAnimationTest, ADestroyedPageLeavesNothingRunning) {
    anim->Play("Idle");
    GameObject::Destroy(page);
    // Destruction needs frames to take effect, and Idle loops, so it would never finish by itself.
    // The page and anim pointers must not be used after this.
    Tick(3, 0.25f);
    EXPECT_EQ(platform::ActiveTweenCount(), 0);
}

class AnimalControllerTest : public ClipAnimationTest {
protected:
    void SetUp() override {
        // The base setup comes first; its page stays idle while these tests work on the animal.
        ClipAnimationTest::SetUp();
        animal = GameObject::Create("monkey");
        animal->transform()->localScale = glm::vec3(1.0f);
        controller = animal->AddComponent<AnimalController>();
        controller->AddState("idel", ScaleClip("", 1.1f, 0.5f, 0.0f, true));
        controller->AddState("walk", MoveClip("", 5.0f, 1.0f, true));
        // The last argument names the state to enter once this non-looping clip has lasted its 1
        // s.
        controller->AddState("idel1", ScaleClip("", 0.8f, 0.5f, 1.0f), "idel");
        // False selects the first state, true the second.
        controller->AddBool("isWalk", "idel", "walk");
        // Made active before its states were added: start it the way a fresh animal starts.
        animal->SetActive(false);
        animal->SetActive(true);
    }
    GameObject* animal = nullptr;
    AnimalController* controller = nullptr;
};

TEST_F(AnimalControllerTest, StartsInTheDefaultState) {
    EXPECT_EQ(controller->CurrentState(), "idel");
    EXPECT_TRUE(controller->IsPlaying());
}

TEST_F(AnimalControllerTest, TheBoolParameterSwitchesBetweenItsStates) {
    controller->SetBool("isWalk", true);
    EXPECT_TRUE(controller->GetBool("isWalk"));
    EXPECT_EQ(controller->CurrentState(), "walk");
    Tick(2, 0.25f);
    // 5 units in 1 s, after two frames of 0.25 s: 2.5.
    EXPECT_FLOAT_EQ(animal->transform()->localPosition.x, 2.5f);
    controller->SetBool("isWalk", false);
    EXPECT_EQ(controller->CurrentState(), "idel");
    // Setting a parameter that was never added stores nothing, so it reads back false and the
    // state stays put.
    controller->SetBool("unknown", true);
    EXPECT_FALSE(controller->GetBool("unknown"));
    EXPECT_EQ(controller->CurrentState(), "idel");
}

TEST_F(AnimalControllerTest, AOncePlayedStateGoesOnToItsNext) {
    EXPECT_TRUE(controller->Play("idel1"));
    EXPECT_EQ(controller->CurrentState(), "idel1");
    Tick(2, 0.25f);
    EXPECT_FLOAT_EQ(animal->transform()->localScale.x, 0.8f);
    // The scale is done at 0.5 s, but the state changes only when the clip's full 1 s has passed.
    Tick(2, 0.25f);
    EXPECT_EQ(controller->CurrentState(), "idel");
    EXPECT_FALSE(controller->Play("run"));
}

TEST_F(AnimalControllerTest, BecomingActiveAgainStartsOverWithTheParametersKept) {
    controller->Play("idel1");
    animal->SetActive(false);
    EXPECT_FALSE(controller->IsPlaying());
    // Set while inactive, the value is kept and picks the state on activation: walk, neither the
    // interrupted idel1 nor the default idel.
    controller->SetBool("isWalk", true);
    animal->SetActive(true);
    EXPECT_EQ(controller->CurrentState(), "walk");
}

}  // namespace
