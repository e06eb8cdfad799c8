/*
 * Keeps one table per World from component name to the function that adds it. Both Register
 * overloads store an EntryMaker and both Add overloads end in one lookup, so there is a single
 * path to maintain.
 */
#include "battle/units/UnitComponents.h"

#include "platform/core/World.h"

#include <nlohmann/json.hpp>

UnitComponents& UnitComponents::Of(engine::World& world) { return world.Slot<UnitComponents>(); }

void UnitComponents::Register(std::string name, Maker maker) {
    // The plain maker is wrapped in one that ignores the entry.
    Register(std::move(name), EntryMaker([maker = std::move(maker)](engine::Entity& object, const nlohmann::json&) {
                 maker(object);
             }));
}

void UnitComponents::Register(std::string name, EntryMaker maker) {
    // Registering a name again replaces the earlier maker.
    makers_.insert_or_assign(std::move(name), std::move(maker));
}

bool UnitComponents::Add(engine::Entity& object, std::string_view name) const {
    // Static, so the reference handed to the maker stays valid after the call.
    static const nlohmann::json noEntry = nlohmann::json::object();
    return Add(object, name, noEntry);
}

bool UnitComponents::Add(engine::Entity& object, std::string_view name, const nlohmann::json& entry) const {
    auto it = makers_.find(name);
    if (it == makers_.end()) {
        object.GetWorld().GetLog().Warning("unit templates: no component '{}' is known; '{}' is built without it", name,
                                           object.Name());
        return false;
    }
    it->second(object, entry);
    return true;
}
