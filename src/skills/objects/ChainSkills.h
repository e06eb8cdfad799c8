#pragma once

#include "platform/core/CallTable.h"
#include "platform/core/Handle.h"
#include "skills/objects/SkillAbilities.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

class LightningBounceN;

// What the two chain kinds share: bolt set-up, the struck units, and removing the hit markers their
// bolts placed (when the chain ends, and at the latest when the skill object goes, so that no unit
// stays unchainable for the rest of the battle).
class ChainSkillBase : public SkillAbilities {
public:
    ChainSkillBase() = default;
    ChainSkillBase(const ChainSkillBase&) = default;

    engine::Handle<engine::Entity> lineRendererPrefab;
    engine::Handle<engine::Entity> lightRendererPrefab;
    float timeBetweenBounces = 0.2f;
    float bounceRadius = 2.0f;
    int lightningStrength = 4;
    glm::vec4 startColour{1.0f};
    glm::vec4 endColour{1.0f};
    std::vector<engine::Handle<engine::Entity>> bounceTargets;
    engine::Handle<engine::Entity> player;

    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
    // One bolt from `origin` to `target`, removed after the kind's bolt lifetime; it jumps (or, for
    // a lightningCrow, only marks its target) timeBetweenBounces later.
    void CreateBounce(engine::Entity* origin, engine::Entity* target);
    engine::Sequence CheckForNextBounce(engine::Handle<LightningBounceN> bolt);
    void AddBounceTarget(engine::Entity* bounceTarget);
    // Removes one hit marker from each struck unit, then forgets them (the markers are gone).
    void EndChainLightning();
    void SpawnSpell(engine::Entity* target) { CreateBounce(player.Get(), target); }

    void OnDestroy() override;

protected:
    virtual float BoltLifetime() const = 0;
    // The caster's stats and its skill point as `player`; false (and no bolt) without a caster.
    bool FindCaster();
};

// Chain lightning: a bolt from the caster's skill point to the target (or, with TargetCrow, to every
// enemy within RadiusCrow), each jumping on to the nearest unit not yet struck.
class ChainLightningMgr : public ChainSkillBase {
public:
    ChainLightningMgr() = default;
    ChainLightningMgr(const ChainLightningMgr&) = default;

    bool TargetCrow = false;
    float RadiusCrow = 0.0f;
    float timeDestroyLight = 1.0f;

    void OnStart() override;
    void HitObj(const std::vector<engine::CallObject>& args);
    const engine::CallTable* Callables() const override;

protected:
    float BoltLifetime() const override { return timeDestroyLight; }
};

// One bolt toward every unit carrying a hostile tag within Radius of the caster; its bolts do not
// jump on.
class lightningCrow : public ChainSkillBase {
public:
    lightningCrow() = default;
    lightningCrow(const lightningCrow&) = default;

    static constexpr float kBoltSeconds = 1.0f;

    float Radius = 15.0f;
    bool TargetCrow = false;

    void OnStart() override;
    void HitObj(const std::vector<engine::CallObject>& args);
    const engine::CallTable* Callables() const override;

protected:
    float BoltLifetime() const override { return kBoltSeconds; }
};

// A lightning beam from the skill object's `player` point to the target for two seconds; it hurts
// nobody and applies no buff.
class ManaBurn_Garmon : public SkillAbilities {
public:
    ManaBurn_Garmon() = default;
    ManaBurn_Garmon(const ManaBurn_Garmon&) = default;

    static constexpr float kBeamSeconds = 2.0f;

    engine::Handle<engine::Entity> lineRendererPrefab;
    engine::Handle<engine::Entity> lightRendererPrefab;
    engine::Handle<engine::Entity> glowParticlePrefab;
    int lightningStrength = 4;
    glm::vec4 startColour{1.0f};
    glm::vec4 endColour{1.0f};
    engine::Handle<engine::Entity> player;
    engine::Handle<engine::Entity> target;

    engine::Sequence DestroyMyselfAfterSomeTime() override { return TimedRemoval(); }
    void OnStart() override;
    void CreateBeam(engine::Entity* origin, engine::Entity* aimed);
    void SpawnSpell(engine::Entity* aimed) { CreateBeam(player.Get(), aimed); }
    void EndChainLightning();
    void OnCopied(const engine::CopyMap& map) override;
};
