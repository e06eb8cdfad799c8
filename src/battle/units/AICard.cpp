/*
 * Decides for one unit or tower what it aims at, where it walks and when it strikes, while
 * CharacterControl carries the orders out. Start sends plain towers to StartTower, where they are
 * ready at once, and other units to StartUnit, where StartAI_Timer first waits out the spawn time;
 * StartAI separates the two phases. After that Update checks whether the unit may act and passes
 * to Decide, which runs KingOrders for hero towers, then Search about once a second, then
 * BotUltimate. These steps share the target in Controller->TargetObj, so their order matters.
 * LevelAction holds the standing order of a hero tower.
 */
#include "battle/units/AICard.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/UnitContext.h"
#include "battle/units/UnitMath.h"
#include "battle/units/GameTimer.h"
#include "battle/units/UnitServices.h"
#include "model/records/CardBase.h"
#include "model/records/UserRoleKV.h"
#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// FindEnemy names these entries by index, so a tag added here has to be added to its list as well.
constexpr std::string_view kEnemyTags[] = {"Enemy",        "Player",        "FlyEnemy",        "FlyPlayer",
                                           "heroes_tower", "heroes_tower_enemy", "torre_enemy", "torre_enemy_rei",
                                           "torre_player", "torre_player_rei"};
constexpr std::string_view kTowerTags[] = {"torre_enemy", "torre_enemy_rei", "torre_player", "torre_player_rei"};

// The highest owner level that still makes a tower grow.
constexpr std::int32_t kMaxTowerLevel = 100;

DataManager* Data() { return DataManager::Instance(); }
using unit_context::InConquest;
using unit_context::InReplay;
using unit_context::LocalTeam;
using unit_context::LocalUserId;

bool Contains(std::span<const std::string_view> list, std::string_view tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

float Distance(const engine::Entity& a, const engine::Entity& b) {
    return glm::distance(a.GetTransform().Position(), b.GetTransform().Position());
}

float Distance(const engine::Entity& a, const glm::vec3& b) { return glm::distance(a.GetTransform().Position(), b); }

}  // namespace

// Awake and Start fetch PlayerStats and Controller again on the copy, but neither of them fetches
// SpawnClock.
void AICard::OnCopied(const engine::CopyMap& map) {
    Controller = map.Map(Controller);
    PlayerStats = map.Map(PlayerStats);
    SpawnClock = map.Map(SpawnClock);
}

// Fetched before the first frame because UnitTeam gives an empty name without it.
void AICard::Awake() { PlayerStats = GetComponent<CharacterStats>(); }

// An id of 0 stands for a unit without an owner.
std::int32_t AICard::OwnerId() const { return UserOwner ? UserOwner->Id() : 0; }

std::string AICard::UnitTeam() const { return PlayerStats ? PlayerStats->MyTeam : std::string(); }

// The order takes effect through KingOrders, which runs for hero towers. While it stands Search
// leaves the target alone, and once the target is gone KingOrders falls back to defence.
void AICard::OrderAttack(engine::Entity& target) {
    if (Controller) Controller->TargetObj = &target;
    LevelAction = elevelAction::eAttack;
}

// KingOrders keeps clearing the target while this order stands, so the hero tower does not stop to
// fight on its way.
void AICard::OrderMoveTo(const glm::vec3& point) {
    posMoveTo = point;
    LevelAction = elevelAction::eToPoint;
}

// ---- first frame ----

void AICard::Start() {
    engine::World& world = GetWorld();
    // The starting place is remembered as home: a defending hero tower returns to it, and
    // CheckDistanceLimit measures from it.
    posInit = GetTransform().Position();
    Controller = GetComponent<CharacterControl>();
    PlayerStats = GetComponent<CharacterStats>();
    // The king towers enter themselves in the match manager, where WalkOn looks them up as the
    // last goal of the opposing troops.
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world)) {
        if (GetEntity().CompareTag("torre_enemy_rei")) match->KingEnemyTower = &GetEntity();
        if (GetEntity().CompareTag("torre_player_rei")) match->KingPlayerTower = &GetEntity();
    }
    auto* agent = GetComponent<engine::NavAgent>();
    // A unit without a navigation agent counts as past the bridge, so WalkOn leaves out that part
    // of the way.
    if (agent == nullptr) bReachBridgeNearest = true;
    // A hero tower takes the path of a unit even when isTower is set: it has a spawn delay and
    // card values, not the fixed tower values.
    if (!isTower || isHeroesTower) {
        StartUnit();
    } else {
        StartTower();
    }
    // While the unit is being dragged, its agent must not steer it.
    if (isDrag && agent != nullptr) agent->SetEnabled(false);
}

void AICard::StartUnit() {
    engine::World& world = GetWorld();
    CharacterStats* stats = PlayerStats.Get();
    if (stats != nullptr && stats->MyTeam == kTeamEnemy) GetTransform().SetEulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
    if (stats != nullptr) stats->HideUI();
    // A dragged unit gets neither clock nor timer, so its decisions do not start from here;
    // EnableAI starts the timer instead.
    if (isDrag) return;
    const float spawnTime = stats != nullptr ? stats->SpawnTime : 0.0f;
    GuiManager* gui = GuiManager::Instance(GetWorld());
    // The clock is just a display. If the prefab, the canvas or the camera is missing, that part
    // is skipped and the spawn delay runs all the same.
    if (SpawnSleepEff && gui != nullptr && gui->PrefabTime) {
        engine::Entity* canvas = nullptr;
        if (InConquest()) {
            canvas = world.Slot<ConquestCanvas>().CanvasRoot.Get();
        } else if (MainController* controller = MainController::instance(world)) {
            canvas = controller->CanvasRoot.Get();
        }
        if (canvas != nullptr) {
            if (engine::Entity* clock = world.Instantiate(*gui->PrefabTime, &canvas->GetTransform())) {
                clock->GetTransform().SetLocalScale(glm::vec3(0.5508696f));
                if (auto* timer = clock->GetComponent<GameTimer>()) {
                    timer->TimeLife = spawnTime;
                    timer->secondsRemaining = spawnTime;
                    // A replay marks the clocks of both sides alike; elsewhere the flag tells the
                    // local team's units from the others.
                    timer->SetBg(InReplay() || (stats != nullptr && stats->MyTeam == LocalTeam()));
                }
                engine::Camera* camera = engine::Camera::Main(world);
                if (auto* rect = clock->GetComponent<engine::ui::RectTransform>(); rect != nullptr && camera != nullptr) {
                    glm::vec2 at = gerenciar_jogo1::WorldToCanvasPosition(*canvas, camera->GetEntity(),
                                                                          GetTransform().Position());
                    rect->SetAnchoredPosition(at - glm::vec2(0.0f, 10.0f));
                }
                SpawnClock = clock;
            }
        }
    }
    // Closed before the wait begins, so the unit neither acts nor can be chosen by Nearest until
    // the timer opens it again.
    StartAI = false;
    // The wait uses the spawn time the unit holds now. The card's own SpawnTime is written by
    // LoadCardValues, which runs after the wait.
    StartSequence(StartAI_Timer(spawnTime));
}

void AICard::StartTower() {
    engine::World& world = GetWorld();
    // Set ahead of the early return, so a tower still acts on the values it already has when there
    // is no DataManager.
    StartAI = true;
    CharacterStats* stats = PlayerStats.Get();
    DataManager* data = Data();
    if (stats == nullptr || data == nullptr) return;
    // The first participant of the tower's team counts as its owner; with several players on a
    // side, the levels of the later ones have no effect.
    UserOwner = nullptr;
    if (data->mListPlayerinBattle) {
        for (const auto& entry : *data->mListPlayerinBattle) {
            if (entry && entry->Base.Team && *entry->Base.Team == stats->MyTeam) {
                UserOwner = entry;
                break;
            }
        }
    }
    const std::int32_t level = UserOwner ? UserOwner->Base.Level : 0;
    world.GetLog().Info("{} Lvl tower {}", stats->MyTeam, level);
    const std::string& name = GetEntity().Name();
    // The king is told by the entity's name here, while Start goes by its tag. A tower with any
    // other name gets the queen values.
    const bool king = name == "enemyMain" || name == "PlayerMain";
    std::int32_t health = king ? data->KingHealth : data->QueenHealth;
    std::int32_t damage = king ? data->KingDmg : data->QueenDmg;
    const std::int32_t attackTime = king ? data->KingAttackTime : data->QueenAttackTime;
    const std::int32_t range = king ? data->KingRange : data->QueenRange;
    // The level comes from the participant's record: a level past any the game has stops the
    // growth there instead of spinning the frame for billions of steps.
    const std::int32_t steps = std::min<std::int32_t>(level, kMaxTowerLevel) - 1;
    if (level > kMaxTowerLevel) {
        world.GetLog().Warning("tower of {}: owner level {} taken as {}", stats->MyTeam, level, kMaxTowerLevel);
    }
    // Each level above the first adds a tenth of the current value, cut to a whole number. Health
    // 1000 at level 3 takes two steps: 1100, then 1210. A value below 10 does not grow, as its
    // tenth is cut to 0. Level 1, or level 0 for a tower without an owner, runs no step.
    for (std::int32_t i = 0; i < steps; ++i) {
        health = unit_math::WrapAdd(health, unit_math::TruncToInt(static_cast<float>(health) * 0.1f));
        damage = unit_math::WrapAdd(damage, unit_math::TruncToInt(static_cast<float>(damage) * 0.1f));
    }
    stats->MaxHP = stats->HP = health;
    stats->Damage = damage;
    stats->Range = static_cast<float>(range);
    stats->TimeAttack = static_cast<float>(attackTime);
    // The GUI is loaded after a short delay, when the values above are already in place.
    stats->StartSequence(stats->LoadGUIDelayed(0.1f));
}

// ---- spawn delay and card values ----

engine::Sequence AICard::StartAI_Timer(float time) {
    // The order after the wait matters: the card values come first, then the skill range that may
    // be derived from them, then the gate is opened, and the GUI is loaded last so that it finds
    // the final numbers.
    co_await engine::Seconds{time};
    engine::World& world = GetWorld();
    if (isHeroesTower) LevelAction = elevelAction::eDefense;
    if (Controller) Controller->CheckSpellIndector();
    LoadCardValues();
    CharacterStats* stats = PlayerStats.Get();
    // A skill range of 0 means the unit has none of its own and takes its attack range, which the
    // card may just have replaced.
    if (stats != nullptr && stats->RangerSkill == 0.0f) stats->RangerSkill = stats->Range;
    if (stats != nullptr) stats->ShowUI(false);
    // From here on Update decides for the unit, and other units can choose it as their target.
    StartAI = true;
    if (Controller) Controller->InitTag();
    if (stats != nullptr) {
        stats->LoadGUI();
        // The skill icon belongs to the local player's own units in a live battle; a teammate's
        // unit shares the team but not the owner id.
        if (!InConquest() && !InReplay() && stats->MyTeam == LocalTeam() && OwnerId() == LocalUserId() &&
            stats->IconSkill) {
            stats->LoadSkillIcon();
        }
    }
    if (isHeroesTower) world.GetLog().Info("{}Load king OK", OwnerId());
}

// Starts the wait for a unit that StartUnit left without one. It does not clear isDrag, and Update
// keeps returning while that is set.
void AICard::EnableAI(float time) { StartSequence(StartAI_Timer(time)); }

// Finds the owner's card whose RoleId equals the unit's IDHero and copies its values into the
// stats. Owner and IDHero must therefore be set before the spawn wait ends. If the owner holds the
// same card twice, the first entry counts.
void AICard::LoadCardValues() {
    engine::World& world = GetWorld();
    CharacterStats* stats = PlayerStats.Get();
    if (stats == nullptr) return;
    std::shared_ptr<Zentrik::Common::GameLogic::UserRoleKV> role;
    if (UserOwner && UserOwner->UserRoles) {
        for (const auto& r : *UserOwner->UserRoles) {
            if (r && r->Base.RoleId == stats->IDHero) {
                role = r;
                break;
            }
        }
        if (isHeroesTower) {
            world.GetLog().Info("{} role id {}", UserOwner->Id(), stats->IDHero);
            for (const auto& r : *UserOwner->UserRoles) {
                if (r && r->Base.Slot >= 1) world.GetLog().Info("{} slot {}", r->Base.RoleId, r->Base.Slot);
            }
        }
    }
    if (!role) {
        // Without the card the unit keeps its template values.
        world.GetLog().Warning("unit '{}': owner {} holds no card {}; it keeps its template values",
                               GetEntity().Name(), OwnerId(), stats->IDHero);
        return;
    }
    std::shared_ptr<CardBase> card;
    if (const auto& cards = SaveData::actorBaseContainer()) {
        for (const auto& c : cards->actors) {
            if (c && c->id == role->Base.RoleId) {
                card = c;
                break;
            }
        }
    }
    // Wider than its name: the flag keeps all the template values, not just the range, since it
    // leaves before any of them is written.
    if (NotGetRangeBase) return;
    const auto& a = role->Attrib;
    stats->MaxHP = a.MaxHP;
    stats->HP = stats->MaxHP;
    stats->Damage = a.Damage;
    stats->MoveSpeed = a.MoveSpeed;
    stats->HitSpeed = a.HitSpeed;
    stats->TimeAttack = a.DelayAttack;
    stats->SpawnTime = a.SpawnTime;
    stats->Lvl = role->Base.Level;
    stats->ShieldHitPoint = a.ShieldHitPoint;
    stats->DeathDamage = a.DeathDamage;
    // Must follow the line above, as it copies the value just taken from the card.
    stats->PhanTramDmgTuyetKy2 = stats->DeathDamage;
    if (card) {
        stats->manaRequire = card->ManaRequire;
    } else {
        world.GetLog().Warning("unit '{}': the card database has no card {}", GetEntity().Name(), role->Base.RoleId);
    }
    // The search radius may be wider than the attack range but not narrower. With a radius of 5
    // and a card range of 7 it becomes 7; otherwise the unit would overlook enemies it could
    // already hit.
    if (stats->RadiusSearchEmeny < a.Range) stats->RadiusSearchEmeny = a.Range;
    stats->Range = a.Range;
}

// ---- target search ----

engine::Entity* AICard::Nearest(std::initializer_list<std::string_view> allowed, bool anyTag, float* distance) const {
    // Goes through the tags this unit may target, narrowed to the allowed ones unless anyTag is
    // set, and keeps the nearest ready unit. When nothing is found, the reported distance stays at
    // 99999. Without stats it leaves before writing a distance, so callers should test the result
    // first.
    CharacterStats* stats = PlayerStats.Get();
    if (stats == nullptr) return nullptr;
    engine::World& world = GetWorld();
    std::span<const std::string_view> allowedTags(allowed.begin(), allowed.size());
    float best = 99999.0f;
    engine::Entity* found = nullptr;
    for (const std::string& tag : stats->ListTagTarget) {
        // A tag must pass both lists: a unit whose own list holds only "Enemy" finds nothing
        // through FindTowers, even beside a tower.
        if (!anyTag && !Contains(allowedTags, tag)) continue;
        for (engine::Entity* candidate : world.FindAllWithTag(tag)) {
            if (candidate == &GetEntity()) continue;
            // Only a nearer object can be chosen, so the unit is asked about only then.
            const float d = Distance(GetEntity(), *candidate);
            // Of two candidates at the same distance the first one found stays. Written as a
            // negation, the test also passes over a distance that is not a number.
            if (!(d < best)) continue;
            auto* ai = candidate->GetComponent<AICard>();
            // Passes over units still in their spawn delay or being dragged, and objects with a
            // matching tag but no AICard.
            if (ai == nullptr || !ai->StartAI || ai->isDrag) continue;
            best = d;
            found = candidate;
        }
    }
    if (distance != nullptr) *distance = best;
    return found;
}

// The search itself has no radius; the nearest unit found is compared afterwards. That suffices,
// for if the nearest lies outside, so do the others. A unit exactly at the radius is not taken.
engine::Entity* AICard::FindEnemy(float fRadius) const {
    float distance = 0.0f;
    engine::Entity* found =
        Nearest({kEnemyTags[0], kEnemyTags[1], kEnemyTags[2], kEnemyTags[3], kEnemyTags[4], kEnemyTags[5],
                 kEnemyTags[6], kEnemyTags[7], kEnemyTags[8], kEnemyTags[9]},
                false, &distance);
    return found != nullptr && distance < fRadius ? found : nullptr;
}

// Has no radius, so a troop that has reached a tower point gets a target even when the tower lies
// outside its search radius.
engine::Entity* AICard::FindTowers() const {
    return Nearest({kTowerTags[0], kTowerTags[1], kTowerTags[2], kTowerTags[3]}, false, nullptr);
}

namespace {

// The nearest object of the tag that still stands (a building whose hit points are gone is only
// waiting for the frame's end to be removed).
engine::Entity* NearestTagged(const engine::Entity& self, std::string_view tag) {
    float best = 99999.0f;
    engine::Entity* found = nullptr;
    for (engine::Entity* candidate : self.GetWorld().FindAllWithTag(tag)) {
        // An object that carries the tag but has no TownBuildingHealth counts as standing.
        if (auto* building = candidate->GetComponent<TownBuildingHealth>(); building != nullptr && building->HitPoints() <= 0) continue;
        const float d = Distance(self, *candidate);
        if (d < best) {
            best = d;
            found = candidate;
        }
    }
    return found;
}

}  // namespace

engine::Entity* AICard::FindWall() const { return NearestTagged(GetEntity(), "Wall"); }

engine::Entity* AICard::FindBuilding() const { return NearestTagged(GetEntity(), "Building"); }

// Keeps a hero tower within 10 units of home. Beyond that it loses its target, the movement marker
// is hidden and it walks back; LevelAction is left unchanged.
void AICard::CheckDistanceLimit() {
    if (Distance(GetEntity(), posInit) <= 10.0f || !Controller) return;
    Controller->TargetObj = nullptr;
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld()); match != nullptr && match->EffectMovePoint) {
        match->EffectMovePoint->SetActive(false);
    }
    Controller->MoveToPoint(posInit);
}

// ---- decisions ----

void AICard::Update() {
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    const bool conquest = InConquest();
    if (conquest) {
        // The town has no match manager: the conquest battle says whether units act.
        if (!unit_context::ConquestRunning(GetWorld())) return;
    } else if (match == nullptr || match->WinTeam != 0 || match->PauseGamePlay) {
        // Outside a conquest the match manager must exist from here on; WalkOn relies on this and
        // uses it without a test.
        return;
    }
    if (!StartAI || isDrag) return;
    CharacterControl* control = Controller.Get();
    CharacterStats* stats = PlayerStats.Get();
    // Decide and the methods it calls dereference both components without a test, so this check
    // has to stay ahead of them.
    if (control == nullptr || stats == nullptr) return;
    if (control->IsStun() || control->StateCharacter == eState::Die) return;
    DataManager* data = Data();
    const bool networked = data != nullptr && (data->PlayPvP || data->FriendlyMode);
    // In a networked battle just the client that the unit belongs to decides for it; otherwise
    // several clients would give it orders of their own.
    if (networked && !control->IsMine()) return;
    if (control->AnimatorStateIs("dead")) return;
    // In the skill test mode the lock holds back every unit except the local user's.
    if (match != nullptr && data != nullptr && data->bTestSkill && match->bIsLockAI && OwnerId() != LocalUserId()) return;
    if (match != nullptr && match->bDelayForTutorial) return;
    // For this one card the basic attack stops everything. Other units still get through the start
    // of Decide, where a dead target releases the lock.
    if (stats->IDHero == 21 && control->StateCharacter == eState::AttackingBasic) return;
    Decide(match, conquest);
}

void AICard::Decide(gerenciar_jogo1* match, bool conquest) {
    engine::World& world = GetWorld();
    CharacterControl& control = *Controller;
    CharacterStats& stats = *PlayerStats;
    // Search is held back while bLockFindTarget is set, so the lock must be released when the
    // target is gone or has less than 1 hit point. Otherwise the unit would stay on it.
    if (!control.TargetObj) {
        control.bLockFindTarget = false;
    } else if (auto* targetStats = control.TargetObj->GetComponent<CharacterStats>(); targetStats != nullptr && targetStats->HP < 1) {
        control.bLockFindTarget = false;
    }
    if (control.TargetObj && conquest) {
        // A building whose hit points are gone is left at once: it is removed at the frame's end.
        if (auto* building = control.TargetObj->GetComponent<TownBuildingHealth>(); building != nullptr && building->HitPoints() <= 0) {
            control.TargetObj = nullptr;
            control.bLockFindTarget = false;
        }
    }
    const bool skill = control.StateCharacter == eState::AttackingSkill;
    // Comes before the return for running attacks, so an order can redirect a hero tower during a
    // basic attack, but not during a skill.
    if (isHeroesTower && !skill) KingOrders();
    // A running attack is not interrupted by a search, a walk or a new blow. Both the state and
    // the animator are asked, so the unit waits until neither shows an attack.
    if (control.StateCharacter == eState::AttackingBasic || control.StateCharacter == eState::AttackingSkill ||
        control.AnimatorStateIs("Basic") || control.AnimatorStateIs("basic2")) {
        return;
    }
    // A town has no bridges.
    if (match != nullptr) {
        const glm::vec3 here = GetTransform().Position();
        for (const auto* bridge : {&match->Bridge1Trans, &match->Bridge2Trans}) {
            if (*bridge && glm::distance(here, (*bridge)->GetTransform().Position()) <= 1.0f) {
                bReachBridgeNearest = true;
                // On first reaching a bridge, the search time is set back so that the search below
                // is due in this same frame (once the clock is past 1 s) and the unit walks on
                // without a pause. The flag limits this to once; a unit standing near the bridge
                // would otherwise search every frame.
                if (!bridgeReachedOnce_) {
                    bridgeReachedOnce_ = true;
                    TimeOld = 0.0f;
                }
            }
        }
    }
    // A unit that cannot move drops a target that has left its range, since it has no way to
    // follow. This also bounds the towers' search, which has no radius of its own.
    if (!stats.isMover && control.TargetObj && Distance(GetEntity(), *control.TargetObj) > stats.Range) {
        control.TargetObj = nullptr;
        control.bLockFindTarget = false;
    }
    const float now = world.GetTime().Seconds();
    // Searching looks through many objects, so it runs at most about once a second, and not at all
    // while the target is locked.
    if (now - TimeOld >= 1.0f && !control.bLockFindTarget) {
        TimeOld = now;
        Search();
    }
    if (control.TargetObj && Distance(GetEntity(), *control.TargetObj) > stats.Range) {
        // With isTower set, false is passed whatever isMover says.
        control.MoveToTarget(control.TargetObj.Get(), isTower ? false : stats.isMover);
    }
    // Must run before the attack below: a cast it marks sets bActiveTuyetKy, which holds the
    // ordinary attack back.
    BotUltimate();
    // HitSpeedAdd divides the pause between attacks: with TimeAttack 1.5 and HitSpeedAdd 1.5, one
    // second has to pass.
    if (control.TargetObj && Distance(GetEntity(), *control.TargetObj) <= stats.Range && !control.bActiveTuyetKy &&
        now - timeAttack >= stats.TimeAttack / stats.HitSpeedAdd) {
        timeAttack = now;
        control.AttackSkill();
    }
}

// Turns the standing order into this frame's target and movement. It runs on each pass through
// Decide outside a skill, not at the pace of Search.
void AICard::KingOrders() {
    CharacterControl& control = *Controller;
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    switch (LevelAction) {
        case elevelAction::eToPoint:
            // Arrival means within 1 unit of the point; the order then changes to defence and the
            // marker is hidden.
            if (Distance(GetEntity(), posMoveTo) > 1.0f) {
                control.TargetObj = nullptr;
                control.MoveToPoint(posMoveTo);
            } else {
                LevelAction = elevelAction::eDefense;
                if (match != nullptr && match->EffectMovePoint) match->EffectMovePoint->SetActive(false);
            }
            break;
        case elevelAction::eDefense:
            // A defender looks for enemies within 7 units without waiting for the next search.
            // With none there, it walks home unless it already stands within 1 unit of it.
            if (!control.TargetObj) control.TargetObj = FindEnemy(7.0f);
            if (!control.TargetObj && Distance(GetEntity(), posInit) > 1.0f) control.MoveToPoint(posInit);
            break;
        case elevelAction::eAttack:
            if (!control.TargetObj) LevelAction = elevelAction::eDefense;
            break;
        case elevelAction::eNormal:
            // Returns instead of breaking, so the distance limit does not apply in this state.
            return;
    }
    // Comes after the order, so beyond the limit the walk home is the last movement given in this
    // call.
    CheckDistanceLimit();
}

void AICard::Search() {
    engine::World& world = GetWorld();
    CharacterControl& control = *Controller;
    CharacterStats& stats = *PlayerStats;
    auto& physics = world.Service<engine::PhysicsScene>();
    // Touching the opposing side's area counts as having crossed, so a troop placed over there is
    // not sent back to a bridge.
    const std::string_view opposingArea = stats.MyTeam == kTeamPlayer ? "AreaEnemyTeam" : "AreaPlayerTeam";
    for (engine::Collider* area :
         physics.OverlapSphere(GetTransform().Position(), 1.0f, physics.Layers().GetMask({"Area"}))) {
        if (area->GetEntity().Name() == opposingArea) {
            bInsideAreaOpponent = true;
            bReachBridgeNearest = true;
        }
    }
    if (isTower && !isHeroesTower) {
        // A plain tower takes the nearest of all its target tags at any distance; the range test
        // in Decide comes afterwards.
        control.TargetObj = Nearest({}, true, nullptr);
        return;
    }
    // A hero tower on its way or attacking by order keeps what the order set. In the other cases
    // the target is replaced, and cleared when no enemy is within the radius.
    if (!(isHeroesTower && (LevelAction == elevelAction::eToPoint || LevelAction == elevelAction::eAttack))) {
        control.TargetObj = FindEnemy(stats.RadiusSearchEmeny);
    }
    // Hero towers stop here, as KingOrders does their walking.
    if (control.TargetObj || isHeroesTower) return;
    if (InConquest()) {
        // In a town a troop with no unit in range goes for the nearest building, then a wall; a
        // defender wanders.
        if (stats.MyTeam == kTeamPlayer) {
            engine::Entity* building = FindBuilding();
            control.TargetObj = building != nullptr ? building : FindWall();
        }
        return;
    }
    WalkOn();
}

void AICard::WalkOn() {
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    CharacterControl& control = *Controller;
    CharacterStats& stats = *PlayerStats;
    // First leg of the way: the nearer bridge, with a tie going to the second. A missing bridge
    // leaves the unit without a new movement order.
    if (!bReachBridgeNearest) {
        engine::Entity* b1 = match->Bridge1Trans.Get();
        engine::Entity* b2 = match->Bridge2Trans.Get();
        if (b1 == nullptr || b2 == nullptr) return;
        engine::Entity* nearer = Distance(GetEntity(), *b1) < Distance(GetEntity(), *b2) ? b1 : b2;
        control.MoveToPoint(nearer->GetTransform().Position());
        return;
    }
    const bool player = stats.MyTeam == kTeamPlayer;
    // The goals are those of the other side: two tower points, the children of one object, and the
    // king tower.
    engine::Entity* points = (player ? match->posTowerEnemyTeam : match->posTowerPlayerTeam).Get();
    engine::Entity* king = (player ? match->KingEnemyTower : match->KingPlayerTower).Get();
    const auto& children = points != nullptr ? points->GetTransform().Children() : std::vector<engine::Transform*>{};
    // Missing points arrive as an empty list, so one size test covers both cases. Without a king
    // tower no goal is chosen either.
    if (children.size() < 2 || king == nullptr) return;
    const glm::vec3 p0 = children[0]->Position();
    const glm::vec3 p1 = children[1]->Position();
    const float a = Distance(GetEntity(), p0);
    const float b = Distance(GetEntity(), p1);
    const float k = Distance(GetEntity(), *king);
    glm::vec3 goal;
    bool sidePoint = true;
    // The nearest of the three goals wins. Distances 6, 9 and 8 to the first point, the second
    // point and the king give the first point; 5, 5 and 8 give the second, as a tie between the
    // points goes there. A tie with the king goes to the king.
    if (a < b && a < k) {
        goal = p0;
    } else if (b <= a && b < k) {
        goal = p1;
    } else {
        goal = king->GetTransform().Position();
        sidePoint = false;
    }
    control.MoveToPoint(goal);
    // The side points are places, not targets, so on arrival the nearest tower is looked up.
    // Decide then walks to it or strikes it in the same frame.
    if (sidePoint && Distance(GetEntity(), goal) <= 1.0f) control.TargetObj = FindTowers();
}

void AICard::BotUltimate() {
    CharacterControl& control = *Controller;
    CharacterStats& stats = *PlayerStats;
    if (!control.TargetObj || control.StateCharacter == eState::AttackingSkill) return;
    const bool inRange = Distance(GetEntity(), *control.TargetObj) <= stats.RangerSkill;
    // The bot rule covers units whose owner is recorded with Online 0, outside replays.
    // DaDungTuyetKy limits it to one cast, and the mana must suffice at that moment.
    const bool bot = stats.IconSkill && !InReplay() && UserOwner && UserOwner->Base.Online == 0 && !DaDungTuyetKy &&
                     stats.CheckManaBot();
    if (bot) {
        bool cast = false;
        if (stats.Targetdes2 == targetDes::_MySelf) {
            cast = stats.MaxHP != 0 && stats.HP / stats.MaxHP == 0;
        } else if (inRange) {
            // The draw is repeated on each pass while the conditions hold, so a failed draw delays
            // the cast and does not cancel it.
            cast = engine::Random::Of(GetWorld()).Range(1, 3) == 2;
        }
        if (cast) {
            // Marks the cast, spends the unit's one use and takes the mana together, so the next
            // pass cannot pay for it again. The mark stays set if the target is out of skill range
            // now.
            control.bActiveTuyetKy = true;
            DaDungTuyetKy = true;
            stats.UseManaBot(stats.manaRequire);
        }
    }
    // A cast marked by the bot rule or by a replay step goes out once the target is in skill range.
    if (inRange && control.bActiveTuyetKy) control.SendReadyTuyetKy();
}
