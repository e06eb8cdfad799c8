// Attacks and the ultimate of a battle unit: the basic attack's start and its attack objects, the
// cast of the ultimate through the master to every client, its skill objects, the preparation
// effect, the end of an action and the marks of a used ultimate.
#include "battle/entry/BattleEntry.h"
#include "battle/BattleRemoteCalls.h"
#include "battle/match/PeerChecks.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/UnitContext.h"
#include "battle/units/UnitMath.h"
#include "battle/units/UnitServices.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/realtime/RoomView.h"

#include <glm/geometric.hpp>

namespace {

// Time after the start of a cast during which FinishSkill leaves the unit in its attacking state.
constexpr float kWaitForSkillSeconds = 0.6f;
// Life of the preparation effect; ActivePrepareEff schedules the removal as soon as the effect is
// made.
constexpr float kPrepareEffectSeconds = 2.0f;

// Attack and SpawnTuyetKy drop their events while this holds. A conquest goes by its own running
// flag; elsewhere a decided winner (WinTeam not 0) or a pause halts the match. With no match
// manager the result is false, so units may still strike.
bool MatchHalted(engine::World& world) {
    if (unit_context::InConquest()) return !unit_context::ConquestRunning(world);
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    return match != nullptr && (match->WinTeam != 0 || match->PauseGamePlay);
}

std::int32_t LocalUserId() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->User ? data->User->Id() : 0;
}

// Index 0 is the basic attack's sound and index 1 the ultimate's. A list that is too short or an
// empty entry leaves the action silent.
void PlayLaunchSound(CharacterControl& unit, std::size_t index) {
    CharacterStats* stats = unit.PlayerStats.Get();
    if (stats == nullptr || index >= stats->SoundLaunch.size() || !stats->SoundLaunch[index]) return;
    if (unit.AudioSound) unit.AudioSound->PlayOneShot(*stats->SoundLaunch[index]);
}

// The attack or skill clip at the unit's hit speed, its buff included; a model without an animator
// restarts its attack clip.
void PlayActionClip(CharacterControl& unit, int animType) {
    // The buff multiplies the base speed: HitSpeed 1.2 with HitSpeedAdd 1.5 plays the clip at 1.8.
    // A unit without stats plays at 1.
    const float speed = unit.PlayerStats ? unit.PlayerStats->HitSpeed * unit.PlayerStats->HitSpeedAdd : 1.0f;
    if (unit.animator) {
        unit.animator->Speed = speed;
        unit.SetAnimType(animType);
    } else if (unit.Anim && !unit.AttackAnim.empty()) {
        if (auto* state = unit.Anim->State(unit.AttackAnim)) state->Speed = speed;
        unit.Anim->Rewind(unit.AttackAnim);
        unit.Anim->Play(unit.AttackAnim);
    }
}

// The attack or skill object `path` at the launch point of `index`, owned by this client.
void CreateAttackObject(CharacterControl& unit, const std::string& path, int index, const AttackInstantiationData& data) {
    // An empty path means that the unit has no object for this attack.
    if (path.empty()) return;
    // Made through the room and not the world, so the team, names, aim point and damage have to
    // travel in the instantiation values.
    engine::realtime::RoomClient::Of(unit.GetWorld())
        .Instantiate(path, unit.LauchPos(index), unit.GetTransform().Rotation(), 0, data.ToValues());
}

// Whether the participant that sent a cast may cast for this unit: the master itself (bots,
// replays) or the participant who deployed it.
bool MayCastFrom(const CharacterControl& unit, const engine::realtime::RoomMessageInfo* message) {
    engine::World& world = unit.GetWorld();
    auto& room = engine::realtime::RoomClient::Of(world);
    if (message == nullptr) return room.IsMasterClient();  // this client's own call, not through the room
    if (message->Sender.IsMasterClient) return true;
    // Every unit's network identity is the master's, so the deploying participant is told by the
    // user id it announced in this room.
    const std::optional<std::int32_t> announced = RoomUserIds::Of(world).UserIdOf(room, message->Sender.ActorNumber);
    const AICard* ai = unit.AI_card.Get();
    // A sender that has announced no user id, a unit without a card and a card without an owner
    // all end in a refusal.
    return announced.has_value() && ai != nullptr && ai->UserOwner && *announced == ai->UserOwner->Id();
}

engine::Sequence EndWaitForSkill(CharacterControl& unit) {
    co_await engine::Seconds{kWaitForSkillSeconds};
    unit.bWaitForSkill = false;
}

// Makes the ultimate usable again: UpdateIconSkill shows the icon only while both marks on the
// stats are false. The handles are tested after the wait because the components may have gone in
// the meantime.
engine::Sequence ReActiveSkill(CharacterControl& unit, float seconds) {
    co_await engine::Seconds{seconds};
    if (unit.PlayerStats) {
        unit.PlayerStats->bActivedSkill = false;
        unit.PlayerStats->bActiveIconSkill = false;
    }
    if (unit.AI_card) unit.AI_card->DaDungTuyetKy = false;
}

}  // namespace

// Starts the basic attack: it stops the unit, fixes the point to strike and plays the clip, while
// the attack object comes later through Attack, which needs the state set here. A basic attack
// under way or a showing ultimate clip makes the call do nothing, so neither is restarted or cut
// short.
void CharacterControl::AttackSkill() {
    if (StateCharacter == eState::AttackingBasic || AnimType() == static_cast<int>(_IDAnim::AttackSkill)) return;
    if (!FixPosFromObject && !TargetObj) {
        // Nothing to strike (the target went between the choice and the swing): the unit walks on
        // rather than stand in an attack that plays no clip.
        if (StateCharacter != eState::Die) SetState(eState::Walk);
        return;
    }
    if (agent) {
        // The agent has to halt before the swing, or the unit would slide on along its path; in a
        // conquest the path itself is dropped too.
        agent->Stop();
        if (ConquestMode()) agent->ResetPath();
    }
    PlayLaunchSound(*this, 0);
    StateCharacter = eState::AttackingBasic;
    // A unit with a fixed point strikes PosSpawn and needs no target to start. Otherwise the
    // target's position is copied now, so the destination stays where the target stood at the
    // start of the swing even if it walks on.
    if (FixPosFromObject) {
        AttackDestination = PosSpawn;
    } else {
        AttackDestination = TargetObj->GetTransform().Position();
    }
    PlayActionClip(*this, static_cast<int>(_IDAnim::AttackBasic));
}

// Guards AttackReplay for a running battle: an attack that falls due after the match has halted,
// or after the unit has left the basic attack, makes no object.
void CharacterControl::Attack(int index) {
    if (MatchHalted(GetWorld()) || StateCharacter != eState::AttackingBasic) return;
    AttackReplay(index);
}

// Makes the object of attack 1 or 2 on the owner's client alone, since one made by each client
// would strike several times. Called directly, it asks neither for the unit's state nor for a
// running match. A target is required even with a fixed point, because its name goes into the
// data.
void CharacterControl::AttackReplay(int index) {
    if (!IsMine() || !TargetObj || !PlayerStats || (index != 1 && index != 2)) return;
    const CharacterStats& stats = *PlayerStats;
    std::int32_t damage = stats.Damage;
    // Damage 101 becomes 101 + 50 = 151.
    if (index == 2) {
        // The second attack adds half again, its integer part (which integer division gives), with
        // the device's 32-bit wrap.
        damage = static_cast<std::int32_t>(static_cast<std::uint32_t>(damage) + static_cast<std::uint32_t>(damage / 2));
    }
    AttackInstantiationData data{stats.MyTeam, GetEntity().Name(), AttackDestination, TargetObj->Name(), damage,
                                 AI_card ? AI_card->OwnerId() : 0};
    // Attack 1 and attack 2 use the same two resource paths as the ultimate's objects in
    // SpawnTuyetKy, so changing a path changes both.
    CreateAttackObject(*this, index == 1 ? stats.ResourceSkill_1 : stats.ResourceSkill_2, index, data);
}

// Finds where an object starts. A floor launch starts at the point being struck: AttackDestination
// for index 1, posActiveSkill for index 2. A launch from the unit uses the start object that
// belongs to that index. Any other combination, such as a missing start object, gives the world
// origin.
glm::vec3 CharacterControl::LauchPos(int indexSkill) {
    if (!PlayerStats) return glm::vec3(0.0f);
    const CharacterStats& stats = *PlayerStats;
    if (indexSkill == 1) {
        if (stats.LauchPos1 == launchPos::_floor) return AttackDestination;
        if (stats.LauchPos1 == launchPos::_skill1 && stats.PosStartSkill_1) {
            return stats.PosStartSkill_1->GetTransform().Position();
        }
    } else if (indexSkill == 2) {
        if (stats.LauchPos2 == launchPos::_floor) return posActiveSkill;
        if (stats.LauchPos2 == launchPos::_skill2 && stats.PosStartSkill_2) {
            return stats.PosStartSkill_2->GetTransform().Position();
        }
    }
    return glm::vec3(0.0f);
}

// ---- the ultimate ----

void CharacterControl::SendReadyTuyetKy() {
    // The marks of a used ultimate are set here at once, without waiting for the master's answer.
    // The request then travels in three steps: this call, CallReadyTuyetKy on the master, and
    // AnimKichHoatTuyetKy on the clients.
    FinishSKillSpawned();
    glm::vec3 point(0.0f);
    glm::vec3 rotation = GetTransform().EulerAngles();
    // The aim indicator comes first. Without one the cast goes to the target and the rotation
    // looks from the unit towards it. With neither, the point stays at the origin and the unit
    // keeps its present rotation.
    if (skillControl) {
        point = skillControl->AimPoint();
        rotation = skillControl->AimRotation();
    } else if (TargetObj) {
        point = TargetObj->GetTransform().Position();
        rotation = engine::rotation::ToEuler(engine::rotation::LookRotation(point - GetTransform().Position()));
    }
    if (auto* view = GetComponent<engine::realtime::RoomView>()) {
        view->Rpc(std::string(battle_call::CallReadyTuyetKy), engine::realtime::RpcTarget::MasterClient,
                  {point, rotation});
    }
}

// The master's step of the cast: it checks who is asking and passes the aim on unchanged. Other
// clients return at once, so a request is answered in one place.
void CharacterControl::CallReadyTuyetKy(const glm::vec3& posSkillRev, const glm::vec3& RotSkillRev) {
    engine::World& world = GetWorld();
    auto& room = engine::realtime::RoomClient::Of(world);
    if (!room.IsMasterClient()) return;
    // The message is null when the call was made directly on this client; MayCastFrom handles that
    // case.
    const engine::realtime::RoomMessageInfo* message = room.CurrentMessage();
    if (!MayCastFrom(*this, message)) {
        world.GetLog().Error("CallReadyTuyetKy for '{}' from participant {}, who did not deploy it, dropped",
                             GetEntity().Name(), message != nullptr ? message->Sender.ActorNumber : 0);
        return;
    }
    if (auto* view = GetComponent<engine::realtime::RoomView>()) {
        view->Rpc(std::string(battle_call::AnimKichHoatTuyetKy), engine::realtime::RpcTarget::All,
                  {posSkillRev, RotSkillRev});
    }
}

// Plays the cast on each client. All of them keep the aim and play the sound, but only the owner
// turns the unit, changes its state and starts the clip. A stunned unit ignores the cast before
// anything is stored.
void CharacterControl::AnimKichHoatTuyetKy(const glm::vec3& posSkillRev, const glm::vec3& RotSkillRev) {
    if (IsStun()) return;
    // Stored before the clip test below, so a second cast during the clip still moves the aim
    // without restarting the action. LauchPos and ActivePrepareEff read this point later.
    posActiveSkill = posSkillRev;
    RotActiveSkill = RotSkillRev;
    if (AnimType() == static_cast<int>(_IDAnim::AttackSkill)) return;
    PlayLaunchSound(*this, 1);
    if (!IsMine()) return;
    // The owner's client makes this ultimate's shots and skill objects: their hits may come.
    PeerChecks::Of(GetWorld()).UltimateStarted(GetEntity().Name(), GetWorld().GetTime().SecondsAsDouble(),
                                               posActiveSkill, TargetObj ? TargetObj->Name() : std::string());
    if (agent) agent->Stop();
    GetTransform().SetEulerAngles(RotActiveSkill);
    StateCharacter = eState::AttackingSkill;
    bWaitForSkill = true;
    // The timer of an earlier cast has to go first, or its end would clear bWaitForSkill too early
    // for the new one.
    StopSequence("WaitForSkill");
    StartSequence("WaitForSkill", EndWaitForSkill(*this));
    if (TargetObj) AttackDestination = TargetObj->GetTransform().Position();
    // Comes after the target's position on purpose of order: when both exist, the fixed point
    // wins.
    if (FixPosFromObject) {
        AttackDestination = PosSpawn;
        GetWorld().GetLog().Info("Fire attack to ({:.1f}, {:.1f}, {:.1f})", AttackDestination.x, AttackDestination.y,
                                 AttackDestination.z);
    }
    PlayActionClip(*this, static_cast<int>(_IDAnim::AttackSkill));
}

// Makes object 1 or 2 of the ultimate while its clip is showing. The test is on the animator's
// value and not on StateCharacter, so a model without an animator, whose AnimType is 0, makes none
// here.
void CharacterControl::SpawnTuyetKy(int index) {
    if (MatchHalted(GetWorld()) || AnimType() != static_cast<int>(_IDAnim::AttackSkill) || !IsMine()) return;
    if (!PlayerStats || (index != 1 && index != 2)) return;
    const CharacterStats& stats = *PlayerStats;
    std::int32_t damage = stats.Damage;
    // Object 1 carries the plain damage and object 2 a percentage of it: Damage 120 at 150 percent
    // gives 180, with any fraction cut off.
    if (index == 2) {
        damage = unit_math::TruncToInt(static_cast<float>(stats.Damage) * static_cast<float>(stats.PhanTramDmgTuyetKy2) /
                                       100.0f);
    }
    // Targetdes2 settles the aim for both objects. By default they go to AttackDestination with no
    // target name; an enemy skill adds the target's name if there is a target; a skill on the unit
    // itself takes its own position and name.
    glm::vec3 aim = AttackDestination;
    std::string targetName;
    if (stats.Targetdes2 == targetDes::_Enemy && TargetObj) targetName = TargetObj->Name();
    if (stats.Targetdes2 == targetDes::_MySelf) {
        aim = GetTransform().Position();
        targetName = GetEntity().Name();
    }
    AttackInstantiationData data{stats.MyTeam, GetEntity().Name(), aim, targetName, damage,
                                 AI_card ? AI_card->OwnerId() : 0};
    const std::string& path = index == 1 ? stats.ResourceSkill_1 : stats.ResourceSkill_2;
    if (path.empty()) return;
    const std::int32_t made = engine::realtime::RoomClient::Of(GetWorld())
                                  .Instantiate(path, LauchPos(index), GetTransform().Rotation(), 0, data.ToValues());
    const UltimateCasts& casts = GetWorld().Slot<UltimateCasts>();
    // A result of 0 is taken as no object made, and then the cast is not reported.
    if (made != 0 && casts.OnCast) casts.OnCast(stats, path);
}

// Shows the preparation effect at its place on the unit. It is made in the world and not through
// the room, so each client that runs this has its own copy. Both the effect and its place must be
// set.
void CharacterControl::ActivePrepareEff() {
    if (!PlayerStats || !PlayerStats->EffectActive || !PlayerStats->PosEffectActive) return;
    engine::World& world = GetWorld();
    engine::Entity* effect = world.Instantiate(*PlayerStats->EffectActive,
                                               PlayerStats->PosEffectActive->GetTransform().Position(),
                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (effect == nullptr) return;
    // A leaping hero's effect carries the leap: the unit follows it to the skill's aim point.
    for (auto* leap : effect->GetComponents<PreparedLeap>()) leap->Launch(GetEntity(), posActiveSkill);
    world.Destroy(*effect, kPrepareEffectSeconds);
}

// Ends an action. A dead unit keeps its state. While bWaitForSkill is set the state stays too: the
// end of a basic attack that arrives 0.3 s after a cast began does not throw the unit out of its
// ultimate.
void CharacterControl::FinishSkill() {
    if (StateCharacter == eState::Die) return;
    if (!bWaitForSkill) StateCharacter = eState::Idle;
    // The cost carries the unit's own name, so ApplayDamage takes it in full, past shield and
    // buff: 50 costs 50. Only the owner charges it, or it would be paid once per client.
    if (IsMine() && PlayerStats && PlayerStats->HpLostWhenActiveSkill != 0) {
        PlayerStats->DealDamage(PlayerStats->HpLostWhenActiveSkill, glm::vec3(0.0f), GetEntity().Name(), false);
    }
}

// Marks the ultimate as used. For the local user's own unit it hides the icon and sets
// bActivedSkill, which keeps UpdateIconSkill from showing the icon again.
void CharacterControl::FinishSKillSpawned() {
    engine::World& world = GetWorld();
    // The handles may still be empty when this runs, so the components are looked up on the unit
    // itself.
    CharacterStats* stats = PlayerStats ? PlayerStats.Get() : GetComponent<CharacterStats>();
    AICard* ai = AI_card ? AI_card.Get() : GetComponent<AICard>();
    // Only a king-tower hero gets its ultimate back by this timer. A running timer is replaced, so
    // the wait counts from the latest use.
    if (ai != nullptr && ai->isHeroesTower && stats != nullptr) {
        StopSequence("ReActiveSkill");
        StartSequence("ReActiveSkill", ReActiveSkill(*this, stats->timedReActiveSkill));
    }
    if (stats != nullptr && ai != nullptr && ai->UserOwner && ai->UserOwner->Id() == LocalUserId() &&
        stats->skillIconGo) {
        gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
        if (match != nullptr && match->TutorialSkill) match->TutorialSkill->SetActive(false);
        stats->skillIconGo->SetActive(false);
        stats->bActivedSkill = true;
        DataManager* data = DataManager::Instance(GetWorld());
        // The first ultimate completes the tutorial step that LoadSkillIcon began: step 2 becomes
        // 5, locally first and then through the network control.
        if (data != nullptr && data->User && data->User->Base.TutorStep == 2) {
            if (match != nullptr) match->CheckCardAI();
            data->User->Base.TutorStep = 5;
            if (data->NetControl) data->NetControl->SendUpdateTutorial(5);
        }
    }
    if (IsMine()) bActiveTuyetKy = false;
}

// Removes the aim indicator from units that belong to another user. A unit whose owner is not
// known yet is left as it is, so the owner has to be set before this call.
void CharacterControl::CheckSpellIndector() {
    AICard* ai = AI_card ? AI_card.Get() : GetComponent<AICard>();
    if (ai == nullptr || !ai->UserOwner || ai->UserOwner->Id() == LocalUserId() || !skillControl) return;
    // The indicator sits on a child of the unit; one put on the unit's own object goes alone.
    if (&skillControl->GetEntity() == &GetEntity()) {
        GetWorld().Destroy(*skillControl);
    } else {
        GetWorld().Destroy(skillControl->GetEntity());
    }
    // With the handle cleared, SendReadyTuyetKy aims by the target instead.
    skillControl = nullptr;
}

// A skill on the unit itself needs a target but no distance. Otherwise the full distance, height
// included, is held against Range, and a target exactly at Range counts as reached.
bool CharacterControl::CheckTargetInRangeSkill() const {
    if (!TargetObj || !PlayerStats) return false;
    if (PlayerStats->Targetdes2 == targetDes::_MySelf) return true;
    return glm::distance(TargetObj->GetTransform().Position(), GetTransform().Position()) <= PlayerStats->Range;
}
