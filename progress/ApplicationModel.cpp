#include "progress/ApplicationModel.hpp"

#include <stdexcept>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "events/EventManager.hpp"
#include "platform/frame/ProcessRecords.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/render/Sprite.hpp"

using namespace progress;  // the stored forms and table readers

namespace {

// The facilities the record was set up with, and stand-ins it owns when some were missing.
struct Wiring {
    bool setUp = false;
    platform::KeyValueStore* store = nullptr;
    platform::ResourceLoader* resources = nullptr;
    platform::DeviceClock* clock = nullptr;
    platform::Haptics* haptics = nullptr;
    platform::AnalyticsSink* analytics = nullptr;
    std::unique_ptr<platform::DeviceClock> ownedClock;
    std::function<void(int)> reSetZoo;
    std::function<bool(const std::string&, const std::string&)> rewardReady;
    std::set<std::string> reportedValues;  // "key=stored" already logged as not used since set-up
};

Wiring& wiring() {
    static Wiring w;
    return w;
}

// Beside the fields it resets (which tests may write directly), so every program that links the
// record starts each test from a fresh one.
[[maybe_unused]] const bool resetRegisteredApplicationModel =
    platform::ProcessRecords::RegisterReset("progress record", [] { ApplicationModel::ResetForTests(); });

const std::vector<int> DefaultModelTypeIdLst = {6, 5, 1, 4, 3, 2, 0, 7};
constexpr int ZooAreaSize = 6;
constexpr int PriceBeyondTop = 999999999;
constexpr int64_t TicksPerDay = 86400 * platform::LocalDateTime::TicksPerSecond;

int saturatingAdd(int a, int b) {
    int64_t sum = int64_t(a) + int64_t(b);
    return int(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

int animalCount() { return int(ApplicationModel::AnimalIdLst.size()); }

platform::KeyValueStore& store() { return *wiring().store; }

void writeInt(const std::string& key, int value) { store().SetInt(key, value); }
void writeString(const std::string& key, const std::string& value) { store().SetString(key, value); }

// A JSON key's stored text, or nothing when absent or empty.
std::optional<std::string> readJson(const std::string& key) {
    std::string text = store().GetString(key, "");
    if (text.empty()) return std::nullopt;
    return text;
}

platform::LocalDateTime now() { return wiring().clock->Now(); }

// What the store held when a load began, so the load can tell the log which stored values it
// could not use: one line per key, naming what was stored and what the game uses instead.
// The same stored value is told once per set-up, though the game's start loads twice.
class LoadReport {
public:
    explicit LoadReport(const platform::KeyValueStore& s) {
        for (platform::StoredValue& value : s.All()) held_.emplace(value.key, std::move(value));
    }

    // Logs that the stored `key` was not used as stored; `used` is what the game uses, in
    // its stored form. Nothing when the key is absent, or when it is a JSON key holding the
    // empty text, which counts as absent. A value that is neither an int nor a text (a real, a
    // blob, NULL, an int beyond 32 bits) is reported too: it is there, only unusable.
    void Replaced(const std::string& key, const std::string& used, bool jsonKey = true) const {
        auto it = held_.find(key);
        if (it == held_.end()) return;
        const platform::StoredValue& value = it->second;
        if (value.textValue && jsonKey && value.textValue->empty()) return;
        std::string stored = value.intValue    ? std::to_string(*value.intValue)
                             : value.textValue ? shownText(*value.textValue)
                                               : shownText(value.otherValue.value_or("?"), false) +
                                                     " (neither a 32-bit int nor a text)";
        if (!wiring().reportedValues.insert(key + "=" + stored).second) return;
        platform::LogLine("[progress] stored " + key + " = " + stored + " cannot be used; the game uses " + used);
    }

    // True when `key` holds something other than an int (a text or another value), which an
    // int key cannot use.
    bool HoldsNonInt(const std::string& key) const {
        auto it = held_.find(key);
        return it != held_.end() && !it->second.intValue;
    }

private:
    // A stored text as a JSON string (quotes, escapes, damaged bytes replaced), cut when long;
    // without `quoted`, the same with its quotes taken off.
    static std::string shownText(const std::string& text, bool quoted = true) {
        const size_t most = 200;
        std::string shown = nlohmann::json(text.substr(0, most)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (!quoted) shown = shown.substr(1, shown.size() - 2);
        return text.size() > most ? shown + "..." : shown;
    }

    std::map<std::string, platform::StoredValue> held_;
};

// Installs the loaded zoo levels without moving an entry: GetZooLevelByIndex hands out
// references to the entries, which a reload must not leave dangling. An entry the store does
// not have (one asked for but not saved yet) reads {0, 0} again, as a zoo without an entry does.
void replaceZooLevels(const ZooLevelMap& loaded) {
    ZooLevelMap& live = ApplicationModel::ZooLevelDic;
    for (auto& [zoo, levels] : live) {
        auto it = loaded.find(zoo);
        levels = it != loaded.end() ? it->second : std::array<int, 2>{0, 0};
    }
    for (const auto& [zoo, levels] : loaded) live.emplace(zoo, levels);  // keeps entries already there
}

// `value` kept in [low, high]; a stored value outside is told to the log.
int keptIn(const LoadReport& report, const std::string& key, int value, int low, int high) {
    int kept = std::clamp(value, low, high);
    if (kept != value) report.Replaced(key, std::to_string(kept));
    return kept;
}

// A switch (1 on, 0 off); anything else is the default, told to the log.
int switchValue(const LoadReport& report, const std::string& key, int value, int fallback) {
    if (value == 0 || value == 1) return value;
    report.Replaced(key, std::to_string(fallback));
    return fallback;
}

// The owned skins as the rules can use them: ids of skins that exist, each once, in the stored
// order, with skin 0 (owned from the start) first when it was missing.
std::vector<int> usableSkins(const std::vector<int>& stored) {
    std::vector<int> skins;
    for (int id : stored)
        if (id >= 0 && id < ApplicationModel::SkinCount && std::find(skins.begin(), skins.end(), id) == skins.end())
            skins.push_back(id);
    if (std::find(skins.begin(), skins.end(), 0) == skins.end()) skins.insert(skins.begin(), 0);
    return skins;
}

// Each zoo's levels kept within its rows of the zoo table (a zoo the table does not have is left
// as it is: a table that failed to load must not cost the player their zoo).
ZooLevelMap zooLevelsInTable(ZooLevelMap levels) {
    for (auto& [zoo, pair] : levels) {
        if (zoo < 0 || zoo >= int(ApplicationModel::ZooLvDataLst.size())) continue;
        pair[0] = std::clamp(pair[0], 0, ApplicationModel::GetMaxLevel(zoo, 0));
        pair[1] = std::clamp(pair[1], 0, ApplicationModel::GetMaxLevel(zoo, 1));
    }
    return levels;
}

// The zoo clock's largest reading (the device clock stops at the end of the year 9999), so a
// timer beyond it was never written by the game.
double latestZooClock() {
    return double(platform::DaysFromCivil(10000, 1, 1) - platform::DaysFromCivil(2020, 1, 1)) * 86400.0;
}

bool isShape(int value) { return value >= 0 && value < ShapeModelTypeCount; }

// The shape cycle as read from the store: usable only when it holds at least one entry and
// nothing but the eight shapes, since its head becomes the model of the next level.
std::optional<std::vector<int>> validShapeCycle(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::optional<std::vector<int>> list = IntListFromJson(*text);
    if (!list || list->empty()) return std::nullopt;
    for (int value : *list)
        if (!isShape(value)) return std::nullopt;
    return list;
}

ModelType headShape() {
    auto& cycle = ApplicationModel::ModelTypeIdLst;
    if (cycle.empty()) cycle = DefaultModelTypeIdLst;
    return ModelType(cycle.front());
}

// Appends the shape in use and drops the head. Only shapes enter the cycle: when the model in
// use is the animal, the head moves to the back instead.
void rotate() {
    auto& cycle = ApplicationModel::ModelTypeIdLst;
    int current = int(ApplicationModel::CurrentModelType);
    if (!isShape(current)) current = int(headShape());
    if (cycle.empty()) cycle = DefaultModelTypeIdLst;
    cycle.push_back(current);
    cycle.erase(cycle.begin());
}

void writeStageKeys() {
    writeString("ModelTypeIdLst", IntListToJson(ApplicationModel::ModelTypeIdLst));
    writeInt("CurrentStage", ApplicationModel::CurrentStage);
    writeInt("CurrentStageType", ApplicationModel::CurrentStageType);
}

const ZooLvData* zooData(int zooIndex) {
    const auto& table = ApplicationModel::ZooLvDataLst;
    if (zooIndex < 0 || zooIndex >= int(table.size())) return nullptr;
    return &table[zooIndex];
}

// Scans zoo indices from `high` down to `low` and returns the first that passes, or -1.
// The top is bounded by the zoo count, so a damaged index cannot make the scan run long.
int scanDown(int high, int low, bool (*passes)(int zoo)) {
    high = std::min(high, animalCount());
    low = std::max(low, 0);
    for (int zoo = high; zoo >= low; --zoo)
        if (passes(zoo)) return zoo;
    return -1;
}

// The scan of zoo area `sceneIndex`: from min(CurrentZooIndex, 6s + 5) down to 6s.
int scanArea(int sceneIndex, bool (*passes)(int zoo)) {
    int64_t first = int64_t(sceneIndex) * ZooAreaSize;
    if (first < 0 || first > animalCount()) return -1;  // no such area (also keeps 6s in int range)
    return scanDown(std::min<int>(ApplicationModel::CurrentZooIndex, int(first) + ZooAreaSize - 1), int(first), passes);
}

bool canCollect(int zoo) {
    auto& levels = ApplicationModel::GetZooLevelByIndex(zoo);
    return zoo < ApplicationModel::CurrentAnimalIndex && levels[0] > 0 &&
           ApplicationModel::CalGuajiTimeByIndex(zoo) < 2.0f;
}

bool canBuy(int zoo) {
    auto& levels = ApplicationModel::GetZooLevelByIndex(zoo);
    return zoo < ApplicationModel::CurrentAnimalIndex && zoo <= ApplicationModel::CurrentStarLevel &&
           ApplicationModel::GetLevelCoinCost(zoo, levels[0]) < ApplicationModel::CurrentCoin;
}

bool canVideo(int zoo) {
    auto& levels = ApplicationModel::GetZooLevelByIndex(zoo);
    int animalLevel = levels[1];
    if (zoo >= ApplicationModel::CurrentAnimalIndex || animalLevel <= 0) return false;
    if (animalLevel == 1) return true;  // the first animal upgrade is free
    auto& ready = wiring().rewardReady;
    return animalLevel < ApplicationModel::GetMaxLevel(zoo, 1) && ready && ready("mute", "default");
}

void resetFields() {
    using M = ApplicationModel;
    M::IsMusicOn = 1;
    M::IsVibrated = 1;
    M::CurrentStage = 1;
    M::CurrentCoin = 0;
    M::CurrentAnimalIndex = 0;
    M::CurrentZooIndex = 0;
    M::CurrentStageType = int(StageType::NormalStage);
    M::CurrentStar = 0;
    M::CurrentStarLevel = 0;
    M::QVStartNum = 0;
    M::ZooLevelDic.clear();
    M::ZooLvDataLst.clear();
    M::CurrentSkinId = 0;
    M::SkinOwnedLst = {0};
    M::SignNum = 0;
    M::LastSignTime = {};
    M::FirstOpenTime = {};
    M::CurrentAnimalPercent = 0;
    M::GuajiTimeLst.clear();
    M::IsLoveIt = 0;
    M::FirstOutLst.reset();
    M::StartBallNum = 10;
    M::ModelTypeIdLst.clear();
    M::CurrentLevel = 0;
    M::CurrentModelType = ModelType::Mesh_Sphere;
    M::CurrentDifficulty = 1;
    M::FullGuajiTime = 7200.0f;
    M::CouldShowRate = false;
}

void ensureSetUp() {
    if (!wiring().setUp) ApplicationModel::Init();
}

}  // namespace

const std::vector<int> ApplicationModel::AnimalIdLst = {101, 102, 103, 104, 105, 106,
                                                         201, 202, 203, 204, 205, 206};
const std::map<int, std::string> ApplicationModel::AnimalNameDic = {
    {101, "monkey"},   {102, "foxy"},   {103, "elephant"}, {104, "zebra"}, {105, "panda"}, {106, "tiger"},
    {201, "reindeer"}, {202, "rabbit"}, {203, "wolf"},     {204, "bear"},  {205, "seals"}, {206, "penguin"}};
const std::vector<int> ApplicationModel::StarExperencetLst = {50,   150,  300,  1000,  1500,  3000, 6000,
                                                               8000, 8000, 8000, 10000, 15000, 25000};
const std::vector<int> ApplicationModel::WinAnimalPercentLst = {50, 25, 20, 20, 15, 15, 10, 10, 10, 8, 8, 8};
const std::vector<int> ApplicationModel::FailAnimalPercentLst = {35, 15, 10, 10, 8, 8, 5, 5, 5, 4, 4, 4};
const std::vector<std::vector<int>> ApplicationModel::GuajiCoinLst = [] {
    std::vector<std::vector<int>> rows;
    for (int z = 0; z < 12; ++z) rows.push_back({50 + 10 * z, 52 + 10 * z, 56 + 10 * z, 60 + 10 * z, 64 + 10 * z, 66 + 10 * z});
    return rows;
}();

// ---- Set-up ---------------------------------------------------------------------------------------

void ApplicationModel::Init() {
    platform::Facilities& f = platform::GetFacilities();
    Init(f.store, f.resources, f.clock, f.haptics, f.analytics);
}

void ApplicationModel::Init(platform::KeyValueStore* kvStore, platform::ResourceLoader* resources,
                            platform::DeviceClock* clock, platform::Haptics* haptics,
                            platform::AnalyticsSink* analytics) {
    Wiring& w = wiring();
    w.ownedClock.reset();
    // Every back end installs a store before the first scene (a memory one when the player's
    // cannot be used), so a missing one is a wiring fault, not a state to play on.
    if (!kvStore) throw std::logic_error("ApplicationModel::Init: no key-value store is installed");
    if (!clock) {
        w.ownedClock = platform::CreateSystemClock();
        clock = w.ownedClock.get();
    }
    w.store = kvStore;
    w.resources = resources;
    w.clock = clock;
    w.haptics = haptics;
    w.analytics = analytics;
    w.setUp = true;
    w.reportedValues.clear();
    resetFields();  // steps 1 and 2: the fixed tables are built with the program
    loadOrInit();
}

bool ApplicationModel::IsSetUp() { return wiring().setUp; }

platform::StoreKeeping ApplicationModel::ProgressKeeping() {
    const Wiring& w = wiring();
    return w.setUp && w.store ? w.store->Keeping() : platform::StoreKeeping::Kept;
}

void ApplicationModel::BeginEvent() {
    ensureSetUp();
    store().BeginBatch();
}

void ApplicationModel::EndEvent() {
    if (wiring().setUp) store().EndBatch();
}

void ApplicationModel::AfterEvent(std::function<void()> action) {
    if (!action) return;
    if (wiring().setUp)
        store().AfterCommit(std::move(action));
    else
        action();  // no record, so no event can be open
}

progress::EventBatch::EventBatch() { ApplicationModel::BeginEvent(); }

progress::EventBatch::~EventBatch() { ApplicationModel::EndEvent(); }

void ApplicationModel::ResetForTests() {
    Wiring& w = wiring();
    w = Wiring{};
    resetFields();
}

void ApplicationModel::SetReSetZooHandler(std::function<void(int)> handler) {
    wiring().reSetZoo = std::move(handler);
}

void ApplicationModel::SetRewardReadyQuery(std::function<bool(const std::string&, const std::string&)> query) {
    wiring().rewardReady = std::move(query);
}

// ---- Load, settings, storage ----------------------------------------------------------------------

void ApplicationModel::loadOrInit() {
    ensureSetUp();
    platform::KeyValueStore& s = store();
    // What a first start writes is kept together: a kill in the middle leaves a fresh store.
    progress::EventBatch firstWrites;
    LoadReport report(s);
    // An int key holding a text, or a value of another kind, reads as its default.
    auto readInt = [&](const std::string& key, int fallback) {
        if (report.HoldsNonInt(key)) report.Replaced(key, std::to_string(fallback), false);
        return s.GetInt(key, fallback);
    };
    IsLoveIt = readInt("IsLoveIt", 0);
    QVStartNum = readInt("QVStartNum", 0);
    IsMusicOn = switchValue(report, "IsMusicOn", readInt("IsMusicOn", 1), 1);
    IsVibrated = switchValue(report, "IsVibrated", readInt("IsVibrated", 1), 1);
    CurrentSkinId = readInt("CurrentSkinId", 0);
    std::optional<std::vector<int>> skins;
    if (auto text = readJson("SkinOwnedLst")) skins = IntListFromJson(*text);
    SkinOwnedLst = usableSkins(skins.value_or(std::vector<int>{0}));
    if (!skins || SkinOwnedLst != *skins) report.Replaced("SkinOwnedLst", IntListToJson(SkinOwnedLst));
    // The skin in use is always one the player owns.
    if (std::find(SkinOwnedLst.begin(), SkinOwnedLst.end(), CurrentSkinId) == SkinOwnedLst.end()) {
        CurrentSkinId = 0;
        report.Replaced("CurrentSkinId", "0");
    }

    // Stage, type and the indices below feed table lookups and scans, so each is kept in the
    // range the rules can reach; the stored value is left as it is until the field changes.
    CurrentStage = keptIn(report, "CurrentStage", readInt("CurrentStage", 1), 1, INT_MAX);
    CurrentStageType = readInt("CurrentStageType", int(StageType::NormalStage));
    if (CurrentStageType < int(StageType::NormalStage) || CurrentStageType > int(StageType::AnimalSatge)) {
        CurrentStageType = int(CurrentStage % 5 == 0 ? StageType::BossStage : StageType::NormalStage);
        report.Replaced("CurrentStageType", std::to_string(CurrentStageType));
    }
    CurrentAnimalIndex = keptIn(report, "CurrentAnimalIndex", readInt("CurrentAnimalIndex", 0), 0, animalCount());
    CurrentZooIndex = keptIn(report, "CurrentZooIndex", readInt("CurrentZooIndex", 0), 0, animalCount());
    CurrentCoin = readInt("CurrentCoin", 0);
    CurrentStar = readInt("CurrentStar", 0);
    CurrentStarLevel =
        keptIn(report, "CurrentStarLevel", readInt("CurrentStarLevel", 0), 0, int(StarExperencetLst.size()) - 1);

    if (auto cycle = validShapeCycle(readJson("ModelTypeIdLst"))) {
        ModelTypeIdLst = *cycle;
    } else {
        ModelTypeIdLst = DefaultModelTypeIdLst;
        report.Replaced("ModelTypeIdLst", IntListToJson(ModelTypeIdLst));
        writeString("ModelTypeIdLst", IntListToJson(ModelTypeIdLst));
    }
    std::optional<std::string> zooText = readJson("ZooLevelDic");
    std::optional<ZooLevelMap> zooLevels;
    if (zooText) zooLevels = ZooLevelMapFromJson(*zooText);

    CurrentLevel = 0;
    CurrentModelType = CurrentStageType == int(StageType::AnimalSatge) ? ModelType::Animal : headShape();
    CurrentDifficulty = GetDifficulty();
    SetZooLvDataLst();
    // The zoo levels are checked against the zoo table, which is only now loaded.
    const ZooLevelMap zooUsed = zooLevelsInTable(zooLevels.value_or(ZooLevelMap{}));
    replaceZooLevels(zooUsed);
    // A readable map may still have been mended (a missing or negative level read as 0, one
    // above the zoo's top kept at the top).
    if (!zooLevels || nlohmann::json::parse(*zooText, nullptr, false) != nlohmann::json::parse(ZooLevelMapToJson(zooUsed)))
        report.Replaced("ZooLevelDic", ZooLevelMapToJson(zooUsed));

    platform::LocalDateTime clockNow = now();
    std::optional<platform::LocalDateTime> firstOpen;
    if (auto text = readJson("FirstOpenTimeV2")) firstOpen = DateTimeFromJson(*text, clockNow.offsetMinutes);
    if (firstOpen) {
        FirstOpenTime = *firstOpen;
    } else {
        FirstOpenTime = clockNow;
        report.Replaced("FirstOpenTimeV2", DateTimeToJson(FirstOpenTime));
        writeString("FirstOpenTimeV2", DateTimeToJson(FirstOpenTime));
    }
    std::optional<platform::LocalDateTime> lastSign;
    if (auto text = readJson("LastSignTimeV2")) lastSign = DateTimeFromJson(*text, clockNow.offsetMinutes);
    if (lastSign) {
        LastSignTime = *lastSign;
    } else {
        LastSignTime = clockNow.LocalDate().AddSeconds(-86400.0);
        report.Replaced("LastSignTimeV2", DateTimeToJson(LastSignTime));
        writeString("LastSignTimeV2", DateTimeToJson(LastSignTime));
    }
    SignNum = readInt("SignNum", 0);
    if (SignNum < 0 || SignNum > 7) {  // a week has seven days; 0 before the first sign-in
        SignNum = 0;
        report.Replaced("SignNum", "0");
    }
    CurrentAnimalPercent = keptIn(report, "CurrentAnimalPercent", readInt("CurrentAnimalPercent", 0), 0, 100);

    std::optional<std::vector<double>> timers;
    if (auto text = readJson("GuajiTimeLst")) timers = DoubleListFromJson(*text);
    GuajiTimeLst = timers ? *timers : std::vector<double>{};
    bool timersMended = !timers;
    // A restart time no zoo clock can read was not written by the game: that zoo's timer
    // counts as never restarted. One later than now is left to the clock-set-back rule.
    for (double& restart : GuajiTimeLst)
        if (!std::isfinite(restart) || restart < 0.0 || restart > latestZooClock()) {
            restart = 0.0;
            timersMended = true;
        }
    if (GuajiTimeLst.size() < ZooLvDataLst.size()) GuajiTimeLst.resize(ZooLvDataLst.size(), 0.0);
    if (timersMended) report.Replaced("GuajiTimeLst", DoubleListToJson(GuajiTimeLst));

    // A stage starts with 10, 15 or 20 shots (GetStartBallNumCurrent); nothing else was stored by the game.
    StartBallNum = readInt("StartBallNum", 10);
    if (StartBallNum != 10 && StartBallNum != 15 && StartBallNum != 20) {
        StartBallNum = 10;
        report.Replaced("StartBallNum", "10");
    }
    FirstOutLst.reset();
    if (auto text = readJson("FirstOutLst")) FirstOutLst = IntListFromJson(*text);
    if (!FirstOutLst) report.Replaced("FirstOutLst", "no list (made when first needed)");

    finishInterruptedBuild();
}

void ApplicationModel::finishInterruptedBuild() {
    // A build stores the zoo's level 1 at once but moves on (the next zoo, its first animal, its
    // idle timer) only once its stars have landed, a second or so later. A game killed in
    // between left a built zoo as the one to build next, which nothing could ever move on from:
    // the build is finished here. The stars still in flight then are lost.
    const int zoo = CurrentZooIndex;
    if (zoo < 0 || zoo >= int(ZooLvDataLst.size())) return;
    auto built = ZooLevelDic.find(zoo);
    if (built == ZooLevelDic.end() || built->second[0] <= 0) return;
    platform::LogLine("[progress] zoo " + std::to_string(zoo) +
                      " was built when the last run ended before its stars landed: its build is finished now");
    FreshGuajiTime(zoo);
    built->second[1] = std::max(built->second[1], 1);
    SaveZooLevelDic();
    NextZooIndex();
}

bool ApplicationModel::MusicOn() { return IsMusicOn == 1; }

void ApplicationModel::ChangeMusic() {
    ensureSetUp();
    IsMusicOn = IsMusicOn == 1 ? 0 : 1;
    writeInt("IsMusicOn", IsMusicOn);
}

bool ApplicationModel::VibrateOn() { return IsVibrated == 1; }

void ApplicationModel::ChangeVibrate() {
    ensureSetUp();
    IsVibrated = IsVibrated == 1 ? 0 : 1;
    writeInt("IsVibrated", IsVibrated);
}

void ApplicationModel::Vibrating() {
    ensureSetUp();
    if (IsVibrated != 0 && wiring().haptics) wiring().haptics->MediumImpact();
}

void ApplicationModel::MarbeloStart() {
    ensureSetUp();
    QVStartNum = saturatingAdd(QVStartNum, 1);
    writeInt("QVStartNum", QVStartNum);
}

void ApplicationModel::SaveZooLevelDic() {
    ensureSetUp();
    writeString("ZooLevelDic", ZooLevelMapToJson(ZooLevelDic));
}

void ApplicationModel::SetZooLvDataLst() {
    ensureSetUp();
    std::optional<std::vector<ZooLvData>> table;
    std::string problem = platform::MissingContent();
    if (wiring().resources)
        if (auto text = wiring().resources->LoadText("Zoo/ZooLvData")) {
            table = ParseZooLvDataLst(*text);
            if (!table) problem = platform::DamagedContent("not a table of zoo prices and stars");
        }
    if (!table) platform::LogContentProblem("zoo table", "Zoo/ZooLvData.json", problem, "the zoo has no levels");
    ZooLvDataLst = table ? *table : std::vector<ZooLvData>{};
    writeString("ZooLvDataLst", ZooLvDataLstToJson(ZooLvDataLst));
}

void ApplicationModel::SaveIsLoveIt() {
    ensureSetUp();
    writeInt("IsLoveIt", IsLoveIt);
}

void ApplicationModel::SaveFirstOutLst() {
    ensureSetUp();
    if (FirstOutLst) writeString("FirstOutLst", IntListToJson(*FirstOutLst));
}

// ---- Stage rules -----------------------------------------------------------------------------------

bool ApplicationModel::IsNormalStage() { return CurrentStageType == int(StageType::NormalStage); }
bool ApplicationModel::IsBossStage() { return CurrentStageType == int(StageType::BossStage); }
bool ApplicationModel::IsAnimalStage() { return CurrentStageType == int(StageType::AnimalSatge); }

void ApplicationModel::NextLevel() {
    ensureSetUp();
    progress::EventBatch stageChange;  // the percent reset and the three stage keys go together
    if (IsAnimalStage()) {
        CurrentLevel = 0;
        CurrentStageType = int(CurrentStage % 5 == 0 ? StageType::BossStage : StageType::NormalStage);
    } else if (IsBossStage()) {
        CurrentStageType = int(StageType::NormalStage);
        CurrentStage = saturatingAdd(CurrentStage, 1);
        CurrentLevel = 0;
    } else if (IsNormalStage()) {
        if (CurrentLevel == 0 || CurrentLevel == 1) {
            CurrentLevel += 1;  // the next level of the same stage: same shape, nothing stored
            return;
        }
        CurrentLevel = 0;
        CurrentStage = saturatingAdd(CurrentStage, 1);
        if (CurrentAnimalPercent > 99 && CurrentAnimalIndex < animalCount()) {
            CurrentStageType = int(StageType::AnimalSatge);
            SetAniamlPercent0();
        } else if (CurrentStage % 5 == 0) {
            CurrentStageType = int(StageType::BossStage);
        }
    } else {
        return;
    }
    CurrentModelType = GetNextModeType();
    CurrentDifficulty = GetDifficulty();
    writeStageKeys();
}

ModelType ApplicationModel::GetNextModeType() {
    ensureSetUp();
    if (IsAnimalStage()) {
        rotate();
        CurrentModelType = ModelType::Animal;
        return CurrentModelType;
    }
    if (CurrentModelType != ModelType::Animal) {
        if (CurrentStage == 6) {
            // Entering stage 6 from the first boss passes one shape over.
            rotate();
            CurrentModelType = headShape();
        }
        rotate();
    }
    CurrentModelType = headShape();
    return CurrentModelType;
}

void ApplicationModel::FailReModelType() {
    ensureSetUp();
    if (ModelTypeIdLst.empty()) return;
    int last = ModelTypeIdLst.back();
    ModelTypeIdLst.pop_back();
    ModelTypeIdLst.insert(ModelTypeIdLst.begin(), last);
}

void ApplicationModel::FailToAnimalStage() {
    ensureSetUp();
    if (CurrentAnimalPercent <= 99) return;
    progress::EventBatch stageChange;
    CurrentLevel = 0;
    CurrentStageType = int(StageType::AnimalSatge);
    SetAniamlPercent0();
    CurrentModelType = GetNextModeType();
    FailReModelType();  // undo the rotation: the failed stage resumes with its own shape
    CurrentDifficulty = GetDifficulty();
    writeStageKeys();
}

int ApplicationModel::GetDifficulty() {
    int difficulty;
    if (IsAnimalStage())
        difficulty = 0;
    else if (IsBossStage())
        difficulty = CurrentStage <= 9 ? 2 : CurrentStage <= 39 ? 3 : 4;
    else
        difficulty = CurrentStage <= 4 ? 1 : CurrentStage <= 19 ? 2 : CurrentStage <= 99 ? 3 : 4;
    CurrentDifficulty = difficulty;
    return difficulty;
}

int ApplicationModel::GetStartBallNumCurrent() {
    ensureSetUp();
    if (IsAnimalStage())
        StartBallNum = 20;
    else
        StartBallNum = CurrentStage <= 4 ? 10 : CurrentStage == 5 ? 15 : 20;
    writeInt("StartBallNum", StartBallNum);
    return StartBallNum;
}

std::vector<int> ApplicationModel::GetOrignColorIdLst() {
    if (IsAnimalStage()) return {1, 2, 3};
    if (CurrentStage % 5 == 0) return {1, 2, 3, 4, 5, 6, 7, 8};
    int level = std::clamp(CurrentLevel, 0, 2);
    static const std::vector<int> byLevel[4][3] = {
        {{1}, {1, 2}, {1, 2, 3}},                     // stage 1
        {{1, 2}, {1, 2}, {1, 2, 3}},                  // stage 2
        {{1, 2}, {1, 2, 3}, {1, 2, 3}},               // stages 3 and 4
        {{1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4}},      // stage 6 and up
    };
    int row = CurrentStage <= 1 ? 0 : CurrentStage == 2 ? 1 : CurrentStage <= 4 ? 2 : 3;
    return byLevel[row][level];
}

void ApplicationModel::AddAniamlPercent(int thisPercent) {
    ensureSetUp();
    CurrentAnimalPercent = std::min(saturatingAdd(CurrentAnimalPercent, thisPercent), 100);
    writeInt("CurrentAnimalPercent", CurrentAnimalPercent);
}

void ApplicationModel::SetAniamlPercent0() {
    ensureSetUp();
    CurrentAnimalPercent = 0;
    writeInt("CurrentAnimalPercent", CurrentAnimalPercent);
}

// ---- Animals ------------------------------------------------------------------------------------------

int ApplicationModel::GetCurrentAnimalId() {
    return AnimalIdLst[std::clamp(CurrentAnimalIndex, 0, animalCount() - 1)];
}

int ApplicationModel::GetNextAnimalId() {
    ensureSetUp();
    CurrentAnimalIndex = std::clamp(saturatingAdd(CurrentAnimalIndex, 1), 0, animalCount());
    writeInt("CurrentAnimalIndex", CurrentAnimalIndex);
    return CurrentAnimalIndex < animalCount() ? AnimalIdLst[CurrentAnimalIndex] : AnimalIdLst[0];
}

std::string ApplicationModel::GetAnimalNameByIndex(int index) {
    if (index < 0 || index >= animalCount()) return "";
    return AnimalNameDic.at(AnimalIdLst[index]);
}

std::optional<std::string> ApplicationModel::GetCurrentAnimalGo() {
    return "AnimalPrefabMine/" + AnimalNameDic.at(GetCurrentAnimalId()) + "_model";
}

std::shared_ptr<platform::Sprite> ApplicationModel::GetPhotoById(int animalId, bool isLocked) {
    std::optional<std::string> path = GetPhotoPath(animalId, isLocked);
    const platform::ResourceLoader* resources = platform::GetFacilities().resources;
    if (!path || !resources) return nullptr;
    std::string problem;
    std::shared_ptr<platform::Sprite> picture = platform::Sprite::Load(*resources, *path, &problem);
    if (!picture) {
        const std::string& name = AnimalNameDic.at(animalId);
        platform::LogContentProblem("animal picture", *path + ".png", problem,
                                    name + "'s completion display stays hidden and its win page shows no picture");
    }
    return picture;
}

std::optional<std::string> ApplicationModel::GetPhotoPath(int animalId, bool isLocked) {
    auto it = AnimalNameDic.find(animalId);
    if (it == AnimalNameDic.end()) return std::nullopt;
    return "AnimalCutMine/" + it->second + (isLocked ? "_locked" : "_unlocked");
}

bool ApplicationModel::IsFirstOut(int sceneIndex) {
    ensureSetUp();
    if (sceneIndex < 0) return false;
    if (!FirstOutLst) FirstOutLst.emplace();
    if (int(FirstOutLst->size()) < sceneIndex + 1) FirstOutLst->resize(size_t(sceneIndex) + 1, 0);
    writeString("FirstOutLst", IntListToJson(*FirstOutLst));
    return (*FirstOutLst)[sceneIndex] == 0;
}

// ---- Currencies and rewards -------------------------------------------------------------------------

void ApplicationModel::AddCoin(int num) {
    ensureSetUp();
    CurrentCoin = saturatingAdd(CurrentCoin, num);
    EventManager::Instance().onCoinChange.Raise(CurrentCoin);
    writeInt("CurrentCoin", CurrentCoin);
}

void ApplicationModel::AddStar(int num) {
    ensureSetUp();
    progress::EventBatch stars;
    EventManager& hub = EventManager::Instance();
    int last = int(StarExperencetLst.size()) - 1;
    CurrentStarLevel = std::clamp(CurrentStarLevel, 0, last);
    int threshold = StarExperencetLst[CurrentStarLevel];
    int64_t total = int64_t(CurrentStar) + num;
    if (total < threshold) {
        CurrentStar = int(std::max<int64_t>(total, INT_MIN));
        hub.onStarChange.Raise(CurrentStar);
        writeInt("CurrentStar", CurrentStar);
        return;
    }
    hub.onStarChange.Raise(threshold);  // the bar first shows the level full
    CurrentStar = int(std::min<int64_t>(total - threshold, INT_MAX));
    if (CurrentStarLevel < last) {
        CurrentStarLevel += 1;
        if (platform::AnalyticsSink* analytics = wiring().analytics) {
            const std::string level = std::to_string(CurrentStarLevel);
            AfterEvent([analytics, level] { analytics->SetUserProperty("zoo_star_level", level); });
        }
        hub.onStarLevelChange.Raise(CurrentStarLevel);
        writeInt("CurrentStarLevel", CurrentStarLevel);
    }  // else the last level: the bar wraps around, the level stays
    hub.onStarChange.Raise(CurrentStar);
    writeInt("CurrentStar", CurrentStar);
}

void ApplicationModel::ChangeSkin(int id) {
    ensureSetUp();
    if (std::find(SkinOwnedLst.begin(), SkinOwnedLst.end(), id) == SkinOwnedLst.end()) return;
    CurrentSkinId = id;
    EventManager::Instance().onSkinChange.Raise(id);
    writeInt("CurrentSkinId", CurrentSkinId);
}

void ApplicationModel::AddSkinOwned(int id) {
    ensureSetUp();
    if (std::find(SkinOwnedLst.begin(), SkinOwnedLst.end(), id) != SkinOwnedLst.end()) return;
    SkinOwnedLst.push_back(id);
    writeString("SkinOwnedLst", IntListToJson(SkinOwnedLst));
}

bool ApplicationModel::IsAreadySign() {
    ensureSetUp();
    platform::LocalDateTime today = now().LocalDate();
    // Whole days, cut towards zero: a clock set back gives a negative count, which counts as signed.
    int64_t days = (today.LocalTicks() - LastSignTime.LocalTicks()) / TicksPerDay;
    return days <= 0;
}

void ApplicationModel::SignFresh() {
    ensureSetUp();
    // A count outside the week (a damaged store) starts the week again at day 1.
    if (SignNum < 0 || SignNum > 7) SignNum = 0;
    progress::EventBatch signIn;
    SignNum += 1;
    if (SignNum > 7) SignNum -= 7;
    platform::LocalDateTime clockNow = now();
    LastSignTime = clockNow.LocalDate();
    writeInt("SignNum", SignNum);
    writeString("LastSignTimeV2", DateTimeToJson(LastSignTime));
}

// ---- Zoo ----------------------------------------------------------------------------------------------

std::array<int, 2>& ApplicationModel::GetZooLevelByIndex(int zooIndex) {
    auto it = ZooLevelDic.find(zooIndex);
    if (it == ZooLevelDic.end()) it = ZooLevelDic.emplace(zooIndex, std::array<int, 2>{0, 0}).first;
    return it->second;
}

int ApplicationModel::GetMaxLevel(int zooIndex, int levelType) {
    const ZooLvData* data = zooData(zooIndex);
    if (!data) return 0;
    if (levelType == 0) return int(data->zooLv.size());
    if (levelType == 1) return int(data->animalLv.size());
    return 0;
}

int ApplicationModel::GetLevelCoinCost(int zooIndex, int level) {
    const ZooLvData* data = zooData(zooIndex);
    if (!data) return 0;
    if (level < 0 || level >= int(data->zooLv.size()) || data->zooLv[level].empty()) return PriceBeyondTop;
    return data->zooLv[level][0];
}

void ApplicationModel::NextZooIndex() {
    ensureSetUp();
    CurrentZooIndex = saturatingAdd(CurrentZooIndex, 1);
    if (wiring().reSetZoo) wiring().reSetZoo(CurrentZooIndex);
    writeInt("CurrentZooIndex", CurrentZooIndex);
}

double ApplicationModel::GetTotalSecondsNow() {
    ensureSetUp();
    static const int64_t epoch2020 =
        platform::DaysFromCivil(2020, 1, 1) * TicksPerDay;  // local wall clock, no zone conversion
    return double(now().LocalTicks() - epoch2020) / double(platform::LocalDateTime::TicksPerSecond);
}

void ApplicationModel::FreshGuajiTime(int zooIndex) {
    ensureSetUp();
    if (zooIndex < 0 || zooIndex >= int(GuajiTimeLst.size())) return;
    GuajiTimeLst[zooIndex] = GetTotalSecondsNow();
    writeString("GuajiTimeLst", DoubleListToJson(GuajiTimeLst));
}

float ApplicationModel::CalGuajiTimeByIndex(int zooIndex) {
    ensureSetUp();
    if (zooIndex < 0 || zooIndex >= int(GuajiTimeLst.size())) return FullGuajiTime;
    float elapsed = float(GetTotalSecondsNow() - GuajiTimeLst[zooIndex]);
    if (elapsed < 0.0f) {
        FreshGuajiTime(zooIndex);  // the clock was set back: the idle time so far is lost
        elapsed = 0.0f;
    }
    return std::max(FullGuajiTime - elapsed, 0.0f);
}

int ApplicationModel::IsZooLstCanCollect() {
    ensureSetUp();
    return scanDown(CurrentZooIndex, 0, canCollect);
}

int ApplicationModel::IsZooLstCanBuy() {
    ensureSetUp();
    return scanDown(CurrentZooIndex, 0, canBuy);
}

int ApplicationModel::IsZooLstCanVideo() {
    ensureSetUp();
    return scanDown(CurrentZooIndex, 0, canVideo);
}

int ApplicationModel::IsZooLstCanCollectByScene(int sceneIndex) {
    ensureSetUp();
    return scanArea(sceneIndex, canCollect);
}

int ApplicationModel::IsZooLstCanBuyByScene(int sceneIndex) {
    ensureSetUp();
    return scanArea(sceneIndex, canBuy);
}

int ApplicationModel::IsZooLstCanVideoByScene(int sceneIndex) {
    ensureSetUp();
    return scanArea(sceneIndex, canVideo);
}
