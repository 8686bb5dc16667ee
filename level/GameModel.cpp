/*
 * Builds the ball model of a level, recolours it shot by shot and plays its start, win and loss
 * motions. PrepareModelByStage takes a ball holder, places its balls from a baked shape or an
 * animal's lattice, divides them into groups and paints the groups. A shot then goes through
 * MarkColorLst (ids change), Coloring (the visible wave) and RefreshGameModel (recount and
 * progress); a win goes through CompleteFall and an end action. Nearly everything shares
 * allBallLst, where a ball's position equals its index until the win burst sorts the list by
 * distance.
 */
#include "level/GameModel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/Ball.hpp"
#include "level/BallColor.hpp"
#include "level/BallPool.hpp"
#include "level/DepthTextureCamera.hpp"
#include "level/GameManager.hpp"
#include "level/SolidCore.hpp"
#include "platform/facilities/Resources.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/frame/Random.hpp"
#include "platform/frame/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/render/BallRenderer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/Layers.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/TransformTweens.hpp"
#include "progress/ApplicationModel.hpp"
#include "services/SoundManager.hpp"

namespace {

// Claimed in Awake by the first model while none is live, and null again once that one is
// destroyed.
GameModel* liveGameModel = nullptr;

// Serves both as the direction balls are lifted before the start fall and as the axis of the
// camera swing.
constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// The camera's place at a stage's first level: (0, 0.31, -5.97) in the layout's left-handed
// world, so z is negated here; it looks along -z at the model round the origin.
constexpr glm::vec3 kStageCameraPosition{0.0f, 0.31f, 5.97f};
// The holder's turn on an animal stage: yaw 90 degrees in the layout's world, -90 here (turns
// about y change sign), so an animal built facing its own +x faces the camera.
constexpr float kAnimalHolderYaw = -90.0f;
constexpr float kColliderScale = 1.05f;  // the tap collider sits just outside the ball centres
constexpr float kTransferTime = 0.031f;  // seconds per pair of rings
// With the normal scale of 0.06 set in Awake, a ball swells to 0.114.
constexpr float kColoringPulse = 1.9f;   // the wave's pop, times the normal scale
constexpr float kBurstStep = 0.03f;      // seconds per pair of rings of the win burst
constexpr float kBurstPulse = 1.8f;
// A squared distance, the floor for the burst's ring step. Were the step 0, as for a begin ball
// without neighbours, the reach would stay 0 and the burst loop would never get past the begin
// ball.
constexpr float kMinEachDis = 0.012f;
constexpr int kHapticRings = 4;             // the first rings each give a pulse
constexpr int kStartFallBatches = 10;       // a tenth of the balls a frame
constexpr float kCameraSwingSpeed = 22.5f;  // degrees per second of the starting frame
// At a steady frame rate the swing adds up to about 22.5 * 2 = 45 degrees.
constexpr float kCameraSwingSeconds = 2.0f;
// The solid core is kept two ball widths inside the collider, so the ball layer lies outside it.
constexpr float kCoreMargin = 0.12f;
constexpr float kLatticeCoreMargin = 1.5f;  // lattice cells

// Brings an angle into (-180, 180], so that a turn by it takes the short way: 270 becomes -90,
// -190 becomes 170, and 180 stays 180.
float wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d > 180.0f ? d - 360.0f : d;
}

float yawOf(glm::quat rotation) { return platform::QuatToEuler(rotation).y; }

// The rules' balls by colour (indices into `balls`) as the model keeps them.
GameModel::ColorBallMap ballsByColor(const std::vector<Ball*>& balls, const level::ColorBalls& byColor) {
    // The indices are used unchecked, so `byColor` must have been made from this same list in this
    // same order.
    GameModel::ColorBallMap map;
    map.reserve(byColor.size());
    for (const auto& [color, indices] : byColor) {
        std::vector<Ball*> colored;
        colored.reserve(indices.size());
        for (int i : indices) colored.push_back(balls[size_t(i)]);
        map.emplace_back(color, std::move(colored));
    }
    return map;
}

void playGameWin() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGameWin();
}

// Until the first frame at or after game time `due` (seconds).
platform::SequenceWait waitUntilTime(double due) {
    // `due` is captured by value because the condition is tested on later frames, after this
    // function has returned.
    return platform::WaitUntil([due] { return platform::Time::timeAsDouble() >= due; });
}

}  // namespace

GameModel* GameModel::Instance() { return liveGameModel; }

void GameModel::Awake() {
    // Multi-touch is always off in this engine (Input::multiTouchEnabled), as the game wants.
    if (!liveGameModel) liveGameModel = this;
    InitType = "first";
    // Length of one lattice cell in the holder's units; animal ball places, the core radius and
    // the animal's offset are all multiplied by it.
    defaultScale = 0.1f;
    // The resting scale that the pulses of the wave and the burst grow from and return to.
    defaultBallScale = 0.06f;
    // Height above its final place at which each ball is set while a level is built; the start
    // fall covers this distance.
    dropDistance = 5.0f;
    // -1 means no palette has been noted yet, and ReSetBallColor then does nothing.
    ballColorGroupIndex = -1;
}

// The check keeps a second model, which never claimed the pointer, from clearing it for the live
// one.
void GameModel::OnDestroy() {
    if (liveGameModel == this) liveGameModel = nullptr;
}

// ---- Building -----------------------------------------------------------------------------------

void GameModel::InitGameModel(platform::GameObject* cameraTrans, const std::function<void()>& callback) {
    gameCameraTrans = cameraTrans;
    // The win burst swings the camera, and that turn carries over into the stage's next level; the
    // start of a stage puts the camera back.
    if (ApplicationModel::CurrentLevel == 0 && cameraTrans) {
        platform::Transform* camera = cameraTrans->transform();
        camera->SetPosition(kStageCameraPosition);
        glm::vec3 angles = camera->EulerAngles();
        angles.y = 0.0f;  // yaw 0 looks along -z here as it looks along +z in the layout
        camera->SetEulerAngles(angles);
    }
    // The callback runs before PrepareModelByStage returns, so capturing by reference is sound. It
    // must come after the build: the holder's scale comes from the lattice, and the palette may
    // only be drawn when the first ball is painted.
    PrepareModelByStage([this, &callback] {
        setRotateRote();
        if (BallColor* colors = BallColor::Instance()) ballColorGroupIndex = colors->CurrentLstIndex();
        platform::DebugLine("modelAllBallNum: " + std::to_string(modelAllBallNum));
        if (callback) callback();
    });
}

void GameModel::InitOthers(platform::GameObject* water, platform::GameObject* eff) {
    waterTrans = water;
    normalWinEff = eff;
    if (attactEff) attactEff->SetActive(false);
    if (animalLightGo) animalLightGo->SetActive(false);
}

// The order matters: the wave stops before its balls are reused, the holder changes before balls
// are taken from it, and the groups exist before they are painted. The callback runs before this
// returns.
void GameModel::PrepareModelByStage(const std::function<void()>& callback) {
    // A wave still running belongs to the balls being rebuilt.
    stopColoring();
    SetToNextRotateWrap();
    platform::DebugLine(std::to_string(ApplicationModel::CurrentStage) + "-" +
                      std::to_string(ApplicationModel::CurrentLevel) + "-" +
                      std::to_string(int(ApplicationModel::CurrentModelType)));
    // Goes before loadAnimal, because a change of type frees the animal of the old type.
    initModelType();
    bool animal = ApplicationModel::IsAnimalStage();
    // Levels 1 and 2 re-use level 0's places and groups; a division that does not fit this model
    // (none kept, another shape) is made anew.
    bool reuse = ApplicationModel::CurrentLevel != 0 && !animal && !ballIndexGroupLst.empty() &&
                 builtShapeType == usableShapeType(ApplicationModel::CurrentModelType) && !verticeLst.empty();
    // Here verticeLst, the neighbour lists, the collider mesh and the core radius are still those
    // of the earlier level; only the balls and their groups are set up again.
    if (reuse) {
        initBallModel();
        setBallGroupLst();
    } else {
        if (animal) {
            loadAnimal();
            initModelArrayAndAttribute();
        } else {
            // Clears what an animal stage may have left in the shared fields before the shape's
            // data is read in.
            setNormalGameModelAttribute();
            initModelMeshData();
        }
        initBallModel();
        divideAllBallGroup();
        // Saves the division for the stage's later levels. It has to come before setGroupToColor,
        // which drops ballGroupLst.
        if (ApplicationModel::IsNormalStage()) setGroupIndexLst();
    }
    setGroupToColor();
    if (callback) callback();
}

void GameModel::initModelType() {
    // Levels of the same type in a row skip the rest, so the colour setup made for that type is
    // not renewed.
    if (modelType == ApplicationModel::CurrentModelType) return;
    DestoryAnimalModel();
    modelType = ApplicationModel::CurrentModelType;
    if (BallColor* colors = BallColor::Instance()) colors->SetCurrentColorMetaialLst();
}

// Moves to the next holder in a ring: with 2 holders the index goes 0, 1, 0 and so on. The level
// before keeps its balls in its own holder, so with more than one holder its closing motions are
// not disturbed by the new build.
void GameModel::SetToNextRotateWrap() {
    BallPool* pool = BallPool::Instance();
    int holders = pool ? int(pool->ParentTransformLst().size()) : 0;
    // Without holders RotateWrap is null and the index stays as it is; later steps test RotateWrap
    // before using it.
    if (holders == 0) {
        RotateWrap.reset();
        return;
    }
    rotateWrapIndex += 1;
    if (rotateWrapIndex >= holders) rotateWrapIndex = 0;
    RotateWrap = pool->ParentTransformLst()[size_t(rotateWrapIndex)].get();
    // Undoes whatever turning the holder got when it was last in play.
    if (RotateWrap) RotateWrap->transform()->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void GameModel::InitNormalShapeModel() {
    // The tables are filled once per model object; later calls leave at once.
    if (!allShapeVerticeData.empty()) return;
    allShapeVerticeData.assign(ShapeModelTypeCount, {});
    allShapeAroundData.assign(ShapeModelTypeCount, nullptr);
    shapeCoreRadius.assign(ShapeModelTypeCount, 0.0f);
    normalMeshLst.assign(ShapeModelTypeCount, nullptr);
    // The process's shapes; one that cannot be played stays empty here, so another stands in.
    const level::ShapeLibrary& shapes = level::Shapes();
    const std::array<bool, ShapeModelTypeCount> usable = shapes.Usable();
    for (size_t i = 0; i < size_t(ShapeModelTypeCount); ++i) {
        // An empty vertex list is the mark by which usableShapeType later knows that this shape
        // cannot be played.
        if (!usable[i]) continue;
        allShapeVerticeData[i] = shapes.records[i]->verticeLst;
        allShapeAroundData[i] = shapes.records[i]->aroundIndexLst;
        normalMeshLst[i] = shapes.colliders[i];
        // Dereferencing the mesh relies on Usable() being true only for shapes that have a
        // collider.
        shapeCoreRadius[i] = level::SolidCoreRadius(*normalMeshLst[i], kCoreMargin);
    }
}

// Before InitNormalShapeModel has run, no shape counts as usable. Callers therefore test the
// resulting index against the table sizes before reading.
ModelType GameModel::usableShapeType(ModelType wanted) const {
    std::array<bool, ShapeModelTypeCount> usable{};
    for (size_t i = 0; i < usable.size() && i < allShapeVerticeData.size(); ++i)
        usable[i] = !allShapeVerticeData[i].empty();
    return level::StandInShape(wanted, usable);
}

const std::vector<glm::vec3>& GameModel::GetCurrentVerticeLst() const {
    // Static, so that the reference returned for a missing shape stays valid after the call.
    static const std::vector<glm::vec3> none;
    size_t i = size_t(usableShapeType(ApplicationModel::CurrentModelType));
    return i < allShapeVerticeData.size() ? allShapeVerticeData[i] : none;
}

std::shared_ptr<const level::NeighbourLists> GameModel::GetCurrentAroundLst() const {
    size_t i = size_t(usableShapeType(ApplicationModel::CurrentModelType));
    return i < allShapeAroundData.size() ? allShapeAroundData[i] : nullptr;
}

// A ball with a lattice cell carries its own list, made by setAroundBall; a shape's ball reads the
// baked list at its index. An index outside the baked lists gives an empty list.
const std::vector<int>& GameModel::GetAroundIndexLst(const Ball& thisBall) const {
    static const std::vector<int> none;
    if (thisBall.ModelPos()) return thisBall.GetAroundIndexLst();
    if (!aroundIndexLst || thisBall.Index() < 0 || thisBall.Index() >= int(aroundIndexLst->size())) return none;
    return (*aroundIndexLst)[size_t(thisBall.Index())];
}

void GameModel::loadAnimal() {
    if (animalObj) platform::GameObject::Destroy(animalObj.get());
    animalObj.reset();
    platform::Transform* parent = AnimalRote ? AnimalRote->transform() : nullptr;
    // No path means no template is tried and nothing is logged for it; the default animal is used
    // directly.
    std::optional<std::string> path = ApplicationModel::GetCurrentAnimalGo();
    std::string problem = platform::MissingContent();
    platform::GameObject* animal = path ? platform::Templates::Instantiate(*path, parent, &problem) : nullptr;
    if (!animal) {
        if (path) platform::LogContentProblem("animal template", *path + ".json", problem, "the default animal stands in");
        if (defaultAnimalGo) animal = platform::Instantiate(defaultAnimalGo, parent);
        if (!animal) platform::LogLine("the default animal cannot be built either: the animal stage has no ball");
    }
    animalObj = animal;
    if (animal) {
        // On the layer the shadow camera draws, shaded with the shadow it casts on itself.
        animal->SetLayerRecursively(platform::Layers::AddLayer(DepthTextureCamera::kAnimalLayer));
        for (platform::MeshRenderer* part : animal->GetComponentsInChildren<platform::MeshRenderer>(true))
            if (part->material) part->material->shader = DepthTextureCamera::kShadowedShader;
        // Hidden during play, when only the balls are seen. SetAnimalPosRightAndActive shows it in
        // the end action.
        animal->SetActive(false);
    }
    if (animalLightGo) animalLightGo->SetActive(false);
    // On an animal stage each ball has its own open collider, so the shared shape mesh is taken
    // away.
    if (currentCollider) currentCollider->sharedMesh = nullptr;
}

// Besides returning the boxes, this stores the template's rotation and scale in modelRot and
// animalScale. Without an animal they are set to no turn and scale 1, and the list is empty.
std::vector<level::LatticeBox> GameModel::GetBallPosLstByBoxCollider() {
    std::vector<level::LatticeBox> boxes;
    modelRot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    animalScale = glm::vec3(1.0f);
    if (platform::GameObject* animal = animalObj.get()) {
        modelRot = animal->transform()->localRotation;
        animalScale = animal->transform()->localScale;
        // The root's own boxes only: children carry the blocky model shown at the end.
        for (platform::BoxCollider* box : animal->GetComponents<platform::BoxCollider>())
            boxes.push_back({box->center, box->size});
    }
    return boxes;
}

bool GameModel::isInModel(int x, int y, int z) const { return lattice.IsInModel(x, y, z); }

void GameModel::initModelArrayAndAttribute() {
    // Must come first: it fills modelRot and animalScale, which the next two steps read.
    std::vector<level::LatticeBox> boxes = GetBallPosLstByBoxCollider();
    modelYawTurn = level::YawTurn(std::fmod(yawOf(modelRot), 360.0f));
    lattice = level::BuildAnimalLattice(boxes, animalScale);
    countX = lattice.countX;
    countY = lattice.countY;
    countZ = lattice.countZ;
    orignPos = lattice.orignPos;
    centerPos = lattice.centerPos;
    // With no boxes there is nothing to fit, so the holder's scale is fixed at 1 instead of being
    // taken from the lattice.
    finialScaleNum = boxes.empty() ? 1.0f : lattice.finialScaleNum;
    modelArray = lattice.modelArray;
    // A cell and a ball's radius of margin keep the core clear of the shell's balls.
    modelCoreRadius = level::LatticeCoreRadius(lattice, kLatticeCoreMargin) * defaultScale;
}

// An animal's lattice may have set another scale and centre. Left in place, that scale would reach
// the holder through setRotateRote and shrink or enlarge the shape.
void GameModel::setNormalGameModelAttribute() {
    modelRot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    centerPos = glm::vec3(0.0f);
    finialScaleNum = 1.0f;
}

void GameModel::initModelMeshData() {
    // A shape that cannot be played was named once, with its stand-in, when the shapes were read.
    builtShapeType = usableShapeType(ApplicationModel::CurrentModelType);
    size_t i = size_t(builtShapeType);
    aroundIndexLst = i < allShapeAroundData.size() ? allShapeAroundData[i] : nullptr;
    verticeLst = i < allShapeVerticeData.size() ? allShapeVerticeData[i] : std::vector<glm::vec3>{};
    modelCoreRadius = i < shapeCoreRadius.size() ? shapeCoreRadius[i] : 0.0f;
    if (currentCollider) currentCollider->sharedMesh = i < normalMeshLst.size() ? normalMeshLst[i] : nullptr;
}

void GameModel::initBallModel() {
    BallPool* pool = BallPool::Instance();
    // Starting from an empty list also restores index order, which the burst's sort may have
    // broken.
    allBallLst.clear();
    ballArray.clear();
    if (pool) {
        if (ApplicationModel::IsAnimalStage()) {
            // One slot per lattice cell, null where there is no ball; setAroundBall relies on
            // those nulls to skip such neighbours.
            ballArray.assign(modelArray.size(), nullptr);
            int index = 0;
            for (int x = 0; x < countX; ++x)
                for (int y = 0; y < countY; ++y)
                    for (int z = 0; z < countZ; ++z) {
                        if (!isInModel(x, y, z)) continue;
                        // The number goes up only when a ball was obtained, so indices have no
                        // gaps and match positions in allBallLst. If only cells (0,0,0) and
                        // (0,0,2) are filled, their balls get 0 and 1.
                        Ball* ball = getBallInPoolBalls(index);
                        if (!ball) continue;
                        setBallAttribute(ball, x, y, z, index);
                        ballArray[size_t(lattice.CellIndex(x, y, z))] = ball;
                        allBallLst.push_back(ball);
                        index += 1;
                    }
        } else {
            // The pool may hand out fewer balls than there are vertices; the loop and the ball
            // count follow the list actually received.
            allBallLst = getBallLstInPoolBalls(int(verticeLst.size()));
            for (int i = 0; i < int(allBallLst.size()); ++i) setBallAttribute(allBallLst[size_t(i)], i);
        }
        // The holder's balls beyond this model belonged to an older one: none of them shows here.
        if (rotateWrapIndex < int(pool->PoolBalls.size()))
            for (size_t i = allBallLst.size(); i < pool->PoolBalls[size_t(rotateWrapIndex)].size(); ++i)
                pool->PoolBalls[size_t(rotateWrapIndex)][i]->ClearBall();
    }
    // The denominator of every colour share. At 0, as with no pool, setProgressPercent does
    // nothing, which avoids a division by zero.
    modelAllBallNum = int(allBallLst.size());
    // Set anew on each build, since the core radius and the holder can differ from the model
    // before.
    for (Ball* ball : allBallLst) {
        if (!ball->ballMeshRender) continue;
        // The renderer skips balls hidden behind the model's solid core; with none, it draws all.
        ball->ballMeshRender->shellCentre = modelCoreRadius > 0.0f ? RotateWrap.get() : nullptr;
        ball->ballMeshRender->shellCoreRadius = modelCoreRadius;
    }
}

std::vector<Ball*> GameModel::getBallLstInPoolBalls(int maxCount) {
    BallPool* pool = BallPool::Instance();
    return pool ? pool->TakePoolBalls(rotateWrapIndex, maxCount) : std::vector<Ball*>{};
}

Ball* GameModel::getBallInPoolBalls(int count) {
    BallPool* pool = BallPool::Instance();
    return pool ? pool->TakePoolBall(rotateWrapIndex, count) : nullptr;
}

// For a shape's ball. Its own collider is closed because one mesh collider round the whole shape
// stands in for all of them. ClearBall comes first so that nothing set here is wiped.
void GameModel::setBallAttribute(Ball* ball, int index) {
    ball->ClearBall();
    ball->CloseCollider();
    ball->SetIndex(index);
    // A vertex at height 0.4 puts its ball at 5.4; the fall of 5 brings it down to its place.
    ball->SetLocalPos(verticeLst[size_t(index)] + kWorldUp * dropDistance);
}

// For an animal's ball. There is no mesh collider round an animal, so each ball opens its own. The
// stored cell is also what marks the ball as a lattice ball in GetAroundIndexLst.
void GameModel::setBallAttribute(Ball* ball, int indexX, int indexY, int indexZ, int count) {
    ball->ClearBall();
    ball->OpenCollider();
    ball->SetIndex(count);
    ball->SetModelPos(std::array<int, 3>{indexX, indexY, indexZ});
    ball->SetLocalPos(getCompreBallPostion(indexX, indexY, indexZ) + kWorldUp * dropDistance);
}

glm::vec3 GameModel::getCompreBallPostion(int indexX, int indexY, int indexZ) const {
    // The template's yaw is read in this engine's own terms, so it needs no conversion here.
    return level::LatticeBallPosition(lattice, {indexX, indexY, indexZ}, defaultScale, modelYawTurn);
}

glm::vec3 GameModel::rotateWithYaxis(glm::vec3 orignPos, float rotateAngle) {
    return level::RotateWithYaxis(orignPos, rotateAngle);
}

// Needs the finished model, since finialScaleNum is set during the build. Without a holder nothing
// is done.
void GameModel::setRotateRote() {
    if (!RotateWrap) return;
    platform::Transform* holder = RotateWrap->transform();
    holder->localScale = glm::vec3(finialScaleNum);
    platform::GameObject* colliderObject = currentCollider ? currentCollider->gameObject() : nullptr;
    if (ApplicationModel::IsAnimalStage()) {
        // The one shape collider would sit round or inside the animal and take hits meant for its
        // balls.
        if (colliderObject) colliderObject->SetActive(false);
        holder->SetRotation(platform::EulerToQuat({0.0f, kAnimalHolderYaw, 0.0f}));
    } else if (colliderObject) {
        colliderObject->SetActive(true);
        platform::Transform* t = colliderObject->transform();
        // The holder changes from level to level, so the collider moves to the current one and
        // turns with it. All its local values are then set again, so nothing of the old place
        // remains.
        t->SetParent(holder, false);
        t->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        t->localScale = glm::vec3(kColliderScale);
        t->localPosition = glm::vec3(0.0f);
    }
}

// Stores on the ball the indices of its lattice neighbours, in a random axis order drawn for this
// call. A ball without a cell is left alone.
void GameModel::setAroundBall(Ball* ball) {
    const std::optional<std::array<int, 3>>& cell = ball->ModelPos();
    if (!cell) return;
    std::array<int, 6> cells;
    // Only the first `count` entries of `cells` are filled, so nothing may read past them.
    const int count = level::LatticeNeighbourCells(lattice, {(*cell)[0], (*cell)[1], (*cell)[2]}, getCustomAxisLst(), cells);
    std::vector<int> around;
    around.reserve(size_t(count));
    for (int k = 0; k < count; ++k)
        if (Ball* neighbour = ballArray[size_t(cells[size_t(k)])]) around.push_back(neighbour->Index());
    ball->SetAroundIndexLst(std::move(around));
}

std::array<int, 3> GameModel::getCustomAxisLst() const { return level::RandomAxisOrder(); }

// Entry i belongs to the ball with index i, for animals and shapes alike, which is why the lists
// fit only an unsorted allBallLst.
const level::NeighbourLists& GameModel::currentNeighbours() const {
    static const level::NeighbourLists none;
    if (ApplicationModel::IsAnimalStage()) return animalAroundLst;
    // A shape's balls are its baked vertices in order: their lists are the baked ones.
    return aroundIndexLst ? *aroundIndexLst : none;
}

void GameModel::setDifficulty() {
    level::GroupBounds bounds = level::GroupBoundsForDifficulty(ApplicationModel::CurrentDifficulty);
    minGroupCount = bounds.minGroupCount;
    maxGroupCount = bounds.maxGroupCount;
}

void GameModel::divideAllBallGroup() {
    setDifficulty();
    const level::GroupBounds bounds{minGroupCount, maxGroupCount};
    level::GroupDivision division;
    if (ApplicationModel::IsAnimalStage()) {
        // Each ball's neighbours, in its own random axis order, are made just before the
        // division visits it: that order shapes the groups.
        level::NeighbourLists neighbours(allBallLst.size());
        // The callback writes into the very lists the division is reading. They were given their
        // full length beforehand, so no entry moves while that goes on.
        division = level::DivideGroups(neighbours, bounds, [this, &neighbours](int i) {
            setAroundBall(allBallLst[size_t(i)]);
            neighbours[size_t(i)] = allBallLst[size_t(i)]->GetAroundIndexLst();
        });
        // The lists are kept because shots spread along these same neighbours later.
        animalAroundLst = std::move(neighbours);
    } else {
        const level::NeighbourLists& neighbours = currentNeighbours();
        // Fewer balls than vertices only when the pool could not grow: each ball stands alone.
        division = neighbours.size() == allBallLst.size()
                       ? level::DivideGroups(neighbours, bounds)
                       : level::DivideGroups(level::NeighbourLists(allBallLst.size()), bounds);
    }
    for (size_t i = 0; i < allBallLst.size(); ++i) allBallLst[i]->SetGroupId(division.groupOfBall[i]);
    std::vector<std::vector<Ball*>> groups;
    groups.reserve(division.groups.size());
    for (const std::vector<int>& group : division.groups) {
        std::vector<Ball*> balls;
        balls.reserve(group.size());
        for (int i : group) balls.push_back(allBallLst[size_t(i)]);
        groups.push_back(std::move(balls));
    }
    ballGroupLst = std::move(groups);
}

// Saves indices instead of ball pointers, because the next level may take its balls from another
// holder.
void GameModel::setGroupIndexLst() {
    ballIndexGroupLst.clear();
    if (!ballGroupLst) return;
    for (const std::vector<Ball*>& group : *ballGroupLst) {
        std::vector<int> indices;
        indices.reserve(group.size());
        for (Ball* ball : group) indices.push_back(ball->Index());
        ballIndexGroupLst.push_back(std::move(indices));
    }
}

void GameModel::setBallGroupLst() {
    // The same shape as level 0, so the same indices are the same patches; group ids are not
    // needed again.
    std::vector<std::vector<Ball*>> groups;
    groups.reserve(ballIndexGroupLst.size());
    for (const std::vector<int>& indices : ballIndexGroupLst) {
        std::vector<Ball*> balls;
        balls.reserve(indices.size());
        // If the pool gave fewer balls this time, indices beyond them are dropped; a group may
        // then be smaller or even empty.
        for (int i : indices)
            if (i >= 0 && i < int(allBallLst.size())) balls.push_back(allBallLst[size_t(i)]);
        groups.push_back(std::move(balls));
    }
    ballGroupLst = std::move(groups);
}

void GameModel::setGroupToColor() {
    // Must come before the colours are asked for: GetCurrentColorLst would otherwise answer with
    // the colours left on the model before, not with those the new level starts from.
    ballDividedByColorDic.reset();
    std::vector<int> colors = GetCurrentColorLst();
    // The colour rule works on ball indices: the groups as indices, the colours written back.
    std::vector<std::vector<int>> groups;
    if (ballGroupLst) {
        groups.reserve(ballGroupLst->size());
        for (const std::vector<Ball*>& group : *ballGroupLst) {
            std::vector<int> indices;
            indices.reserve(group.size());
            for (Ball* ball : group) indices.push_back(ball->Index());
            groups.push_back(std::move(indices));
        }
    }
    // The balls' present ids are the starting point for the colour rule, indexed like allBallLst.
    std::vector<int> colorOfBall(allBallLst.size(), 0);
    for (size_t i = 0; i < allBallLst.size(); ++i) colorOfBall[i] = allBallLst[i]->ColorId();
    // Each group's balls take their colour right after its draw: with no palette chosen yet, the
    // first ball painted draws it, between the first group's colour and the second's.
    level::ColorBalls byColor =
        level::ColorGroups(groups, colors, colorOfBall, [this](int color, const std::vector<int>& group) {
            for (int i : group) allBallLst[size_t(i)]->SetColor(color);
        });
    ballDividedByColorDic = ballsByColor(allBallLst, byColor);
    // Pointers into this build's balls are not kept once painted; later levels rebuild the groups
    // from ballIndexGroupLst.
    ballGroupLst.reset();
}

// ---- Colours ------------------------------------------------------------------------------------

std::vector<int> GameModel::GetCurrentColorLst() const {
    // While two or more colours remain, only those can be drawn for the next shots: a model
    // holding 1, 3 and 4 gives just these. With one colour left, or before the first count, the
    // level's starting list is used.
    if (ballDividedByColorDic && ballDividedByColorDic->size() > 1) {
        std::vector<int> keys;
        for (const auto& entry : *ballDividedByColorDic) keys.push_back(entry.first);
        return keys;
    }
    return ApplicationModel::GetOrignColorIdLst();
}

// Goes back to the palette noted when the level was prepared.
void GameModel::ReSetBallColor() {
    if (ballColorGroupIndex == -1) return;
    if (BallColor* colors = BallColor::Instance()) colors->SetCurrentLstIndex(ballColorGroupIndex);
}

// ---- A shot -------------------------------------------------------------------------------------

Ball* GameModel::GetBallByPos(glm::vec3 hitPos) const {
    // Compares squared distances in world space, so the turned and scaled holder needs no
    // conversion and no root is taken. On a tie the earlier ball wins; an empty model gives
    // nullptr.
    Ball* best = nullptr;
    float bestDistance = 0.0f;
    for (Ball* ball : allBallLst) {
        glm::vec3 d = ball->transform()->Position() - hitPos;
        float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = ball;
            bestDistance = distance;
        }
    }
    return best;
}

// Returns the balls the shot recolours, ring by ring, and gives them their new id at once. The
// recount can therefore run on final colours while the wave is still showing them.
GameModel::RingList GameModel::MarkColorLst(Ball* ballNeedColor, int colorId) {
    if (!ballNeedColor) return {};
    int start = ballNeedColor->Index();
    // The ball must still sit at its own index. This turns down a ball of an earlier model, and
    // also shots after the burst has sorted the list, with an empty result.
    if (start < 0 || start >= int(allBallLst.size()) || allBallLst[size_t(start)] != ballNeedColor) return {};
    std::vector<int> colorOfBall(allBallLst.size());
    for (size_t i = 0; i < allBallLst.size(); ++i) colorOfBall[i] = allBallLst[i]->ColorId();
    const level::NeighbourLists& neighbours = currentNeighbours();
    // After a short pool the baked lists cover more balls than exist, and their indices could
    // point past the list.
    if (neighbours.size() != allBallLst.size()) return {};
    std::vector<std::vector<int>> rings = level::MarkColorLst(neighbours, colorOfBall, start, colorId);
    RingList result;
    result.reserve(rings.size());
    for (const std::vector<int>& ring : rings) {
        std::vector<Ball*> balls;
        balls.reserve(ring.size());
        for (int i : ring) {
            Ball* ball = allBallLst[size_t(i)];
            // Marked and ringed in one go: the id changes now, the material when the wave comes.
            ball->MarkColor(colorId);
            ball->SetIsMarked(false);
            balls.push_back(ball);
        }
        result.push_back(std::move(balls));
    }
    return result;
}

void GameModel::Coloring(RingList orderedColoringLst, float reduceDuration, bool isSameColor,
                         std::function<void()> setColorCallback) {
    stopColoring();
    // Read before the list is moved away, since the wait below still needs it.
    int ringCount = int(orderedColoringLst.size());
    auto rings = std::make_shared<RingList>(std::move(orderedColoringLst));
    paintCoro = StartSequence(waitForBallPaintColored(rings, kTransferTime, isSameColor));
    // The callback has its own timer, apart from the wave: stopColoring ends the wave only, and
    // the callback still comes.
    StartSequence(waitForCallBack(level::ColoringWait(ringCount, reduceDuration), std::move(setColorCallback)));
}

bool GameModel::IsWaveRunning() const { return IsSequenceRunning(paintCoro); }

platform::Sequence GameModel::waitForBallPaintColored(std::shared_ptr<RingList> rings, float transferTime,
                                                      bool isSameColor) {
    // Shared with stopColoring, which uses the rings and the painted count to finish off a wave
    // that is cut short.
    paintingRings = rings;
    paintedRings = std::make_shared<size_t>(0);
    std::shared_ptr<size_t> painted = paintedRings;
    // A hit on the same colour runs faster: 0.031 / 1.3 is about 0.024 s per pair.
    const float step = isSameColor ? transferTime / 1.3f : transferTime;
    const size_t ringCount = rings->size();
    co_await platform::NextFrame();
    // Each pair is due one step after the one before, counted from the first: frames that
    // overshoot a step are made up, so the wave keeps its pace at any frame rate.
    double due = platform::Time::timeAsDouble();
    while (*painted < ringCount) {
        const std::vector<Ball*>& ring = (*rings)[*painted];
        *painted += 1;
        for (Ball* ball : ring) {
            // Ends a pulse the ball may still have from an earlier wave, so two scale motions do
            // not fight over it.
            ball->FreshScale();
            ball->SetColor(ball->ColorId());
            platform::Transform* t = ball->transform();
            const float normal = defaultBallScale;
            // At the normal step a ball waits 0.031 s, swells for 0.124 s and shrinks back for
            // 0.093 s, about 0.25 s in all. Neighbouring rings overlap, which makes the pops look
            // like one travelling wave.
            platform::DOScale(t, defaultBallScale * kColoringPulse, step * 4.0f)
                .SetDelay(step)
                .OnComplete([t, normal, step] { platform::DOScale(t, normal, step * 3.0f); });
        }
        // Waves of fewer than 4 rings never pause here, so all their rings are painted in the same
        // frame.
        bool pairDone = *painted % 2 == 0 && ringCount >= 4;
        if (pairDone) {
            due += step;
            // No wait when already late. At 20 frames a second, with due times of 0, 31, 62 and 93
            // ms, the second pair is painted at 50 ms and the third and fourth both at 100 ms.
            if (platform::Time::timeAsDouble() < due) co_await waitUntilTime(due);
        }
        if (*painted <= size_t(kHapticRings)) ApplicationModel::Vibrating();
    }
    // The wave counts as running until the frame after its last rings.
    co_await platform::NextFrame();
}

// A wait of zero or less is left out entirely, so a short wave with a large reduction still gets
// its callback.
platform::Sequence GameModel::waitForCallBack(float waitTime, std::function<void()> callback) {
    if (waitTime > 0.0f) co_await platform::Wait(waitTime);
    if (callback) callback();
}

// Safe to call with no wave running: then it only clears the records. Coloring, a new build, the
// burst and the loss motion all call it before they touch the balls.
void GameModel::stopColoring() {
    if (IsSequenceRunning(paintCoro)) {
        StopSequence(paintCoro);
        if (paintingRings && paintedRings) {
            // The pulses the wave started end where they stand, so the next motion alone moves
            // those balls; the rings it had not reached show their new colour now.
            for (size_t r = 0; r < paintingRings->size(); ++r)
                for (Ball* ball : (*paintingRings)[r]) {
                    if (r < *paintedRings)
                        ball->FreshScale();
                    else
                        ball->SetColor(ball->ColorId());
                }
        }
    }
    // Only a running wave is touched: the balls of a finished level may still be bursting or
    // falling into the water, and their motions must run to their end.
    paintCoro = {};
    paintingRings.reset();
    paintedRings.reset();
}

// Call it after MarkColorLst, as it counts the ids stored on the balls, not the colours on screen.
// The count must be renewed before the progress is worked out from it. Without a driver the answer
// is false.
bool GameModel::RefreshGameModel() {
    std::vector<int> colorOfBall;
    colorOfBall.reserve(allBallLst.size());
    for (Ball* ball : allBallLst) {
        colorOfBall.push_back(ball->ColorId());
        ball->SetIsMarked(false);
    }
    ballDividedByColorDic = ballsByColor(allBallLst, level::CountColors(colorOfBall));
    setProgressPercent();
    GameManager* driver = GameManager::Instance();
    return driver && driver->IsComplete;
}

void GameModel::setProgressPercent() {
    GameManager* driver = GameManager::Instance();
    if (!driver || modelAllBallNum <= 0 || !ballDividedByColorDic) return;
    int filled = 100;
    for (const auto& [color, balls] : *ballDividedByColorDic) {
        float share = float(balls.size()) / float(modelAllBallNum) * 100.0f;
        // A taken share is at least as large as the progress so far, so the last one taken names
        // the leading colour. With 199 of 200 balls in colour 2, the share 99.5 is taken, the
        // progress jumps to 100, and the other colour's 0.5 is refused.
        if (driver->SetPercent(share)) filled = color;
    }
    if (driver->IsComplete) setOtherBallsFilled(filled);
}

// Paints the last stragglers so that the finished model shows one colour. Only the balls change;
// ballDividedByColorDic keeps the split from the recount.
void GameModel::setOtherBallsFilled(int FilledColorId) {
    for (const auto& [color, balls] : *ballDividedByColorDic) {
        if (color == FilledColorId) continue;
        for (Ball* ball : balls) ball->SetColor(FilledColorId);
        ApplicationModel::Vibrating();
    }
}

// ---- Motions ------------------------------------------------------------------------------------

void GameModel::StartFall(std::function<void()> callback) { StartSequence(startFallAnimation(std::move(callback))); }

platform::Sequence GameModel::startFallAnimation(std::function<void()> callback) {
    // Shared because each ball's landing callback counts it down later, outside this sequence's
    // own run.
    auto pending = std::make_shared<int>(0);
    // A copy, since allBallLst may be rebuilt or sorted while this waits between frames.
    std::vector<Ball*> balls = allBallLst;
    const int n = int(balls.size());
    // The balls' places are in the holder's units but the fall is in world units: with a holder
    // scale of 0.8, a drop of 5 is a fall of 4.
    const float distance = dropDistance * finialScaleNum;  // model units above, seen in the world
    for (int batch = 0; batch < kStartFallBatches; ++batch) {
        if (batch > 0) co_await platform::NextFrame();
        // Each batch takes every tenth ball, counting down from the end. With 25 balls the first
        // frame drops 24, 14 and 4, the next 23, 13 and 3, and the tenth 15 and 5, so each ball
        // falls exactly once.
        for (int index = n - 1 - batch; index >= 0; index -= kStartFallBatches) {
            *pending += 1;
            balls[size_t(index)]->Active();
            balls[size_t(index)]->Falling(distance, "start", [pending] { *pending -= 1; });
        }
    }
    while (*pending > 0) co_await platform::NextFrame();
    // Reached only when every ball has reported its landing; a model without balls gets here after
    // the ten batches.
    if (callback) callback();
}

// A second call replaces a burst still being paced out. With no balls, `beginFall` runs
// immediately and the camera does not swing.
void GameModel::CompleteFall(Ball* beginBall, std::function<void()> beginFall) {
    StopSequence(completeCoro);
    stopColoring();
    if (allBallLst.empty()) {
        if (beginFall) beginFall();
        return;
    }
    if (!beginBall) beginBall = allBallLst.front();
    // Sorting has to be done before the sequence starts, because the sequence copies the list in
    // its sorted order.
    float eachDis = setAllBallLstSort(beginBall);
    completeCoro = StartSequence(completeFall(eachDis, std::move(beginFall)));
}

// Orders the balls by distance from the begin ball and returns the ring step: the largest squared
// distance to one of its neighbours, or the floor value. From here on, positions in allBallLst no
// longer match ball indices.
float GameModel::setAllBallLstSort(Ball* beginBall) {
    glm::vec3 origin = beginBall->transform()->Position();
    for (Ball* ball : allBallLst) {
        glm::vec3 d = ball->transform()->Position() - origin;
        ball->SetBoomDis(glm::dot(d, d));
    }
    float eachDis = kMinEachDis;
    // Must run before the sort, while a neighbour's index still finds the right ball in the list.
    for (int index : GetAroundIndexLst(*beginBall))
        if (index >= 0 && index < int(allBallLst.size()))
            eachDis = std::max(eachDis, allBallLst[size_t(index)]->BoomDis());
    // Balls at equal distance keep their index order, so the burst's order is repeatable.
    std::stable_sort(allBallLst.begin(), allBallLst.end(),
                     [](Ball* a, Ball* b) { return a->BoomDis() < b->BoomDis(); });
    return eachDis;
}

platform::Sequence GameModel::completeFall(float eachDis, std::function<void()> beginFall) {
    std::vector<Ball*> balls = allBallLst;
    const size_t n = balls.size();
    int ring = 0;
    co_await platform::NextFrame();
    double due = platform::Time::timeAsDouble();  // paced as the wave is
    size_t next = 0;
    while (next < n) {
        ring += 1;
        // Both sides are squared distances, so the radius grows evenly, by half a neighbour
        // distance per ring. With neighbours 0.12 away the step is 0.0144: ring 2 reaches 0.0144
        // (0.12 away) and ring 4 reaches 0.0576 (0.24 away).
        const float reach = eachDis * float(ring) * float(ring) * 0.25f;
        // `next` carries on from ring to ring, which works only because the list is sorted; a ring
        // that finds no new balls simply passes.
        for (; next < n && balls[next]->BoomDis() <= reach; ++next) {
            Ball* ball = balls[next];
            ball->FreshScale();
            platform::Transform* t = ball->transform();
            const float normal = defaultBallScale;
            // Each ball waits 0.03 s, swells to 0.108 in 0.12 s, shrinks back in 0.09 s and only
            // then drops, 0.24 s after its ring came up.
            platform::DOScale(t, defaultBallScale * kBurstPulse, kBurstStep * 4.0f)
                .SetDelay(kBurstStep)
                .OnComplete([t, ball, normal] {
                    platform::DOScale(t, normal, kBurstStep * 3.0f).OnComplete([ball] { ball->FallingToWater(); });
                });
        }
        // Rings go in pairs, one pair per 0.03 s, and a late frame skips the wait to catch up.
        if (ring % 2 == 0) {
            due += kBurstStep;
            if (platform::Time::timeAsDouble() < due) co_await waitUntilTime(due);
            if (ring <= kHapticRings) ApplicationModel::Vibrating();
        } else if (ring <= kHapticRings) {
            ApplicationModel::Vibrating();
        }
    }
    platform::DebugLine("lstCount: " + std::to_string(ring));
    co_await platform::NextFrame();
    // The swing runs alongside `beginFall`, not before it; the outermost balls may still be
    // pulsing at this moment.
    StartSequence(rotateMainCameraAnimation());
    if (beginFall) beginFall();
}

platform::Sequence GameModel::rotateMainCameraAnimation() {
    platform::Camera* camera = platform::Camera::main();
    // Held as a reference that is tested on every frame, so the swing goes on harmlessly if the
    // camera is freed with its scene.
    platform::ObjectRef<platform::GameObject> cameraObject = camera ? camera->gameObject() : gameCameraTrans.get();
    // The layout turns the camera by +22.5 degrees a second about the vertical; turns about y
    // change sign here.
    const float perFrame = -kCameraSwingSpeed * platform::Time::deltaTime();
    // The angle per frame was fixed above from one frame's length. At a steady 60 frames a second
    // it is 0.375 degrees, over about 120 frames.
    float elapsed = 0.0f;
    while (elapsed < kCameraSwingSeconds) {
        co_await platform::NextFrame();
        elapsed += platform::Time::deltaTime();
        if (platform::GameObject* object = cameraObject.get())
            object->transform()->RotateAround(glm::vec3(0.0f), kWorldUp, perFrame);
    }
}

void GameModel::DoNormalAction(std::function<void()> callback) { StartSequence(normalAction(std::move(callback))); }

void GameModel::DoAnimalAction(std::function<void()> callback) { StartSequence(animalAction(std::move(callback))); }

// The callback comes 1.55 s after the start, while the effect is still showing; the effect goes
// off 2 s after that.
platform::Sequence GameModel::normalAction(std::function<void()> callback) {
    co_await platform::Wait(0.35f);
    if (normalWinEff) normalWinEff->SetActive(true);
    playGameWin();
    co_await platform::Wait(1.2f);
    if (callback) callback();
    co_await platform::Wait(2.0f);
    if (normalWinEff) normalWinEff->SetActive(false);
}

platform::Sequence GameModel::animalAction(std::function<void()> callback) {
    // With no animal to show, a short pause replaces the whole motion and the callback still
    // comes, so play can move on.
    if (!ApplicationModel::IsAnimalStage() || !animalObj || !AnimalRote) {
        co_await platform::Wait(0.7f);
        if (callback) callback();
        co_return;
    }
    // Puts the blocky animal where the balls were, at the same turn, so the motion begins from the
    // view the player left it in.
    SetAnimalPosRightAndActive(1.0f);
    co_await platform::Wait(0.3f);

    // Turn back to face the player: the holder's yaw -90 here is the layout's 90.
    platform::ObjectRef<platform::GameObject> rote = AnimalRote.get();
    glm::vec3 start = rote->transform()->EulerAngles();
    // How far the holder is from facing the player, by the short way on each axis. From yaw 200
    // the difference to -90 is 290, wrapped to -70, so the turn ends at 270, which is the same as
    // -90.
    glm::vec3 turn(wrap180(start.x), wrap180(start.y - kAnimalHolderYaw), wrap180(start.z));
    float elapsed = 0.0f;
    while (elapsed < 1.5f) {
        co_await platform::NextFrame();
        elapsed += platform::Time::deltaTime();
        if (!rote) co_return;
        rote->transform()->SetEulerAngles(start - turn * std::min(elapsed / 1.5f, 1.0f));
    }
    // Sets the exact final angles, which drops any full turn left in the sums above.
    rote->transform()->SetEulerAngles({0.0f, kAnimalHolderYaw, 0.0f});
    co_await platform::Wait(0.3f);

    // The effect and its sound run in parallel with the squash below. Its callback is empty
    // because this motion calls the page's callback itself.
    StartSequence(normalAction({}));

    platform::ObjectRef<platform::GameObject> animal = animalObj.get();
    if (!animal) {  // freed meanwhile: the page still changes
        if (callback) callback();
        co_return;
    }
    platform::Transform* t = animal->transform();
    // The template's y scale serves for all axes here, and the last tween sets all three to it.
    const float s = animalScale.y;
    // A squash and stretch in three parts: low and wide for 0.3 s, tall and thin for 0.15 s, then
    // back to normal in 0.15 s. Only the x tweens carry the chain, as the y tweens take equally
    // long. The callback comes 0.6 s after this starts.
    platform::DOScaleY(t, 0.6f * s, 0.3f);
    platform::DOScaleX(t, 1.4f * s, 0.3f).OnComplete([this, t, s, callback] {
        playGameWin();
        platform::DOScaleY(t, 1.4f * s, 0.15f);
        platform::DOScaleX(t, 0.6f * s, 0.15f).OnComplete([t, s, callback] {
            platform::DOScale(t, s, 0.15f).OnComplete([callback] {
                if (callback) callback();
            });
        });
    });
}

void GameModel::DeadDispear(const std::function<void()>& /*callback*/) {
    // Settles a running wave first, so its pulses do not work against the shrinking and every ball
    // leaves in its new colour.
    stopColoring();
    for (Ball* ball : allBallLst) ball->Dispear();
}

void GameModel::SetAnimalPosRightAndActive(float customScale) {
    if (!animalObj || !ApplicationModel::IsAnimalStage()) return;
    if (AnimalRote) {
        // Takes over the ball holder's scale and turn, so the animal appears at the size and angle
        // of the balls it replaces.
        AnimalRote->transform()->localScale = glm::vec3(finialScaleNum);
        if (RotateWrap) AnimalRote->transform()->SetRotation(RotateWrap->transform()->Rotation());
    }
    // The lattice's centre, scaled to holder units and turned by the template's own yaw, is moved
    // onto the holder's origin, the point about which the balls were laid out and turned.
    animalObj->transform()->localPosition =
        rotateWithYaxis(-centerPos * customScale * defaultScale, std::fmod(yawOf(modelRot), 360.0f));
    animalObj->SetActive(true);
    if (animalLightGo) animalLightGo->SetActive(true);
}

// Called when the model type changes; loadAnimal frees the old animal itself when the type stays
// the same.
void GameModel::DestoryAnimalModel() {
    if (!animalObj) return;
    animalObj->SetActive(false);
    platform::GameObject::Destroy(animalObj.get());
    animalObj.reset();
    if (animalLightGo) animalLightGo->SetActive(false);
}
