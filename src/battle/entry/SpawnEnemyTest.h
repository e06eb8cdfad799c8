#pragma once

#include "model/records/CardBase.h"
#include "model/records/UserGameKV.h"
#include "model/records/UserRoleKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Entity;
}  // namespace engine

// The skill test of the scene "gameplaySkill": the tested card (DataManager::idRoleTest) against
// passive dummies. On its first frame it locks the opponent's units and the own units' health;
// 5 s later it places a dummy at every child of the scene object "DemoCard" + card id, and 2 s
// after that it lifts the locks that the card's rule lifts and places the tested hero (with its
// ally, for the cards that bring one) at the first player spawn point.
class SpawnEnemyTest : public engine::Component {
public:
    using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;

    // The dummy: card 10 with 300 hit points.
    static constexpr std::int32_t kDummyCard = 10;
    static constexpr std::int32_t kDummyHP = 300;
    // The ally that the cards with one bring along.
    static constexpr std::int32_t kAllyCard = 26;

    // What the tested card changes of the test.
    struct Rule {
        bool Ally = false;        // card 26 is placed before the tested hero
        bool LockAI = true;       // the dummies do not act
        bool LockHealth = true;   // the own units take no damage
        bool operator==(const Rule&) const = default;
    };
    static Rule RuleFor(std::int32_t card);

    // A fresh level-1 role of the card, with the card's values (`maxHP` in place of its hit points
    // when above 0).
    static std::shared_ptr<UserRoleKV> TestRole(const CardBase& card, std::int32_t maxHP = 0);

    // Scene data: item 0 is where the tested hero and its ally appear.
    std::vector<engine::Handle<engine::Entity>> PosSpawnPlayer;
    // Filled from the "DemoCard" object's children.
    std::vector<engine::Handle<engine::Entity>> PosSpawnEnemy;
    std::shared_ptr<UserGameKV> userPlayer, userEnemy;
    // Set once the tested hero has been placed.
    bool Placed = false;

    void Start() override;

private:
    engine::Sequence PlaceUnits();
    // Appends the card's test role to the user's roles; false (logged) when the card is unknown.
    bool AddRole(UserGameKV& user, std::int32_t card, std::int32_t maxHP = 0);
};
