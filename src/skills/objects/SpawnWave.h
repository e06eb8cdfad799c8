#pragma once

#include "platform/physics/Physics.h"
#include "skills/objects/SkillAbilities.h"
#include "skills/objects/SkillInFloor.h"

#include <vector>

// A rune area: on every client it plays waves of shard effects above itself (local objects, placed
// with the World's random draws, so they differ between clients), while its triggers, alive after
// TimeWaitCollision, hurt the hostile units that enter (CollsionTime 0) or stay (at most once per
// CollsionTime each). Buffs go before the owner's damage request.
class SpawnWave : public SkillAbilities, public engine::ContactHandler {
public:
    SpawnWave() = default;
    SpawnWave(const SpawnWave& other);

    float TimeWaitCollision = 0.0f;
    float CollsionTime = 0.0f;
    engine::Handle<engine::Entity> spellShardPrefab;
    float delayBetweenShards = 0.0f;
    float delayBetweenWaves = 1.0f;
    int numberOfWaves = 1;
    int numberOfShards = 1;
    float aoeRadius = 1.0f;
    float startHeight = 1.0f;
    bool randomiseShardPosition = false;
    bool randomiseShardHeight = false;
    bool randomiseDelayBetweenShards = false;
    float waveDuration = 1.0f;
    glm::vec3 positionModifier{0.0f};
    glm::vec3 rotationModifier{0.0f};
    float minRandomShardHeight = 0.0f;
    float maxRandomShardHeight = 3.0f;
    bool StartColl = false;
    std::vector<CollObj> ListColl;

    void OnStart() override {}
    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
    engine::Sequence WaitToColl(float TimeWait);
    engine::Sequence StartWaves(glm::vec3 spellPosition);
    void SpawnSpell(const glm::vec3& runePosition);
    engine::Sequence DestroyTime(float time) { return RemoveAfter(time); }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void Hit(engine::Collider& other);
    // The wave being filled: it goes with this object rather than stay behind forever.
    engine::Handle<engine::Entity> filling_;
};
