#pragma once
// The ball model of the current level: one scene object that survives scene changes. It builds
// each level's model on the next rotation holder (a baked shape, one ball a vertex; or the
// current animal, its box colliders filled on a lattice whose outer shell holds the balls), cuts
// it into groups and colours them, plays the colouring wave of a shot and recounts the colours
// into the level's progress, and runs the model's own motions: the start fall, the win burst,
// the two end actions and the disappearance.
//
// Coordinates: the game's layout values come from a left-handed world whose cameras look along
// +z; this engine is right-handed and looks along -z. They are converted where they enter the
// code (z -> -z, turns about x and y change sign), each marked in the .cpp.
//
// The recount offers each colour's share to the live level driver (GameManager::Instance()->
// SetPercent) and reads its IsComplete; with no driver no share is taken and no level is won.
// The end actions play the win sound through the sound service, when there is one.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "level/AnimalLattice.hpp"
#include "level/ModelRules.hpp"
#include "level/ShapeRecords.hpp"
#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Templates.hpp"
#include "progress/ModelType.hpp"

class Ball;

namespace platform {
class Mesh;
class MeshCollider;
class Transform;
}  // namespace platform

class GameModel : public platform::Behaviour {
public:
    // Rings of a shot's patch: ring 0 the hit ball alone, ring k the balls k neighbour steps away.
    using RingList = std::vector<std::vector<Ball*>>;
    // Colour id -> its balls, colours in the order they first appeared.
    using ColorBallMap = std::vector<std::pair<int, std::vector<Ball*>>>;

    // The live model, or nullptr: claimed by the first one created, released when it is freed.
    static GameModel* Instance();

    // ---- Set up with the scene ----
    platform::TemplateFactory defaultAnimalGo;                    // built when the animal's template is missing
    platform::ObjectRef<platform::GameObject> animalLightGo;      // extra light beside the real animal
    platform::ObjectRef<platform::GameObject> AnimalRote;         // holder of the real animal model
    platform::ObjectRef<platform::GameObject> normalWinEff;       // the win effect (InitOthers replaces it)
    platform::ObjectRef<platform::GameObject> attactEff;          // only ever hidden
    platform::ObjectRef<platform::MeshCollider> currentCollider;  // tap target of shape models
    // The eight shape meshes by ModelType, each the tap target of its shape: read from the shape's
    // collider file by InitNormalShapeModel; empty where the shape cannot be played.
    std::vector<std::shared_ptr<const platform::Mesh>> normalMeshLst;

    // ---- Run-time state, read (and InitType, RotateWrap written) by the driver and pages ----
    std::string InitType = "first";  // the driver's start-up branch: "first", then "home" or "win"
    platform::ObjectRef<platform::GameObject> RotateWrap;  // this level's rotation holder
    platform::ObjectRef<platform::GameObject> gameCameraTrans;
    platform::ObjectRef<platform::GameObject> waterTrans;
    int rotateWrapIndex = 0;
    glm::vec3 centerPos{0.0f};  // lattice centre (animal), lattice units; zero on shapes
    platform::ObjectRef<platform::GameObject> animalObj;
    glm::vec3 animalScale{1.0f};
    float finialScaleNum = 1.0f;  // display scale of the model
    glm::quat modelRot{1.0f, 0.0f, 0.0f, 0.0f};
    float defaultScale = 0.1f;       // lattice spacing, model units
    glm::vec3 orignPos{0.0f};        // lattice minimum corner, lattice units
    float defaultBallScale = 0.06f;  // a ball's normal scale
    int countX = 0, countY = 0, countZ = 0;
    std::vector<char> modelArray;  // 1 where a lattice cell holds a ball; x outermost, z innermost
    std::vector<Ball*> ballArray;  // the ball of each occupied cell (animal models), same layout
    int modelAllBallNum = 0;
    float dropDistance = 5.0f;  // model units above its place each ball drops in from
    ModelType modelType = ModelType::Mesh_Box_Hollow;
    std::vector<glm::vec3> verticeLst;                            // ball places of the current shape
    std::shared_ptr<const level::NeighbourLists> aroundIndexLst;  // neighbours of the current shape
    std::vector<Ball*> allBallLst;  // the model's balls in index order (until the win burst sorts it)
    std::vector<std::vector<glm::vec3>> allShapeVerticeData;  // by ModelType; empty where not playable
    std::vector<std::shared_ptr<const level::NeighbourLists>> allShapeAroundData;
    int ballColorGroupIndex = -1;  // palette in use at the last build
    int minGroupCount = 0, maxGroupCount = 0;
    // The groups by group id, from the division (or the kept one) until they are coloured.
    std::optional<std::vector<std::vector<Ball*>>> ballGroupLst;
    std::vector<std::vector<int>> ballIndexGroupLst;  // level 0's division, kept for levels 1 and 2
    std::optional<ColorBallMap> ballDividedByColorDic;

    void Awake() override;
    void OnDestroy() override;

    // ---- Building ----

    // Builds the current level's model on the next rotation holder (camera reset on a stage's
    // level 0, groups, colours, display scale, tap collider); runs `callback` before returning.
    void InitGameModel(platform::GameObject* cameraTrans, const std::function<void()>& callback);
    // Keeps the water holder and the driver's win effect; hides attactEff and animalLightGo.
    void InitOthers(platform::GameObject* water, platform::GameObject* eff);
    // Takes the eight baked shape records and collider meshes, read once per process
    // (level::Shapes); a shape whose record or collider is missing or damaged is left empty, so
    // its levels use another shape.
    void InitNormalShapeModel();
    // The baked places and neighbours of CurrentModelType's shape (or of the shape standing in
    // for it); empty when no shape could be read.
    const std::vector<glm::vec3>& GetCurrentVerticeLst() const;
    std::shared_ptr<const level::NeighbourLists> GetCurrentAroundLst() const;
    // The ball's neighbour indices (animal: its own list; shape: the baked list of its index).
    const std::vector<int>& GetAroundIndexLst(const Ball& thisBall) const;

    // ---- Colours ----

    // The colour ids to draw shots from: those on the model when it shows two or more, else the
    // level's own list (a new list each call).
    std::vector<int> GetCurrentColorLst() const;
    // Back to the model's palette after a visit to the zoo (nothing before the first build).
    void ReSetBallColor();

    // ---- A shot ----

    // The ball whose world position is nearest to `hitPos` (the lower index on a tie); nullptr
    // when the model has no ball.
    Ball* GetBallByPos(glm::vec3 hitPos) const;
    // The patch of `ballNeedColor` takes `colorId` (ids only; the wave shows it) and comes back
    // in rings; no ball stays marked.
    RingList MarkColorLst(Ball* ballNeedColor, int colorId);
    // Plays the wave over `orderedColoringLst` (two rings per 0.031 s step, faster for a shot of
    // the patch's own colour; under 4 rings all in one frame) and runs `setColorCallback` after
    // ColoringWait(rings, reduceDuration) seconds. A wave still running is first finished at once.
    void Coloring(RingList orderedColoringLst, float reduceDuration, bool isSameColor,
                  std::function<void()> setColorCallback);
    // Recounts the balls by colour (level::CountColors), offers each colour's share to the
    // driver's SetPercent and, when the level is complete, paints every other ball the leading
    // colour. Returns the driver's IsComplete (false with no driver).
    bool RefreshGameModel();
    // Whether a colouring wave is still painting.
    bool IsWaveRunning() const;

    // ---- Motions ----

    // Shows every ball and drops it onto its place, a tenth of them a frame over 10 frames;
    // runs `callback` in the first frame after which all have landed.
    void StartFall(std::function<void()> callback);
    // The win burst from `beginBall` (the first ball when null): rings of balls pop and fall into
    // the water; `beginFall` runs a frame after the last ring started, then the camera swings.
    // Stops a burst and a wave still running first.
    void CompleteFall(Ball* beginBall, std::function<void()> beginFall);
    // The end actions: the win effect and sound (and on an animal stage the real animal turning
    // to the player, squashing and stretching); `callback` runs when the page may change.
    void DoNormalAction(std::function<void()> callback);
    void DoAnimalAction(std::function<void()> callback);
    // Every ball shrinks away within 1.5 s; a running wave is finished first. `callback` is
    // never run.
    void DeadDispear(const std::function<void()>& callback = {});
    // Shows the real animal where the balls are, turned as the holder is (animal stages only).
    void SetAnimalPosRightAndActive(float customScale);
    // Destroys the real animal model, if any, and hides it and animalLightGo.
    void DestoryAnimalModel();

private:
    void PrepareModelByStage(const std::function<void()>& callback);
    void SetToNextRotateWrap();
    // A new shape type: the animal model goes and the stage gets a new palette.
    void initModelType();
    ModelType usableShapeType(ModelType wanted) const;
    void loadAnimal();
    void initModelArrayAndAttribute();
    // The animal's boxes (its root's box colliders), with modelRot and animalScale taken from it.
    std::vector<level::LatticeBox> GetBallPosLstByBoxCollider();
    bool isInModel(int x, int y, int z) const;
    void setNormalGameModelAttribute();
    void initModelMeshData();
    void initBallModel();
    // The first `maxCount` balls of this holder's list, and ball number `count`, grown by the
    // pool's growth rule when the list is too short.
    std::vector<Ball*> getBallLstInPoolBalls(int maxCount);
    Ball* getBallInPoolBalls(int count);
    void setBallAttribute(Ball* ball, int index);
    void setBallAttribute(Ball* ball, int indexX, int indexY, int indexZ, int count);
    glm::vec3 getCompreBallPostion(int indexX, int indexY, int indexZ) const;
    static glm::vec3 rotateWithYaxis(glm::vec3 orignPos, float rotateAngle);
    void setRotateRote();
    void setAroundBall(Ball* ball);
    std::array<int, 3> getCustomAxisLst() const;
    const level::NeighbourLists& currentNeighbours() const;
    void setDifficulty();
    void divideAllBallGroup();
    void setGroupIndexLst();
    void setBallGroupLst();
    void setGroupToColor();
    void setProgressPercent();
    void setOtherBallsFilled(int FilledColorId);
    void stopColoring();

    platform::Sequence waitForBallPaintColored(std::shared_ptr<RingList> rings, float transferTime, bool isSameColor);
    platform::Sequence waitForCallBack(float waitTime, std::function<void()> callback);
    platform::Sequence startFallAnimation(std::function<void()> callback);
    float setAllBallLstSort(Ball* beginBall);
    platform::Sequence completeFall(float eachDis, std::function<void()> beginFall);
    platform::Sequence rotateMainCameraAnimation();
    platform::Sequence normalAction(std::function<void()> callback);
    platform::Sequence animalAction(std::function<void()> callback);

    level::AnimalLattice lattice;
    level::YawTurn modelYawTurn;  // the animal's yaw (modelRot's, mod 360), worked out once a build
    level::NeighbourLists animalAroundLst;                  // each animal ball's list, as the division made it
    ModelType builtShapeType = ModelType::Mesh_Box_Hollow;  // the shape whose data the model uses
    std::vector<float> shapeCoreRadius;                     // by ModelType: the solid core the renderer culls behind
    float modelCoreRadius = 0.0f;
    platform::SequenceHandle completeCoro;
    platform::SequenceHandle paintCoro;
    std::shared_ptr<RingList> paintingRings;  // the wave's rings and how many it has shown
    std::shared_ptr<size_t> paintedRings;
};
