/*
 * Turns a JSON resource into entity templates. Load parses and checks the text; RegisterEach then
 * walks one section, asks the chooser for a builder per item and registers it under prefix plus
 * name. The registered functions share ownership of the parsed table.
 */
#include "skills/TemplateTable.h"

#include "platform/core/World.h"
#include "platform/storage/Resources.h"

namespace template_table {

std::shared_ptr<const json> Load(engine::World& world, std::string_view resource, std::string_view what,
                                 const char* section) {
    auto asset = engine::Resources::LoadText(world, resource);
    if (!asset) {
        world.GetLog().Error("{}: no resource '{}'", what, resource);
        return nullptr;
    }
    // With exceptions off, malformed text comes back as a discarded value, which the next test
    // catches.
    json parsed = json::parse(asset->text, nullptr, false);
    // The order matters: contains must precede the indexing, which would insert a null for a
    // missing key.
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains(section) || !parsed[section].is_object()) {
        world.GetLog().Error("{}: '{}' has no table '{}'", what, resource, section);
        return nullptr;
    }
    return std::make_shared<const json>(std::move(parsed));
}

void WarnUnknownKind(engine::World& world, std::string_view what, const std::string& name) {
    world.GetLog().Warning("{}: '{}' has no known kind; it is left out", what, name);
}

std::vector<std::string> RegisterEach(engine::World& world, const std::shared_ptr<const json>& table,
                                      const char* section, std::string_view prefix, const BuilderChooser& choose) {
    std::vector<std::string> paths;
    auto items = table->find(section);
    // The table pointer itself must not be null, so a failed Load has to be handled before this
    // call.
    if (items == table->end() || !items->is_object()) return paths;
    auto& templates = world.GetTemplates();
    for (const auto& [name, item] : items->items()) {
        ItemBuilder build = choose(name, item);
        if (!build) continue;
        std::string path = std::string(prefix) + name;
        // Listed before the Has test, so the result also names paths registered earlier. Prefix
        // "a/" and item "b" give "a/b".
        paths.push_back(path);
        if (templates.Has(path)) continue;
        const json* entry = &item;
        // The builder keeps the table alive: the entry points into it.
        templates.Register(path, [table, entry, build](engine::Entity& root) { build(root, *entry); });
    }
    return paths;
}

}  // namespace template_table
