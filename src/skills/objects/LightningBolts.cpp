/*
 * Draws lightning between entities and passes chain hops from one unit to the next. A creator
 * fills in the ends, the parent and the bolt's values before Start, which builds the drawer and,
 * for a hop, the trigger sphere. Contacts then collect candidates until a call to DoJump marks the
 * present target, sorts the list and asks the parent's chain component for the next hop or for the
 * end of the chain. The LightningTargetHit component on a unit is the state that hops share. The
 * beam and the emitter stand apart from this path and redraw themselves from Update.
 */
#include "skills/objects/LightningBolts.h"

#include "platform/core/CallTable.h"
#include "platform/core/Random.h"
#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "skills/objects/ChainSkills.h"
#include "skills/projectiles/MathUtil.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Added to the target's end only; the kit's hop passes a zero vector in its place.
const glm::vec3 kRaise{0.0f, kBoltEndHeight, 0.0f};

// The mark is a component on the unit itself, so a hop sees it whichever hop put it there.
bool Marked(const engine::Entity& object) { return object.GetComponent<engine::LightningTargetHit>() != nullptr; }

// Takes the clock of the step the caller runs in, so a bolt started inside a physics step gets the
// physics time and one started in a frame gets the frame time.
float Now(const engine::World& world) {
    const engine::Time& time = world.GetTime();
    return time.InFixedStep() ? time.FixedSeconds() : time.Seconds();
}

// Orders the candidates by distance from `from`, nearest first (equal ones keep their order, so a
// seeded battle repeats), after dropping those that are gone; then drops the entries lying exactly
// at `from`, walking by index (an entry moved into a dropped place is not looked at again).
void SortCandidates(std::vector<engine::Handle<engine::Entity>>& list, const glm::vec3& from) {
    // Has to come first: the distance function below follows each handle without testing it.
    std::erase_if(list, [](const engine::Handle<engine::Entity>& e) { return e.Get() == nullptr || e->IsDestroyed(); });
    auto distance = [&](const engine::Handle<engine::Entity>& e) {
        return glm::distance(from, e->GetTransform().Position());
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    for (std::size_t i = 0; i < list.size(); ++i) {
        // DoJump passes the position of the hop's own target. That target may have entered the
        // sphere before it was marked, and its distance of 0 drops it here, so the hop does not go
        // on to itself.
        if (distance(list[i]) == 0.0f) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Works on the team names "red" and "blue"; a creep's trigger opposes every team. For "blue" the
// tags RedTeamTriggerTag, RedPlayerTriggerTag and CreepTriggerTag pass, while for "Player" only
// CreepTriggerTag does.
bool TeamTriggerOpposes(std::string_view tag, std::string_view team) {
    return (tag == "RedTeamTriggerTag" && team == "blue") || (tag == "BlueTeamTriggerTag" && team == "red") ||
           tag == "CreepTriggerTag" || (tag == "RedPlayerTriggerTag" && team == "blue") ||
           (tag == "BluePlayerTriggerTag" && team == "red");
}

bool AnyTeamTrigger(std::string_view tag) {
    return tag == "RedTeamTriggerTag" || tag == "BlueTeamTriggerTag" || tag == "CreepTriggerTag" ||
           tag == "RedPlayerTriggerTag" || tag == "BluePlayerTriggerTag";
}

}  // namespace

// ---- what the bolts share ----

void LightningLink::Init(int strength, engine::Entity* lineTemplate, engine::Entity* lightTemplate,
                         const glm::vec4& start, const glm::vec4& end) {
    lightningStrength = strength;
    lineRendererPrefab = lineTemplate;
    lightRendererPrefab = lightTemplate;
    startColour = start;
    endColour = end;
}

// Called from Start, so the link's values have to be set by then. A link that never gets here
// keeps a null lightningBolt, which Redraw and the beam's Update test for.
void LightningLink::MakeBolt(bool delayed) {
    lightningBolt = std::make_shared<engine::LightningBolt>(segmentLength, 0, startColour, endColour);
    lightningBolt->SetParent(&GetEntity());
    lightningBolt->Init(lightningStrength, lineRendererPrefab.Get(), lightRendererPrefab.Get());
    if (delayed) {
        lightningBolt->ActivateDelayed(Now(GetWorld()));
    } else {
        lightningBolt->Activate(Now(GetWorld()));
    }
}

void LightningLink::Redraw(const glm::vec3& raise) {
    engine::Entity* from = origin.Get();
    engine::Entity* to = Target();
    // With an end missing the whole step is skipped, the fade included.
    if (lightningBolt == nullptr || from == nullptr || from->IsDestroyed() || to == nullptr) return;
    // With the target at (5, 0, 0) and a raise of 1.6 the bolt ends at (5, 1.6, 0); the origin is
    // used as it is.
    lightningBolt->Draw(from->GetTransform().Position(), to->GetTransform().Position() + raise);
    lightningBolt->Fade();
}

engine::Entity* LightningLink::Target() const {
    // A handle can still lead to an entity that is already marked as destroyed, so both states are
    // tested.
    engine::Entity* aimed = target.Get();
    return aimed != nullptr && !aimed->IsDestroyed() ? aimed : nullptr;
}

bool LightningHop::PlaceSphere() {
    auto& sphere = GetEntity().AddComponent<engine::SphereCollider>();
    bounceCollider = &sphere;
    engine::Entity* aimed = Target();
    if (aimed == nullptr) return false;
    // The place is taken once. Redraw follows a moving target, but the sphere stays where the
    // target stood at Start.
    GetTransform().SetPosition(aimed->GetTransform().Position());
    sphere.Radius = bounceRadius;
    sphere.IsTrigger = true;
    auto& body = GetEntity().AddComponent<engine::Rigidbody>();
    body.IsKinematic = true;
    body.UseGravity = false;
    return true;
}

// ---- a hop of the game's chains ----

std::string LightningBounceN::CandidateTag() const {
    // Works on the team names "Player" and "Enemy". Any other team gives an empty tag, which the
    // caller must test for, or it would match objects whose tag is empty.
    if (PlayerTeam == "Player") return "Enemy";
    if (PlayerTeam == "Enemy") return "Player";
    return {};
}

void LightningBounceN::Start() {
    MakeBolt(true);
    // Without a target there is no place to search from, so the hop removes its whole entity.
    if (!PlaceSphere()) GetWorld().Destroy(GetEntity());
}

void LightningBounceN::FixedUpdate() { Redraw(kRaise); }

void LightningBounceN::OnTriggerEnter(engine::Collider& other) {
    engine::Entity& object = other.GetEntity();
    if (object.IsDestroyed()) return;
    const std::string candidate = CandidateTag();
    // Unit tags are tested before the report and trigger tags after it. The two sets have no tag
    // in common, so one tag cannot pass both tests.
    if (!candidate.empty() && object.Tag() == candidate && !Marked(object)) bounceTargets.emplace_back(&object);
    // The report does not depend on side or mark: allies and marked units are sent as well, so any
    // choice among them is up to the receiver.
    if (engine::Entity* receiver = ObjReturnTrigger.Get(); receiver != nullptr && !receiver->IsDestroyed()) {
        const engine::CallArg report{std::vector<engine::CallObject>{&other, nullptr, nullptr, nullptr}};
        receiver->SendMessage(FunctionName, report);
    }
    // The receiver may have removed this hop or the object.
    if (IsDestroyed() || object.IsDestroyed()) return;
    if (TeamTriggerOpposes(object.Tag(), PlayerTeam) && !Marked(object)) bounceTargets.emplace_back(&object);
}

void LightningBounceN::DoJump() {
    engine::Entity* aimed = target.Get();
    if (aimed == nullptr || aimed->IsDestroyed()) return;
    // Marked before the next hop is made: that hop's sphere can reach back to this unit, and its
    // OnTriggerEnter then refuses it.
    aimed->AddComponent<engine::LightningTargetHit>();
    engine::Entity* owner = parent.Get();
    ChainSkillBase* chain = owner != nullptr ? owner->GetComponent<ChainSkillBase>() : nullptr;
    // The crow's bolts register too: its object removes their markers when it goes.
    if (chain != nullptr) chain->AddBounceTarget(aimed);
    // Measured from where the target is now, not from the sphere's centre, so the order is right
    // for a target that has moved since Start.
    SortCandidates(bounceTargets, aimed->GetTransform().Position());
    // The cast of a null chain is null too, so the one test below covers both a parent without a
    // chain skill and a chain skill of another kind, which registers the target but gets no
    // bounce.
    auto* manager = dynamic_cast<ChainLightningMgr*>(chain);
    if (manager == nullptr) return;
    if (bounceTargets.empty()) {
        manager->EndChainLightning();
    } else {
        // The first entry was found alive by the sort just above. Of candidates at distances 4, 0
        // and 2 the one at 0 is dropped and the one at 2 is handed on; the others are not used.
        manager->CreateBounce(aimed, bounceTargets[0].Get());
    }
}

// ---- the kit's hop ----

void LightningBounce::Start() {
    MakeBolt(false);
    // Unlike the game's hop, this one stays when it has no target; Redraw then draws nothing.
    if (!PlaceSphere()) {
        GetWorld().GetLog().Warning("lightning bounce '{}': no target; its sphere is not placed", GetEntity().Name());
    }
}

void LightningBounce::Update() { Redraw(glm::vec3(0.0f)); }

void LightningBounce::OnTriggerEnter(engine::Collider& other) {
    engine::Entity& object = other.GetEntity();
    // No receiver is called in between here, so one test of the object and its mark is enough for
    // both kinds of tag.
    if (object.IsDestroyed() || Marked(object)) return;
    // No team is compared: a trigger of either side, or a creep's, becomes a candidate.
    if (object.Tag() == "Enemy" || AnyTeamTrigger(object.Tag())) bounceTargets.emplace_back(&object);
}

void LightningBounce::DoJump() {
    engine::Entity* aimed = target.Get();
    if (aimed == nullptr || aimed->IsDestroyed()) return;
    aimed->AddComponent<engine::LightningTargetHit>();
    engine::Entity* owner = parent.Get();
    if (owner == nullptr || owner->IsDestroyed()) return;
    auto* kit = owner->GetComponent<engine::ChainLightning>();
    // The manager is looked up only when the kit's component is absent. After the next test
    // exactly one of the two is set, which is why the branches below use the other without testing
    // it.
    auto* manager = kit == nullptr ? owner->GetComponent<ChainLightningMgr>() : nullptr;
    if (kit == nullptr && manager == nullptr) return;
    if (kit != nullptr) {
        kit->AddBounceTarget(aimed);
    } else {
        manager->AddBounceTarget(aimed);
    }
    SortCandidates(bounceTargets, aimed->GetTransform().Position());
    if (bounceTargets.empty()) {
        if (kit != nullptr) {
            kit->EndChainLightning();
        } else {
            manager->EndChainLightning();
        }
    } else if (kit != nullptr) {
        kit->CreateBounce(aimed, bounceTargets[0].Get());
    } else {
        manager->CreateBounce(aimed, bounceTargets[0].Get());
    }
}

// ---- the beam ----

void LightningBeam::Init(int strength, engine::Entity* lineTemplate, engine::Entity* lightTemplate,
                         engine::Entity* glowTemplate, const glm::vec4& start, const glm::vec4& end) {
    LightningLink::Init(strength, lineTemplate, lightTemplate, start, end);
    glowParticlePrefab = glowTemplate;
}

void LightningBeam::Start() {
    // Returning before MakeBolt leaves the bolt null, so an Update that still comes before the
    // removal starts no run.
    if (Target() == nullptr) {
        GetWorld().Destroy(GetEntity());
        return;
    }
    MakeBolt(false);
}

void LightningBeam::Update() {
    if (lightningBolt == nullptr) return;
    // Run has no waiting point, so each frame's sequence does its work in one go and none stays
    // behind.
    StartSequence(Run());
}

engine::Sequence LightningBeam::Run() {
    engine::World& world = GetWorld();
    engine::Entity* aimed = target.Get();
    // The glow and the damage belong to the first run only; later runs go straight to the redraw.
    if (!GlowActive) {
        if (aimed == nullptr || aimed->IsDestroyed()) {
            world.Destroy(GetEntity());
            co_return;
        }
        // Without a template the beam has no glow, but the rest of the first run goes on.
        if (engine::Entity* glow = glowParticlePrefab.Get()) {
            engine::Entity* made = world.Instantiate(*glow, aimed->GetTransform().Position() + kRaise,
                                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (made != nullptr) {
                made->GetTransform().SetParent(&GetTransform());
                // The glow ends after 2 s by its own timer, or sooner with the beam whose child it
                // is.
                world.Destroy(*made, kGlowSeconds);
                // From here on the handle names the glow that was made, not the template; it is
                // read as a template only while GlowActive is false.
                glowParticlePrefab = made;
            }
        }
        // Set before the damage step, so that leaving early there does not repeat the glow and the
        // warning each frame.
        GlowActive = true;
        engine::Entity* owner = parent.Get();
        auto* skill = owner != nullptr ? owner->GetComponent<ManaBurn_Garmon>() : nullptr;
        if (IsMine && skill != nullptr) {
            engine::Transform* trigger = MathUtil1::findChild(aimed->GetTransform(), "Trigger");
            if (trigger == nullptr) {
                world.GetLog().Warning("lightning beam: its target '{}' has no \"Trigger\" child", aimed->Name());
                // Only this frame's drawing is lost: the next run skips the block and draws the
                // bolt.
                co_return;
            }
            skill->DealDamage(&trigger->GetEntity());
        }
    }
    // Tested on every run, and needed on the first one too, since dealing the damage may have
    // removed the target.
    if (Target() == nullptr) {
        world.Destroy(GetEntity());
        co_return;
    }
    Redraw(kRaise);
}

// ---- the free-standing emitter ----

void LightningEmitter::OnCopied(const engine::CopyMap& map) {
    // A copy starts with its source's handles, so each is passed through the map. The line
    // renderers need no such step because Start clears and refills them.
    for (auto& receiver : lightningReceivers) receiver = map.Map(receiver);
}

void LightningEmitter::Start() {
    engine::World& world = GetWorld();
    if (lightningReceivers.empty()) {
        world.GetLog().Error("No receivers assigned to the Lightning Emitter.");
        world.Destroy(*this);
    }
    // Sections and branches come from effect data: counts that could not be drawn make no lines.
    const int sections = std::max(sectionsPerBranch, 0);
    // Without the lower bound a count of -1 would turn into a huge unsigned number in the product
    // below.
    const int branches = std::max(branchesPerReceiver, 0);
    std::vector<engine::Handle<engine::Entity>> old;
    for (engine::LineRenderer* line : GetEntity().GetComponentsInChildren<engine::LineRenderer>(true)) {
        // A line renderer on the emitter's own entity is left out, since removing its object would
        // remove the emitter.
        if (&line->GetEntity() != &GetEntity()) old.emplace_back(&line->GetEntity());
    }
    // Held by handle: removing one may take others below it along.
    for (const auto& object : old) {
        // Removed at once, so that the second search below does not meet the old lines again.
        if (engine::Entity* gone = object.Get()) world.DestroyImmediate(*gone);
    }
    lineRenderers.clear();
    // Two branches and three receivers give six lines. They are stored receiver by receiver, the
    // order in which Redraw counts its index.
    const std::size_t count = static_cast<std::size_t>(branches) * lightningReceivers.size();
    for (std::size_t n = 1; n <= count; ++n) {
        engine::Entity& child = world.CreateEntity("Line Renderer " + std::to_string(n), &GetTransform());
        lineRenderers.emplace_back(&child.AddComponent<engine::LineRenderer>());
    }
    // This also styles a line renderer on the emitter itself, which is not in lineRenderers and so
    // is not drawn by Redraw.
    for (engine::LineRenderer* line : GetEntity().GetComponentsInChildren<engine::LineRenderer>(true)) {
        line->shadowCastingMode = engine::ShadowCastingMode::Off;
        line->receiveShadows = false;
        line->Materials = {lightningMaterial};
        line->SetPositionCount(sections);
        line->startWidth = lightningWidth;
        line->endWidth = lightningWidth;
    }
}

void LightningEmitter::Update() {
    timeCount += GetWorld().GetTime().DeltaTime();
    // The time left over is dropped at each redraw. At a frequency of 60 the limit is about 0.0167
    // s, so with frames of 0.01 s every second frame redraws, 50 times a second.
    if (timeCount < 1.0f / lightningFrequency) return;
    timeCount = 0.0f;
    Redraw();
}

void LightningEmitter::Redraw() {
    const glm::vec3 own = GetTransform().Position();
    const int sections = sectionsPerBranch;
    std::size_t index = 0;
    for (const auto& receiver : lightningReceivers) {
        // The index advances in the loop header, so a skipped branch still uses up its line and
        // the later ones keep theirs.
        for (int branch = 0; branch < branchesPerReceiver; ++branch, ++index) {
            engine::LineRenderer* line = index < lineRenderers.size() ? lineRenderers[index].Get() : nullptr;
            // The index can pass the end if branches or receivers were added after Start. Fewer
            // than two points cannot hold both ends.
            if (line == nullptr || receiver.Get() == nullptr || sections < 2) continue;
            const glm::vec3 end = receiver->GetTransform().Position();
            // With 10 sections over a distance of 10 the step is 1: the points lie at 0, 1 and so
            // on to 8, and the last one is set on the receiver at 10.
            const glm::vec3 step = (end - own) / static_cast<float>(sections);
            line->SetPositionCount(sections);
            line->SetPosition(0, own);
            for (int k = 1; k <= sections - 2; ++k) {
                const float j = lightningBoltJitter;
                // Each axis is shifted on its own by up to the jitter either way. The first and
                // last points get none, so the bolt stays fixed to both ends.
                const glm::vec3 jitter = glm::vec3(-1, 0, 0) * engine::Random::Range(-j, j) +
                                         glm::vec3(0, 1, 0) * engine::Random::Range(-j, j) +
                                         glm::vec3(0, 0, 1) * engine::Random::Range(-j, j);
                line->SetPosition(k, own + step * static_cast<float>(k) + jitter);
            }
            line->SetPosition(sections - 1, end);
            // Written again on each redraw, so a changed lightningWidth shows without a new Start.
            line->startWidth = lightningWidth;
            line->endWidth = lightningWidth;
        }
    }
}
