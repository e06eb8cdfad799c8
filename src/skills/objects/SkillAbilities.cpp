/*
 * Gives a networked skill object its life from arrival to removal. Awake reads the attack data
 * once, fills in team, caster, aim point, damage and target, calls the kind's OnStart and then
 * starts one timed end. Hits pass through IsHostileUnit, RequestDamage and CheckBuff, which share
 * `team`, `ad` and `myOriginator`, so they depend on that read having succeeded. Removal goes
 * through the owning copy; RemoveIfOrphaned covers copies whose owner is no longer in the room.
 */
#include "skills/objects/SkillAbilities.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/presentation/Presentation.h"
#include "battle/units/CharacterStats.h"
#include "model/state/Helper.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "skills/objects/MovementSkills.h"

// Takes over the template values alone. Attack data, `expended`, the cached caster stats and the
// private flags start at their defaults, so a copy made from a template has read nothing until its
// own Awake runs.
SkillAbilities::SkillAbilities(const SkillAbilities& other)
    : engine::Component(other),
      explotionObj(other.explotionObj),
      expireTime(other.expireTime),
      ShakeCameraTime(other.ShakeCameraTime),
      ShakeCameraAmount(other.ShakeCameraAmount),
      bShowDmg(other.bShowDmg),
      buffDebuff(other.buffDebuff) {}

void SkillAbilities::Awake() {
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (view == nullptr || view->ViewId() == 0) return;  // no network identity: nothing to read
    engine::World& world = GetWorld();
    const auto data = AttackInstantiationData::Read(view->InstantiationData());
    if (!data || (data->CasterTeam != kTeamPlayer && data->CasterTeam != kTeamEnemy)) {
        // Nothing here can be trusted to judge hits with; the object only waits for its removal.
        world.GetLog().Error("skill object '{}' (view {}): its data is not a team, caster, aim point, target, damage "
                             "and owner; it does nothing",
                             GetEntity().Name(), view->ViewId());
        StartSequence(TimedRemoval());
        return;
    }
    dataRead_ = true;
    // Kept from arrival: a copy being destroyed no longer reaches its view.
    auto& room = engine::realtime::RoomClient::Of(world);
    createdHere_ = room.OfflineMode() || view->CreatorActor() == room.LocalActor();
    team = data->CasterTeam;
    myOriginator = data->CasterName;
    floorPos = data->AimPoint;
    ad = data->Damage;
    // An empty target name leaves the handle null without a search; kinds that aim at a unit must
    // test it before use.
    destinationGameObj = data->TargetName.empty() ? nullptr : world.Find(data->TargetName);
    initialPos = GetTransform().Position();
    originatorGameObj = myOriginator.empty() ? nullptr : world.Find(myOriginator);
    // OnStart has to run after the fields above are set, since kinds read them there, and before
    // the next line, since RequireOriginator sets `casterMissing_` inside it and that flag picks
    // the ending.
    OnStart();
    StartSequence(casterMissing_ ? TimedRemoval() : DestroyMyselfAfterSomeTime());
}

engine::Sequence SkillAbilities::DestroyMyselfAfterSomeTime() {
    co_await engine::Seconds{expireTime};
    RemoveIfOrphaned();
}

// Ownership is tested after the wait, so the request comes from whichever copy owns the object at
// that moment, not from the one that owned it on arrival.
engine::Sequence SkillAbilities::TimedRemoval() {
    co_await engine::Seconds{expireTime};
    if (!RequestRemoval()) RemoveIfOrphaned();
}

engine::Sequence SkillAbilities::RemoveAfter(float seconds) {
    co_await engine::Seconds{seconds};
    RequestRemoval();
}

bool SkillAbilities::OwnedHere() const {
    auto* view = GetComponent<engine::realtime::RoomView>();
    return view != nullptr && view->ViewId() != 0 && view->IsMine();
}

bool SkillAbilities::CreatedHere() const { return createdHere_; }

bool SkillAbilities::RequestRemoval() {
    if (!OwnedHere()) return false;
    // OwnedHere has already proved the view non-null with a non-zero id, so it is used here
    // without another test.
    auto* view = GetComponent<engine::realtime::RoomView>();
    engine::realtime::RoomClient::Of(GetWorld()).Destroy(view->ViewId());
    return true;
}

bool SkillAbilities::RemoveIfOrphaned() {
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (view == nullptr || view->ViewId() == 0) return false;
    auto& room = engine::realtime::RoomClient::Of(GetWorld());
    if (!room.InRoom() || room.OfflineMode() || room.FindPlayer(view->OwnerActor()).has_value()) return false;
    // The room keeps a leaver's objects, owned by nobody: no one would ever remove this copy.
    GetWorld().GetLog().Info("skill object '{}': its owner left; removed here", GetEntity().Name());
    GetWorld().Destroy(GetEntity());
    return true;
}

bool SkillAbilities::RequireOriginator() {
    if (originatorGameObj) return true;
    casterMissing_ = true;
    return false;
}

// Prefers the handle a kind may have cached in its OnStart and falls back to looking the component
// up on the caster, so it also works for kinds that cache nothing.
CharacterStats* SkillAbilities::OriginatorStats() const {
    if (CharacterStats* stats = originatorPlayerScript.Get()) return stats;
    engine::Entity* caster = originatorGameObj.Get();
    return caster != nullptr ? caster->GetComponent<CharacterStats>() : nullptr;
}

CharacterStats* SkillAbilities::UnitStats(const engine::Entity& object) {
    return object.IsDestroyed() ? nullptr : object.GetComponent<CharacterStats>();
}

bool SkillAbilities::IsHostileUnit(const engine::Collider& other) const {
    const engine::Entity& object = other.GetEntity();
    return UnitStats(object) != nullptr && Helper::CheckTagEnemy(team, object.Tag());
}

void SkillAbilities::RequestDamage(engine::Entity& unit) {
    if (CharacterStats* stats = UnitStats(unit)) stats->DealDamage(ad, glm::vec3(0.0f), myOriginator, bShowDmg);
}

void SkillAbilities::RequestDamageOwned(engine::Entity& unit) {
    if (OwnedHere()) RequestDamage(unit);
}

void SkillAbilities::CheckBuff(engine::Entity* objtarget) {
    ApplyBuffDebuff(buffDebuff, objtarget, static_cast<float>(ad));
}

void SkillAbilities::DealDamage(engine::Entity* obj) {
    GetWorld().GetLog().Info("skillAbilitiesDealDamage {}", obj != nullptr ? obj->Name() : std::string());
}

engine::Entity* SkillAbilities::PlaceEffect(engine::Entity* prefab, const glm::vec3& at, const glm::quat& rotation,
                                            float seconds) {
    if (prefab == nullptr) return nullptr;
    engine::World& world = GetWorld();
    engine::Entity* copy = world.Instantiate(*prefab, at, rotation);
    if (copy != nullptr) world.Destroy(*copy, seconds);
    return copy;
}

void SkillAbilities::HitEffectAtSelf() {
    PlaceEffect(explotionObj.Get(), GetTransform().Position(), GetTransform().Rotation());
}

void SkillAbilities::HitEffectAtUnit(const engine::Entity& unit) {
    // glm takes w first, so the quaternion below is no rotation. A unit at (4, 0, 7) gets its
    // effect unturned at (4, 2, 7).
    PlaceEffect(explotionObj.Get(), unit.GetTransform().Position() + glm::vec3(0.0f, 2.0f, 0.0f),
                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void SkillAbilities::HitEffect(const engine::Entity& unit, bool atUnit) {
    if (atUnit) {
        HitEffectAtUnit(unit);
    } else {
        HitEffectAtSelf();
    }
}

void SkillAbilities::ShakeCamera() {
    if (ShakeCameraTime <= 0.0f) return;
    // The leading `::` is needed: inside this class the plain name means the method, not the
    // component type.
    if (auto* shake = ::ShakeCamera::OfMainCamera(GetWorld())) shake->Play(ShakeCameraTime, ShakeCameraAmount);
}

void SkillAbilities::AddKnockBack(engine::Entity& unit) {
    if (unit.IsDestroyed()) return;
    auto* push = unit.GetComponent<KnockBack>();
    if (push == nullptr) push = &unit.AddComponent<KnockBack>();
    push->Attacker = originatorGameObj;
}

// Inside a fixed step the physics clock is returned, so intervals between contacts are measured in
// step time rather than frame time.
float SkillAbilities::Now() const {
    const engine::Time& time = GetWorld().GetTime();
    return time.InFixedStep() ? time.FixedSeconds() : time.Seconds();
}

// A friendly unit also shakes the camera; hostility decides just the buff and the damage. The buff
// is applied on whichever copy is called, while the damage request goes out from the owning one.
void SkillParent::OnTrigger(engine::Collider& coll) {
    engine::Entity& object = coll.GetEntity();
    GetWorld().GetLog().Info("collsioneffect {}", object.Name());
    if (UnitStats(object) == nullptr) return;
    if (Helper::CheckTagEnemy(team, object.Tag())) {
        CheckBuff(&object);
        RequestDamageOwned(object);
    }
    ShakeCamera();
}

// `cdrTStamp`, `TargetType` and `DescSkill` are not carried over and keep their defaults in the
// result.
SkillStats SkillStats::Constructor() const {
    SkillStats copy;
    copy.weaponName = weaponName;
    copy.weaponType = weaponType;
    copy.LaunchPos = LaunchPos;
    copy.rangue = rangue;
    copy.cdr = cdr;
    copy.weaponLvl = weaponLvl;
    copy.damage = damage;
    return copy;
}
