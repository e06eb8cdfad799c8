#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace engine {
class Entity;
}  // namespace engine

// A battle unit as the king-tower hero commands see it: its team and owner, and the orders a
// selected king-tower hero takes. The unit components implement it.
class KingCommandTarget {
public:
    virtual ~KingCommandTarget() = default;
    virtual std::string UnitTeam() const = 0;
    virtual std::int32_t UnitOwnerId() const = 0;
    // Attack this target (eAttack) / walk to the point (eToPoint).
    virtual void OrderAttack(engine::Entity& target) = 0;
    virtual void OrderMoveTo(const glm::vec3& point) = 0;
};
