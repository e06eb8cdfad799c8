#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// The spell-effects kit's jagged lightning bolt between two points, as state: how it was made and
// set up, when it shows, and what it was last told to draw. Nothing is drawn.
class LightningBolt {
public:
    // The kit's short wait before a bolt activated with ActivateDelayed shows.
    static constexpr float kDefaultActivationDelay = 0.05f;

    LightningBolt(float segmentLength, int index, const glm::vec4& startColour, const glm::vec4& endColour)
        : SegmentLength(segmentLength), Index(index), StartColour(startColour), EndColour(endColour) {}

    float SegmentLength;
    int Index;
    glm::vec4 StartColour;
    glm::vec4 EndColour;
    // A setting of the kit: how long ActivateDelayed waits.
    float ActivationDelay = kDefaultActivationDelay;

    void SetParent(Entity* parent) { Parent = parent; }
    // `lines` jagged lines drawn with the line template, lit by the light template.
    void Init(int lines, Entity* lineTemplate, Entity* lightTemplate) {
        LineCount = lines;
        LineTemplate = lineTemplate;
        LightTemplate = lightTemplate;
        Initialised = true;
    }
    // Shows from `now` on, or from `now` + ActivationDelay.
    void Activate(float now) { Activated(now); }
    void ActivateDelayed(float now) { Activated(now + ActivationDelay); }
    bool Active(float now) const { return activated_ && now >= ActiveFrom; }

    void Draw(const glm::vec3& from, const glm::vec3& to) {
        From = from;
        To = to;
        ++DrawCount;
    }
    void Fade() { ++FadeCount; }

    Handle<Entity> Parent;
    int LineCount = 0;
    Handle<Entity> LineTemplate;
    Handle<Entity> LightTemplate;
    bool Initialised = false;
    float ActiveFrom = 0.0f;
    glm::vec3 From{0.0f};
    glm::vec3 To{0.0f};
    int DrawCount = 0;
    int FadeCount = 0;

private:
    void Activated(float from) {
        activated_ = true;
        ActiveFrom = from;
    }
    bool activated_ = false;
};

// The kit's hit marker: on a scene object it means a chain has already struck it. No data.
class LightningTargetHit : public Component {
public:
    LightningTargetHit() = default;
    LightningTargetHit(const LightningTargetHit&) = default;
};

// The kit's own chain-lightning component, as state: the targets it was given, whether it was
// ended, and the bounces it was asked to create (the kit would make the next hop for each).
class ChainLightning : public Component {
public:
    ChainLightning() = default;
    ChainLightning(const ChainLightning&) = default;

    struct Bounce {
        Handle<Entity> Origin;
        Handle<Entity> Target;
    };

    virtual void AddBounceTarget(Entity* target) { BounceTargets.emplace_back(target); }
    virtual void EndChainLightning() { ++EndCount; }
    virtual void CreateBounce(Entity* origin, Entity* target) { Bounces.push_back({origin, target}); }

    std::vector<Handle<Entity>> BounceTargets;
    int EndCount = 0;
    std::vector<Bounce> Bounces;
};

}  // namespace engine
