#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/facilities/DateTime.hpp"
#include "platform/facilities/Facilities.hpp"
#include "progress/ModelType.hpp"
#include "progress/StageType.hpp"
#include "progress/StoredForms.hpp"
#include "progress/ZooLvData.hpp"

namespace platform {
class Sprite;
}  // namespace platform

// The player's progress record: everything achieved, the two settings and the fixed game
// tables, shared by every scene for the whole process.
//
// Persistence is write-through: each operation that changes a stored field writes that one
// key to the injected key-value store before it returns. The field itself changes first; an
// operation that raises an event on the EventManager hub raises it with the field already
// changed and writes the key right after, as each operation below says.
// One player event is one transaction of the store: the keys an operation writes are kept
// together (NextLevel, FailToAnimalStage, AddStar, SignFresh, the load), and a page whose event
// calls several operations holds a progress::EventBatch around them, so a kill leaves the
// record before or after the whole event, never in between. The event's analytics lines go
// out after its writes are kept (AfterEvent).
// Fields are read directly by the rest of the game; outside code writes only CurrentLevel
// (level driver), IsLoveIt (rate popup, then SaveIsLoveIt), CouldShowRate, and an entry of
// FirstOutLst (travel popup, then SaveFirstOutLst).
//
// Set-up runs once, on Init or on the first operation called, and ends with loadOrInit.
// Stored values are checked as they are read: a value that is not its stored form counts as
// absent, and each value is kept in its key's range (see loadOrInit); each stored value not
// used as stored is named in the log, with what the game uses instead.
// The list and map fields are the same objects for the whole process, but a load assigns
// their contents: element references and iterators into them do not survive loadOrInit
// (GetZooLevelByIndex's entries do).
// Main thread only.
class ApplicationModel {
public:
    // ---- Set-up -------------------------------------------------------------------------------

    // Sets up the record with the store, resources, clock, haptics and analytics of
    // platform::GetFacilities(); call once at start-up, after the facilities are set (the first
    // operation does it otherwise). A missing store or clock is replaced by a memory store or the
    // system clock (progress then does not survive the process). Calling it again starts over
    // from the store, dropping the fields that are not stored.
    static void Init();
    // Sets up a fresh record on these facilities (none is owned; each must outlive the record):
    // every field back to its initial value, the fixed tables, then loadOrInit.
    static void Init(platform::KeyValueStore* store, platform::ResourceLoader* resources,
                     platform::DeviceClock* clock, platform::Haptics* haptics = nullptr,
                     platform::AnalyticsSink* analytics = nullptr);
    // True once set-up has run.
    static bool IsSetUp();
    // Whether the store keeps the progress beyond this run, and why not (the home page tells
    // the player); Kept before set-up.
    static platform::StoreKeeping ProgressKeeping();

    // ---- Player events -----------------------------------------------------------------------------

    // Opens and ends one player event: every write between them, and in events opened inside,
    // is one transaction of the store, kept when the outermost event ends. In pairs; they nest
    // (progress::EventBatch holds one for a scope).
    static void BeginEvent();
    static void EndEvent();
    // Runs `action` once the open event's writes are kept, or at once outside an event: the
    // analytics lines of an event follow its commit, so a kill never reports what was not kept.
    static void AfterEvent(std::function<void()> action);
    // Forgets the facilities, the hooks and every field, as before the first use: a fresh
    // record for each test case.
    static void ResetForTests();

    // The zoo scene driver's re-read of one enclosure (ReSetZoo), called by NextZooIndex with the
    // new index. The driver sets it while it lives and clears it (empty function) when it goes.
    static void SetReSetZooHandler(std::function<void(int zooIndex)> handler);
    // The rewarded-video service's readiness answer for (position, game type), asked by the video
    // zoo-pick queries. While none is set, no video is ready.
    static void SetRewardReadyQuery(std::function<bool(const std::string& position, const std::string& gameType)> query);

    // ---- Stored fields (key = field name unless noted) ------------------------------------------

    static inline int IsMusicOn = 1;             // 1 on, 0 off: the switch for all sound
    static inline int IsVibrated = 1;            // 1 on, 0 off
    static inline int CurrentStage = 1;          // stage number from 1 (normal and boss stages only)
    static inline int CurrentCoin = 0;           // coin balance
    static inline int CurrentAnimalIndex = 0;    // index into AnimalIdLst being built; 12 when all are done
    static inline int CurrentZooIndex = 0;       // zoo to be built next; every zoo below it is built
    static inline int CurrentStageType = 1;      // a StageType value
    static inline int CurrentStar = 0;           // stars towards the next star level
    static inline int CurrentStarLevel = 0;      // star level from 0 (shown plus one), at most 12
    static inline int QVStartNum = 0;            // game starts
    static inline progress::ZooLevelMap ZooLevelDic;       // zoo index -> {zoo level, animal level}
    static inline std::vector<ZooLvData> ZooLvDataLst;  // the zoo table, from "Zoo/ZooLvData" on every load
    static inline int CurrentSkinId = 0;         // skin in use, one of SkinOwnedLst
    static inline std::vector<int> SkinOwnedLst{0};
    static inline int SignNum = 0;               // sign-in days counted, 0 before the first, then 1..7
    static inline platform::LocalDateTime LastSignTime;   // key "LastSignTimeV2": local midnight of the last sign-in
    static inline platform::LocalDateTime FirstOpenTime;  // key "FirstOpenTimeV2": the first start
    static inline int CurrentAnimalPercent = 0;  // 0..100, completion of the current animal
    static inline std::vector<double> GuajiTimeLst;  // per zoo: zoo-clock seconds of the last idle restart, 0 = never
    static inline int IsLoveIt = 0;              // 1 once the rate popup has been shown
    static inline std::optional<std::vector<int>> FirstOutLst;  // per zoo area: 1 once travelled on; absent until needed
    static inline int StartBallNum = 10;         // shots at the start of the current stage
    static inline std::vector<int> ModelTypeIdLst;  // ModelType values: the shape cycle, head = shape in use

    // ---- Fields that are not stored ---------------------------------------------------------------

    static inline int CurrentLevel = 0;          // 0..2, level within a normal stage
    static inline ModelType CurrentModelType = ModelType::Mesh_Sphere;
    static inline int CurrentDifficulty = 1;     // 0..4
    static inline float FullGuajiTime = 7200.0f; // seconds of idle time that fill a zoo's batch
    static inline bool CouldShowRate = false;    // an animal stage was won since the love-it popup last opened

    // ---- Fixed tables ------------------------------------------------------------------------------

    static const std::vector<int> AnimalIdLst;               // 12 animal ids; the position is the animal index
    static const std::map<int, std::string> AnimalNameDic;   // animal id -> name used in resource paths
    static const std::vector<int> StarExperencetLst;         // entry n: stars that complete star level n
    static const std::vector<int> WinAnimalPercentLst;       // by animal index: percent added by a normal stage win
    static const std::vector<int> FailAnimalPercentLst;      // by animal index: percent added by a lost level
    static const std::vector<std::vector<int>> GuajiCoinLst; // [zoo index][zoo level - 1]: base idle coins
    static constexpr int SkinCount = 9;                      // ball skins there are, ids 0..8

    // ---- Load, settings, storage (keys named in quotes are written) --------------------------------

    // Reads every stored field or sets its default, in the fixed order; on a first install it
    // writes exactly "ModelTypeIdLst", "ZooLvDataLst", "FirstOpenTimeV2" and "LastSignTimeV2",
    // as one event. A value of the wrong kind (a text or a real for an int key, NULL, a blob) or
    // outside its key's range (the README's table: switches 0/1, percent 0..100, sign-in days
    // 0..7, owned skins 0..8 with 0, the skin in use owned, start shots 10/15/20, zoo levels
    // within the zoo table, idle timers within the zoo clock) is replaced by its default or kept
    // in range. Logs one line per stored key it could not use as stored (once per set-up).
    // Last, it finishes a build cut short (finishInterruptedBuild).
    static void loadOrInit();
    // A zoo at CurrentZooIndex whose zoo level is above 0 was built by a run that ended while
    // the build's stars flew: restarts its idle timer, gives it its first animal (animal level at
    // least 1, "ZooLevelDic" written) and moves CurrentZooIndex on (NextZooIndex), as the build
    // would have once its stars landed. Otherwise nothing. Called by loadOrInit.
    static void finishInterruptedBuild();
    // True when music is on.
    static bool MusicOn();
    // Flips music on/off; writes "IsMusicOn".
    static void ChangeMusic();
    // True when vibration is on.
    static bool VibrateOn();
    // Flips vibration on/off; writes "IsVibrated".
    static void ChangeVibrate();
    // One medium haptic pulse, unless vibration is off.
    static void Vibrating();
    // Counts one game start; writes "QVStartNum".
    static void MarbeloStart();
    // Writes ZooLevelDic under "ZooLevelDic".
    static void SaveZooLevelDic();
    // Reads the zoo table from the resource "Zoo/ZooLvData" (empty when missing or damaged) and
    // writes it under "ZooLvDataLst".
    static void SetZooLvDataLst();
    // Writes IsLoveIt under "IsLoveIt" (the rate popup sets the field first).
    static void SaveIsLoveIt();
    // Writes FirstOutLst under "FirstOutLst" (the travel popup sets an entry first); nothing while absent.
    static void SaveFirstOutLst();

    // ---- Stage rules -------------------------------------------------------------------------------

    static bool IsNormalStage();
    static bool IsBossStage();
    static bool IsAnimalStage();
    // Advances after a won or skipped level or a finished animal stage. Between the levels of a
    // normal stage nothing is written; a stage change writes "ModelTypeIdLst", "CurrentStage"
    // and "CurrentStageType".
    static void NextLevel();
    // Rotates the shape cycle for a stage change (CurrentStageType already set) and returns the
    // shape to use, which it also sets as CurrentModelType.
    static ModelType GetNextModeType();
    // Moves the last entry of the shape cycle to the front.
    static void FailReModelType();
    // On a retry after a failure with the animal complete: plays its animal stage first, then the
    // failed stage again from level 0 with the same shape. Otherwise nothing.
    static void FailToAnimalStage();
    // Computes the difficulty 0..4 of the current stage, stores it in CurrentDifficulty, returns it.
    static int GetDifficulty();
    // Shots for a new stage (10, 15 or 20); stores StartBallNum and writes "StartBallNum".
    static int GetStartBallNumCurrent();
    // The colour ids the current level may use (a new list each call).
    static std::vector<int> GetOrignColorIdLst();
    // Adds to the animal completion, capped at 100; writes "CurrentAnimalPercent".
    static void AddAniamlPercent(int thisPercent);
    // Animal completion back to 0; writes "CurrentAnimalPercent".
    static void SetAniamlPercent0();

    // ---- Animals -----------------------------------------------------------------------------------

    // Id of the animal being built; once all are done (index 12), the last animal's id.
    static int GetCurrentAnimalId();
    // Moves on to the next animal (never past 12); writes "CurrentAnimalIndex"; returns its id,
    // or AnimalIdLst[0] when all are done.
    static int GetNextAnimalId();
    // Name of the animal at `index` ("monkey"...), or "" for an index outside the table.
    static std::string GetAnimalNameByIndex(int index);
    // Resource path of the current animal's model template, "AnimalPrefabMine/<name>_model".
    static std::optional<std::string> GetCurrentAnimalGo();
    // An animal's picture, read from GetPhotoPath; nullptr for an id that is not an animal and
    // for a picture that is missing or damaged, whose file is then named in the log once.
    static std::shared_ptr<platform::Sprite> GetPhotoById(int animalId, bool isLocked);
    // Resource path of an animal's picture, "AnimalCutMine/<name>_locked" or "_unlocked" (a PNG
    // file); nothing for an id that is not an animal.
    static std::optional<std::string> GetPhotoPath(int animalId, bool isLocked);
    // True while the player has never travelled on from zoo area `sceneIndex`; creates and grows
    // FirstOutLst as needed and writes "FirstOutLst". False (nothing written) for a negative area.
    static bool IsFirstOut(int sceneIndex);

    // ---- Currencies and rewards ------------------------------------------------------------------

    // Adds coins (negative spends; the sum saturates at the int range); raises onCoinChange
    // with the new balance, then writes "CurrentCoin".
    static void AddCoin(int num);
    // Adds stars with at most one star-level rise per call. On a rise: raises onStarChange with
    // the full threshold, sets the analytics user property "zoo_star_level", raises
    // onStarLevelChange, writes "CurrentStarLevel". Always ends by raising onStarChange with
    // the stars now held, then writing "CurrentStar".
    static void AddStar(int num);
    // Makes an owned skin current; raises onSkinChange, then writes "CurrentSkinId". Not owned: nothing.
    static void ChangeSkin(int id);
    // Adds a skin to the owned ones; writes "SkinOwnedLst". Already owned: nothing. A skin won
    // (AddSkinOwned, then ChangeSkin) is one player event: hold a progress::EventBatch over both.
    static void AddSkinOwned(int id);
    // True when today's sign-in is done (also when the clock was set back before the last one).
    static bool IsAreadySign();
    // Counts today's sign-in: SignNum 1..7 in a cycle, LastSignTime = today 00:00; writes
    // "SignNum" then "LastSignTimeV2".
    static void SignFresh();

    // ---- Zoo -------------------------------------------------------------------------------------

    // The live {zoo level, animal level} of a zoo; an unknown zoo gets {0, 0} in memory first.
    // The reference stays valid across loads (loadOrInit updates the entry in place, to
    // {0, 0} when the store has none) until the record is set up again (Init) or reset.
    static std::array<int, 2>& GetZooLevelByIndex(int zooIndex);
    // levelType 0: top zoo level (count of zooLv); 1: count of animalLv; else 0. Unknown zoo: 0.
    static int GetMaxLevel(int zooIndex, int levelType);
    // Coins to raise the zoo from `level`: 999999999 at or past the top, 0 for an unknown zoo.
    static int GetLevelCoinCost(int zooIndex, int level);
    // Moves CurrentZooIndex on after a build; lets the zoo driver re-read the new current zoo,
    // then writes "CurrentZooIndex".
    static void NextZooIndex();
    // The zoo clock: seconds from 2020-01-01 00:00:00 to now, both on the device's local wall clock.
    static double GetTotalSecondsNow();
    // Restarts a zoo's idle timer at the zoo clock's now; writes "GuajiTimeLst".
    static void FreshGuajiTime(int zooIndex);
    // Seconds (0..7200) until the zoo's idle batch is ready; a clock set back restarts the timer.
    // A zoo without a timer entry is never ready (7200).
    static float CalGuajiTimeByIndex(int zooIndex);
    // Zoo-pick queries: the highest zoo index from CurrentZooIndex down that passes the test,
    // or -1. Collect: unlocked, built, batch ready within 2 s. Buy: unlocked, within the star
    // level, price below the balance. Video: unlocked, built, and a free or video animal upgrade.
    static int IsZooLstCanCollect();
    static int IsZooLstCanBuy();
    static int IsZooLstCanVideo();
    // The same, limited to zoo area `sceneIndex` (zoos 6s .. 6s+5).
    static int IsZooLstCanCollectByScene(int sceneIndex);
    static int IsZooLstCanBuyByScene(int sceneIndex);
    static int IsZooLstCanVideoByScene(int sceneIndex);
};

namespace progress {

// One player event for the lifetime of a scope (ApplicationModel::BeginEvent / EndEvent):
//
//     { progress::EventBatch stageWon; ApplicationModel::AddAniamlPercent(p); ...; ApplicationModel::NextLevel(); }
class EventBatch {
public:
    EventBatch();
    ~EventBatch();
    EventBatch(const EventBatch&) = delete;
    EventBatch& operator=(const EventBatch&) = delete;
};

}  // namespace progress
