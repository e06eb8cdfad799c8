#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {
class Entity;
class Transform;
class World;
namespace ui {
class Label;
}
}  // namespace engine
class gerenciar_menu1;

// The menu hub's part of the scene "menu", from the resource "Menu/MenuHub" (JSON):
//   "objects"   the hub's objects as a tree: "name", "children", "active" (default true), "pos"
//               (local), and "ui", the components the object carries (one word or a list):
//               label, image, button ("click": the hub method it calls), slider, scroll, animator,
//               slide, input, say (the dialogue panel with its two sides), pagesnap (the page strip);
//   "arenas"    the arena pictures by arena number;
//   "effects"   the currency effect templates by resource path: "pieces", one list of three
//               waypoints per flying piece; "coin" and "gem" name the hub's two;
//   "posGoldInit", "posGemInit"   the fly-ins' start points.
// The hub's fields take the objects of their own names ("card1" .. "card8" fill `card`, and so on).
// Later panels add their objects to the resource and bind them in their own builders through Find.
namespace MenuHubBuilder {

inline constexpr std::string_view Resource = "Menu/MenuHub";

struct Built {
    gerenciar_menu1* Hub = nullptr;
    // Every object of the layout by name (the first of a name).
    std::map<std::string, engine::Entity*, std::less<>> Objects;

    engine::Entity* Find(std::string_view name) const;
    // The object the hub was built under (the menu's canvas), where the pages put their panels.
    engine::Entity* Top() const;
};

// A UI object (engine::ui::Object, a bare rectangle) named `name` under `parent`, as the menu's pages
// build theirs.
engine::Entity& Object(engine::World& world, engine::Entity& parent, std::string name);
// A label Object of a fixed text of the menu's translation step, plain or rich as that step has it.
engine::ui::Label& FixedLabel(engine::World& world, engine::Entity& parent, std::string name);

// Builds the hub under `parent`; registers the effect templates. A missing or malformed resource
// is logged and gives a bare hub.
Built Build(engine::World& world, engine::Transform* parent);

}  // namespace MenuHubBuilder
