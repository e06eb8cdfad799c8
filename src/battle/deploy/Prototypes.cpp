/*
 * Tries out placement and movement by polling the pointer each frame and acting on what lies under
 * it. The grid and click-to-move components cast a ray through PointerHit. In the free placement
 * one, SpawnBuilding or a press on a placed object chooses the building, Update moves it and
 * judges the spot, and soltar keeps it or undoes the move. Its release can also reach the
 * deployment controller, because UIController1 passes the scroll request on to MainController.
 */
#include "battle/deploy/Prototypes.h"

#include "battle/deploy/DeployAreas.h"
#include "battle/match/MainController.h"
#include "platform/anim/Renderer.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Preferences.h"

#include <cmath>

namespace {

// glm's quaternion constructor takes w first, so this is no rotation.
constexpr glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Empty without a main camera as well as on a miss, so callers need a single test for both; most
// also test the collider in the hit.
std::optional<engine::RaycastHit> PointerHit(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(world.GetInput().PointerPosition(0));
    return world.Service<engine::PhysicsScene>().Raycast(ray.Origin, ray.Direction);
}

// Rounds to the nearest whole number, halves to the even neighbour.
float RoundEven(float v) { return std::nearbyint(v); }

}  // namespace

// ---- gerenciar_drag ----

gerenciar_drag::Cell gerenciar_drag::CellAt(const glm::vec3& size, const glm::vec3& origin, const glm::vec3& p,
                                            float grid) {
    // Works from the ground's low corner: half the size is added to the offset from its centre,
    // and half a cell is taken off so that a cell's centre falls on a whole multiple of the grid.
    const glm::vec3 h = size * 0.5f;
    Cell cell;
    // For a ground 10 wide at 0 and a grid of 2, x = 2.3 gives 6.3, then 6, then column 3 with its
    // centre at 2. The far edge x = 5 gives 9, then 4.5, and rounding to even makes that 4, the
    // last of five columns; rounding up would leave the grid.
    cell.Column = static_cast<int>(RoundEven(RoundEven(h.x + (p.x - origin.x) - grid / 2.0f) / grid));
    cell.Row = static_cast<int>(RoundEven(RoundEven(h.z + (p.z - origin.z) - grid / 2.0f) / grid));
    // The height is that of the hit point, so markers and copies stand on the surface the ray met.
    cell.Centre = {static_cast<float>(cell.Column) * grid - h.x + origin.x + grid / 2.0f, p.y,
                   static_cast<float>(cell.Row) * grid - h.z + origin.z + grid / 2.0f};
    return cell;
}

void gerenciar_drag::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    // Without a renderer the size is zero, the grid gets no columns and Update finds no cell to
    // use.
    const glm::vec3 size = renderer != nullptr ? renderer->BoundsSize : glm::vec3(0.0f);
    halfSize_ = size * 0.5f;
    // Written as a negation so that a NaN fails as well.
    if (!(grid > 0.0f)) {
        GetWorld().GetLog().Error("placement grid: the cell size {} is not positive", grid);
        return;
    }
    // Rounded up so that a partial strip at the edge has cells too: 9 wide at a grid of 2 gives 5
    // columns.
    const int columns = static_cast<int>(std::ceil(size.x / grid));
    const int rows = static_cast<int>(std::ceil(size.z / grid));
    usedSpace.assign(static_cast<std::size_t>(std::max(columns, 0)),
                     std::vector<int>(static_cast<std::size_t>(std::max(rows, 0)), 0));
}

void gerenciar_drag::DestroyMarkers() {
    engine::World& world = GetWorld();
    if (placementObject) world.Destroy(*placementObject);
    if (areaObject) world.Destroy(*areaObject);
    // With the handles empty, Update creates fresh markers when the pointer comes back.
    placementObject = {};
    areaObject = {};
}

void gerenciar_drag::Update() {
    engine::World& world = GetWorld();
    auto hit = PointerHit(world);
    // An object in front of the ground counts as leaving it, since the hit must be this very
    // entity.
    if (!hit || hit->Hit == nullptr || &hit->Hit->GetEntity() != &GetEntity()) {
        DestroyMarkers();
        return;
    }
    // The size is the one measured in Start, the position is read each frame: the ground may move,
    // but a later change of its size is not noticed.
    const Cell cell = CellAt(halfSize_ * 2.0f, GetTransform().Position(), hit->Point, grid);
    // The negative tests come first because a negative index would wrap to a huge one in the
    // casts, and the column is checked before its row list is read.
    if (cell.Column < 0 || cell.Row < 0 || static_cast<std::size_t>(cell.Column) >= usedSpace.size() ||
        static_cast<std::size_t>(cell.Row) >= usedSpace[static_cast<std::size_t>(cell.Column)].size()) {
        return;
    }
    int& used = usedSpace[static_cast<std::size_t>(cell.Column)][static_cast<std::size_t>(cell.Row)];
    // Holds column and row, not a world position; lastPos is compared in the same form.
    const glm::vec3 at(static_cast<float>(cell.Column), static_cast<float>(cell.Row), 0.0f);
    // The second test covers a pointer that left the ground and returned to the same cell, where
    // the position alone shows no change.
    if (at != lastPos || !areaObject) {
        lastPos = at;
        if (areaObject) world.Destroy(*areaObject);
        areaObject = {};
        const auto& marker = used != 0 ? prefabFail : prefabOK;
        if (marker) areaObject = world.Instantiate(*marker, cell.Centre, kIdentity);
    }
    if (!placementObject && prefabPlacementObject) {
        placementObject = world.Instantiate(*prefabPlacementObject, cell.Centre, kIdentity);
    }
    if (placementObject) placementObject->GetTransform().SetPosition(cell.Centre);
    auto& input = world.GetInput();
    if (input.PointerPressedThisFrame(0)) {
        // The flag stays set until a frame without a press, so consecutive press frames place one
        // copy.
        if (!mouseClick) {
            mouseClick = true;
            if (used == 0) {
                world.GetLog().Info("Placement Position: {}, {}", cell.Column, cell.Row);
                used = 1;
                if (prefabPlacementObject) world.Instantiate(*prefabPlacementObject, cell.Centre, kIdentity);
            }
        }
    } else {
        mouseClick = false;
    }
}

// ---- enemycontroller ----

bool enemycontroller::Outside(const glm::vec3& p, const glm::vec3& s, int width, int height) {
    // Integer halves, so a width of 101 counts as 100. For a width of 100 and a scale of 4, x = 48
    // puts the edge at exactly 50 and is inside, while 48.5 reaches 50.5 and is outside. An edge
    // is tested just on the side where the centre lies, so a centre at 0 passes on that axis
    // whatever the scale.
    const float halfW = static_cast<float>(width / 2), halfH = static_cast<float>(height / 2);
    return (p.x + s.x / 2.0f > halfW && p.x > 0.0f) || (p.x - s.x / 2.0f < -halfW && p.x < 0.0f) ||
           (p.z + s.z / 2.0f > halfH && p.z > 0.0f) || (p.z - s.z / 2.0f < -halfH && p.z < 0.0f);
}

void enemycontroller::Update() {
    engine::World& world = GetWorld();
    if (isSpawned && building) {
        // With no ground under the pointer the building keeps its last position, which is then
        // judged again.
        if (auto ground = GroundUnderPointer(world)) building->GetTransform().SetPosition(*ground);
        const glm::vec3 p = building->GetTransform().Position();
        if (Outside(p, building->GetTransform().LocalScale(), Width, Height)) {
            isWrongplace = true;
            _errorText = OutsideText;
        } else {
            isWrongplace = false;
            _errorText = isOverlap ? OverlapText : "";
        }
    }
    // isPlaced holds for a moment after a release, so a building just put down is not picked up
    // again at once.
    if (world.GetInput().PointerPressedThisFrame(0) && !isPlaced) {
        auto hit = PointerHit(world);
        if (hit && hit->Hit != nullptr && hit->Hit->GetEntity().Tag() == "Respawn") {
            engine::Entity& picked = hit->Hit->GetEntity();
            building = &picked;
            movingGO = &picked;
            isReplaced = true;
            isSpawned = true;
            // Taken before the next Update moves the object; soltar puts it back here when the new
            // spot is refused.
            oldPos = picked.GetTransform().Position();
            if (picked.GetComponent<CollisionCheck>() == nullptr) picked.AddComponent<CollisionCheck>();
        }
    }
}

void enemycontroller::SpawnBuilding(const std::string& type) {
    engine::World& world = GetWorld();
    const std::string path = "Heroes/" + type;
    // An unknown type leaves the current building and flags as they were.
    if (!world.GetTemplates().Has(path)) {
        world.GetLog().Error("placement: no template '{}'", path);
        return;
    }
    const glm::vec3 at = GroundUnderPointer(world).value_or(glm::vec3(0.0f));
    engine::Entity* made = world.Instantiate(path, at, kIdentity);
    if (made == nullptr) return;
    made->AddComponent<CollisionCheck>();
    building = made;
    movingGO = {};
    isSpawned = true;
    world.GetLog().Info("SpawnBuilding enemy controller");
}

void enemycontroller::DestroyCurrentBuilding() {
    if (building) GetWorld().Destroy(*building);
    building = {};
}

void enemycontroller::soltar() {
    engine::World& world = GetWorld();
    isSpawned = false;
    auto scroll = [&] {
        if (UIController1* ui = UIController1::instance(world)) ui->EnableScrollUI();
    };
    if (!isWrongplace && !isOverlap) {
        isPlaced = true;
        isReplaced = false;
        if (building) {
            // The marker goes at once, while the handle still leads to the building; the handle is
            // cleared just below.
            if (auto* check = building->GetComponent<CollisionCheck>()) world.DestroyImmediate(*check);
        }
        building = {};
        scroll();
    } else {
        if (isReplaced && building) {
            building->GetTransform().SetPosition(oldPos);
            isPlaced = true;
            isReplaced = false;
        } else {
            scroll();
        }
        _errorText.clear();
        isWrongplace = false;
    }
    // Runs on either outcome, so isPlaced is down again 0.1 seconds after a release.
    StartSequence(ClearPlaced());
}

engine::Sequence enemycontroller::ClearPlaced() {
    co_await engine::Seconds{0.1f};
    isPlaced = false;
}

// ---- GameController ----

void GameController::Update() {
    engine::World& world = GetWorld();
    GroundPoint = GroundUnderPointer(world);
    const auto& input = world.GetInput();
    // Opposite keys held together cancel out: 1 - 1 gives 0, the minus key alone gives -1.
    auto axis = [&](std::string_view minus, std::string_view plus) {
        return (input.KeyHeld(plus) ? 1.0f : 0.0f) - (input.KeyHeld(minus) ? 1.0f : 0.0f);
    };
    Horizontal = axis("left", "right");
    Vertical = axis("down", "up");
}

// ---- TroopAI ----

void TroopAI::Start() { Agent = GetComponent<engine::NavAgent>(); }

void TroopAI::Update() {
    engine::World& world = GetWorld();
    engine::Log& log = world.GetLog();
    if (!Agent) return;
    if (world.GetInput().PointerPressedThisFrame(0)) {
        if (auto hit = PointerHit(world)) {
            Agent->SetDestination(hit->Point);
            Des = hit->Point;
        }
    }
    engine::NavPath path;
    // Recalculated each frame from where the agent now stands, within the areas its mask allows.
    // Des starts at the zero point, so that is the goal until the first press.
    world.Service<engine::Navigation>().CalculatePath(GetTransform().Position(), Des, Agent->AreaMask, path);
    switch (path.Status) {
        case engine::NavPathStatus::Complete: log.Info("The agent can reach the destionation"); break;
        case engine::NavPathStatus::Partial: {
            // A path without corners falls back to the agent's own position; the distance is then
            // 0 and the probe ahead runs.
            const glm::vec3 last = path.Corners.empty() ? GetTransform().Position() : path.Corners.back();
            log.Info("The agent can only get close to the destination ({:.1f}, {:.1f}, {:.1f})", last.x, last.y, last.z);
            if (glm::length(GetTransform().Position() - last) <= 0.5f) {
                log.Info("The agent find vat can ");
                const glm::vec3 forward = GetTransform().Forward();
                auto hit = world.Service<engine::PhysicsScene>().Raycast(GetTransform().Position(), forward, 5.0f);
                if (hit && hit->Hit != nullptr) {
                    log.Info("There is something in front of the object! {}", hit->Hit->GetEntity().Name());
                }
            }
            break;
        }
        case engine::NavPathStatus::Invalid:
            log.Info("The agent cannot reach the destination");
            log.Info("hasFoundPath will be false");
            break;
    }
    // A partial path is followed too, which takes the agent as near as it can get.
    if (path.Status != engine::NavPathStatus::Invalid) Agent->SetPath(path);
}

// ---- UIController1 ----

UIController1* UIController1::instance(engine::World& world) {
    return engine::WorldInstance<UIController1>::Of(world);
}

void UIController1::Awake() {
    engine::WorldInstance<UIController1>::Set(*this);
    auto& prefs = engine::Preferences::Of(GetWorld());
    // Written just when missing, so a value stored on an earlier run survives.
    if (!prefs.HasKey("FirstTime")) prefs.SetInt("FirstTime", 1);
}

void UIController1::EnableScrollUI() {
    if (MainController* controller = MainController::instance(GetWorld())) controller->DestroyCurrentBuilding();
}

void UIController1::DisableScrollUI() {
    if (engine::Preferences::Of(GetWorld()).GetInt("FirstTime") == 1) StartSequence(TurnOffTutorial());
}

engine::Sequence UIController1::TurnOffTutorial() {
    co_await engine::Seconds{3.0f};
    ++TutorialWaits;
}
