// States and movement of a battle unit.
#include "battle/units/CharacterControl.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterStats.h"
#include "platform/anim/AnimatorController.h"
#include "battle/units/UnitContext.h"
#include "battle/units/UnitMath.h"
#include "battle/units/UnitServices.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/realtime/RoomView.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace {

// How often a wander or near point is drawn again before the unit settles for what it has.
constexpr int kPointTries = 30;

// The fraction is clamped to 0..1, so a long frame can't turn past the goal: a factor of 15 with a
// 0.1 s frame gives 1.5, which becomes 1 and lands exactly on the target rotation.
glm::quat SlerpTowards(const glm::quat& from, const glm::quat& to, float t) {
    return glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

// Draws points in a cube and keeps the first one inside the unit sphere, which spreads them evenly
// over the volume. About half the draws are accepted, so the loop normally ends after a try or
// two.
glm::vec3 RandomInsideSphere(engine::RandomGenerator& random, float radius) {
    for (;;) {
        glm::vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p * radius;
    }
}

}  // namespace

// The strings are the keys under which these methods are registered, so a method renamed in code
// must keep its string for callers that use the name. The table is built on the first call and
// shared by all instances.
const engine::CallTable* CharacterControl::Callables() const {
    static const auto table = engine::CallTable::Of<CharacterControl>()
                                  .Add("PlayDieAnim", &CharacterControl::PlayDieAnim)
                                  .Add("CallReadyTuyetKy", &CharacterControl::CallReadyTuyetKy)
                                  .Add("AnimKichHoatTuyetKy", &CharacterControl::AnimKichHoatTuyetKy)
                                  .Add("Attack", &CharacterControl::Attack)
                                  .Add("AttackReplay", &CharacterControl::AttackReplay)
                                  .Add("SpawnTuyetKy", &CharacterControl::SpawnTuyetKy)
                                  .Add("ActivePrepareEff", &CharacterControl::ActivePrepareEff)
                                  .Add("FinishSkill", &CharacterControl::FinishSkill)
                                  .Add("FinishSKillSpawned", &CharacterControl::FinishSKillSpawned)
                                  .Add("GotHit", &CharacterControl::GotHit)
                                  .Add("NextWalk", &CharacterControl::NextWalk);
    return &table;
}

// A copied unit starts with the handles of its source. Each one is passed through the map so that
// the copy works with its own parts; a new handle field to a part of the unit needs a line here
// too.
void CharacterControl::OnCopied(const engine::CopyMap& map) {
    TargetObj = map.Map(TargetObj);
    agent = map.Map(agent);
    Anim = map.Map(Anim);
    animator = map.Map(animator);
    PlayerStats = map.Map(PlayerStats);
    AI_card = map.Map(AI_card);
    AudioSound = map.Map(AudioSound);
    skillControl = map.Map(skillControl);
    BuffPos = map.Map(BuffPos);
    BuffEffect = map.Map(BuffEffect);
    StunEffect = map.Map(StunEffect);
}

void CharacterControl::Awake() { agent = GetComponent<engine::NavAgent>(); }

bool CharacterControl::ConquestMode() const { return unit_context::InConquest(); }

// Units for which this holds stroll around their spawn point whenever they have nothing to fight.
// Without stats the team is unknown and the answer is false.
bool CharacterControl::ConquestEnemyWanders() const {
    return ConquestMode() && PlayerStats && PlayerStats->MyTeam == kTeamEnemy;
}

// A unit without a room view, or whose view id is 0, counts as owned here, so units that are not
// networked are still driven by Update.
bool CharacterControl::IsMine() const {
    auto* view = GetComponent<engine::realtime::RoomView>();
    return view == nullptr || view->ViewId() == 0 || view->IsMine();
}

int CharacterControl::AnimType() const { return animator ? animator->GetInteger(kAnimType) : 0; }

std::shared_ptr<const engine::AnimationClip> CharacterControl::GetAnimationClip(std::string_view name) const {
    if (!animator || !animator->Controller()) return nullptr;
    return animator->Controller()->FindClip(name);
}

void CharacterControl::SetAnimType(int value) {
    if (animator) animator->SetInteger(kAnimType, value);
}

bool CharacterControl::AnimatorStateIs(const char* name) const { return animator && animator->IsInState(name); }

void CharacterControl::Start() {
    engine::World& world = GetWorld();
    pathNew.Clear();
    AudioSound = GetComponent<engine::audio::AudioSource>();
    PlayerStats = GetComponent<CharacterStats>();
    AI_card = GetComponent<AICard>();
    Anim = GetComponent<engine::Animation>();
    animator = GetComponentInChildren<engine::Animator>(true);
    SetState(eState::Idle);
    rotInit = GetTransform().EulerAngles();
    // Recorded before the unit may be moved onto its king below, so it keeps the place where the
    // unit was put down. ChooseWaypoint draws its points around it.
    PosSpawnStart = GetTransform().Position();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    if (FixPosFromObject) {
        PosSpawn = GetTransform().Position();
        // In a match the unit is moved onto its own team's king, while PosSpawn keeps the place it
        // came from. In a conquest, or when the king is gone, it stays where it is.
        if (!ConquestMode() && match != nullptr) {
            const bool enemy = PlayerStats && PlayerStats->MyTeam == kTeamEnemy;
            if (engine::Entity* king = (enemy ? match->EnemyRei : match->PlayerRei).Get()) {
                GetTransform().SetPosition(king->GetTransform().Position());
            }
        }
    }
    // This reads PlayerStats through ConquestEnemyWanders, so it has to come after the component
    // lookups above.
    if (ConquestEnemyWanders()) StartSequence(NextWalk(engine::Random::Of(world).Range(3, 7)));
    if (PlayerStats && PlayerStats->timeDoubleMove > 0.0f) StartSequence(DoubleMoveSpeed());
}

// Waits timeDoubleMove seconds, then multiplies the move speed by four for good: 1.5 becomes 6.
// The stats are tested again after the wait because they may have gone in the meantime.
engine::Sequence CharacterControl::DoubleMoveSpeed() {
    co_await engine::Seconds{PlayerStats ? PlayerStats->timeDoubleMove : 0.0f};
    if (!PlayerStats) co_return;
    PlayerStats->MoveSpeed *= 4.0f;
    GetWorld().GetLog().Info("Increase move speed {}", PlayerStats->MoveSpeed);
}

// Health bar visibility, buffs and skill icon are refreshed on every client; everything after the
// ownership test runs only where the unit is owned. From there the order sets the priority: death,
// stun, life drain, a stopped battle, a target out of range, and last the step of the current
// state.
void CharacterControl::Update() {
    engine::World& world = GetWorld();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    // The town of a conquest has no match manager; the conquest battle stands in for it.
    const bool conquest = ConquestMode();
    if (match == nullptr && !conquest) return;
    CharacterStats* stats = PlayerStats.Get();
    if (match != nullptr && stats != nullptr && stats->barradesaude) {
        if (engine::Transform* holder = stats->barradesaude->GetTransform().Parent()) {
            holder->GetEntity().SetActive(match->bShowHealthBar);
        }
    }
    UpdateBuffs();
    if (stats != nullptr) stats->UpdateIconSkill();
    if (!IsMine()) return;
    // Death comes before the stun and pause tests, so the animation plays even while the match is
    // paused. The animator is switched on again because a stun may have disabled it, and its speed
    // is reset because walking sets it to the movement speed.
    if (StateCharacter == eState::Die) {
        if (animator) {
            animator->SetEnabled(true);
            animator->Speed = 1.0f;
        }
        SetAnimType(kAnimTypeDie);
        return;
    }
    // Disabling the animator freezes the pose. StateCharacter is left alone, so the unit carries
    // on with what it was doing once the stun ends.
    if (IsStun()) {
        if (agent) agent->Stop();
        if (animator) animator->SetEnabled(false);
        return;
    }
    if (animator && !bPauseAnim) animator->SetEnabled(true);
    const float now = world.GetTime().Seconds();
    // A unit with a limited life loses health in steps more than two seconds apart. With MaxHP
    // 1000 and TimeLife 30 the loss per second is 33 after truncation, so each step deals 66. This
    // stands before the pause test, so the drain goes on while the match is paused.
    if (stats != nullptr && stats->TimeLife > 0.0f && now - timeLifeLast > 2.0f) {
        timeLifeLast = now;
        const std::int32_t perStep = unit_math::TruncToInt(static_cast<float>(stats->MaxHP) / stats->TimeLife);
        stats->DealDamage(unit_math::WrapMul(perStep, 2), glm::vec3(0.0f), GetEntity().Name(), false);
    }
    // While the battle is not running the unit stands idle but keeps its state and target, and
    // resumes from them afterwards.
    if (conquest ? !unit_context::ConquestRunning(world) : (match->WinTeam != 0 || match->PauseGamePlay)) {
        if (agent) agent->Stop();
        AnimatorRun(1.0f, static_cast<int>(_IDAnim::idle));
        return;
    }
    // A target that has left the range during a basic attack is given up: with a range of 5, a
    // target at 5.5 is dropped and one at exactly 5 is kept. Clearing the lock lets a new target
    // be searched for, and the switch below already runs the idle step this frame.
    if (AnimType() == static_cast<int>(_IDAnim::AttackBasic) && TargetObj && stats != nullptr &&
        glm::distance(TargetObj->GetTransform().Position(), GetTransform().Position()) > stats->Range) {
        TargetObj = nullptr;
        bLockFindTarget = false;
        SetState(eState::Idle);
        SetAnimType(static_cast<int>(_IDAnim::idle));
    }
    switch (StateCharacter) {
        case eState::Idle:
            StepIdle();
            break;
        case eState::Walk:
            StartRunSound();
            WalkStep(false);
            break;
        case eState::AttackingBasic:
        case eState::AttackingSkill:
            AttackStep();
            break;
        case eState::WalkAround:
            StepWalkAround();
            break;
        case eState::WalkTo:
            StartRunSound();
            WalkStep(true);
            break;
        default:
            break;
    }
}

void CharacterControl::AnimatorRun(float speed, int animType) {
    if (!animator) return;
    animator->Speed = speed;
    SetAnimType(animType);
}

// Used for units that have an Animation component but no Animator. The speed is set on the clip's
// state before the fade, and an empty clip name does nothing.
void CharacterControl::LegacyPlay(const std::string& clip, float speed) {
    if (!Anim || clip.empty()) return;
    if (auto* state = Anim->State(clip)) state->Speed = speed;
    Anim->CrossFade(clip);
}

// Called on every walking frame, so it leaves a source that is still playing alone; otherwise the
// sound would restart each frame.
void CharacterControl::StartRunSound() {
    if (!AudioSound || !PlayerStats || !PlayerStats->RunSnd || AudioSound->IsPlaying()) return;
    AudioSound->SetClip(PlayerStats->RunSnd);
    AudioSound->Play();
}

// Turns by a share of the remaining angle, so the turn slows as it nears the goal: factor 5 with a
// 0.02 s frame covers a tenth of it. A direction shorter than 0.0001 has no usable heading and is
// ignored.
void CharacterControl::TurnTowards(const glm::vec3& direction, float factor, bool flat) {
    glm::vec3 d = direction;
    if (flat) d.y = 0.0f;
    if (glm::dot(d, d) < 1e-8f) return;
    engine::Transform& t = GetTransform();
    t.SetRotation(SlerpTowards(t.Rotation(), engine::rotation::LookRotation(d), factor * GetWorld().GetTime().DeltaTime()));
}

void CharacterControl::StepIdle() {
    if (animator) {
        AnimatorRun(1.0f, static_cast<int>(_IDAnim::idle));
    } else {
        LegacyPlay(IdleAnim, 1.0f);
    }
    // A tower without a target turns back to the rotation it had in Start; other units keep the
    // way they last faced.
    if (GetEntity().Tag().find("torre") != std::string::npos && !TargetObj) {
        engine::Transform& t = GetTransform();
        t.SetRotation(SlerpTowards(t.Rotation(), engine::rotation::Euler(rotInit), 5.0f * GetWorld().GetTime().DeltaTime()));
    }
}

void CharacterControl::StepWalkAround() {
    glm::vec3 here = GetTransform().Position();
    // Being within 0.3 units counts as arrived. The unit goes idle and NextWalk starts the next
    // stroll after its wait, which keeps the cycle going.
    if (glm::distance(here, DesAround) <= 0.3f) {
        SetState(eState::Idle);
        StartSequence(NextWalk(engine::Random::Of(GetWorld()).Range(3, 7)));
        if (agent) agent->Stop();
        GetWorld().GetLog().Info("den dich ");
    }
    SetAnimType(static_cast<int>(_IDAnim::walk));
    if (agent) {
        glm::vec3 v = agent->Velocity();
        if (glm::dot(v, v) > 1e-8f) TurnTowards(v, 15.0f, false);
    }
}

// One walking frame, either to PosMoveTo or to the current TargetObj. The agent moves the unit
// when it is active; otherwise the position is advanced here by hand. Knocked back or dead units
// are left where they are.
void CharacterControl::WalkStep(bool towardsPoint) {
    if (bKnockBack || AnimatorStateIs("dead")) return;
    engine::World& world = GetWorld();
    glm::vec3 here = GetTransform().Position();
    glm::vec3 goal;
    if (!towardsPoint) {
        if (!TargetObj) {
            SetState(eState::Idle);
            if (ConquestEnemyWanders()) {
                if (agent) agent->Stop();
                StartSequence(NextWalk(engine::Random::Of(world).Range(3, 7)));
            }
            return;
        }
        goal = TargetObj->GetTransform().Position();
    } else {
        // Arriving within one unit of the ordered point ends the walk and sets the brain's TimeOld
        // back to zero.
        if (glm::distance(here, PosMoveTo) <= 1.0f) {
            SetState(eState::Idle);
            if (AI_card) AI_card->TimeOld = 0.0f;
            return;
        }
        goal = PosMoveTo;
    }
    // The goal takes the unit's own height, so the walk is purely horizontal even when the target
    // stands higher or lower.
    const glm::vec3 destination(goal.x, here.y, goal.z);
    CharacterStats* stats = PlayerStats.Get();
    const float moveSpeed = stats != nullptr ? stats->MoveSpeed : 0.0f;
    const float speedAdd = stats != nullptr ? stats->HitSpeedAdd : 1.0f;
    float speed = 0.0f;
    if (agent && agent->IsActiveAndEnabled()) {
        speed = glm::length(agent->Velocity());
        agent->Speed = moveSpeed * speedAdd;
        // In a conquest the agent follows pathNew, which MoveToTarget had ChoosePointNear fill
        // beforehand. An ordered point, or any walk in a match, is given as a plain destination.
        if (ConquestMode() && !towardsPoint) {
            agent->SetPath(pathNew);
        } else {
            agent->SetDestination(destination);
        }
        agent->Resume();
        glm::vec3 v = agent->Velocity();
        if (glm::dot(v, v) > 1e-8f) TurnTowards(v, 15.0f, false);
    } else {
        glm::vec3 flat = destination - here;
        flat.y = 0.0f;
        const float distance = glm::length(flat);
        const float dt = world.GetTime().DeltaTime();
        if (distance > 1e-6f) {
            // The step is cut to the remaining distance so the unit can't overshoot. At speed 2
            // and 0.02 s it would be 0.04; with 0.03 left it moves 0.03, and the reported speed is
            // 1.5.
            const float stepLength = std::min(moveSpeed * dt, distance);
            GetTransform().SetPosition(here + flat / distance * stepLength);
            speed = dt > 0.0f ? stepLength / dt : 0.0f;
        }
        TurnTowards(flat, 5.0f);
    }
    if (animator) {
        // The movement speed doubles as the playback speed, so the legs slow down and stop with
        // the unit.
        AnimatorRun(speed, static_cast<int>(_IDAnim::walk));
    } else {
        LegacyPlay(WalkAnim, speed);
    }
}

// Releases the target and the search lock together, since a lock left on without a target would
// outlive the fight. A wandering conquest enemy also stops and schedules its next stroll.
void CharacterControl::DropTarget(const char* why) {
    TargetObj = nullptr;
    SetState(eState::Idle);
    bLockFindTarget = false;
    GetWorld().GetLog().Info("{}", why);
    if (ConquestEnemyWanders()) {
        if (agent) agent->Stop();
        StartSequence(NextWalk(engine::Random::Of(GetWorld()).Range(3, 7)));
    }
}

void CharacterControl::AttackStep() {
    const bool basic = StateCharacter == eState::AttackingBasic;
    if (basic) bLockFindTarget = true;
    // Units on the older Animation component finish an attack here, once the clip has played more
    // than 90 percent.
    if (!animator && Anim && !AttackAnim.empty()) {
        if (const auto* state = Anim->State(AttackAnim); state != nullptr && state->NormalizedTime() > 0.9f) {
            SetState(eState::Idle);
            return;
        }
    }
    if (basic && TargetObj) {
        glm::vec3 direction = TargetObj->GetTransform().Position() - GetTransform().Position();
        TurnTowards(direction, 5.0f);
    } else if (!basic) {
        // During a skill the unit is held at RotActiveSkill each frame instead of following its
        // target.
        GetTransform().SetEulerAngles(RotActiveSkill);
    }
    if (!TargetObj) {
        // Losing the target ends a basic attack, except for IDHero 21, which this step leaves in
        // its attack state. A skill goes on without a target.
        if (basic && !(PlayerStats && PlayerStats->IDHero == 21)) {
            SetState(eState::Idle);
            SetAnimType(static_cast<int>(_IDAnim::idle));
            bLockFindTarget = false;
        }
        return;
    }
    if (basic) {
        auto* targetStats = TargetObj->GetComponent<CharacterStats>();
        // Health is tested as below 1, so a target at 0 or less is released on the next attack
        // step.
        if (targetStats != nullptr && targetStats->HP < 1) {
            DropTarget("target <0");
            return;
        }
        // Town buildings are targets only in the conquest mode.
        auto* building = ConquestMode() ? TargetObj->GetComponent<TownBuildingHealth>() : nullptr;
        if (building != nullptr && building->HitPoints() <= 0) {
            DropTarget("target <0");
            return;
        }
    }
}

// Only records the point and the state; Update does the walking. The order replaces a walk or a
// basic attack, but is ignored by immobile or dead units and during a skill.
void CharacterControl::MoveToPoint(const glm::vec3& posTo) {
    if (!PlayerStats || !PlayerStats->isMover) return;
    if (StateCharacter == eState::Die || StateCharacter == eState::AttackingSkill) return;
    PosMoveTo = posTo;
    SetState(eState::WalkTo);
}

// The entity argument is not used: the walk goes to TargetObj, which the caller must have set
// before. With move false the state stays as it is, and in a conquest only the near point and its
// path are refreshed.
void CharacterControl::MoveToTarget(engine::Entity* /*objTarget*/, bool move) {
    if (ConquestMode()) {
        if (!unit_context::ConquestRunning(GetWorld())) return;
    } else {
        gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
        if (match == nullptr || match->WinTeam != 0 || match->PauseGamePlay) return;
    }
    if (AnimType() == static_cast<int>(_IDAnim::AttackSkill)) return;
    // A unit already hitting a target within range keeps attacking rather than being sent walking
    // again.
    if (StateCharacter == eState::AttackingBasic && TargetObj && PlayerStats &&
        glm::distance(TargetObj->GetTransform().Position(), GetTransform().Position()) < PlayerStats->Range) {
        return;
    }
    // Besides returning the point, this call fills pathNew, which WalkStep hands to the agent.
    if (ConquestMode()) posTargetNear = ChoosePointNear();
    if (move && StateCharacter != eState::Die && StateCharacter != eState::AttackingSkill) SetState(eState::Walk);
}

// The waypoint is chosen after the wait and before the agent gets its destination. If no point was
// found, DesAround keeps its former value; a unit already standing there counts as arrived and
// simply waits again.
engine::Sequence CharacterControl::NextWalk(int timewait) {
    co_await engine::Seconds{static_cast<float>(timewait)};
    ChooseWaypoint();
    SetState(eState::WalkAround);
    if (agent) agent->SetDestination(DesAround);
}

// Points are drawn around the spawn place, not the current position, so repeated strolls don't
// drift away. The draw reaches 7 units and the snap to the navigation mesh up to 7 more, so a
// waypoint lies at most 14 units from the spawn.
void CharacterControl::ChooseWaypoint() {
    engine::World& world = GetWorld();
    auto& nav = world.Service<engine::Navigation>();
    auto& random = engine::Random::Of(world);
    for (int i = 0; i < kPointTries; ++i) {
        glm::vec3 point = PosSpawnStart + RandomInsideSphere(random, 7.0f);
        auto hit = nav.SamplePosition(point, 7.0f, 1u);
        engine::NavPath path;
        if (hit && nav.CalculatePath(GetTransform().Position(), hit->Position, engine::NavArea::AllAreas, path)) {
            DesAround = hit->Position;
            world.GetLog().Info("Valid path has been found");
            return;
        }
        world.GetLog().Info("No path to that position, picking a new point");
    }
}

// Picks a reachable point close to the target and leaves the path to it in pathNew. Without a
// target it returns the unit's own position; when no mesh point is near, or all tries fail, it
// returns the target's position itself.
glm::vec3 CharacterControl::ChoosePointNear() {
    engine::World& world = GetWorld();
    if (!TargetObj) return GetTransform().Position();
    const glm::vec3 target = TargetObj->GetTransform().Position();
    auto& nav = world.Service<engine::Navigation>();
    auto& random = engine::Random::Of(world);
    for (int i = 0; i < kPointTries; ++i) {
        auto hit = nav.SamplePosition(target + RandomInsideSphere(random, 1.0f), 1.0f, 1u);
        if (!hit) {
            world.GetLog().Info("Valid path N/A ");
            return target;
        }
        if (nav.CalculatePath(GetTransform().Position(), hit->Position, engine::NavArea::AllAreas, pathNew)) {
            return hit->Position;
        }
        world.GetLog().Info("No path to that position, picking a new point");
    }
    return target;
}

// Target tags are written from the player's side, so an enemy unit swaps them: "Enemy" and
// "torre_enemy" become "Player" and "torre_player". The team must be known before the call.
// Swapped tags match none of the cases, so a second call changes nothing.
void CharacterControl::InitTag() {
    if (!PlayerStats || PlayerStats->MyTeam != kTeamEnemy) return;
    for (std::string& tag : PlayerStats->ListTagTarget) {
        if (tag == "Enemy") {
            tag = "Player";
        } else if (tag == "torre_enemy") {
            tag = "torre_player";
        } else if (tag == "torre_enemy_rei") {
            tag = "torre_player_rei";
        } else if (tag == "FlyEnemy") {
            tag = "FlyPlayer";
        } else if (tag == "heroes_tower_enemy") {
            tag = "heroes_tower";
        }
    }
}

// Reports whether the agent's path status is partial, meaning a route that ends short of the
// point. Asking has a side effect: Pos becomes the agent's destination.
bool CharacterControl::CheckWall(const glm::vec3& Pos) {
    if (!agent || !PlayerStats || !PlayerStats->isMover) return false;
    agent->SetDestination(Pos);
    return agent->PathStatus() == engine::NavPathStatus::Partial;
}

// Plays the end of a match for the dying unit. Pausing the match makes the other units stand idle,
// while this one still animates because Update handles the Die state before the pause. Without a
// match manager nothing happens.
void CharacterControl::PlayDieAnim() {
    engine::World& world = GetWorld();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    if (match == nullptr) return;
    match->PauseGamePlay = true;
    SetState(eState::Die);
    if (AudioSound && PlayerStats && PlayerStats->DieSnd) AudioSound->PlayOneShot(*PlayerStats->DieSnd);
    if (match->cameraControl) match->cameraControl->SetActive(false);
    const bool player = PlayerStats && PlayerStats->MyTeam == kTeamPlayer;
    if (engine::Entity* camera = (player ? match->CameraDiePlayer : match->CameraDieEnemy).Get()) {
        const glm::vec3 at = GetTransform().Position();
        camera->SetActive(true);
        engine::Transform& t = camera->GetTransform();
        // Detached from its parent, the camera can be placed in world coordinates and is not
        // carried along by anything.
        t.SetParent(nullptr);
        t.SetEulerAngles(player ? glm::vec3(0.0f, 180.0f, 0.0f) : glm::vec3(0.0f));
        // The camera stands 10 units from the body at a fixed height, on the side that depends on
        // the team, and is then turned to face it. For a player unit at (2, 0, 5) it is placed at
        // (2, 2.38, 15).
        t.SetPosition(player ? glm::vec3(at.x, 2.38f, at.z + 10.0f) : glm::vec3(at.x, 2.38f, at.z - 10.0f));
        t.SetRotation(engine::rotation::LookRotation(at - t.Position()));
    }
    // Update copies this flag to the health bar holders, so the bars disappear during the death
    // scene.
    match->bShowHealthBar = false;
    if (agent) agent->Stop();
}
