/*
 * Holds the battle's visual helpers: camera shake, the intro camera, billboards, floating text and
 * emotes, with some small scene components. Most work frame by frame from state set up in Awake or
 * Start. The intro camera hides objects, runs along its path and then reveals them or hands them
 * to the challenge draft. Emotes travel as a remote call to all clients, and each client chooses
 * the display by comparing teams. PoolManager registers the templates with the room client.
 */
#include "battle/Presentation.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/ChallengeDraft.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/CallTable.h"
#include "platform/core/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/PanelSlide.h"

#include <glm/gtx/quaternion.hpp>

namespace {

// The transform that shakes: the assigned camera's, or the component's own while none is assigned.
engine::Transform& Moved(ShakeCamera& shake) {
    return shake.camTransform ? shake.camTransform->GetTransform() : shake.GetTransform();
}

// Turns `object` to look along the camera's backward direction, with the camera's up as up.
void FaceCamera(engine::Transform& object, const engine::Transform& camera) {
    const glm::quat r = camera.Rotation();
    object.SetRotation(engine::rotation::LookRotation(r * glm::vec3(0, 0, -1), r * glm::vec3(0, 1, 0)));
}

// Empty when there is no DataManager or no team has been set.
std::string LocalTeam() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->MyTeam ? *data->MyTeam : std::string();
}

}  // namespace

// ---- camera shake ----

void ShakeCamera::Awake() {
    playing = false;
    if (!camTransform) camTransform = &GetEntity();
}

// Records the rest position that the shake is centred on and that Update restores at the end.
void ShakeCamera::OnEnable() { originalPos = Moved(*this).LocalPosition(); }

void ShakeCamera::Play(float time, float amout) {
    shake = time;
    shakeAmount = amout;
    playing = true;
    // Takes the rest position again, since the camera may have moved since it was enabled.
    OnEnable();
}

void ShakeCamera::Update() {
    if (!playing) return;
    engine::Transform& moved = Moved(*this);
    if (shake > 0.0f) {
        // The offset is added to the rest position, not to the current one, so the random steps do
        // not add up to a drift.
        moved.SetLocalPosition(originalPos + engine::Random::InsideUnitSphere() * shakeAmount);
        // decreaseFactor scales the duration: a time of 1 with a factor of 2 lasts about half a
        // second.
        shake -= GetWorld().GetTime().DeltaTime() * decreaseFactor;
    } else {
        shake = 0.0f;
        // Runs on the frame after the time is used up and puts the camera back exactly.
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
    // At least two points are needed for a segment; with fewer, the unsigned size() - 2 below
    // would wrap. A PathDuration of 0 skips the loop, so there is no division by zero.
    while (t < PathDuration && PathPoints.size() >= 2) {
        co_await engine::NextFrame{};
        t += GetWorld().GetTime().DeltaTime();
        // Each segment takes an equal share of the time, whatever its length. With 5 points and a
        // duration of 4, t = 2.5 gives along = 2.5: segment 2, halfway between points 2 and 3.
        const float along = std::min(t / PathDuration, 1.0f) * static_cast<float>(PathPoints.size() - 1);
        // Capped at the last segment: at the end along is 4, i stays 3 and the mix factor is 1,
        // which is the last point itself.
        const std::size_t i = std::min(static_cast<std::size_t>(along), PathPoints.size() - 2);
        GetTransform().SetPosition(glm::mix(PathPoints[i], PathPoints[i + 1], along - static_cast<float>(i)));
    }
    // Without a usable path the intro still lasts its full time before finish runs.
    if (PathPoints.size() < 2) co_await engine::Seconds{PathDuration};
    finish();
}

// In challenge mode the hidden objects are passed to the draft instead of being shown here, and
// the early return leaves this entity active. Otherwise they appear at once and the intro entity
// switches itself off.
void CameraPathIntro::finish() {
    GetWorld().GetLog().Info("finish move ");
    DataManager* data = DataManager::Instance();
    if (data != nullptr && data->IsChallengeMode) {
        if (CanvasChallenge) CanvasChallenge->SetActive(true);
        if (ChallengeDraft* draft = ChallengeDraft::Instance(GetWorld())) draft->RevealAfterDraft(Hiddens);
        return;
    }
    for (auto& object : Hiddens) {
        if (object) object->SetActive(true);
    }
    GetEntity().SetActive(false);
}

// ---- billboards ----

void CanvasFaceCam::Awake() {
    // Looked up once, so this billboard stays with the camera that was main at Awake;
    // CanvasFaceCamera asks again each frame and follows a change.
    if (engine::Camera* camera = engine::Camera::Main(GetWorld())) m_Camera = &camera->GetEntity();
}

void CanvasFaceCam::Update() {
    if (m_Camera) FaceCamera(GetTransform(), m_Camera->GetTransform());
}

void CanvasFaceCamera::Update() {
    if (engine::Camera* camera = engine::Camera::Main(GetWorld())) FaceCamera(GetTransform(), camera->GetTransform());
}

// ---- template registration ----

void PoolManager::Start() {
    auto& room = engine::realtime::RoomClient::Of(GetWorld());
    // Registers each prototype under folder plus entity name, so a hero named "X" becomes
    // "Heroes/X". Empty handles are skipped; the log line appears only for skills whose
    // registration succeeded.
    auto add = [&](const std::vector<engine::Handle<engine::Entity>>& list, const char* folder, bool skills) {
        for (const auto& prototype : list) {
            if (!prototype) continue;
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
    // Flips the vertical axis: on a camera 1080 pixels high, a screen y of 300 becomes 780.
    Position = {screen.x, static_cast<float>(camera->PixelHeight()) - screen.y};
}

void FloatingText::Start() {
    timeTemp = GetWorld().GetTime().Seconds();
    GetWorld().Destroy(GetEntity(), LifeTime);
    if (Position3D) Place();
}

void FloatingText::Update() {
    const float now = GetWorld().GetTime().Seconds();
    if (FadeEnd) {
        // Full alpha until the last second, then a linear fade. With a start at 10 and a LifeTime
        // of 3, the fade begins at 12 and alpha is 0.5 at 12.5.
        if (now >= timeTemp + LifeTime - 1.0f) alpha = 1.0f - (now - (timeTemp + LifeTime - 1.0f));
    } else if (LifeTime > 0.0f) {
        // Fades over the whole life: with the same numbers alpha is 0.5 at 11.5. The check above
        // keeps a zero LifeTime out of the division.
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

gameplayRPC* gameplayRPC::Instance(engine::World& world) { return world.Slot<engine::Handle<gameplayRPC>>().Get(); }

// Published in Start, so Instance does not find the component before that.
void gameplayRPC::Start() { GetWorld().Slot<engine::Handle<gameplayRPC>>() = this; }

// ---- emotes ----

emotionPanel* emotionPanel::Instance(engine::World& world) { return world.Slot<engine::Handle<emotionPanel>>().Get(); }

void emotionPanel::Start() { GetWorld().Slot<engine::Handle<emotionPanel>>() = this; }

const engine::CallTable* emotionPanel::Callables() const {
    static const auto table = engine::CallTable::Of<emotionPanel>()
                                  .Add("Show", &emotionPanel::Show)
                                  .Add("Close", &emotionPanel::Close)
                                  .Add("Click_emotion1", &emotionPanel::Click_emotion1)
                                  .Add("Click_emotion2", &emotionPanel::Click_emotion2)
                                  .Add("Click_emotion3", &emotionPanel::Click_emotion3)
                                  .Add("Click_emotion4", &emotionPanel::Click_emotion4)
                                  .Add("Click_emotion5", &emotionPanel::Click_emotion5)
                                  .Add("Click_emotion6", &emotionPanel::Click_emotion6)
                                  .Add("Click_emotion7", &emotionPanel::Click_emotion7)
                                  .Add("Click_emotion8", &emotionPanel::Click_emotion8)
                                  .Add(std::string(battle_call::ShowEmotion), &emotionPanel::ShowEmotion);
    return &table;
}

void emotionPanel::Show() {
    if (!Panel) return;
    Panel->SetActive(true);
    if (auto* slide = Panel->GetComponent<engine::ui::PanelSlide>()) slide->MoveIn();
}

// With a slide the panel is left active so that the movement can be seen; without one it is
// switched off directly.
void emotionPanel::Close() {
    if (!Panel) return;
    if (auto* slide = Panel->GetComponent<engine::ui::PanelSlide>()) {
        slide->MoveOut();
    } else {
        Panel->SetActive(false);
    }
}

void emotionPanel::Click_emotion(int n) {
    // Only "emotion1" to "emotion8" can be sent; other numbers are ignored and the panel stays
    // open.
    if (n < 1 || n > 8) return;
    PlayEmotion(LocalTeam(), "emotion" + std::to_string(n));
    Close();
}

// Sent to all, the sender included, so the sender's own display is also driven by ShowEmotion.
void emotionPanel::PlayEmotion(const std::string& team, const std::string& nameEmotion) {
    if (auto* view = GetComponent<engine::realtime::RoomView>()) {
        view->Rpc(std::string(battle_call::ShowEmotion), engine::realtime::RpcTarget::All, {team, nameEmotion});
    }
}

void emotionPanel::ShowEmotion(const std::string& team, const std::string& nameEmotion) {
    // Relative to the viewer: an emote from "Player" shows at the bottom for that team and at the
    // top for the other.
    engine::Handle<engine::Entity>& display = team == LocalTeam() ? EmotionBottom : EmotionTop;
    if (!display) return;
    display->SetActive(true);
    // Starts the state from its beginning, so a repeated emote plays again in full.
    if (auto* animator = display->GetComponent<engine::Animator>()) animator->Play(nameEmotion, 0, 0.0f);
}

void emotionPanel::Update() {
    for (auto* display : {&EmotionBottom, &EmotionTop}) {
        if (!*display || !(*display)->ActiveSelf()) continue;
        auto* animator = (*display)->GetComponent<engine::Animator>();
        // A normalized time above 1 means the state has played through once.
        if (animator != nullptr && animator->NormalizedTime() > 1.0f) (*display)->SetActive(false);
    }
}

engine::Sequence emotionPanel::HideEMotion(engine::Handle<engine::Entity> emotion) {
    co_await engine::Seconds{1.0f};
    // Tested after the wait, so the handle's state at that moment decides.
    if (emotion) emotion->SetActive(false);
}
