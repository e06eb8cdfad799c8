/*
 * Keeps a unit's numbers and what follows from them: damage and death, team and owner, the health
 * display, the ultimate's icon and the traces left on removal. A hit starts in DealDamage and
 * reaches the clients as ApplayDamage, where each copy checks and shows it, but only the owner's
 * copy lowers HP; the others receive HP through the stream. At zero the owner's Die either sends
 * the death animation, leaving the removal to DieFinish, or removes the unit at once. OnDestroy
 * then runs on each client, and removedByOwner_, set just before the removal, lets a single client
 * create the death skill. Start must have run first, or OnDestroy does nothing.
 */
#include "battle/units/CharacterStats.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/replay/ReplayRecorder.h"
#include "battle/match/MainController.h"
#include "battle/match/controledetorre.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/presentation/Presentation.h"
#include "battle/match/PeerChecks.h"
#include "battle/entry/BattleEntry.h"
#include "battle/deploy/gerenciar_mobs.h"
#include "battle/entry/SpawnEnemyTest.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/UnitContext.h"
#include "battle/units/UnitMath.h"
#include "battle/units/UnitServices.h"
#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/realtime/RoomPolicy.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Build.h"
#include "platform/ui/CombatText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <charconv>
#include <cmath>
#include <string_view>
#include <algorithm>

namespace {

DataManager* Data() { return DataManager::Instance(); }
using unit_context::InConquest;
using unit_context::InReplay;
using unit_context::LocalTeam;
using unit_context::LocalUserId;

using engine::ui::SetActive;

// The object's first component of type T, as GetComponent finds it, through `kept`: components
// are only ever added after those already there, so the one found stays the first of its kind
// until it is destroyed.
template <typename T>
T* FirstOf(const engine::Handle<engine::Entity>& object, engine::Handle<T>& kept) {
    // The kept component counts only while it is alive and still sits on this very object, so
    // pointing the object handle elsewhere leads to a new search. A search that finds nothing is
    // repeated on the next call.
    engine::Entity* entity = object.Get();
    if (entity == nullptr) return nullptr;
    T* found = kept.Get();
    if (found != nullptr && !found->IsDestroyed() && &found->GetEntity() == entity) return found;
    found = entity->GetComponent<T>();
    kept = found;
    return found;
}

// A number label set only when its text differs: the health labels are refreshed every fixed step
// and their numbers rarely change.
void SetNumber(const engine::Handle<engine::Entity>& object, engine::Handle<engine::ui::Label>& kept, int value) {
    auto* label = FirstOf(object, kept);
    if (label == nullptr) return;
    // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no terminating
    // zero, so the length comes from the pointer it returns.
    char text[16];
    const auto written = std::to_chars(text, text + sizeof text, value);
    const std::string_view shown(text, static_cast<std::size_t>(written.ptr - text));
    if (label->Text() != shown) label->SetText(std::string(shown));
}

void SetSprite(const engine::Handle<engine::Entity>& object, const std::optional<engine::Sprite>& sprite) {
    if (auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr) image->SetSprite(sprite);
}

// A local effect placed at `position` with `rotation`, removed after `life` seconds.
void PlaceEffect(engine::World& world, engine::Entity* prefab, const glm::vec3& position, const glm::quat& rotation,
                 float life) {
    if (prefab == nullptr) return;
    if (engine::Entity* effect = world.Instantiate(*prefab, position, rotation)) world.Destroy(*effect, life);
}

// The battle is being torn down (scene switch): removals show no effects and create nothing. A
// conquest has no match manager: its battle is gone once the conquest controller has left its slot.
bool BattleGone(engine::World& world) {
    if (InConquest()) return !world.Slot<ConquestBattle>().Running;
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    // During the teardown the manager may still be found though it is already marked as destroyed,
    // so both it and its object are asked.
    return match == nullptr || match->IsDestroyed() || match->GetEntity().IsDestroyed();
}

}  // namespace

// The table is built on the first call and shared by all units. A name in it has to equal the one
// that callers send, so renaming a method must not change its string.
const engine::CallTable* CharacterStats::Callables() const {
    static const auto table = engine::CallTable::Of<CharacterStats>()
                                  .Add("ApplayDamage", &CharacterStats::ApplayDamage)
                                  .Add("SetPlayerDataNet", &CharacterStats::SetPlayerDataNet)
                                  .Add("DieFinish", &CharacterStats::DieFinish)
                                  .Add("OnRoomInstantiate", &CharacterStats::OnRoomInstantiate)
                                  .Add("HideIconSkill", &CharacterStats::HideIconSkill);
    return &table;
}

// A copied unit starts with handles to the original's parts, and mapping turns them into its own;
// without this a copy would fill the original's health bar. A new handle to a part of the unit
// belongs in this list. The kept label and image handles can stay out, because FirstOf notices
// that they sit on another object.
void CharacterStats::OnCopied(const engine::CopyMap& map) {
    for (ObjectRef* ref : {&PosStartSkill_1, &PosStartSkill_2, &EffectActive, &PosEffectActive, &barradesaude,
                           &hphero, &levelhero, &LvlInit, &bgLvlBase, &bgLevelEnemy1, &HPImage, &HPFLash,
                           &EffectSpawnPrefab, &EffectDiePrefab, &DieSkillPrefab, &skillIconGo}) {
        *ref = map.Map(*ref);
    }
    AICardScript = map.Map(AICardScript);
    ControlScript = map.Map(ControlScript);
}

// Taken before Start because the team and owner calls may arrive earlier and read this handle.
void CharacterStats::Awake() { AICardScript = GetComponent<AICard>(); }

void CharacterStats::Start() {
    engine::World& world = GetWorld();
    DataManager* data = Data();
    if (data != nullptr && data->bTestSkill) {
        RadiusSearchEmeny = 8.0f;
        world.GetLog().Info("set radius search for test");
    }
    AICard* ai = AICardScript.Get();
    // Only a deployed troop shows a spawn effect: a card still being dragged, a tower and a
    // conquest unit appear without one.
    if (!InConquest() && ai != nullptr && !ai->isDrag && !ai->isTower) {
        engine::Entity* effect = EffectSpawnPrefab.Get();
        // The unit's own effect goes before the match's common one.
        if (effect == nullptr) {
            if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world)) effect = match->SpawnEffect.Get();
        }
        const engine::Transform& t = GetTransform();
        PlaceEffect(world, effect, t.Position() + glm::vec3(0.0f, 0.5f, 0.0f), t.Rotation(), 2.0f);
    }
    // Until this line ControlScript is empty, so code that can run earlier looks the component up
    // or does without it.
    ControlScript = GetComponent<CharacterControl>();
    // Lets OnDestroy act; a unit removed before its Start leaves no effect and no replay note.
    started_ = true;
}

// Whether this client runs the unit. A unit without a view, or with view id 0, is not in the room
// and so counts as owned here, which keeps offline battles working.
bool CharacterStats::IsMine() const {
    auto* view = GetComponent<engine::realtime::RoomView>();
    return view == nullptr || view->ViewId() == 0 || view->IsMine();
}

// Goes by the user who deployed the unit, which differs from IsMine: for a guest's troop the
// master gets true from IsMine and false from this.
bool CharacterStats::OwnedByLocalUser() const {
    AICard* ai = AICardScript.Get();
    return ai != nullptr && ai->UserOwner && ai->UserOwner->Id() == LocalUserId();
}

// ---- damage ----

void CharacterStats::DealDamage(std::int32_t damage, const glm::vec3& dirdamge, const std::string& Attacker,
                                bool bshowDmgSkill) {
    // Only sends the hit; no number changes before ApplayDamage runs. A unit whose StartAI is not
    // set yet, or that has no view, cannot be hurt through this call.
    AICard* ai = AICardScript.Get();
    if (ai == nullptr || !ai->StartAI) return;
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (view == nullptr) return;
    view->Rpc(std::string(battle_call::ApplayDamage), engine::realtime::RpcTarget::All,
              {damage, dirdamge, Attacker, bshowDmgSkill});
}

// Runs for a hit on each client. The order matters: first whether the sender may ask for this,
// then whether the fight is on, then sound and flash, and only then the owner's change of HP. A
// dropped hit therefore shows nothing.
void CharacterStats::ApplayDamage(std::int32_t damage, const glm::vec3& /*dirdamge*/, const std::string& attacker,
                                  bool bshowDmgSkill) {
    engine::World& world = GetWorld();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    const bool selfNamed = attacker == GetEntity().Name();
    // Heals and self-named costs pass every reduction, so only the unit's owner may send them.
    if (damage < 0 || selfNamed) {
        auto& room = engine::realtime::RoomClient::Of(world);
        const engine::realtime::RoomMessageInfo* message = room.CurrentMessage();
        auto* view = GetComponent<engine::realtime::RoomView>();
        // A call without a message was made on this client itself and passes.
        if (message != nullptr && view != nullptr && message->Sender.ActorNumber != view->OwnerActor()) {
            world.GetLog().Error("ApplayDamage of {} named '{}' on '{}' from participant {}, who does not own the unit, "
                                 "dropped",
                                 damage, attacker, GetEntity().Name(), message->Sender.ActorNumber);
            return;
        }
    }
    if (damage > 0 && !selfNamed && !GuestHitMayLand(damage, attacker)) return;
    // While bLockHealth is set the local user's units take nothing, heals included.
    if (match != nullptr && match->bLockHealth && OwnedByLocalUser()) return;
    if (InConquest() && !unit_context::ConquestRunning(world)) return;
    // A unit at zero HP takes nothing more, so a late second hit does not start Die again and a
    // heal does not bring the unit back.
    if (HP <= 0 || (match != nullptr && (match->WinTeam != 0 || match->PauseGamePlay))) return;
    auto* audio = ControlScript ? ControlScript->AudioSound.Get() : GetComponent<engine::audio::AudioSource>();
    if (!SoundHit.empty() && audio != nullptr) {
        int pick = engine::Random::Of(world).Range(0, static_cast<int>(SoundHit.size()));
        audio->PlayOneShot(SoundHit[static_cast<std::size_t>(pick)]);
    }
    // The flash bar is filled before HP is lowered below, so it shows the health from before the
    // hit: with 300 of 400 it stands at 0.75 behind the shrinking bar. A MaxHP of 0 gives an empty
    // bar and no division.
    if (HPFLash) {
        HPFLash->SetActive(true);
        if (auto* image = HPFLash->GetComponent<engine::ui::Image>()) {
            image->SetFillAmount(MaxHP != 0 ? static_cast<float>(HP) / static_cast<float>(MaxHP) : 0.0f);
        }
        // Each hit restarts the hide timer; otherwise the timer of the hit before would cut this
        // flash short.
        StopSequence("ActiveHpFLash");
        StartSequence("ActiveHpFLash", HideFlash());
    }
    if (IsMine()) {
        CharacterControl* control = ControlScript.Get();
        // ValueBuff is the percentage that still gets through, not the one taken off: with
        // ValueBuff 25 a hit of 200 becomes 50. The shield below then works on that reduced
        // amount.
        if (control != nullptr && control->BuffGiam50SatThuong && !selfNamed) {
            damage = unit_math::TruncToInt(control->ValueBuff / 100.0f * static_cast<float>(damage));
        }
        if (!selfNamed) {
            // ShieldHitPoint is a percentage taken off: 200 with a shield of 25 becomes 200 - 5000
            // / 100 = 150. A result below zero becomes zero, so a shield over 100 blocks the hit
            // and does not heal.
            damage = unit_math::WrapSub(damage, unit_math::WrapMul(damage, ShieldHitPoint) / 100);
            if (damage < 0) damage = 0;
        }
        // The saturating subtraction stops at the integer limits, so a huge amount cannot wrap HP
        // round to the other sign.
        HP = unit_math::SaturatingSub(HP, damage);
        if (HP <= 0) Die();
    }
    if (bshowDmgSkill) {
        engine::Entity* source = world.Find(attacker);
        AICard* sourceAi = source != nullptr ? source->GetComponent<AICard>() : nullptr;
        // The number appears only for the user whose unit struck; the other clients skip it.
        if (sourceAi != nullptr && sourceAi->UserOwner && sourceAi->UserOwner->Id() == LocalUserId()) {
            engine::ui::CombatTextSpec spec;
            spec.Text = "- " + std::to_string(damage);
            // The text is placed by the collider's bounds; without a collider only the unit's
            // position is given.
            if (auto* collider = GetComponent<engine::Collider>()) {
                engine::Bounds bounds = collider->GetBounds();
                spec.BoundsCenter = bounds.Center();
                spec.BoundsSize = bounds.Size();
            } else {
                spec.BoundsCenter = GetTransform().Position();
            }
            spec.Color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
            spec.FontSize = 20;
            spec.VerticalAcceleration = -3.0f;
            spec.ScaleFactor = 4.0f;
            // An even draw picks one of two motions, each with its own speed, so that numbers from
            // quick hits do not all take one path.
            const bool right = engine::Random::Of(world).Range(0, 2) == 1;
            spec.Speed = right ? 10.0f : 20.0f;
            spec.Motion = right ? 1 : 0;
            engine::ui::CombatText::Of(world).Show(std::move(spec));
        }
    }
}

// Room for a shot's or a skill's spread around its target, beyond the attacker's reach.
constexpr float kHitSpread = 2.5f;

// A hit asked for by a participant who is not the master lands only as this client's own copy of
// the attacker could deal it: a unit of that participant, in the fight, within what one of its
// hits can carry, within its reach of this unit, and no more often than it strikes.
bool CharacterStats::GuestHitMayLand(std::int32_t damage, const std::string& attacker) {
    engine::World& world = GetWorld();
    auto& room = engine::realtime::RoomClient::Of(world);
    const engine::realtime::RoomMessageInfo* message = room.CurrentMessage();
    // Direct calls, this client's own messages and the master's pass without the checks below.
    if (message == nullptr || message->Sender.IsLocal || message->Sender.IsMasterClient) return true;
    const int actor = message->Sender.ActorNumber;
    constexpr std::string_view kWhat = "ApplayDamage";
    PeerChecks& checks = PeerChecks::Of(world);
    // The attacker is known only by its name, so that name has to be the same on all clients.
    engine::Entity* source = attacker.empty() ? nullptr : world.Find(attacker);
    auto* sourceStats = source != nullptr ? source->GetComponent<CharacterStats>() : nullptr;
    auto* sourceAi = source != nullptr ? source->GetComponent<AICard>() : nullptr;
    if (sourceStats == nullptr || sourceAi == nullptr) {
        checks.Refuse(world, kWhat, "source", actor, fmt::format("'{}' is no unit in the battle", attacker));
        return false;
    }
    // Each kind of refusal is logged once per attacking unit.
    auto refuse = [&](std::string_view kind, const std::string& detail) {
        checks.Refuse(world, kWhat, fmt::format("{} of {}", kind, attacker), actor, detail);
        return false;
    };
    const auto user = RoomUserIds::Of(world).UserIdOf(room, actor);
    // A sender whose user id is not known yet is refused as well.
    if (!user || sourceAi->OwnerId() != *user) return refuse("owner", fmt::format("'{}' is not one of its units", attacker));
    if (source->IsDestroyed() || sourceStats->HP <= 0 || !sourceAi->StartAI) {
        return refuse("life", fmt::format("'{}' is not in the fight (gone, dead or still in its spawn delay)", attacker));
    }
    // The most one hit of that unit can carry: its strongest attack (plain, ultimate, death
    // skill) with room for the buffs that raise it.
    constexpr std::int64_t kBuffRoom = 3;
    // The sums use 64 bits, so a large Damage times a percentage does not overflow. Negative
    // values count as 0. With Damage 100, an ultimate of 250 percent and DeathDamage 80 the
    // strongest is 250, and a hit of up to 750 may land.
    const std::int64_t plain = std::max<std::int64_t>(sourceStats->Damage, 0);
    const std::int64_t ultimate = plain * std::max<std::int64_t>(sourceStats->PhanTramDmgTuyetKy2, 0) / 100;
    const std::int64_t strongest = std::max({plain, ultimate, std::max<std::int64_t>(sourceStats->DeathDamage, 0)});
    if (static_cast<std::int64_t>(damage) > strongest * kBuffRoom) {
        return refuse("amount", fmt::format("{} from '{}' is more than it can deal ({})", damage, attacker,
                                            strongest * kBuffRoom));
    }
    // Where this client's own copies stand: the attacker within its reach of this unit, with room
    // for what both may have moved in one stream step (the sender saw them one step late) and for
    // a shot's or a skill's spread. Within an ultimate begun here, also around its aim point, or
    // anywhere for the target it was cast at (its shots follow that target).
    const double now = world.GetTime().SecondsAsDouble();
    const PeerChecks::Ultimate* cast = checks.UltimateOf(attacker, now);
    // At 10 sends a second a step is 0.1 s; with move speeds 3 and 2 the margin is 5 * 0.1 + 2.5 =
    // 3.
    const float step = 1.0f / engine::realtime::ConfiguredSendRate(world);
    const float margin = (std::abs(sourceStats->MoveSpeed) + std::abs(MoveSpeed)) * step + kHitSpread;
    const glm::vec3 here = GetTransform().Position();
    // The longer of the two reaches counts, since the call does not tell a basic attack from a
    // skill.
    const float reach = std::max({sourceStats->Range, sourceStats->RangerSkill, 0.0f});
    const float apart = glm::distance(source->GetTransform().Position(), here);
    // A distance that is not a finite number never counts as near.
    bool near = std::isfinite(apart) && apart <= reach + margin;
    if (!near && cast != nullptr) {
        // The target named at the cast and the target this client's copy of the attacker holds now
        // are both accepted, since the attacker may have changed its target during the cast.
        const CharacterControl* control = sourceStats->ControlScript.Get();
        const bool castAtThis = cast->Target == GetEntity().Name() ||
                                (control != nullptr && control->TargetObj.Get() == &GetEntity());
        near = castAtThis || glm::distance(cast->Aim, here) <= reach + margin;
    }
    if (!near) {
        return refuse("range", fmt::format("'{}' stands {:.1f} from '{}', beyond its reach of {:.1f}", attacker, apart,
                                           GetEntity().Name(), reach + margin));
    }
    // No more often than its attack time at its hit speed allows.
    const float speed = std::max(sourceStats->HitSpeedAdd, 0.1f);
    // TimeAttack 1.5 at HitSpeedAdd 1.25 allows one hit in 1.2 s. The lower limit of 0.1 on the
    // speed keeps the division away from zero and the interval at no more than ten times
    // TimeAttack.
    const double interval = std::max(sourceStats->TimeAttack, 0.0f) / speed;
    // The pace is asked for the attacker together with this unit, so a skill that strikes several
    // units is judged for each of them separately.
    if (!checks.HitInPace(attacker, GetEntity().Name(), interval, now)) {
        return refuse("pace", fmt::format("'{}' strikes '{}' more often than once in {:.2f} s", attacker,
                                          GetEntity().Name(), interval));
    }
    return true;
}

engine::Sequence CharacterStats::HideFlash() {
    co_await engine::Seconds{0.25f};
    SetActive(HPFLash, false);
}

// Reached from ApplayDamage on the owner's client. With a death animation the unit only sends the
// call and stays in the world with its HP used up until DieFinish. Without one it is removed here,
// except in a replay, where this method leaves it standing.
void CharacterStats::Die() {
    engine::World& world = GetWorld();
    if (hasDieAnim) {
        if (auto* view = GetComponent<engine::realtime::RoomView>()) {
            view->Rpc(std::string(battle_call::PlayDieAnim), engine::realtime::RpcTarget::AllBuffered);
        }
    } else if (!InReplay()) {
        // Has to be set before the removal, because OnDestroy reads it to decide on the death
        // skill.
        removedByOwner_ = true;
        auto* view = GetComponent<engine::realtime::RoomView>();
        auto& room = engine::realtime::RoomClient::Of(world);
        // The room removes the unit for all clients. If the unit has no network identity, there is
        // no room or the room declines, the unit is removed from this world alone.
        if (view == nullptr || view->ViewId() == 0 || !room.InRoom() || !room.Destroy(view->ViewId())) {
            world.Destroy(GetEntity());
        }
    }
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    if (match != nullptr && MyTeam != LocalTeam()) {
        if (IDHero == 47) match->bKillVavIzi = true;
        if (IDHero == 58) match->bKillDudo = true;
    }
}

// Ends a death that was shown with an animation. Each client frees its cameras, but only the owner
// removes the unit.
void CharacterStats::DieFinish() {
    engine::World& world = GetWorld();
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world)) {
        for (const auto& camera : {match->CameraDiePlayer, match->CameraDieEnemy}) {
            // A death camera may hang on the dying unit and would be destroyed with it, so it is
            // detached before the removal.
            if (camera) camera->GetTransform().SetParent(nullptr);
        }
    }
    if (!IsMine()) return;
    removedByOwner_ = true;
    auto* view = GetComponent<engine::realtime::RoomView>();
    auto& room = engine::realtime::RoomClient::Of(world);
    if (view == nullptr || view->ViewId() == 0 || !room.InRoom() || !room.Destroy(view->ViewId())) {
        world.Destroy(GetEntity());
    }
}

// ---- team, owner and tag ----

namespace {

using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;

// The tag of a unit of `team` from its template's tag: a flyer stays a flyer, a king-tower hero a
// king-tower hero.
std::string TeamTag(const std::string& tag, const std::string& team) {
    // Expects the template's tag: a tag that has already been mapped, such as FlyPlayer, would
    // come out as plain Player.
    if (team != kTeamPlayer) return tag == "heroes_tower" ? "heroes_tower_enemy" : tag == "Fly" ? "FlyEnemy" : "Enemy";
    return tag == "heroes_tower" ? "heroes_tower" : tag == "Fly" ? "FlyPlayer" : "Player";
}

// A town's defender belongs to no player: a record of its own (id 0, not online) holding its card
// at the card database's values, so that the unit gets its hit points and damage.
Zentrik::Common::Ptr<UserGameKV> DefenderOwner(engine::World& world, std::int32_t card) {
    auto owner = std::make_shared<UserGameKV>();
    owner->SetId(0);
    owner->Base.Online = 0;
    owner->UserRoles = std::make_shared<std::vector<std::shared_ptr<Zentrik::Common::GameLogic::UserRoleKV>>>();
    DataManager* data = Data();
    // The card is asked for only once the database is loaded. Without a card the owner is still
    // returned, with an empty role list, so the unit has an owner but no card values.
    auto base = data != nullptr && SaveData::actorBaseContainer() ? data->GetCardBase(card) : nullptr;
    if (base) {
        owner->UserRoles->push_back(SpawnEnemyTest::TestRole(*base));
    } else {
        world.GetLog().Error("town defender: the card database has no card {}", card);
    }
    return owner;
}

// Finds the user in the battle's player list; null when the list is missing or does not hold the
// id, and callers store that as no owner.
Zentrik::Common::Ptr<UserGameKV> Participant(std::int32_t idUser) {
    DataManager* data = Data();
    if (data == nullptr || !data->mListPlayerinBattle) return nullptr;
    for (const auto& entry : *data->mListPlayerinBattle) {
        if (entry && entry->Id() == idUser) return entry;
    }
    return nullptr;
}

}  // namespace

// Sets the unit up from the data it was created with. Data that cannot be read leaves the unit as
// its template made it. Outside a conquest only team and owner are taken from here, as name and
// tag follow through SetPlayerDataNet.
void CharacterStats::OnRoomInstantiate() {
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (view == nullptr) return;
    const bool conquest = InConquest();
    auto data = UnitInstantiationData::Read(view->InstantiationData(), conquest);
    if (!data) return;
    // An unknown team name does not replace the one already set.
    if (data->Team == kTeamPlayer || data->Team == kTeamEnemy) MyTeam = data->Team;
    AICard* ai = AICardScript.Get();
    if (conquest) {
        // No spawner names a conquest unit: it takes its name, tag and owner from its data. A troop
        // is the local player's; a defender owns itself.
        if ((MyTeam != kTeamPlayer && MyTeam != kTeamEnemy) || data->Index < 1) {
            GetWorld().GetLog().Error("conquest unit '{}' of team '{}', index {} ignored", GetEntity().Name(), data->Team,
                                      data->Index);
            return;
        }
        engine::Entity& self = GetEntity();
        // The index in the data counts from 1 and the name from 0, so index 3 is passed on as 2;
        // this is why an index below 1 was turned away above.
        self.SetName(UnitObjectName(MyTeam, data->Resource, data->Index - 1));
        self.SetTag(TeamTag(self.Tag(), MyTeam));
        // An owner that is already set is kept.
        if (ai != nullptr && !ai->UserOwner) {
            DataManager* state = Data();
            ai->UserOwner = MyTeam == kTeamPlayer ? (state != nullptr ? state->User : nullptr) : DefenderOwner(GetWorld(), IDHero);
        }
        return;
    }
    // Fills only an empty owner, whereas SetPlayerDataNet replaces whatever is there.
    if (ai != nullptr && !ai->UserOwner) ai->UserOwner = Participant(data->OwnerId);
}

// Changes nothing itself; the call carries the values to SetPlayerDataNet on the clients. It is
// buffered, so that a client that joins later gets them too.
void CharacterStats::SetTeam(const std::string& name, const std::string& team, std::int32_t idUser) {
    if (auto* view = GetComponent<engine::realtime::RoomView>()) {
        view->Rpc(std::string(battle_call::SetPlayerDataNet), engine::realtime::RpcTarget::AllBuffered,
                  {name, team, idUser});
    }
}

// Looks the control up directly because ControlScript is empty before Start. The point becomes the
// attack destination of a unit with FixPosFromObject.
void CharacterStats::SetPosSpawn(const glm::vec3& pos) {
    if (auto* control = GetComponent<CharacterControl>()) control->PosSpawn = pos;
}

// Gives the unit its final name, team, owner and tag. Hits and skill objects refer to units by
// this name, so it has to be unique in the battle.
void CharacterStats::SetPlayerDataNet(const std::string& name, const std::string& team, std::int32_t idUser) {
    engine::Entity& self = GetEntity();
    self.SetName(name);
    MyTeam = team;
    AICard* ai = AICardScript.Get();
    if (ai != nullptr) ai->UserOwner = Participant(idUser);
    self.SetTag(TeamTag(self.Tag(), team));
    // The king-tower hero's tag replaces the one set just above, and the unit is entered as the
    // arqueiro of its own side's tower control.
    if (ai != nullptr && ai->isHeroesTower) {
        const bool player = team == kTeamPlayer;
        self.SetTag(player ? "torre_player_rei" : "torre_enemy_rei");
        if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) {
            controledetorre* swap = (player ? match->controlDestroyPlayer : match->controlDestroyEnemy).Get();
            if (swap != nullptr) swap->arqueiro = &self;
        }
    }
}

// ---- skill mana ----

bool CharacterStats::CheckMana() const {
    // Compares with the local player's mana bar; a bot's unit has to be asked through
    // CheckManaBot. Having exactly the required mana is enough.
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    return match != nullptr && manaRequire <= match->GetFillMana();
}

gerenciar_mobs* CharacterStats::OwnerBot() const {
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    AICard* ai = AICardScript.Get();
    if (match == nullptr || ai == nullptr || !ai->UserOwner) return nullptr;
    // The bot is recognised by the user id of the unit's owner; a unit owned by a real player
    // finds none and gets null.
    for (const auto& bot : match->ListCardAI) {
        if (bot && bot->UserOwner && bot->UserOwner->Id() == ai->UserOwner->Id()) return bot.Get();
    }
    return nullptr;
}

bool CharacterStats::CheckManaBot() const {
    gerenciar_mobs* bot = OwnerBot();
    return bot != nullptr && manaRequire <= bot->manaSkill;
}

void CharacterStats::UseManaBot(float fValue) {
    // The store stops at zero: taking 5 from 3 leaves 0.
    if (gerenciar_mobs* bot = OwnerBot()) bot->manaSkill = std::max(0.0f, bot->manaSkill - fValue);
}

// ---- HP bar, badge and icon ----

void CharacterStats::LoadGUI() {
    // Gives units of the other team the enemy look, while the local team keeps the sprites of its
    // template. The team has to be known by now, as it is compared only once.
    if (barradesaude) HPImage = barradesaude;
    if (MyTeam == LocalTeam()) return;
    GuiManager* gui = GuiManager::Instance(GetWorld());
    if (gui == nullptr) return;
    if (barradesaude) SetSprite(HPImage, gui->HPEnemy);
    SetSprite(bgLvlBase, gui->BgLevelEnemy);
    SetSprite(bgLevelEnemy1, gui->BgLevelEnemy);
}

// The team is read after the wait, so one that arrives during it still counts.
engine::Sequence CharacterStats::LoadGUIDelayed(float seconds) {
    co_await engine::Seconds{seconds};
    LoadGUI();
}

// The bar and the starting level badge take turns: showing one hides the other. HideUI is the way
// to hide both.
void CharacterStats::ShowUI(bool bshow) {
    SetActive(barradesaude, bshow);
    SetActive(LvlInit, !bshow);
    SetNumber(levelhero, levelLabel_, Lvl);
}

void CharacterStats::HideUI() {
    SetActive(barradesaude, false);
    SetActive(LvlInit, false);
}

// Refreshes the health display from HP, whether it was lowered here or came through the stream. A
// unit without a bar skips the labels too.
void CharacterStats::FixedUpdate() {
    if (!barradesaude) return;
    if (auto* image = FirstOf(barradesaude, barImage_)) {
        image->SetFillAmount(MaxHP != 0 ? static_cast<float>(HP) / static_cast<float>(MaxHP) : 0.0f);
    }
    // The first loss of health brings up the bar in place of the badge. At full health the
    // visibility is left as it is.
    if (HP < MaxHP) ShowUI(true);
    SetNumber(hphero, hpLabel_, HP);
    SetNumber(levelhero, levelLabel_, Lvl);
}

// Makes the ultimate's icon above the unit. It hangs on the grandparent of the HP label, so a
// label with fewer than two parents gets no icon.
void CharacterStats::LoadSkillIcon() {
    engine::World& world = GetWorld();
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    if (match == nullptr || !match->skillIconPrefab || !hphero) return;
    engine::Transform* hudParent = hphero->GetTransform().Parent();
    engine::Transform* holder = hudParent != nullptr ? hudParent->Parent() : nullptr;
    if (holder == nullptr) return;
    engine::Entity* icon = world.Instantiate(*match->skillIconPrefab, holder);
    if (icon == nullptr) return;
    icon->GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
    icon->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    icon->GetTransform().SetLocalScale(glm::vec3(0.007f, 0.007f, 1.0f));
    if (engine::Entity* image = icon->Find("Icon")) {
        SetSprite(image, IconSkill);
        // Ties the icon to this unit.
        if (auto* role = image->GetComponent<SkillIconRole>()) role->SetRole(*this);
    }
    // Starts hidden; UpdateIconSkill shows it once there is enough mana.
    icon->SetActive(false);
    skillIconGo = icon;
    DataManager* data = Data();
    // The tutorial moves from step 1 to 2 with the first icon, so a second unit does not run this
    // again. FinishSKillSpawned waits for step 2.
    if (data != nullptr && data->User && data->User->Base.TutorStep == 1) {
        data->User->Base.TutorStep = 2;
        SetActive(match->TutorialSkill, true);
        if (match->HandSkill) {
            engine::Transform& hand = match->HandSkill->GetTransform();
            match->HandSkill->SetActive(true);
            // The hand becomes a child of the icon before its local pose is set, because those
            // values are relative to the icon. From then on it appears and hides with it.
            hand.SetParent(&icon->GetTransform());
            hand.SetLocalPosition(glm::vec3(-80.68f, -30.0f, 0.0f));
            hand.SetLocalScale(glm::vec3(1.5f));
            hand.SetLocalEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        }
    }
}

// Acts only when the mana crosses the requirement, as bActiveIconSkill remembers what is shown.
// With manaRequire 5 the icon comes in once at 5 and goes out once below 5. After a use
// bActivedSkill keeps it away.
void CharacterStats::UpdateIconSkill() {
    if (!skillIconGo) return;
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    if (match == nullptr) return;
    const float bar = match->GetFillMana();
    auto* slide = skillIconGo->GetComponent<engine::ui::PanelSlide>();
    if (manaRequire <= bar && !bActiveIconSkill && !bActivedSkill) {
        skillIconGo->SetActive(true);
        if (slide != nullptr) slide->MoveIn();
        bActiveIconSkill = true;
    } else if (bar < manaRequire && bActiveIconSkill) {
        // A sliding icon moves out by itself and stays active for that; without a slide it is
        // simply switched off.
        if (slide != nullptr) {
            slide->MoveOut();
        } else {
            skillIconGo->SetActive(false);
        }
        bActiveIconSkill = false;
    }
}

// Switches the icon off a second after the call, which leaves a slide time to finish.
engine::Sequence CharacterStats::HideIconSkill() {
    co_await engine::Seconds{1.0f};
    SetActive(skillIconGo, false);
}

// ---- removal ----

void CharacterStats::OnDestroy() {
    // Runs on each client when the unit goes, and leaves the replay note, the death effect and, on
    // one client, the death skill.
    engine::World& world = GetWorld();
    AICard* ai = AICardScript.Get();
    if (!started_ || BattleGone(world)) return;
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    const engine::Transform& t = GetTransform();
    // A dragged card was never in the battle, so its removal is neither recorded nor shown.
    if (ReplayRecorder* recorder = ReplayRecorder::Of(world); recorder != nullptr && (ai == nullptr || !ai->isDrag)) {
        recorder->NoteRemoval(world, GetEntity().Name());
    }
    if (ai != nullptr && !ai->isDrag) {
        // The match's common effect follows the unit's height, half a unit up, and lasts 2 s. The
        // unit's own effect stands at the fixed height 1.18 and lasts 5 s.
        if (!EffectDiePrefab) {
            PlaceEffect(world, match != nullptr ? match->DieEffect.Get() : nullptr, t.Position() + glm::vec3(0.0f, 0.5f, 0.0f),
                        t.Rotation(), 2.0f);
        } else {
            glm::vec3 at = t.Position();
            PlaceEffect(world, EffectDiePrefab.Get(), glm::vec3(at.x, 1.18f, at.z), t.Rotation(), 5.0f);
        }
        auto& room = engine::realtime::RoomClient::Of(world);
        // Only the owner that removed its dead unit leaves the death skill: by now the view is gone
        // on every client, so IsMine() would hold everywhere.
        if (hasDieSkill && DieSkillPrefab && removedByOwner_ && room.InRoom()) {
            // The skill strikes at the place of death and names no target. Its damage is the
            // ultimate's share: Damage 200 at 60 percent gives 120.
            AttackInstantiationData data{MyTeam,
                                         GetEntity().Name(),
                                         t.Position(),
                                         std::string(),
                                         unit_math::TruncToInt(static_cast<float>(Damage) *
                                                               static_cast<float>(PhanTramDmgTuyetKy2) / 100.0f),
                                         ai->OwnerId()};
            room.Instantiate("Bullet/" + DieSkillPrefab->Name(), t.Position(), t.Rotation(), 0, data.ToValues());
            world.GetLog().Info("Die skill");
        }
    }
    // The selection mark is shared by the match and would be destroyed along with the unit it
    // hangs on, so it is detached and hidden for the next selection.
    if (match != nullptr && match->EffectSel && match->EffectSel->GetTransform().Parent() == &GetTransform()) {
        match->EffectSel->GetTransform().SetParent(nullptr);
        match->EffectSel->SetActive(false);
        world.GetLog().Info("heroes selected die -Hide sele");
    }
}

// ---- stream ----

void CharacterStats::OnRoomSerialize(engine::realtime::RoomStream& stream,
                                     const engine::realtime::RoomMessageInfo& /*info*/) {
    // The reader takes the values in this order and with these types, three integers and then two
    // floats, so a change here needs the same change below.
    if (stream.IsWriting()) {
        for (auto& value : engine::realtime::RoomValues{HP, MaxHP, Lvl, HitSpeed, MoveSpeed}) stream.Send(value);
        return;
    }
    auto hp = stream.Receive<std::int32_t>();
    auto maxHp = stream.Receive<std::int32_t>();
    auto lvl = stream.Receive<std::int32_t>();
    auto hitSpeed = stream.Receive<float>();
    auto moveSpeed = stream.Receive<float>();
    // Nothing is stored until all five values have arrived, so a broken message cannot leave the
    // unit with half of its numbers renewed.
    if (stream.Failed() || !hp || !maxHp || !lvl || !hitSpeed || !moveSpeed) {
        GetWorld().GetLog().Error("stats stream of '{}' is malformed; ignored", GetEntity().Name());
        return;
    }
    // Storing a zero here does not start Die; a death is left to the owner's client.
    HP = *hp;
    MaxHP = *maxHp;
    Lvl = *lvl;
    HitSpeed = *hitSpeed;
    MoveSpeed = *moveSpeed;
    GetWorld().GetLog().Info("read {}", GetEntity().Name());
}

// Shows a text at the given point for one second. The caller may still adjust the returned object
// but must not keep the pointer longer than that; it is null when there is no prefab or nothing
// was made.
engine::Entity* CharacterStats::AddFloatingText(const glm::vec3& pos, const std::string& text) {
    if (!FloatingText) return nullptr;
    engine::World& world = GetWorld();
    engine::Entity* made = world.Instantiate(*FloatingText, pos, GetTransform().Rotation());
    if (made == nullptr) return nullptr;
    // The leading colons pick the component type, because inside this class the plain name means
    // the member that holds the prefab.
    if (auto* floating = made->GetComponent<::FloatingText>()) floating->Text = text;
    world.Destroy(*made, 1.0f);
    return made;
}
