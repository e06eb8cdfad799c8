#pragma once

#include "battle/units/UnitServices.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "town/GenQueItem.h"
#include "town/HDDatabase.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Entity;
class Transform;
}  // namespace engine

namespace HX {

class HXGround;
class UIInfo;
struct ProgressInfo;

// The kinds of value bar a building dialog shows.
enum class BDInfo {
    None = -1,
    CapacityGold = 0,
    CapacityElixir = 1,
    Capacity = 2,
    ProductionRate = 3,
    HitPoint = 4,
    StorageCapacity = 5,
    HeroesCapacity = 6,
    TimeSpawn = 7,
    DamgePerSeconds = 8,
    DamgePerShoot = 9,
    AtkSpeed = 10,
};

// What a building's element of the saved town holds, read and checked before anything is built.
struct SavedBuilding {
    int Type = 0, Level = 0;
    float TilePosX = 0, TilePosY = 0;
    bool InUpgrade = false, UpgradeCompleted = false;
    float UpgradeTimeLeft = 0, Production = 0;
    struct Unit {
        int Type, Count;
    };
    struct Queue {
        int unitID, Count;
        float timeLeft;
    };
    std::vector<Unit> Units;
    std::vector<Queue> Queues;
};

// One building of the town on its grid: type and level, cell and footprint, upgrade timer,
// production, its share of the stored stock, hit points and a hero camp's training queue.
class Building : public engine::Component, public TownBuildingDamage, public TownBuildingHealth {
public:
    enum class eStateAnim { idle = 0, Attack = 1 };
    static constexpr int UnitKinds = 60;
    static constexpr std::string_view BaseTemplate = "Prefabs/Building/BuildingBase";

    Building() = default;
    Building(const Building&) = default;

    glm::vec2 tilePosOld{0.0f};
    glm::vec2 tilePos{0.0f};
    glm::vec2 tileSize{1.0f};
    bool OnceLanded = false;
    bool Landed = false;
    int Type = 0;
    int Level = 1;
    engine::Handle<engine::Entity> goGrid, goArea, goArrowRoot, goArrowXMinus, goArrowXPlus, goArrowZMinus, goArrowZPlus;
    engine::Handle<engine::Entity> goCenter, goXInc, goZInc;
    engine::Handle<engine::Entity> goRangeIn, goRangeOut;
    engine::Handle<HXGround> ground;
    bool Landable = true;
    engine::Handle<engine::Entity> prefUIInfo, prefUICollect;
    engine::Handle<UIInfo> uiInfo;
    std::shared_ptr<BuildingType> bt;
    std::shared_ptr<BuildingDef> def, defNext, defLast;
    bool Collectable = false;
    float Production = 0.0f;
    std::array<float, PayTypeCount> Capacity{};
    bool UpgradeCompleted = false;
    bool InUpgrade = false;
    float UpgradeTimeTotal = 0.0f;
    float UpgradeTimeLeft = 0.0f;
    std::vector<int> GenUnitCount;
    std::vector<std::shared_ptr<GenQueItem>> queUnitGen;
    int Health = 0;
    int RangeATk = 0;
    std::vector<std::string> EnemiesTag;
    engine::Handle<engine::Transform> Body;
    engine::Handle<engine::Entity> Hero;
    eStateAnim StateBuilding = eStateAnim::idle;
    float TimeATk = 2.0f;
    float TimeATk_delta = 0.0f;
    int countHero = 0;

    void Awake() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    void Init(int type, int level);
    bool InUpgrading() const { return InUpgrade && !UpgradeCompleted; }
    void CheckLandable();
    void CheckNeighbor();
    void Land(bool landed, bool animate);
    void Move(const glm::vec3& vTarget);
    void Move(int TileX, int TileZ);
    void UpjustYByState();

    bool IsUpgradeEnable() const;
    bool Upgrade();
    // The first price in the order gold, elixir, gem that the town cannot pay; None when it paid all.
    PayType PayforBuild(const BuildingDef* bd);
    void UpgradeCancel();
    void RefundBuild(const BuildingDef* bd);
    void UpgradeEnd();
    int GetFinishGemCount() const;
    bool HasCompletedWork();
    void Collect();

    GenQueItem& UnitGenAdd(int unitID, int Count);
    // How many troops the camp's queue holds at most: its first level's TrainingQueueMax, the
    // figure the training dialog shows.
    int TrainingCapacity() const;
    // Troops waiting in the queue, all entries together.
    int QueuedTroops() const;
    void UnitGenRemove(int unitID, int Count);
    void UnitGenUpdate(float deltaTime);
    void UnitCreated(int unitID);

    // Hit points lost to the attacker; at 0 the building is removed, once.
    void DealDamage(int damage) override;
    int HitPoints() const override { return Health; }

    // The conquest defence. The nearest unit (an object carrying an AICard) of EnemiesTag nearer
    // than fRadius; a later one replaces it only when strictly nearer.
    engine::Entity* FindEnemy(float fRadius) const;
    // One attack step of a tower: it turns towards the target, starts "AcherTowerShoot" every
    // AttackSpeed seconds and shoots when the clip has ended, at the target of that frame; the
    // one-shot defence (type 13) fires at once and removes itself.
    void AI_Atk();
    // The barracks: after _timeW seconds, a defender when none is out and the allowance
    // (DamagePerShot) is not used up, then again every AttackSpeed seconds; none after a result.
    engine::Sequence SpawnHero(float _timeW);
    // Removes the building from the town (label, cells, type list, object). Runs once.
    void Delete();
    bool IsDeleted() const { return deleted_; }

    void UIFillProgress(ProgressInfo& progress, BDInfo type) const;
    void UIFillProgressWithNext(ProgressInfo& progress, BDInfo type) const;

    // The building's element of the saved town.
    void Save(pugi::xml_node root) const;
    // Reads and checks an element without touching any building: a missing or malformed value,
    // a type the database lacks, a level outside 0 .. LevelMax or a unit index outside 0 .. 59
    // gives the error.
    static std::optional<std::string> Read(const pugi::xml_node& element, const HDDatabase& db, SavedBuilding& out);
    // Fills a building the grid has just made from what Read gave.
    void Load(const SavedBuilding& saved);

private:
    void UpdateProgressLabel();
    void ShowCollect();
    void SetModelColour(const glm::vec4& colour);
    // The shot of the tower at its target: five values of attack data, the owner left out.
    void Shoot(const engine::Entity& target, const glm::vec3& from);
    // Whether the barracks' defender is out: created and not yet destroyed. A creation still on
    // its way through the room counts as out.
    bool HeroOut();
    bool deleted_ = false;
    // The room view of the last defender sent, and whether its object was seen.
    std::int32_t heroView_ = 0;
    bool heroSeen_ = false;
};

}  // namespace HX
