#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "kit/TownTypes.h"

#include <pugixml.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

namespace HX {

// One level of a building type: prices, build time, storage, production and tower values.
class BuildingDef {
public:
    BuildingDef() = default;
    BuildingDef(int hitPoint, int goldPrice, int elixirPrice, int gemPrice, int buildTime, int townHallLevelRequired);

    // The level's object template ("Prefabs/Building/" + type name + "_" + level); empty when the
    // template does not exist.
    std::string Template;
    int HitPoint = 0;
    int BuildGoldPrice = 0, BuildElixirPrice = 0, BuildGemPrice = 0;
    int BuildTime = 0;
    int RewardExp = 0;  // truncated square root of BuildTime
    int TownHallLevelRequired = 0;
    PayType eProductionType = PayType::None;
    float ProductionRate = 0.0f;  // units per second
    std::array<int, PayTypeCount> Capacity{};
    int TrainingQueueMax = 50;
    int TroopCapacity = 70;
    float DamagePerSecond = 0.0f, DamagePerShot = 0.0f, Range = 0.0f, AttackSpeed = 0.0f;
    DamageType eDamageType = DamageType::None;
    TargetMove eTagetType = TargetMove::None;

    // The first non-zero price in the order gold, elixir, gem (None when all are 0) and its amount.
    PayType FirstPriceType() const;
    int Price(PayType type) const;

    // Shows the first non-zero price: its pay type's icon and the plain number.
    void PriceInfoApply(engine::ui::Image* icon, engine::ui::Label* text) const;
    // Writes the first non-zero price ("#,##0") and tells whether the town can pay it: white and
    // true when the matching counter's target reaches it, red and false otherwise; false and
    // nothing touched when the level is free.
    bool PriceInfoCheck(engine::ui::Label* text) const;
    void SetTower(float damagePerSecond, float damagePerShot, float range, float attackSpeed, DamageType damageType,
                  TargetMove targetType);
    void SetCapacity(int gold, int elixir);
    // The rate is given per hour.
    void SetProduction(PayType type, float ratePerHour);
};

// A building type with one definition per level.
class BuildingType {
public:
    BuildingType() = default;
    BuildingType(int id, std::string name, std::string info, int tileX, int tileZ, int levelMax, int category,
                 std::string_view maxCount);

    int ID = 0;
    std::string Name;
    std::string Info;
    int TileX = 1, TileZ = 1;
    int LevelMax = 0;
    int Category = 0;
    std::vector<int> MaxCount;  // element k: the limit at town-hall level k + 1
    std::vector<std::shared_ptr<BuildingDef>> Defs;

    // Null for a level below 1 or above the last definition.
    std::shared_ptr<BuildingDef> GetDefine(int level) const;
    std::shared_ptr<BuildingDef> GetDefLast() const { return Defs.empty() ? nullptr : Defs.back(); }
    // The lowest town-hall level (from 1) whose limit exceeds the count; -1 when none does.
    int GetMoreBuildTownLevel(int currentCount) const;
    // Appends a definition and looks up its level template.
    void Add(std::shared_ptr<BuildingDef> def);
};

struct ArmyDef {
    std::string Template;  // "Prefabs/Army/" + type name + "_" + n; empty when missing
    int DamagePerSecond = 0, HitPoint = 0, TrainingCost = 0, ResearchCost = 0, LaboratoryLevelRequired = 0,
        ResearchTime = 0;

    // Writes TrainingCost ("#,##0"); white and true when the elixir target reaches it, else red and false.
    bool PriceInfoCheck(engine::ui::Label* text) const;
};

class ArmyType {
public:
    std::string Name;
    std::string Info;
    int LevelMax = 0;
    PreffredTarget ePreferredTarget = PreffredTarget::None;
    AttackType eAttackType = AttackType::None;
    int HousingSpace = 0;
    int TrainingTime = 10;
    int MoveSpeed = 0, AttackSpeed = 0, BarrackLevelRequired = 0, AttackRange = 0;
    std::vector<std::shared_ptr<ArmyDef>> Defs;

    std::shared_ptr<ArmyDef> GetDefine(int level) const;
    std::shared_ptr<ArmyDef> GetDefLast() const { return Defs.empty() ? nullptr : Defs.back(); }
    void Add(std::shared_ptr<ArmyDef> def);
};

// A gem-exchange pack: gives `Gem` gold or elixir for `Price` gems.
struct InAppItem {
    std::string Name;
    int Gem = 0;
    std::string Price;
    int Type = 0;  // 1 elixir, 2 gold
};

// The read-only catalogue of the town: building types and their levels, the player level curve,
// the gem-exchange packs and the trainable unit types. Built once when its object wakes.
class HDDatabase : public engine::Component {
public:
    static constexpr int MAX_LEVEL = 230;
    static constexpr std::string_view BuiltInResource = "Database";

    HDDatabase() = default;
    HDDatabase(const HDDatabase&) = default;

    static HDDatabase* instance();
    static HDDatabase* instance(engine::World& world);

    int ConfigVersion = 1;
    std::string dbFilename = "Database.dat";
    std::vector<engine::audio::AudioClip> audioClip;  // set in the scene
    std::vector<InAppItem> InApps;
    std::vector<InAppItem> InAppsGold;
    std::array<int, MAX_LEVEL + 1> LevelExp{};
    std::array<int, MAX_LEVEL + 1> LevelExpTotal{};
    std::vector<std::shared_ptr<BuildingType>> Buildings;
    std::vector<std::shared_ptr<ArmyType>> Armies;
    bool databaseOnline = false;  // set in the scene: read the downloaded database

    void Awake() override;

    // Lookups by type number; null outside the lists.
    std::shared_ptr<BuildingType> GetBuildingType(int type) const;
    std::string GetBuildingName(int type) const;
    std::shared_ptr<BuildingDef> GetBuildingDef(int type, int level) const;
    int GetArmyTypeCount() const { return static_cast<int>(Armies.size()); }
    std::shared_ptr<ArmyType> GetArmyType(int type) const;
    std::shared_ptr<ArmyDef> GetArmyDef(int type, int level) const;
    int GetInAppItemCount() const { return static_cast<int>(InApps.size()); }
    const InAppItem* GetInAppItem(int i) const;
    int GetInAppGoldItemCount() const { return static_cast<int>(InAppsGold.size()); }
    const InAppItem* GetInAppGoldItem(int i) const;
    // The player level of a total experience, within 1 .. MAX_LEVEL - 1.
    int GetLevel(int expTotal) const;
    int GetLevelExp(int level) const;
    int GetLevelExpTotal(int level) const;
    // The sprite path of a pay type's icon; empty for any other value.
    static std::string GetPayTypeIcon(PayType payType);
    const engine::audio::AudioClip* GetAudio(int id) const;

    // Reads a database text into Buildings. On the first missing or malformed value it stops and
    // returns the error; the types read before it stay.
    std::optional<std::string> LoadXml(std::string_view text);
    // Writes the catalogue to "Database.dat" in the documents folder (its own form: no tower range,
    // speed or target kind).
    bool Save() const;
    void Save(pugi::xml_document& doc) const;

private:
    void BuildLevelCurve();
    void AddInApps();
    void AddArmies();
};

}  // namespace HX
