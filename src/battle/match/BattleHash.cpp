/*
 * Reduces a battle to one 64-bit number so that two runs or two clients can be compared. Both
 * hashes take a snapshot from Units, sort it by their own key so the World's order has no
 * influence, and feed it to the FNV-1a mixer field by field. StateHash covers positions, while
 * OutcomeHash covers the winner and crowns instead.
 */
#include "battle/match/BattleHash.h"

#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/AICard.h"
#include "battle/units/CharacterStats.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string_view>

namespace battle_hash {

namespace {

// FNV-1a, 64 bits.
class Fnv1a {
public:
    void Mix(const void* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= static_cast<const unsigned char*>(bytes)[i];
            // The product wraps modulo 2^64. XOR before multiply is what makes this FNV-1a;
            // swapping the two steps changes every hash.
            hash_ *= 1099511628211ull;
        }
    }
    // The text, then a zero byte, so that two texts cannot run into each other.
    void MixText(std::string_view text) {
        const unsigned char end = 0;
        Mix(text.data(), text.size());
        // Without it "ab" then "c" would mix the same bytes as "a" then "bc".
        Mix(&end, 1);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::vector<Unit> Units(engine::World& world) {
    std::vector<Unit> units;
    for (auto* stats : world.FindComponents<CharacterStats>()) {
        auto* ai = stats->GetComponent<AICard>();
        if (ai != nullptr && ai->isDrag) continue;
        units.push_back({stats->GetEntity().Name(), stats->GetTransform().Position(), stats->HP});
    }
    return units;
}

std::uint64_t StateHash(engine::World& world) {
    std::vector<Unit> units = Units(world);
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        if (a.Name != b.Name) return a.Name < b.Name;
        if (a.Position.x != b.Position.x) return a.Position.x < b.Position.x;
        return a.Position.z < b.Position.z;
    });
    Fnv1a hash;
    for (const auto& unit : units) {
        hash.MixText(unit.Name);
        for (float v : {unit.Position.x, unit.Position.y, unit.Position.z}) {
            // -0 and 0 are one position.
            std::uint32_t bits = std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v);
            hash.Mix(&bits, sizeof bits);
        }
        hash.Mix(&unit.HP, sizeof unit.HP);
    }
    return hash.Value();
}

std::uint64_t OutcomeHash(engine::World& world, const std::string& winner) {
    std::vector<Unit> units = Units(world);
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        if (a.Name != b.Name) return a.Name < b.Name;
        // Health breaks ties between equal names: two units of one name with 300 and 120 HP are
        // always mixed 120 first, and full ties mix the same bytes in either order.
        return a.HP < b.HP;
    });
    std::int32_t crowns[2] = {0, 0};
    // Without a match both crown counts are mixed as 0.
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world)) {
        crowns[0] = match->Realscore_playerBlueTeam;
        crowns[1] = match->Realscore_PlayerRedTeam;
    }
    Fnv1a hash;
    hash.MixText(winner);
    hash.Mix(crowns, sizeof crowns);
    for (const auto& unit : units) {
        hash.MixText(unit.Name);
        hash.Mix(&unit.HP, sizeof unit.HP);
    }
    return hash.Value();
}

}  // namespace battle_hash
