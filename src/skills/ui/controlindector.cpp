/*
 * Keeps the aimed point and rotation of a unit's skill up to date while its indicator is active.
 * Each physics step casts the pointer onto the ground, turns the pivot, and derives posTarget and
 * RotTarget in a way that depends on the indicator kind. Build assembles the pivot, decal, marker
 * and optional arrow, and hands the result to the unit. Show must be called on each press, since
 * it restarts the delay before touch motion counts.
 */
#include "skills/ui/controlindector.h"

#include "battle/units/CharacterControl.h"
#include "platform/anim/StatusIndicator.h"
#include "platform/core/Camera.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "skills/ui/LineControl.h"

namespace {

void SetActive(const engine::Handle<engine::Entity>& object, bool on) {
    if (object) object->SetActive(on);
}

glm::vec3 LookEuler(const glm::vec3& direction) {
    return engine::rotation::ToEuler(engine::rotation::LookRotation(direction));
}

}  // namespace

void controlindector::ShowParts() {
    for (const auto& part : listShow) SetActive(part, true);
}

void controlindector::Show() {
    ShowParts();
    // HasMouseMoved measures the hold-off from here: shown at 10.0 seconds, motion is ignored
    // until 10.5.
    timeStart = GetWorld().GetTime().Seconds();
}

void controlindector::Start() { ShowParts(); }

// Zero is also the answer without a main camera, so callers cannot tell a miss from a hit at the
// world origin.
glm::vec3 controlindector::Get3DMousePosition() const {
    engine::World& world = GetWorld();
    engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) return glm::vec3(0.0f);
    const engine::Input& input = world.GetInput();
    const std::vector<int> held = input.HeldPointers();
    // The first held pointer wins when several are down; with none held, pointer 0 is used.
    const engine::Ray ray = camera->ScreenPointToRay(input.PointerPosition(held.empty() ? 0 : held.front()));
    auto& physics = world.Service<engine::PhysicsScene>();
    auto hit = physics.Raycast(ray.Origin, ray.Direction, kRayLength, physics.Layers().GetMask({kGroundLayer}));
    return hit ? hit->Point : glm::vec3(0.0f);
}

// Giving the point the pivot's own height leaves no vertical part in the difference, so the pivot
// turns without tilting.
glm::vec3 controlindector::FlattenVector(const glm::vec3& target) const {
    const float height = Player ? Player->GetTransform().Position().y : 0.0f;
    return {target.x, height, target.z};
}

// With WaitForDelay off the hold-off is skipped. A resting touch counts as not moved.
bool controlindector::HasMouseMoved() const {
    engine::World& world = GetWorld();
    if (WaitForDelay && world.GetTime().Seconds() - timeStart < kHoldOffSeconds) return false;
    const engine::Input& input = world.GetInput();
    if (input.PointerCount() == 0) return false;
    return input.FirstTouchPhase() == engine::TouchPhase::Moved;
}

void controlindector::FixedUpdate() {
    // The pivot turns before the values are read, because a built cone's marker is its child and
    // has to be in its new place first.
    if (isControl && Player && HasMouseMoved()) {
        engine::Transform& pivot = Player->GetTransform();
        const glm::vec3 difference = FlattenVector(Get3DMousePosition()) - pivot.Position();
        // A touch exactly on the pivot gives no direction, so the old rotation stays.
        if (difference != glm::vec3(0.0f)) pivot.SetRotation(engine::rotation::LookRotation(difference));
    }
    if (TypeIndector == eTypeIndector::line) {
        // A line's marker moves only with the touch, so a resting finger leaves the aim in place.
        if (HasMouseMoved() && SkillTarget) SkillTarget->GetTransform().SetPosition(Get3DMousePosition());
        if (!SkillTarget) return;
        const glm::vec3 marker = SkillTarget->GetTransform().Position();
        RotTarget = LookEuler(marker - GetTransform().Position());
        posTarget = marker;
        return;
    }
    // Defaults from the pivot. The range and projecttile kinds keep this rotation and replace the
    // point below; a cone without a marker keeps both.
    if (Player) {
        posTarget = Player->GetTransform().Position();
        RotTarget = Player->GetTransform().EulerAngles();
    }
    if (TypeIndector == eTypeIndector::cone) {
        if (!SkillTarget) return;
        posTarget = SkillTarget->GetTransform().Position();
        // A cone is aimed by yaw alone.
        RotTarget = glm::vec3(0.0f, SkillTarget->GetTransform().EulerAngles().y, 0.0f);
        return;
    }
    if (SkillTarget) {
        // Unlike the line's, this marker follows the pointer on every step, without the motion
        // test or the hold-off.
        SkillTarget->GetTransform().SetPosition(Get3DMousePosition());
        posTarget = SkillTarget->GetTransform().Position();
    } else {
        posTarget = GetTransform().Position();
    }
}

void controlindector::OnCopied(const engine::CopyMap& map) {
    Player = map.Map(Player);
    SkillTarget = map.Map(SkillTarget);
    // The loop takes references so that the handles in the list itself are replaced.
    for (auto& part : listShow) part = map.Map(part);
}

controlindector& controlindector::Build(engine::Entity& unit, eTypeIndector kind) {
    engine::World& world = unit.GetWorld();
    engine::Entity& root = world.CreateEntity("SkillIndicator", &unit.GetTransform());
    auto& indicator = root.AddComponent<controlindector>();
    indicator.TypeIndector = kind;
    engine::Entity& pivot = world.CreateEntity("Pivot", &root.GetTransform());
    engine::Entity& aim = world.CreateEntity(kind == eTypeIndector::cone ? "Cone" : "Aim", &pivot.GetTransform());
    aim.AddComponent<engine::Projector>();
    // Player is the pivot created here and not the unit, so aiming turns the decal and leaves the
    // unit's facing alone.
    indicator.Player = &pivot;
    indicator.listShow.emplace_back(&aim);
    // A cone's marker stands ahead of the pivot and turns with it; the others follow the finger.
    engine::Entity& marker =
        world.CreateEntity("SkillTarget", kind == eTypeIndector::cone ? &pivot.GetTransform() : &root.GetTransform());
    // Three units ahead in the pivot's own space, so the marker swings around the unit as the
    // pivot turns.
    if (kind == eTypeIndector::cone) marker.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, kConeReach));
    marker.AddComponent<engine::Projector>().OrthographicSize = 1.5f;
    indicator.SkillTarget = &marker;
    indicator.listShow.emplace_back(&marker);
    if (kind == eTypeIndector::line) {
        // The arrow lies along the pivot, its head at the far end.
        auto& arrow = aim.AddComponent<LineControl>();
        engine::Entity& head = world.CreateEntity("ArrowHead", &aim.GetTransform());
        head.AddComponent<engine::Projector>().OrthographicSize = 1.0f;
        arrow.ArrowHead = &head;
        arrow.MinimumRange = 1.0f;
        // The arrow measures its length through this handle; without it LineControl's Update does
        // nothing.
        arrow.Control = &indicator;
    }
    root.SetActive(false);
    // A unit without a CharacterControl still gets the indicator, but nothing on the unit refers
    // to it.
    if (auto* control = unit.GetComponent<CharacterControl>()) control->skillControl = &indicator;
    return indicator;
}
