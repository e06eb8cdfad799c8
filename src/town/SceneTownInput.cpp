/*
 * Runs the town scene frame by frame and turns the pointer into taps, long presses, building drags
 * and camera moves. Update passes the pointer to PointerHandling, which opens a touch with Press,
 * follows it while it is held and closes it with Release; CameraMotion then zooms and pans. These
 * steps share bInTouch, Dragged, bTemporarySelect and MouseClickedBuilding, which Press sets
 * afresh for each touch. A tap ends in Pick in the own town and in Spawn in conquest mode. The
 * other methods answer buttons, show the raid log and leave the scene.
 */
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "model/ui/GuiManager.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenOrientation.h"
#include "platform/ui/UiMath.h"
#include "town/Building.h"
#include "town/HXAudioManager.h"
#include "town/HXGround.h"
#include "town/SceneTown.h"
#include "town/TownContext.h"
#include "town/TownNeighbours.h"
#include "town/conquest/LogBattleTownMgr.h"
#include "kit/HXTween.h"
#include "town/ui/UIDialogMessage.h"
#include "town/ui/UIOption.h"
#include "town/ui/UIShop.h"

#include <glm/geometric.hpp>

#include <algorithm>

using HX::Building;

namespace {

constexpr glm::vec3 kFadeRootFrom{-5.5f, 0.0f, -5.0f};
constexpr float kFadeCameraFrom = 128.0f;
constexpr float kFadeCameraTo = 24.0f;
constexpr float kDragThreshold = 0.01f;
constexpr float kLongPress = 0.5f;
constexpr float kPanScale = 0.008f;
constexpr float kPanReach = 1.2f;

using town::TutorStep;

using engine::ui::Lerp;

// Drops the vertical part and restores length 1, so the camera's tilt does not slow panning: (0,
// -0.8, 0.6) becomes (0, 0, 1). A vector pointing straight up or down gives zero instead of a
// division by zero.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void SceneTown::StartWorkersAndPointer() {
    HX::HXGround* g = ground.Get();
    if (g != nullptr && !town::InConquest()) {
        auto* workers = TownNeighbours::Of(GetWorld()).Workers.Get();
        // The worker count follows the type 1 buildings, two for each: three of them ask for 6.
        if (workers != nullptr) workers->CreateWorker(2 * g->GetBuildingCount(1));
        g->SetWorkingBuildingWorker();
    }
    if (TutorStep() != 3 || g == nullptr) return;
    const auto& camps = g->BuildingsOf(7);
    Building* camp = camps.empty() ? nullptr : camps.front().Get();
    engine::Entity* arrow = Arrow.Get();
    if (camp == nullptr || arrow == nullptr) return;
    float y = 0.0f;
    if (auto* center = camp->goCenter.Get()) {
        if (auto* marker = center->GetTransform().Find("PosUI")) y = marker->Position().y;
    }
    // The parent is set before the local position, because that position is measured from the
    // camp.
    arrow->GetTransform().SetParent(&camp->GetTransform());
    arrow->SetActive(true);
    arrow->GetTransform().SetLocalPosition({0.0f, y + 2.0f, 0.0f});
}

void SceneTown::PlaceCamera() {
    if (auto* camera = goCamera.Get()) camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -zoomCurrent});
}

void SceneTown::Update() {
    auto& world = GetWorld();
    auto& input = world.GetInput();
    const float dt = world.GetTime().DeltaTime();
    auto& events = engine::ui::EventSystem::Of(world);
    mouseUI = events.Selected() != nullptr;
    if (mouseUI) world.GetLog().Info("mouse over ui");
    if (input.KeyPressedThisFrame("Escape")) BackMainMenu();
    if (input.KeyPressedThisFrame("Delete")) BuildingDelete();
    if (InFade) {
        // The fly-in takes 1 / 0.7, about 1.43 seconds. Halfway through, at FadeAge 0.5, the
        // camera stands at depth 128 - 104 * 0.5 = 76.
        FadeAge += dt * 0.7f;
        if (FadeAge > 1.0f) {
            InFade = false;
            FadeAge = 1.0f;
            // The wheel zoom takes over from zoomCurrent once InFade is off, so it must equal the
            // depth where the fly-in ends or the camera would jump. The code below still runs in
            // this last frame and places the camera exactly at the end.
            zoomCurrent = kFadeCameraTo;
        }
        if (auto* root = goCameraRoot.Get()) root->GetTransform().SetPosition(Lerp(kFadeRootFrom, glm::vec3(0.0f), FadeAge));
        if (auto* camera = goCamera.Get()) {
            float z = kFadeCameraFrom + (kFadeCameraTo - kFadeCameraFrom) * FadeAge;
            camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -z});
        }
    }
    AdvanceCounters();
    if (auto* label = HouseInfo.Get()) {
        int free = 0;
        if (auto* workers = TownNeighbours::Of(world).Workers.Get()) free = workers->FreeWorkerCount();
        int houses = ground ? ground->GetBuildingCount(1) : 0;
        label->SetText(std::to_string(free) + "/" + std::to_string(houses));
    }
    // A dialog or modal window stops the pointer and the camera, but the fly-in, the counters and
    // the worker label above keep running.
    if (HX::UIDialogMessage::IsShow() || Statics().isModalShow) return;
    if (!PointerHandling()) return;
    // Release leaves Dragged as it was, so the end of a drag can still be told from a tap here.
    // Spawn acts only in conquest mode, where Pick returns at once, so one tap never does both.
    if (input.PointerReleasedThisFrame(0) && !IsPointerOverUIObject() && !Dragged && !mouseUI) Spawn(0);
    CameraMotion(dt);
}

// Handles one frame of the touch: the first held frame only records the press, later frames drag
// or count towards a long press, and the first frame without the pointer releases. Over the UI it
// returns false before changing any touch state, and Update then skips the camera too.
bool SceneTown::PointerHandling() {
    auto& world = GetWorld();
    auto& input = world.GetInput();
    const float dt = world.GetTime().DeltaTime();
    if (input.PointerHeld(0)) {
        if (engine::ui::EventSystem::Of(world).IsPointerOverGameObject(fingerID)) return false;
        const glm::vec2 at = input.PointerPosition(0);
        const glm::vec3 pointer(at, 0.0f);
        if (!bInTouch) {
            Press(at);
            return true;
        }
        // The shift is measured from the last handled position. Once Dragged is set it stays set
        // until the next Press, so a touch that has moved can no longer become a long press or a
        // tap.
        if (glm::length(pointer - mousePosLast) > kDragThreshold) {
            Building* selected = Statics().buildingSelected.Get();
            const bool onSelected = selected != nullptr && MouseClickedBuilding.Get() == selected;
            if (!Dragged) {
                Dragged = true;
                world.GetLog().Info("drag");
                if (onSelected && ground) HX::HXTween::alpha(ground->GetEntity(), 0.1f, 0.0f, 0.3f);
            }
            mousePosLast = pointer;
            // Only a building that was already selected and lies under the press follows the
            // pointer; a drag begun anywhere else pans. touchzoom is set later in the frame by
            // CameraMotion, so this reads the previous frame's value.
            if (onSelected) {
                if (auto point = PointerOnGround()) selected->Move(*point);
            } else if (camPanningUse && !touchzoom) {
                if (auto* root = goCameraRoot.Get()) {
                    glm::vec3 v = (pointer - mousePosOld) * kPanScale;
                    auto& tr = root->GetTransform();
                    glm::vec3 f = Flat(tr.Forward());
                    glm::vec3 r = Flat(tr.Right());
                    // The offset counts from the press point and is added to the camera root's
                    // current position, against the pointer's direction, so the ground seems to
                    // follow the finger. A shift of 100 gives 100 * 0.008 * 1.2 = 0.96 units.
                    // CameraMotion does the actual moving.
                    PosDesPan = tr.Position() + (-f * v.y - r * v.x) * kPanReach;
                }
            }
        } else if (!Dragged) {
            ClickAfter += dt;
            // The flag makes a long press pick once, after half a second of holding still, and
            // tells Release not to pick again.
            if (ClickAfter > kLongPress && !bTemporarySelect) {
                bTemporarySelect = true;
                Pick();
            }
        }
    } else if (bInTouch) {
        Release();
    }
    return true;
}

void SceneTown::Press(const glm::vec2& pointer) {
    bInTouch = true;
    ClickAfter = 0.0f;
    bTemporarySelect = false;
    Dragged = false;
    mousePosOld = mousePosLast = glm::vec3(pointer, 0.0f);
    // Cleared before the ray is cast, so a press on bare ground does not keep the building of the
    // previous touch.
    MouseClickedBuilding.Reset();
    auto hit = PointerHit();
    if (hit && hit->Hit != nullptr && hit->Hit->GetEntity().CompareTag("Building")) {
        MouseClickedBuilding = BuildingFromObject(&hit->Hit->GetEntity());
    }
}

void SceneTown::Release() {
    bInTouch = false;
    Building* selected = Statics().buildingSelected.Get();
    if (!Dragged) {
        // A tap away from the selected building lands it before Pick may choose another. A
        // building that has not yet landed once stays selected.
        if (selected != nullptr && selected != MouseClickedBuilding.Get() && selected->OnceLanded) BuildingLandUnselect();
        if (!bTemporarySelect) Pick();
        return;
    }
    if (selected == nullptr) return;
    // Reverses the fade that PointerHandling started when the selected building began to move.
    if (selected == MouseClickedBuilding.Get() && ground) HX::HXTween::alpha(ground->GetEntity(), 0.1f, 0.3f, 0.0f);
    // This follows any drag, a camera pan included. A building that cannot land where it stands
    // stays selected.
    if (selected->Landable && selected->OnceLanded) BuildingLandUnselect();
}

void SceneTown::CameraMotion(float dt) {
    auto& input = GetWorld().GetInput();
    if (!InFade) {
        // A larger zoomCurrent means a camera further away, so scrolling by +1 takes it from 24 to
        // 20, within zoomMin and zoomMax.
        zoomCurrent = std::clamp(zoomCurrent - input.ScrollAxis() * zoomSpeed, zoomMin, zoomMax);
        PlaceCamera();
    }
    if (input.PointerCount() == 2) {
        touchzoom = true;
        auto ids = input.HeldPointers();
        glm::vec2 p0 = input.PointerPosition(ids[0]), p1 = input.PointerPosition(ids[1]);
        glm::vec2 d0 = input.PointerDelta(ids[0]), d1 = input.PointerDelta(ids[1]);
        // Subtracting each finger's movement gives the gap of the previous frame. Fingers
        // spreading from 300 to 400 change the zoom by -100 * 0.0001 = -0.01, which brings the
        // camera nearer.
        float previous = glm::length((p0 - d0) - (p1 - d1));
        float current = glm::length(p0 - p1);
        zoomCurrent = std::clamp(zoomCurrent + (previous - current) * perspectiveZoomSpeed, zoomMin, zoomMax);
        PlaceCamera();
        return;
    }
    touchzoom = false;
    // During the fly-in Update places the camera root itself, and easing it towards PosDesPan
    // would pull against that.
    if (InFade) return;
    if (auto* root = goCameraRoot.Get()) {
        auto& tr = root->GetTransform();
        tr.SetPosition(Lerp(tr.Position(), PosDesPan, 5.0f * dt));
    }
}

std::optional<engine::RaycastHit> SceneTown::PointerHit() const {
    auto& world = GetWorld();
    engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) return std::nullopt;
    engine::Ray ray = camera->ScreenPointToRay(world.GetInput().PointerPosition(0));
    return world.Service<engine::PhysicsScene>().Raycast(ray.Origin, ray.Direction);
}

std::optional<glm::vec3> SceneTown::PointerOnGround() const {
    auto& world = GetWorld();
    engine::Camera* camera = engine::Camera::Main(world);
    if (camera == nullptr) return std::nullopt;
    engine::Ray ray = camera->ScreenPointToRay(world.GetInput().PointerPosition(0));
    // The ground plane through the origin, facing up.
    if (std::abs(ray.Direction.y) < 1e-6f) return std::nullopt;
    // Solves origin.y + distance * direction.y = 0: from height 20 with direction.y -0.5 the
    // distance is 40. A negative result means the ground lies behind the ray's start.
    float distance = -ray.Origin.y / ray.Direction.y;
    if (distance < 0.0f) return std::nullopt;
    return ray.GetPoint(distance);
}

bool SceneTown::IsPointerOverUIObject() const {
    return engine::ui::EventSystem::Of(GetWorld()).IsPointerOverGameObject(0);
}

// Selects what lies under the pointer. It serves both the long press and the release of a tap, and
// does nothing in conquest mode.
void SceneTown::Pick() {
    if (town::InConquest()) return;
    auto hit = PointerHit();
    if (!hit || hit->Hit == nullptr) return;
    engine::Entity& object = hit->Hit->GetEntity();
    const int step = TutorStep();
    if (object.CompareTag("Ground")) {
        // Before tutorial step 5 a tap on the ground keeps the current selection.
        if (step >= 5) BuildingSelect(nullptr);
        return;
    }
    if (!object.CompareTag("Building")) return;
    Building* building = BuildingFromObject(&object);
    if (building == nullptr) return;
    // Before step 5 the one building that can be picked is type 7 during step 3; at step 4 even
    // that one is refused.
    if (step < 5 && !(step == 3 && building->Type == 7)) return;
    if (building->HasCompletedWork()) return;
    BuildingSelect(building);
}

void SceneTown::Spawn(int /*i*/) {
    if (!town::InConquest()) return;
    auto hit = PointerHit();
    if (!hit || hit->Hit == nullptr) return;
    engine::Entity& object = hit->Hit->GetEntity();
    // Buildings and "Walk" objects answer with an error message, while a hit on anything else but
    // the ground is ignored silently.
    if (object.CompareTag("Building") || object.CompareTag("Walk")) {
        if (auto* gui = GuiManager::Instance(GetWorld())) gui->LoadMsgError(text_table::Text("SelectError"), gui->msgErrorPrefab.Get());
        return;
    }
    if (!object.CompareTag("Ground")) return;
    if (auto* conquest = TownNeighbours::Of(GetWorld()).Conquest.Get()) conquest->SpawnAt(hit->Point);
}

void SceneTown::OpenLogBattle() {
    if (auto* log = LogBattle.Get()) log->TabShow(static_cast<int>(eFilterBattleTown::Atk));
}

void SceneTown::ShowRaidLog(eFilterBattleTown filter) {
    if (auto* log = LogBattle.Get()) log->Show(filter);
}

void SceneTown::BackMainMenu() {
    // Step 3 blocks the Escape key as well, since Update calls this method; LeaveForMenu has no
    // such check.
    if (TutorStep() == 3) return;
    LeaveForMenu();
}

void SceneTown::LeaveForMenu() {
    auto& world = GetWorld();
    world.Slot<engine::ui::ScreenOrientationState>().Value = engine::ui::ScreenOrientation::Portrait;
    world.GetScenes().LoadScene("load_menu");
}

void SceneTown::BackTown() {
    auto* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    // Cleared before the town is requested, because Load picks the enemy's text and Save does
    // nothing while ConquestMode is set.
    data->ConquestMode = false;
    if (data->NetControl) data->NetControl->SendLoadTown();
}

void SceneTown::MessageBoxResult(int result) {
    HX::HXAudioManager::SoundPlay(6);
    if (result == 0) GetWorld().RequestQuit();
}

void SceneTown::OnPointerEnter() { GetWorld().GetLog().Info("mouse in UI"); }

void SceneTown::OnButtonAttack() { HX::HXAudioManager::SoundPlay(6); }

void SceneTown::OnButtonOption() {
    HX::HXAudioManager::SoundPlay(6);
    HX::UIOption::Show();
}

void SceneTown::OnButtonShop() {
    HX::HXAudioManager::SoundPlay(6);
    // The click sounds at every step, but the shop opens only from step 5. OnButtonHouse has no
    // such limit.
    if (TutorStep() >= 5) HX::UIShop::Show(HX::ShopType::Normal);
}

void SceneTown::OnButtonGemShop() {
    HX::HXAudioManager::SoundPlay(6);
    if (TutorStep() >= 5) HX::UIShop::Show(HX::ShopType::InAppElixir);
}

void SceneTown::OnButtonGoldBShop() {
    HX::HXAudioManager::SoundPlay(6);
    if (TutorStep() >= 5) HX::UIShop::Show(HX::ShopType::InAppGold);
}

void SceneTown::OnButtonHouse() {
    HX::HXAudioManager::SoundPlay(6);
    HX::UIShop::Show(HX::ShopType::House);
}
