/*
 * Plays timed waves of shard effects above a point while a separate timer opens the object to
 * contacts. Start launches both sequences side by side, so neither waits for the other. A contact
 * comes in through the enter or the stay handler, depending on whether CollsionTime is zero, and
 * both lead to Hit, which filters by unit and team. The container of the wave in progress is
 * shared between StartWaves and OnDestroy through filling_.
 */
#include "skills/objects/SpawnWave.h"

#include "model/state/Helper.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

// ListColl and filling_ are left out on purpose: a copy starts with no contact record, and
// destroying it must not take away the container its source is filling.
SpawnWave::SpawnWave(const SpawnWave& other)
    : SkillAbilities(other),
      TimeWaitCollision(other.TimeWaitCollision),
      CollsionTime(other.CollsionTime),
      spellShardPrefab(other.spellShardPrefab),
      delayBetweenShards(other.delayBetweenShards),
      delayBetweenWaves(other.delayBetweenWaves),
      numberOfWaves(other.numberOfWaves),
      numberOfShards(other.numberOfShards),
      aoeRadius(other.aoeRadius),
      startHeight(other.startHeight),
      randomiseShardPosition(other.randomiseShardPosition),
      randomiseShardHeight(other.randomiseShardHeight),
      randomiseDelayBetweenShards(other.randomiseDelayBetweenShards),
      waveDuration(other.waveDuration),
      positionModifier(other.positionModifier),
      rotationModifier(other.rotationModifier),
      minRandomShardHeight(other.minRandomShardHeight),
      maxRandomShardHeight(other.maxRandomShardHeight),
      StartColl(other.StartColl) {}

void SpawnWave::Start() {
    // A copy inherits this flag from its source, so it is cleared before the wait begins.
    StartColl = false;
    StartSequence(WaitToColl(TimeWaitCollision));
    SpawnSpell(GetTransform().Position());
}

engine::Sequence SpawnWave::WaitToColl(float TimeWait) {
    co_await engine::Seconds{TimeWait};
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(true);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    StartColl = true;
    ShakeCamera();
}

// startHeight replaces the height instead of adding to it: a rune at (3, 7, 2) with startHeight 10
// gives (3, 10, 2).
void SpawnWave::SpawnSpell(const glm::vec3& runePosition) {
    StartSequence(StartWaves(glm::vec3(runePosition.x, startHeight, runePosition.z)));
}

// The position is taken by value because SpawnSpell passes a temporary, which a reference would
// outlive once the sequence suspends.
engine::Sequence SpawnWave::StartWaves(glm::vec3 spellPosition) {
    engine::World& world = GetWorld();
    engine::RandomGenerator& random = engine::Random::Of(world);
    for (int wave = 0; wave < numberOfWaves; ++wave) {
        engine::Entity& container = world.CreateEntity("wave");
        container.GetTransform().SetPosition(spellPosition);
        filling_ = &container;
        for (int shard = 0; shard < numberOfShards; ++shard) {
            glm::vec3 at = spellPosition + positionModifier;
            // The offset covers a square, not a circle: with aoeRadius 2 a shard can land at (2,
            // 2), about 2.8 from the centre.
            if (randomiseShardPosition) {
                // Drawn in this order: dx, then dz.
                const float dx = random.Range(-aoeRadius, aoeRadius);
                const float dz = random.Range(-aoeRadius, aoeRadius);
                at += glm::vec3(dx, 0.0f, dz);
            }
            if (randomiseShardHeight) at.y += random.Range(minRandomShardHeight, maxRandomShardHeight);
            if (engine::Entity* prefab = spellShardPrefab.Get()) {
                if (engine::Entity* piece = world.Instantiate(*prefab, at, prefab->GetTransform().Rotation())) {
                    piece->GetTransform().SetParent(&container.GetTransform(), true);
                }
            }
            // This wait adds to the fixed one below: with delayBetweenShards 0.2, shards come 0.2
            // to 0.4 seconds apart.
            if (randomiseDelayBetweenShards) co_await engine::Seconds{random.Range(0.0f, delayBetweenShards)};
            co_await engine::Seconds{delayBetweenShards};
        }
        container.GetTransform().Rotate(rotationModifier, engine::Space::Self);
        // waveDuration counts from the end of the filling. The removal is now scheduled, so
        // filling_ is cleared and OnDestroy leaves a finished wave to play out.
        world.Destroy(container, waveDuration);
        filling_ = nullptr;
        co_await engine::Seconds{delayBetweenWaves};
    }
}

void SpawnWave::OnDestroy() {
    if (engine::Entity* container = filling_.Get()) GetWorld().Destroy(*container);
}

void SpawnWave::OnTriggerEnter(engine::Collider& other) {
    if (!DataRead() || !StartColl || CollsionTime != 0.0f) return;
    GetWorld().GetLog().Info("wave coll {}", other.GetEntity().Name());
    Hit(other);
}

void SpawnWave::OnTriggerStay(engine::Collider& other) {
    if (!DataRead() || !StartColl || CollsionTime == 0.0f) return;
    if (!CountRepeatContact(ListColl, other.GetEntity().Name(), CollsionTime, Now())) return;
    GetWorld().GetLog().Info("wave stay {}", other.GetEntity().Name());
    Hit(other);
}

void SpawnWave::Hit(engine::Collider& other) {
    engine::Entity& unit = other.GetEntity();
    if (UnitStats(unit) == nullptr) return;
    GetWorld().GetLog().Info("team {}", team);
    if (!Helper::CheckTagEnemy(team, unit.Tag())) return;
    HitEffectAtSelf();
    CheckBuff(&unit);
    RequestDamageOwned(unit);
}
