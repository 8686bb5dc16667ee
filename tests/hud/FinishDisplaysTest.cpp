/*
 * Runs two animated progress displays in the headless HudWorld: a track of four nodes and a boss,
 * and an animal picture that fills up to a percentage. Small fixtures build each display by hand
 * and give it pictures; the tests then let simulated time pass and read fills, texts, scales and
 * pictures. Init sets the starting state of both. The track is then started with Show, while the
 * animal display runs by itself after the delay passed to Init.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/FinishAnimalPercentController.hpp"
#include "hud/FinishStagePercentController.hpp"
#include "platform/render/Sprite.hpp"
#include "tests/hud/HudWorld.hpp"

using namespace platform;
using hud_test::Element;
using hud_test::HudWorld;
using hud_test::TextElement;

namespace {

// The pictures all have the same bytes, 2 x 3 pixels of 4 bytes, so only the pointer tells which
// one a display chose.
std::shared_ptr<Sprite> picture() { return Sprite::FromPixels(2, 3, std::vector<uint8_t>(2 * 3 * 4, 255)); }

// The boss track with pictures told apart by pointer.
struct BossTrack {
    explicit BossTrack(HudWorld& w) {
        GameObject* root = Element("StagePercent", w.canvas->transform());
        track = root->AddComponent<FinishStagePercentController>();
        fill = Element("Fill", root->transform())->AddComponent<Image>();
        fill->type = ImageType::Filled;
        track->currentPercent = fill;
        for (int i = 0; i < 4; ++i) {
            Image* node = Element("Node", root->transform())->AddComponent<Image>();
            // Nodes() reads the tick as child 0, so no other child may be added to the node before
            // it.
            Element("Tick", node->transform());
            track->normalStageLst.push_back(node);
        }
        track->bossStage = Element("Boss", root->transform())->AddComponent<Image>();
        track->normalSpriteLst = {picture(), picture(), picture()};
        track->bossSpriteLst = {picture(), picture()};
    }
    // One letter a node: the picture index it shows ("t" after it when its tick shows), then
    // the boss's picture index.
    std::string Nodes() const {
        // Stage 2 after Init gives "2t 1 0 0 0": the first node passed and ticked, the second just
        // played, two still to come, then the boss. A picture from outside the lists leaves no
        // digit, so the comparison fails.
        std::string out;
        for (const auto& node : track->normalStageLst) {
            for (int p = 0; p < 3; ++p)
                if (node->sprite == track->normalSpriteLst[p]) out += char('0' + p);
            if (node->transform()->GetChild(0)->GetGameObject()->ActiveSelf()) out += 't';
            out += ' ';
        }
        for (int p = 0; p < 2; ++p)
            if (track->bossStage->sprite == track->bossSpriteLst[p]) out += char('0' + p);
        return out;
    }
    FinishStagePercentController* track = nullptr;
    Image* fill = nullptr;
};

}  // namespace

TEST(BossTrack, InitDrawsTheTrackForTheStageJustPlayed) {
    struct Case {
        int stage;
        float fill;
        const char* nodes;
    };
    // Stages repeat in fives: 6 draws like 1, 13 is the third node, and 10 is the boss, whose own
    // digit turns to 1. The fill starts at the played node's centre, (2 - 0.5) x 0.2 = 0.3 for
    // stage 2, except that the first node starts at 0.
    const Case cases[] = {
        {1, 0.0f, "1 0 0 0 0"},   {2, 0.3f, "2t 1 0 0 0"},   {4, 0.7f, "2t 2t 2t 1 0"},
        {6, 0.0f, "1 0 0 0 0"},   {10, 0.9f, "2t 2t 2t 2t 1"}, {13, 0.5f, "2t 2t 1 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        HudWorld w;
        BossTrack b(w);
        b.track->Init(c.stage);
        EXPECT_NEAR(b.fill->fillAmount, c.fill, 1e-5f);
        EXPECT_EQ(b.Nodes(), c.nodes);
    }
}

TEST(BossTrack, ShowStepsTheFillToTheNextNodeAndLightsIt) {
    struct Case {
        int stage;
        float from, to;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {1, 0.1f, 0.3f, "1 0 0 0 0", "2t 1 0 0 0"},
        {3, 0.5f, 0.7f, "2t 2t 1 0 0", "2t 2t 2t 1 0"},
        {4, 0.7f, 1.0f, "2t 2t 2t 1 0", "2t 2t 2t 2t 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        HudWorld w;
        BossTrack b(w);
        b.track->Init(c.stage);
        b.track->Show();
        EXPECT_EQ(b.Nodes(), c.before);
        w.h.RunSeconds(0.1);
        // The fill moves in steps of 0.02 every 0.02 s from the node just played.
        w.h.RunSeconds(0.05);
        // After 0.15 s the fill must have begun but not ended: the shortest run, 0.1 to 0.3, takes
        // 10 steps or 0.2 s. Stage 1 must be past 0.1 by now although Init drew it at 0.
        EXPECT_GT(b.fill->fillAmount, c.from);
        EXPECT_LT(b.fill->fillAmount, c.to);
        const float steps = (c.to - c.from) / 0.02f;
        // Stage 4 needs (1.0 - 0.7) / 0.02 = 15 steps or 0.3 s; the extra 0.3 s is margin before
        // the end state is read.
        w.h.RunSeconds(steps * 0.02 + 0.3);
        EXPECT_FLOAT_EQ(b.fill->fillAmount, c.to);
        EXPECT_EQ(b.Nodes(), c.after);
        EXPECT_EQ(b.track->normalStageLst[0]->transform()->localScale.x, 1.0f);
    }
}

TEST(BossTrack, FillsSitAtTheNodeCentresAndTheBossAtTheEnd) {
    EXPECT_NEAR(FinishStagePercentController::FillAt(1), 0.1f, 1e-6f);
    EXPECT_NEAR(FinishStagePercentController::FillAt(2), 0.3f, 1e-6f);
    EXPECT_NEAR(FinishStagePercentController::FillAt(4), 0.7f, 1e-6f);
    // By node centres 5 would give 0.9; the boss fills the track to its end instead, and 6 stays
    // there rather than starting a new track.
    EXPECT_EQ(FinishStagePercentController::FillAt(5), 1.0f);
    EXPECT_EQ(FinishStagePercentController::FillAt(6), 1.0f);
}

namespace {

struct AnimalDisplay {
    explicit AnimalDisplay(HudWorld& w, int animals = 12) {
        root = Element("AnimalPercent", w.canvas->transform());
        root->AddComponent<Image>();
        display = root->AddComponent<FinishAnimalPercentController>();
        in = Element("In", root->transform())->AddComponent<Image>();
        in->type = ImageType::Filled;
        display->thisAnimalIn = in;
        display->percent = TextElement("Percent", root->transform());
        logo = Element("Logo", root->transform());
        display->logo = logo;
        for (int i = 0; i < animals; ++i) {
            display->animalBgSpriteLst.push_back(picture());
            display->animalInSpriteLst.push_back(picture());
        }
    }
    std::string Text() const { return display->percent->text; }
    GameObject* root = nullptr;
    FinishAnimalPercentController* display = nullptr;
    Image* in = nullptr;
    GameObject* logo = nullptr;
};

}  // namespace

TEST(AnimalCompletion, FiftyToSeventyFiveShowsItsFirstStepAs52AndEndsAt75) {
    HudWorld w;
    AnimalDisplay a(w);
    ASSERT_TRUE(a.display->Init(3, 50, 75, 1.5f));
    EXPECT_EQ(a.root->GetComponent<Image>()->sprite, a.display->animalBgSpriteLst[3]);
    EXPECT_EQ(a.in->sprite, a.display->animalInSpriteLst[3]);
    EXPECT_EQ(a.Text(), "50%");
    EXPECT_FLOAT_EQ(a.in->fillAmount, 0.5f);
    EXPECT_EQ(a.root->transform()->localScale.x, 0.0f);
    w.h.RunSeconds(1.45);
    EXPECT_EQ(a.root->transform()->localScale.x, 0.0f) << "it waits for the delay";
    w.h.RunSeconds(0.3);  // popped in by 1.7 s
    EXPECT_EQ(a.root->transform()->localScale.x, 1.0f);
    EXPECT_EQ(a.Text(), "50%") << "the fill waits 0.1 s";
    // Stops on the first change of text, so the first step is caught without working out its exact
    // time. That step goes from 50 to 52.5; the text rounds it, the fill keeps 0.525.
    ASSERT_TRUE(w.h.RunUntil([&] { return a.Text() != "50%"; }, 30));
    EXPECT_EQ(a.Text(), "52%") << "52.5 rounds to the even neighbour";
    EXPECT_FLOAT_EQ(a.in->fillAmount, 0.525f);
    w.h.RunSeconds(0.5);
    EXPECT_EQ(a.Text(), "75%");
    EXPECT_FLOAT_EQ(a.in->fillAmount, 0.75f);
    EXPECT_FALSE(a.logo->ActiveSelf());
}

TEST(AnimalCompletion, ACompleteAnimalShowsItsBadgePulsingEvery1Point2Seconds) {
    HudWorld w;
    AnimalDisplay a(w);
    ASSERT_TRUE(a.display->Init(0, 80, 100, 0.8f));
    ASSERT_TRUE(w.h.RunUntil([&] { return a.logo->ActiveSelf(); }, 120));
    EXPECT_EQ(a.Text(), "100%");
    float largest = 0.0f;
    // The scale is sampled once a frame and its peak can fall between two frames, hence the
    // tolerance below.
    for (int i = 0; i < 10; ++i) {
        w.h.RunFrames(1);
        largest = std::max(largest, a.logo->transform()->localScale.x);
    }
    EXPECT_NEAR(largest, 1.1f, 0.02f);
    w.h.RunSeconds(0.5);
    EXPECT_EQ(a.logo->transform()->localScale.x, 1.0f) << "two pulses of 0.2 s, then rest";
    // Without this reset the first pulse's peak would satisfy the second check.
    largest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        w.h.RunFrames(1);
        largest = std::max(largest, a.logo->transform()->localScale.x);
    }
    EXPECT_NEAR(largest, 1.1f, 0.02f) << "and again 1.2 s later";
}

TEST(AnimalCompletion, WithoutAPictureForTheAnimalItHides) {
    // With 12 pictures the valid indexes are 0 to 11, so these two lie just past either end.
    for (int index : {12, -1}) {
        HudWorld w;
        AnimalDisplay a(w);
        EXPECT_FALSE(a.display->Init(index, 100, 100, 1.5f)) << index;
        EXPECT_FALSE(a.root->ActiveSelf()) << index;
    }
    // An animal whose picture could not be read hides alone; the next one shows its own.
    HudWorld w;
    AnimalDisplay a(w);
    // The background for 4 is still there: one missing picture of the pair is enough to hide the
    // display.
    a.display->animalInSpriteLst[4] = nullptr;
    EXPECT_FALSE(a.display->Init(4, 50, 75, 0.0f));
    EXPECT_FALSE(a.root->ActiveSelf());
    // The same display is used again, so Init has to turn the root back on after the failed call
    // hid it.
    ASSERT_TRUE(a.display->Init(5, 50, 75, 0.0f));
    EXPECT_TRUE(a.root->ActiveSelf());
    EXPECT_EQ(a.in->sprite, a.display->animalInSpriteLst[5]);
}
