#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Entity;
class World;
}  // namespace engine

// Components of other subsystems that the unit table names for a template ("components"): the
// action-effect managers, hit reactions and, later, the hero scripts. The subsystem that owns a
// component says how to add it, before the first unit or tower is built.
class UnitComponents {
public:
    using Maker = std::function<void(engine::Entity&)>;

    static UnitComponents& Of(engine::World& world);

    void Register(std::string name, Maker maker);
    // Adds the named component to `object`; false (logged) for a name no subsystem registered.
    bool Add(engine::Entity& object, std::string_view name) const;

private:
    std::map<std::string, Maker, std::less<>> makers_;
};
