#pragma once

#include <nlohmann/json_fwd.hpp>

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
    // A component whose values sit in the template's own entry of the table (a hero script's
    // shots, for one).
    using EntryMaker = std::function<void(engine::Entity&, const nlohmann::json& entry)>;

    static UnitComponents& Of(engine::World& world);

    void Register(std::string name, Maker maker);
    void Register(std::string name, EntryMaker maker);
    // Adds the named component to `object`; false (logged) for a name no subsystem registered.
    // `entry` is the template's entry (an empty object where there is none).
    bool Add(engine::Entity& object, std::string_view name) const;
    bool Add(engine::Entity& object, std::string_view name, const nlohmann::json& entry) const;

private:
    std::map<std::string, EntryMaker, std::less<>> makers_;
};
