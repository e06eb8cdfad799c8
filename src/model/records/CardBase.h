#pragma once

#include "model/records/GameObj.h"

#include <cstdint>
#include <vector>

// The static definition of one card, all values at level 1, from the downloaded card database.
// A new one has every number zero and every text absent; a child missing from the database leaves
// the field so.
class CardBase {
public:
    std::int32_t id = 0;
    Zentrik::Common::NullableString name;  // text id of the card's name
    std::int32_t timeRequest = 0;          // elixir cost
    std::int32_t hitPoint = 0;
    std::int32_t damage = 0;
    Zentrik::Common::NullableString targetDesc;  // text id; empty when the card names no target
    Zentrik::Common::NullableString speedDesc;
    Zentrik::Common::NullableString RarityDesc;  // "common", "Rare", "Epic" or "Legendary", exactly
    Zentrik::Common::NullableString Type;
    float range = 0;
    float hitSpeed = 0;  // seconds between hits
    float moveSpeed = 0;
    float regen = 0;
    std::int32_t count = 0;  // units the card deploys
    float delayAttack = 0;
    float spawnTime = 0;
    float price = 0;
    Zentrik::Common::NullableString DescCard;
    std::int32_t ShieldHitPoint = 0;
    std::int32_t AreaDamage = 0;
    std::int32_t DeathDamage = 0;
    std::int32_t CrowTowerDamage = 0;
    float ManaRequire = 0;
    // Parallel ";"-separated growth rules: attribute names, the level below which each still grows,
    // and the growth per level.
    Zentrik::Common::NullableString IndexLvlUp;
    Zentrik::Common::NullableString LimitLvlUp;
    Zentrik::Common::NullableString PercentUp;
};

// The card database: ActorCollection / DataSet / CardInfo, in file order.
class ActorBaseContainer {
public:
    std::vector<std::shared_ptr<CardBase>> actors;
};
