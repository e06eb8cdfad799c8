#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

class AICard;
class CharacterStats;

// The carrier of a group card: created like a unit, it spawns its members one by one, a tenth of
// a second apart, each at one of its member points, and removes itself when the last one stands.
class spawnCround : public engine::Component {
public:
    spawnCround() = default;
    spawnCround(const spawnCround&) = default;

    // Template values: the member's resource ("p1_hero" + id) and the member points (children).
    std::string CharacterPath;
    std::vector<engine::Handle<engine::Entity>> Pos;
    // Members spawned so far.
    int Count = 0;
    // Side and owner, from the instantiation data.
    std::string Team;
    std::int32_t idUserOwner = 0;
    engine::Handle<CharacterStats> Stats;

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
    // Keeps the member points that will spawn: all of them, or for card 26 as many as the
    // owner's level of that card allows.
    void CheckTotal();
    engine::Sequence SpawnMember();

    // How many members card 26 gets at the level its owner `idUserOwner` holds it (logged).
    static int MinionCount(engine::World& world, std::int32_t idUserOwner);
    // Deactivates and destroys the points from `count` on, and removes every inactive point.
    static void TrimPoints(engine::World& world, std::vector<engine::Handle<engine::Entity>>& points, int count);
};

// Keeps the battle's unit registry (the match manager's AllRoleInBattle) up to date, and on a
// client that is not the master copies each side's unit counter from the unit data.
class SpawnLog : public engine::Component {
public:
    SpawnLog() = default;
    SpawnLog(const SpawnLog&) = default;

    std::string Team;
    bool NoNetWork = false;
    engine::Handle<AICard> AIControl;
    std::int32_t idUserOwner = 0;

    void Start() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

// Components of the unit templates without a battle effect.
class minionSpawn : public engine::Component {
public:
    minionSpawn() = default;
    minionSpawn(const minionSpawn&) = default;
    std::vector<engine::Handle<engine::Entity>> ListTowerBlue, ListTowerRed;
    void Start() override;

private:
    engine::Sequence Timer();
};

class FlySpawn : public engine::Component {
public:
    FlySpawn() = default;
    FlySpawn(const FlySpawn&) = default;
};
