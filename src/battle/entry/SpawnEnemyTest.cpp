/*
 * Stages a trial of one card inside a running battle scene. Start freezes the match through its
 * two lock flags and begins PlaceUnits, which works in two timed stages: first the dummies, then
 * the tested hero. For a unit to appear, AddRole first gives the participant a role built by
 * TestRole, and the controller is then asked to spawn the hero of the same card number. RuleFor
 * decides which locks are lifted and whether an ally comes along. If a needed object is missing,
 * the sequence ends early and the locks stay as they are at that point.
 */
#include "battle/entry/SpawnEnemyTest.h"

#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "platform/core/World.h"

#include <string>

// The order in the braces is Ally, LockAI, LockHealth. Card 17 gives {false, false, true}: no
// ally, the dummies act, and the own units' health stays locked. A card without a case gets the
// defaults, no ally and both locks kept.
SpawnEnemyTest::Rule SpawnEnemyTest::RuleFor(std::int32_t card) {
    switch (card) {
        case 9:
        case 40: return {true, true, true};
        case 17:
        case 48: return {false, false, true};
        case 45:
        case 54: return {false, false, false};
        default: return {};
    }
}

std::shared_ptr<SpawnEnemyTest::UserRoleKV> SpawnEnemyTest::TestRole(const CardBase& card, std::int32_t maxHP) {
    auto role = std::make_shared<UserRoleKV>();
    role->Base.RoleId = card.id;
    role->Base.Level = 1;
    // The dummy passes 300 and gets exactly that; the tested card and the ally pass nothing, so
    // maxHP is 0 and the card's own hit points apply.
    role->Attrib.MaxHP = maxHP > 0 ? maxHP : card.hitPoint;
    role->Attrib.Damage = card.damage;
    role->Attrib.MoveSpeed = card.moveSpeed;
    role->Attrib.HitSpeed = card.hitSpeed;
    role->Attrib.DelayAttack = card.delayAttack;
    role->Attrib.SpawnTime = card.spawnTime;
    role->Attrib.HPRegen = card.regen;
    role->Attrib.Range = card.range;
    role->Attrib.DeathDamage = card.DeathDamage;
    role->Attrib.AreaDamage = card.AreaDamage;
    role->Attrib.CrowTowerDamage = card.CrowTowerDamage;
    return role;
}

void SpawnEnemyTest::Start() {
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld());
    if (match == nullptr) {
        GetWorld().GetLog().Error("skill test: no match manager");
        return;
    }
    match->bIsLockAI = true;
    match->bLockHealth = true;
    if (match->name_aitx2) match->name_aitx2->SetActive(false);
    StartSequence(PlaceUnits());
}

bool SpawnEnemyTest::AddRole(UserGameKV& user, std::int32_t card, std::int32_t maxHP) {
    DataManager* data = DataManager::Instance(GetWorld());
    // The card container is tested first, so GetCardBase is not called before the card data exist;
    // either failure ends in the same logged error.
    auto base = data != nullptr && SaveData::actorBaseContainer() ? data->GetCardBase(card) : nullptr;
    if (!base) {
        GetWorld().GetLog().Error("skill test: card {} is not in the card database", card);
        return false;
    }
    if (!user.UserRoles) user.UserRoles = std::make_shared<std::vector<std::shared_ptr<UserRoleKV>>>();
    user.UserRoles->push_back(TestRole(*base, maxHP));
    return true;
}

engine::Sequence SpawnEnemyTest::PlaceUnits() {
    engine::World& world = GetWorld();
    engine::Log& log = world.GetLog();
    co_await engine::Seconds{5.0f};
    gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
    MainController* controller = MainController::instance(world);
    DataManager* data = DataManager::Instance(GetWorld());
    if (match == nullptr || controller == nullptr || data == nullptr || !data->User) {
        log.Error("skill test: the battle scene or the client state is missing");
        co_return;
    }
    if (match->HeroesPanel) match->HeroesPanel->SetActive(false);
    const std::int32_t tested = data->idRoleTest;
    PosSpawnEnemy.clear();
    const std::string demo = "DemoCard" + std::to_string(tested);
    if (engine::Entity* marks = world.Find(demo)) {
        for (engine::Transform* child : marks->GetTransform().Children()) PosSpawnEnemy.emplace_back(&child->GetEntity());
    } else {
        log.Error("skill test: the scene has no '{}'", demo);
    }
    userPlayer.reset();
    userEnemy.reset();
    if (data->mListPlayerinBattle) {
        for (const auto& entry : *data->mListPlayerinBattle) {
            if (!entry) continue;
            // The own user is recognised by id; any other entry becomes the opponent, and with
            // several of them the last one in the list is kept.
            if (entry->Id() == data->User->Id()) {
                userPlayer = entry;
            } else {
                userEnemy = entry;
            }
        }
    }
    if (!userPlayer || !userEnemy) {
        log.Error("skill test: the battle needs the own user and one other participant");
        co_return;
    }
    // The dummy role is added once and serves the spawns at all marks, each under the name
    // "p1_hero10".
    if (AddRole(*userEnemy, kDummyCard, kDummyHP)) {
        for (const auto& mark : PosSpawnEnemy) {
            if (mark) {
                controller->SpawnEnemy(userEnemy->Id(), "p1_hero" + std::to_string(kDummyCard),
                                       mark->GetTransform().Position());
            }
        }
    }
    // The result is kept across the wait, where it decides whether the tested hero is spawned.
    const bool testable = AddRole(*userPlayer, tested);
    co_await engine::Seconds{2.0f};
    // Both pointers are looked up again, because the scene objects may have gone during the two
    // seconds.
    match = gerenciar_jogo1::GamePlay(world);
    controller = MainController::instance(world);
    if (match == nullptr || controller == nullptr) co_return;
    const Rule rule = RuleFor(tested);
    match->bIsLockAI = rule.LockAI;
    match->bLockHealth = rule.LockHealth;
    if (PosSpawnPlayer.empty() || !PosSpawnPlayer[0]) {
        log.Error("skill test: the scene has no player spawn point");
        co_return;
    }
    const glm::vec3 at = PosSpawnPlayer[0]->GetTransform().Position();
    if (rule.Ally && AddRole(*userPlayer, kAllyCard)) {
        controller->SpawnPlayer(userPlayer->Id(), "p1_hero" + std::to_string(kAllyCard), at);
    }
    if (testable) controller->SpawnPlayer(userPlayer->Id(), "p1_hero" + std::to_string(tested), at);
    Placed = true;
}
