#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

// What the deployment controller asks of a unit it has just created on the master: a unit that
// takes orders (its AICard) gets its name, team and owner on every client and its spawn point.
// The unit components implement it; a created object without it (a group card's carrier) is left
// as it came.
class UnitSpawnHooks {
public:
    virtual ~UnitSpawnHooks() = default;
    // Sends "SetPlayerDataNet" (name, team, owner) to all, buffered.
    virtual void SetTeam(const std::string& name, const std::string& team, std::int32_t idUser) = 0;
    virtual void SetPosSpawn(const glm::vec3& pos) = 0;
};
