#pragma once

#include "battle/match/KingCommandTarget.h"
#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>

#include <initializer_list>
#include <string_view>

namespace engine {
class Entity;
}  // namespace engine

class CharacterControl;
class CharacterStats;
class gerenciar_jogo1;

// Orders of a king-tower hero.
enum class elevelAction : int { eNormal = 0, eToPoint = 1, eDefense = 2, eAttack = 3 };

// The brain of a battle unit: its spawn delay, the card values it loads from its owner's card, and
// every frame's decision of target, walk (to the nearer bridge, then to the opposing towers) and
// attack, and the bots' ultimates. It gives the towers their values and carries the unit's owning
// participant. Decisions run where the unit is owned (the master; the local client offline).
class AICard : public engine::Component, public KingCommandTarget {
public:
    using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;

    AICard() = default;
    AICard(const AICard&) = default;

    bool StartAI = false;
    bool isTower = false;
    bool isHeroesTower = false;
    bool isDrag = false;
    bool SpawnSleepEff = true;
    bool NotGetRangeBase = false;
    engine::Handle<CharacterControl> Controller;
    engine::Handle<CharacterStats> PlayerStats;
    Zentrik::Common::Ptr<UserGameKV> UserOwner;
    float timeAttack = 0.0f;
    bool DaDungTuyetKy = false;
    elevelAction LevelAction = elevelAction::eNormal;
    glm::vec3 posInit{0.0f};
    glm::vec3 posMoveTo{0.0f};
    float TimeOld = 0.0f;
    bool bReachBridgeNearest = false;
    bool bInsideAreaOpponent = false;
    // The spawn clock shown over the unit during its delay (for tests and the clock's own removal).
    engine::Handle<engine::Entity> SpawnClock;

    // The nearest active opponent of ListTagTarget strictly closer than fRadius, or null.
    engine::Entity* FindEnemy(float fRadius) const;
    // The nearest active tower of ListTagTarget at any distance, or null.
    engine::Entity* FindTowers() const;
    engine::Entity* FindWall() const;
    engine::Entity* FindBuilding() const;
    engine::Sequence StartAI_Timer(float time);
    void EnableAI(float time);
    void CheckDistanceLimit();

    // The owner's user id (0 without an owner).
    std::int32_t OwnerId() const;

    // King-tower hero commands.
    std::string UnitTeam() const override;
    std::int32_t UnitOwnerId() const override { return OwnerId(); }
    void OrderAttack(engine::Entity& target) override;
    void OrderMoveTo(const glm::vec3& point) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

private:
    // The nearest object carrying one of `tags` (taken in ListTagTarget order, among `allowed`
    // when given) whose AICard has started and is not a preview; ties keep the first found.
    engine::Entity* Nearest(std::initializer_list<std::string_view> allowed, bool anyTag, float* distance) const;
    void StartTower();
    void StartUnit();
    void LoadCardValues();
    // One frame's decision, with the frame's match manager (null in a town) and whether the
    // battle is a conquest, as Update found them.
    void Decide(gerenciar_jogo1* match, bool conquest);
    void KingOrders();
    void Search();
    void WalkOn();
    void BotUltimate();
    bool bridgeReachedOnce_ = false;
};
