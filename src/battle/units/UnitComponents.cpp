#include "battle/units/UnitComponents.h"

#include "platform/core/World.h"

UnitComponents& UnitComponents::Of(engine::World& world) { return world.Slot<UnitComponents>(); }

void UnitComponents::Register(std::string name, Maker maker) { makers_.insert_or_assign(std::move(name), std::move(maker)); }

bool UnitComponents::Add(engine::Entity& object, std::string_view name) const {
    auto it = makers_.find(name);
    if (it == makers_.end()) {
        object.GetWorld().GetLog().Warning("unit templates: no component '{}' is known; '{}' is built without it", name,
                                           object.Name());
        return false;
    }
    it->second(object);
    return true;
}
