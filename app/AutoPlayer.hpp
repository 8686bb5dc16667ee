#pragma once
// The self-playing bot of --autoplay. It plays the real game scene through the same pointer a
// player uses: the back end asks it, before every frame, where the pointer is and whether it is
// pressed. To shoot it picks the patch whose recolouring by the shot in hand gives the largest
// share of one colour (each candidate tried on a copy of the colour ids), picks a ball of that
// patch the game camera can see, checks that a ray through its screen point lands on that very
// ball, then presses and releases there; a patch on the far side is first turned into view by
// drags. A share of its shots (missShare) goes to a random visible ball instead, so levels are
// lost too. Pages are passed by tapping their buttons' screen rectangles, the stand-in video by
// its close button once it has run.
//
// It counts levels by their outcome (won: the level-finish or win page; lost: the fail page) and
// is done after `levels` of them, once no coins are flying and the zoo cover is open, so the
// record it prints holds every coin paid; it gives up, saying where, when a level does not end
// within kLevelTimeLimit simulated seconds of its start, or the pages between two levels (or
// the last coins' flight) take as long.
// A stage it has lost kStageLossesBeforeSkip times in a row is skipped (a video) when the fail
// page offers that, so one stage it cannot win does not hold up the run.
//
// In the zoo it plays through the same pointer: it taps ready idle displays to collect them, the
// enclosure to build next and the enclosures whose upgrades the balance (or a free or watched
// video's animal) pays, the boat when the trip is open, answers the zoo's popups, and goes back to
// play by the collection page's back button; enclosures out of sight are dragged into view. It
// prints one line per stay in a zoo area (ZooVisitLine). Each stay is limited to
// kZooVisitLimit simulated seconds.
//
// It also keeps a ledger of the coin events the analytics receive during its run; the end of the
// run sets them against the balance's change (CoinCheck).
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/CoinLedger.hpp"
#include "app/Options.hpp"

class Ball;
class ZooManager;
class ZooUIManager;
class ZooUpPage;

namespace platform {
class Collider;
class GameObject;
}  // namespace platform

namespace app {

class AutoPlayer {
public:
    // Simulated seconds a level may last before the bot gives up (shots, drags, pages and all).
    static constexpr double kLevelTimeLimit = 240.0;
    // Losses of one stage in a row after which the bot takes the fail page's skip when offered.
    static constexpr int kStageLossesBeforeSkip = 3;
    // Simulated seconds one stay in a zoo area may last (every build, upgrade and collection).
    static constexpr double kZooVisitLimit = 240.0;

    struct Settings {
        int levels = 10;         // levels to play to their outcome
        double missShare = 0.0;  // 0..1: share of shots aimed at a random ball
        uint32_t seed = 1;       // the bot's own choices
        std::ostream* out = nullptr;  // one line per level; null: silent
    };

    // The pointer for one frame: pressed or not, where (pixels, origin bottom-left).
    struct Pointer {
        bool down = false;
        glm::vec2 position{0.0f};
    };

    // Puts the coin ledger in front of the analytics sink installed now, for the bot's lifetime.
    explicit AutoPlayer(Settings settings);
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Called once before each frame: what the pointer does in it.
    Pointer NextPointer();
    // Called once after each frame: notes levels starting and ending.
    void AfterFrame();

    // Whether `levels` levels have ended, no coin flight is under way (its coins are all
    // credited) and the zoo cover is open, or the bot gave up.
    bool Done() const { return Finished() || Failed(); }
    bool Finished() const { return played_ >= settings_.levels && !CoinFlightUnderWay() && !ZooCoverShowing(); }
    // Whether coins are still flying to the counter (in the game scene or the zoo), or stars to
    // the zoo's star counter.
    static bool CoinFlightUnderWay();
    // Whether a zoo loading cover is over the screen (closing, shut or opening), in either scene.
    static bool ZooCoverShowing();
    bool Failed() const { return !failure_.empty(); }
    // Why and where the bot gave up; empty while it has not.
    const std::string& Failure() const { return failure_; }
    // Levels won and lost by stage type, and which pages the bot passed.
    std::string Summary() const;
    // Levels played to their outcome.
    int Played() const { return played_; }
    // The coins the analytics recorded (earned, spent, by product type) beside the balance at
    // the first page and now, and whether earned - spent equals the balance's change: one line.
    std::string CoinCheck() const;
    // Whether earned - spent equals the balance's change (true before the first page).
    bool CoinsConsistent() const;

private:
    struct Level {
        bool open = false;
        int stage = 0, level = 0, stageType = 0, modelType = 0;
        int shots = 0;
        int turns = 0;  // drags that turned the model
        bool revived = false;
        double startedAt = 0.0;
    };
    struct Tally {
        int won = 0, lost = 0;
    };

    void plan();
    // The love-it, rate and settings popups over the page: love-it answered yes, a star of four
    // or five picked and rated, the settings closed again (home) or continued (in a level); and
    // the settings opened now and then from the home page and from a level's start.
    bool planPopUps();
    bool openSettings();
    // Notes each of those popups in the seen list once per opening.
    void notePopUps();
    bool planPages();
    bool planSignIn();
    bool planShot();
    void queueTap(glm::vec2 at, int waitFramesAfter);
    void queueDrag(glm::vec2 from, glm::vec2 by);
    void wait(int frames);
    // Taps the first of `names` that is a live button on the current page; says which in `tapped`.
    bool tapButtonNamed(const std::vector<std::string>& names, std::string* tapped = nullptr);
    // Whether this home visit looks in at the skins page; there, presses one cell, then back.
    bool skinsVisitDue() const;
    void planSkinPage();
    // The same for the buttons under `root`.
    bool tapButtonIn(platform::GameObject* root, const std::vector<std::string>& names, std::string* tapped = nullptr);
    // The win page: notes its type (and the wheel) as it opens, and which of its buttons to take.
    void noteWinShown();
    std::vector<std::string> winPageButtons() const;
    // The ball a ray through `screen` lands on as the driver aims, or null.
    Ball* ballUnder(glm::vec2 screen) const;
    // A screen point of `ball` whose ray lands on it, when there is one.
    bool aimPoint(Ball* ball, glm::vec2& at) const;
    void endLevel(bool won);
    // The fail page's answer: skip or retry, by the losses of this stage in a row.
    std::vector<std::string> failPageChoice() const;
    // Notes which fail page this is: "fail (skip)" or "fail (no skip)".
    void noteFailPage();
    void giveUp(const std::string& why);
    std::string where() const;

    // ---- The zoo (AutoPlayerZoo.cpp) ----
    // One stay in a zoo area, from its scene's start to the scene's end.
    struct ZooVisit {
        bool open = false;
        int number = 0;
        int area = 0;
        uint64_t driver = 0;  // the instance id of the stay's zoo driver
        double startedAt = 0.0;
        std::map<int, std::pair<int, int>> before;  // zoo -> (zoo level, animal level) at arrival
        long long idleBefore = 0;                   // idle coins the ledger held at arrival
        std::vector<int> collectedFrom;             // zoos whose ready batch was tapped
        bool boatTaken = false;                     // the boat (or the travel popup's go) was tapped
        int sailTo = -1;                            // the area the stay ended in by boat
        bool toPlay = false;                        // left by a popup's play button
        std::map<int, int> taps;                    // taps by target (zooTarget) this stay
        std::map<int, int> drags;                   // drags towards a target that brought it no nearer
        struct Drag {
            int count = 0;      // drags towards the target this stay
            float seenX = 0.0f; // where its middle showed before the last one (pixels)
            float by = 0.0f;    // how far the finger moved then
        };
        std::map<int, Drag> lastDrag;
        std::set<int> videoRefused;                 // zoos whose animal video was not ready
        bool lockedShown = false;                   // the unbuildable current zoo was tapped once
        bool moreMoneyShown = false;                // the gray zoo button was tapped once
        std::string popupOpen;                      // the zoo popup open at the last plan
        double popupSince = 0.0;
        int page = -1;                              // the zoo page current at the last plan
        double pageSince = 0.0;
    };
    // Plays the zoo while a zoo scene runs; false outside one.
    bool planZoo();
    bool planZooPopUps(ZooUIManager& ui);
    void planZooUpPage(ZooManager& manager, ZooUpPage& page);
    void planCollectPage(ZooManager& manager, ZooUIManager& ui);
    // Taps `target` (a collider the driver answers) where its ray lands first, or drags the park
    // towards it when no such point is in view. False when it is out of reach for this stay.
    bool tapInPark(ZooManager& manager, platform::Collider* target, int key);
    void queueParkDrag(glm::vec2 from, float byX);
    void beginZooVisit(ZooManager& manager);
    // Ends the stay (its line) once the next scene is there: another area or the game scene.
    void noteZooVisitEnd();
    // "autoplay zoo: visit N area S: built [..], upgraded [..], animals [..], collected X coins
    // from [..], sailed to area S'" (or "back to play").
    std::string ZooVisitLine() const;
    ZooVisit zoo_;
    int zooVisits_ = 0;
    int zooSails_ = 0;         // sails since the zoo was entered from the game scene
    double zooLeftAt_ = -1.0;  // when the last stay ended (the pages' limit counts from there)
    float zooDragGain_ = 0.5f; // screen pixels the park moves per pixel of drag, as last measured

    Settings settings_;
    std::mt19937 random_;
    std::vector<Pointer> script_;  // frames still to play, in order
    glm::vec2 lastPosition_{0.0f};
    Level current_;
    int played_ = 0;
    std::map<int, Tally> tally_;         // by stage type
    std::map<std::string, int> pages_;   // pages passed by their buttons
    // Every page and popup the bot met, by name ("home", "win (boss)", "sign-in", ...), with
    // how often: the summary's list of what a run has covered.
    std::map<std::string, int> seen_;
    void noteSeen(const std::string& name) { ++seen_[name]; }
    bool signInOpen_ = false;     // the sign-in popup was open at the last plan
    bool signInByVideo_ = false;  // and is claimed by its video (else by the plain button)
    // The sign-in's choice has its own stream: a day's popup does not shift the bot's other choices.
    std::mt19937 signInRandom_;
    // Notes the extra-shots toast each time it comes up (it asks nothing of the bot).
    void noteToast();
    bool toastShowing_ = false;
    // Which of the popups were open after the last frame: love-it, rate, settings from home,
    // settings in a level.
    bool loveOpen_ = false, rateOpen_ = false, homeSettingsOpen_ = false, levelSettingsOpen_ = false;
    int homeSettingsVisit_ = 0;   // the home visit whose settings were opened
    int levelSettingsLevel_ = -1; // the level whose settings were opened
    int zooTrips_ = 0;                   // zoo buttons taken (the trip comes back to the level scene)
    bool homeZooTaken_ = false;
    int homeVisits_ = 0;                 // times the home page became current
    bool skinCellPressed_ = false;       // on this visit of the skins page
    bool takeRewardVideo_ = false;       // this reward win is taken with its video
    int lastBallNum_ = -1;
    int lastPage_ = -1;
    double pageSince_ = 0.0;
    double lastOutcomeAt_ = 0.0;
    int turnsForShot_ = 0;
    int lostSight_ = 0;
    int lossStage_ = -1, lossStageType_ = -1;  // the stage whose losses in a row are counted
    int stageLosses_ = 0;
    int skips_ = 0;  // skip buttons taken on the fail page
    CoinLedger coins_;
    bool startCoinKnown_ = false;  // the balance is read once the first page shows (progress loaded)
    int startCoin_ = 0;
    std::string failure_;
};

// The bot's settings from the command line (--autoplay-levels, --autoplay-miss, --seed), its
// level lines going to `out`.
// Where a player would tap for the best shot in view now (the patch that leaves the largest
// share of one colour, of those the camera sees), in screen pixels; false when no ball is in
// reach. The browser tests play by it.
bool BestShotInView(glm::vec2& at);

// Where a player would tap now to open the enclosure of `zooIndex` in the zoo area shown: a
// point of the zoo camera's view whose ray meets the enclosure's tap box first, on no button, in
// screen pixels. False when no zoo area is shown or the enclosure is out of view. The browser
// tests tap by it.
bool ZooEnclosureTapPoint(int zooIndex, glm::vec2& at);

AutoPlayer::Settings AutoPlaySettings(const Options& options, std::ostream* out);

// After the bot's run: the failure (if any) to stderr, the summary, the coin check and the
// progress record to `report`. Returns the exit code: 0 when every level was played and the
// coins add up, 1 when the bot gave up, the run ended first (after `framesRun` frames), or the
// coin events disagree with the balance.
int FinishAutoPlay(const AutoPlayer& bot, std::ostream& report, int framesRun);

// The headless run of the bot: `step` plays one frame with the pointer the bot gives, until the
// bot is done or --frames frames have run. Returns FinishAutoPlay's exit code.
int RunAutoPlayer(const Options& options, std::ostream& report,
                  const std::function<void(const AutoPlayer::Pointer&)>& step);

}  // namespace app
