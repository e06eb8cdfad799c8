#pragma once

#include "platform/anim/LineRenderer.h"
#include "platform/anim/SpellEffects.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Entity;
class SphereCollider;
}  // namespace engine

// How far above a unit's feet a bolt ends.
inline constexpr float kBoltEndHeight = 1.6f;

// What the bolt objects share: the two ends, the drawer and how it is set up, and the skill object
// (the parent) that made them.
class LightningLink : public engine::Component {
public:
    LightningLink() = default;
    LightningLink(const LightningLink&) = default;

    static constexpr float kSegmentLength = 0.4f;

    engine::Handle<engine::Entity> origin;
    engine::Handle<engine::Entity> target;
    glm::vec4 startColour{1.0f};
    glm::vec4 endColour{1.0f};
    float segmentLength = kSegmentLength;
    int lightningStrength = 0;
    engine::Handle<engine::Entity> lineRendererPrefab;
    engine::Handle<engine::Entity> lightRendererPrefab;
    std::shared_ptr<engine::LightningBolt> lightningBolt;
    float timeBetweenBounces = 0.0f;
    float bounceRadius = 0.0f;
    engine::Handle<engine::Entity> parent;

    void SetOrigin(engine::Entity* value) { origin = value; }
    void SetTarget(engine::Entity* value) { target = value; }
    void SetBounceRadius(float value) { bounceRadius = value; }
    void SetTimeBetweenBounces(float value) { timeBetweenBounces = value; }
    void SetParent(engine::Entity* value) { parent = value; }
    void Init(int strength, engine::Entity* lineTemplate, engine::Entity* lightTemplate, const glm::vec4& start,
              const glm::vec4& end);

protected:
    // The drawer with this object's values, shown at once or after the kit's delay.
    void MakeBolt(bool delayed);
    // Draws from the origin to `raise` above the target, then fades; nothing unless both exist.
    void Redraw(const glm::vec3& raise);
    // The target, unless it is missing or gone.
    engine::Entity* Target() const;
};

// A hop's trigger sphere: added on its first frame, placed at the target when there is one.
class LightningHop : public LightningLink, public engine::ContactHandler {
public:
    LightningHop() = default;
    LightningHop(const LightningHop&) = default;

    engine::Handle<engine::SphereCollider> bounceCollider;
    std::vector<engine::Handle<engine::Entity>> bounceTargets;

protected:
    // Adds the sphere; with a target, moves it there as a trigger of bounceRadius with a kinematic
    // body without gravity (so that it meets units, which carry none). False without a target.
    bool PlaceSphere();
};

// One hop of a chain lightning, made by the chain skills. It draws its bolt from origin to target
// every physics step, sits as a trigger sphere at the target, reports every collider that enters
// it to its receiver (by method name, one four-item array whose item 0 is the collider) and keeps
// the unmarked units of the opposing side as candidates. When the skill asks it to jump, it marks its
// target and hands the nearest candidate to the parent's ChainLightningMgr.
class LightningBounceN : public LightningHop {
public:
    LightningBounceN() = default;
    LightningBounceN(const LightningBounceN&) = default;

    bool IsMine = false;
    std::string PlayerTeam;
    engine::Handle<engine::Entity> ObjReturnTrigger;
    std::string FunctionName;

    void SetObjReceiver(engine::Entity* goReceiver, std::string funcname) {
        ObjReturnTrigger = goReceiver;
        FunctionName = std::move(funcname);
    }
    void DoJump();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // The unit tag of the side opposing the caster's team: the only units a hop goes on to.
    std::string CandidateTag() const;
};

// The same hop for the spell-effects kit's own chain-lightning component: no hit reports, drawn each
// frame to the target itself, and it jumps for the kit's component when the parent has one, else for
// the parent's ChainLightningMgr. No skill of the game makes it.
class LightningBounce : public LightningHop {
public:
    LightningBounce() = default;
    LightningBounce(const LightningBounce&) = default;

    void DoJump();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

// A standing bolt from a source to a target with a glow at its end, for the beam skill. On its
// first run the owner's copy reports the target's "Trigger" child to the parent ManaBurn_Garmon.
class LightningBeam : public LightningLink {
public:
    LightningBeam() = default;
    LightningBeam(const LightningBeam&) = default;

    static constexpr float kGlowSeconds = 2.0f;

    engine::Handle<engine::Entity> glowParticlePrefab;
    bool IsMine = false;
    bool GlowActive = false;

    using LightningLink::Init;
    void Init(int strength, engine::Entity* lineTemplate, engine::Entity* lightTemplate, engine::Entity* glowTemplate,
              const glm::vec4& start, const glm::vec4& end);

    void Start() override;
    void Update() override;

private:
    engine::Sequence Run();
};

// A free-standing jittered lightning from this object to each receiver, drawn with plain line
// renderers (children "Line Renderer 1", 2, ...) and redrawn lightningFrequency times a second.
// For effect templates; no code makes it.
class LightningEmitter : public engine::Component {
public:
    LightningEmitter() = default;
    LightningEmitter(const LightningEmitter&) = default;

    int branchesPerReceiver = 1;
    int sectionsPerBranch = 10;
    float lightningBoltJitter = 5.0f;
    float lightningWidth = 1.0f;
    float lightningFrequency = 60.0f;
    engine::Material lightningMaterial;
    std::vector<engine::Handle<engine::Entity>> lightningReceivers;
    std::vector<engine::Handle<engine::LineRenderer>> lineRenderers;
    float timeCount = 0.0f;

    void Start() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

private:
    void Redraw();
};
