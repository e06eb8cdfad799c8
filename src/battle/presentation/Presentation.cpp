/*
 * Drives the battle's visual helpers: camera shake, intro camera path, billboards and fading text,
 * along with template registration and a few small components. Most work follows one pattern,
 * where Awake or Start captures a reference, position or time and Update derives the current state
 * from it. The intro instead runs as a sequence: its entities are hidden in Awake, FollowPath
 * moves the camera, and finish shows them or passes them to the challenge draft. A shake is
 * started from outside by finding it with OfMainCamera and calling Play.
 */
#include "battle/presentation/Presentation.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/ChallengeDraft.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/CallTable.h"
#include "platform/core/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/PanelSlide.h"

#include <glm/gtx/quaternion.hpp>

namespace {

// Falls back to the component's own transform, so callers work even while camTransform is empty.
engine::Transform& Moved(ShakeCamera& shake) {
    return shake.camTransform ? shake.camTransform->GetTransform() : shake.GetTransform();
}

// Turns `object` to look along the camera's backward direction, with the camera's up as up.
void FaceCamera(engine::Transform& object, const engine::Transform& camera) {
    // Only the camera's rotation is used, not its position, so all objects turned this way stand
    // parallel to each other wherever they are.
    const glm::quat r = camera.Rotation();
    object.SetRotation(engine::rotation::LookRotation(r * glm::vec3(0, 0, -1), r * glm::vec3(0, 1, 0)));
}

}  // namespace

// ---- camera shake ----

void ShakeCamera::Awake() {
    playing = false;
    if (!camTransform) camTransform = &GetEntity();
}

void ShakeCamera::OnEnable() { originalPos = Moved(*this).LocalPosition(); }

void ShakeCamera::Play(float time, float amout) {
    shake = time;
    shakeAmount = amout;
    playing = true;
    OnEnable();
}

void ShakeCamera::Update() {
    if (!playing) return;
    engine::Transform& moved = Moved(*this);
    // Each offset is added to originalPos, not to the current position, so offsets do not pile up.
    // Play(1.0, 0.2) with decreaseFactor 1 shakes for about one second within 0.2 units; a factor
    // of 2 halves the time. The first update after the time has run out puts the rest position
    // back.
    if (shake > 0.0f) {
        moved.SetLocalPosition(originalPos + engine::Random::InsideUnitSphere() * shakeAmount);
        shake -= GetWorld().GetTime().DeltaTime() * decreaseFactor;
    } else {
        shake = 0.0f;
        moved.SetLocalPosition(originalPos);
        playing = false;
    }
}

ShakeCamera* ShakeCamera::OfMainCamera(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    return camera != nullptr ? camera->GetComponent<ShakeCamera>() : nullptr;
}

// ---- the intro camera ----

void CameraPathIntro::Awake() {
    for (auto& object : Hiddens) {
        if (object) object->SetActive(false);
    }
}

void CameraPathIntro::Start() { StartSequence("path", FollowPath()); }

engine::Sequence CameraPathIntro::FollowPath() {
    float t = 0.0f;
    // Needing two points keeps size() - 2 below from wrapping around. A PathDuration of 0 skips
    // the loop, and with it the division.
    while (t < PathDuration && PathPoints.size() >= 2) {
        co_await engine::NextFrame{};
        t += GetWorld().GetTime().DeltaTime();
        const float along = std::min(t / PathDuration, 1.0f) * static_cast<float>(PathPoints.size() - 1);
        // The whole part of along picks the segment, the rest the blend. With 4 points over 3
        // seconds, t = 1.5 gives along = 1.5: halfway between points 1 and 2. At the end along is
        // 3 and i is held at 2, so the blend of 1 lands exactly on the last point.
        const std::size_t i = std::min(static_cast<std::size_t>(along), PathPoints.size() - 2);
        GetTransform().SetPosition(glm::mix(PathPoints[i], PathPoints[i + 1], along - static_cast<float>(i)));
    }
    // With too few points the camera stays put, but the interface still appears after the same
    // delay.
    if (PathPoints.size() < 2) co_await engine::Seconds{PathDuration};
    finish();
}

void CameraPathIntro::finish() {
    GetWorld().GetLog().Info("finish move ");
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->IsChallengeMode) {
        if (CanvasChallenge) CanvasChallenge->SetActive(true);
        if (ChallengeDraft* draft = ChallengeDraft::Instance(GetWorld())) draft->RevealAfterDraft(Hiddens);
        // Leaves before the deactivation below, so in challenge mode this entity stays active.
        return;
    }
    for (auto& object : Hiddens) {
        if (object) object->SetActive(true);
    }
    GetEntity().SetActive(false);
}

// ---- billboards ----

void CanvasFaceCam::Awake() {
    if (engine::Camera* camera = engine::Camera::Main(GetWorld())) m_Camera = &camera->GetEntity();
}

void CanvasFaceCam::Update() {
    // A camera that becomes the main one after Awake is not picked up here, unlike in
    // CanvasFaceCamera.
    if (m_Camera) FaceCamera(GetTransform(), m_Camera->GetTransform());
}

void CanvasFaceCamera::Update() {
    if (engine::Camera* camera = engine::Camera::Main(GetWorld())) FaceCamera(GetTransform(), camera->GetTransform());
}

// ---- template registration ----

void PoolManager::Start() {
    auto& room = engine::realtime::RoomClient::Of(GetWorld());
    auto add = [&](const std::vector<engine::Handle<engine::Entity>>& list, const char* folder, bool skills) {
        for (const auto& prototype : list) {
            if (!prototype) continue;
            // Registration must stay the left operand: it then runs for every list, and skills
            // decides just the log line. The key is folder plus entity name, so two prototypes
            // with one name in a list share a key.
            if (room.RegisterTemplate(std::string(folder) + prototype->Name(), *prototype) && skills) {
                GetWorld().GetLog().Info("add cache skill");
            }
        }
    };
    add(PoolList, "Heroes/", false);
    add(BulletList, "Bullet/", false);
    add(SkillList, "Skill/", true);
}

// ---- floating text ----

void FloatingText::Place() {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (camera == nullptr) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    // Flips y from bottom-up to top-down: on a 1080 pixel high screen, y = 200 becomes 880.
    // Without a main camera the last position is kept.
    Position = {screen.x, static_cast<float>(camera->PixelHeight()) - screen.y};
}

void FloatingText::Start() {
    timeTemp = GetWorld().GetTime().Seconds();
    GetWorld().Destroy(GetEntity(), LifeTime);
    if (Position3D) Place();
}

void FloatingText::Update() {
    const float now = GetWorld().GetTime().Seconds();
    // With FadeEnd the text is opaque until its last second: for LifeTime 3, alpha is 0.5 at 2.5
    // seconds. Otherwise it fades evenly: for LifeTime 2, alpha is 0.75 after 0.5 seconds. The
    // check on LifeTime avoids dividing by zero.
    if (FadeEnd) {
        if (now >= timeTemp + LifeTime - 1.0f) alpha = 1.0f - (now - (timeTemp + LifeTime - 1.0f));
    } else if (LifeTime > 0.0f) {
        alpha = 1.0f - (now - timeTemp) / LifeTime;
    }
    if (Position3D) Place();
}

// ---- minor components ----

void saudeheros1::Start() { target_ = GetWorld().FindWithTag("lokatamarelo"); }

void saudeheros1::Update() {
    if (target_) GetTransform().LookAt(target_->GetTransform());
}

void SAIRCENA::sair() { GetWorld().GetScenes().LoadScene("menu"); }

const engine::CallTable* SAIRCENA::Callables() const {
    static const auto table = engine::CallTable::Of<SAIRCENA>().Add("sair", &SAIRCENA::sair);
    return &table;
}

gameplayRPC* gameplayRPC::Instance(engine::World& world) { return engine::WorldInstance<gameplayRPC>::Of(world); }

// Registered in Start, so Instance can return this component only from then on.
void gameplayRPC::Start() { engine::WorldInstance<gameplayRPC>::Set(*this); }
