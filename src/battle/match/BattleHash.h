#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

// Hashes of what a client holds of a battle: FNV-1a over its units in a fixed order, so a run with
// the same seed and inputs prints the same value everywhere. The training battle's test pins one
// and two battle clients compare the other, so the bytes mixed and their order stay as they are.
namespace battle_hash {

// A unit as the hashes see it.
struct Unit {
    std::string Name;
    glm::vec3 Position;
    std::int32_t HP;
};
// Every unit of the battle, in the World's order; a card being dragged from the hand is none.
std::vector<Unit> Units(engine::World& world);

// The final state of one run: every unit's name, position and health, in name order (then x, then z).
std::uint64_t StateHash(engine::World& world);
// What every client of a battle holds alike after its end: the winner ("Player", "Enemy", "draw",
// or empty), both crown counts, and every unit's name and health in name order. Positions stay
// out: a client that follows the master places units from the state stream.
std::uint64_t OutcomeHash(engine::World& world, const std::string& winner);

}  // namespace battle_hash
