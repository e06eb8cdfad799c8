#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Entity;
class World;
}  // namespace engine

// The JSON tables that templates are built from (shots, skill objects, their effects): one object
// per template in a named section, read by name when the template is first used.
namespace template_table {

using nlohmann::json;

// An item's value, or `fallback` when it is missing or of another type.
template <typename T>
T Get(const json& item, const char* key, T fallback) {
    auto it = item.find(key);
    if (it == item.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}

// The table of `resource` when it is an object holding the object `section`; null, logged as
// `what`, otherwise.
std::shared_ptr<const json> Load(engine::World& world, std::string_view resource, std::string_view what,
                                 const char* section);

void WarnUnknownKind(engine::World& world, std::string_view what, const std::string& name);

using ItemBuilder = std::function<void(engine::Entity& root, const json& item)>;
// The builder of one item, or none to leave the item out (the chooser logs why).
using BuilderChooser = std::function<ItemBuilder(const std::string& name, const json& item)>;

// The chooser that builds each item by its "kind" through `kinds` (a map from kind names to
// builders); an item of no known kind is left out with a warning that names `what`.
template <typename Kinds>
BuilderChooser ByKind(engine::World& world, std::string_view what, const Kinds& kinds) {
    return [&world, what, &kinds](const std::string& name, const json& item) -> ItemBuilder {
        auto kind = item.is_object() ? kinds.find(Get<std::string>(item, "kind", "")) : kinds.end();
        if (kind != kinds.end()) return kind->second;
        WarnUnknownKind(world, what, name);
        return {};
    };
}

// Registers `prefix` + name for each item of the table's `section` that the chooser gives a builder
// (a path already registered is left as it is); returns the paths of those items.
std::vector<std::string> RegisterEach(engine::World& world, const std::shared_ptr<const json>& table,
                                      const char* section, std::string_view prefix, const BuilderChooser& choose);

}  // namespace template_table
