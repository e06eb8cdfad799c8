#pragma once

#include <cstddef>

namespace engine {
class Entity;
class Transform;
class World;
}  // namespace engine
class dados_hero;
class evolucaook;
class gerenciarcarta;
class JoinSlot;

// The objects of the Deck page's card panels, as the menu scene lays them out: each builder makes
// the panel under `parent` with its parts wired. Called inside a build scope (a scene builder or a
// test), so the components wake after their values are set.
namespace card_panels {

inline constexpr std::size_t kInfoRows = 11;
inline constexpr std::size_t kLevelUpRows = 6;

// The card information panel ("telaequip"), hidden, with its 11 row slots.
dados_hero& BuildInfoPanel(engine::World& world, engine::Transform* parent);
// The level-up panel ("LvlUpPanel"), hidden, with its 6 increase rows.
evolucaook& BuildLevelUpPanel(engine::World& world, engine::Transform* parent);
// One collection tile with its three looks and its button group, on an object of the layout or a
// new one (hidden until the hub uses it).
gerenciarcarta& AttachCollectionTile(engine::World& world, engine::Entity& tile);
gerenciarcarta& BuildCollectionTile(engine::World& world, engine::Transform* parent);
// One deck slot tile on its card picture (the Image on `picture`), with its copies bar on
// `copiesBar` (a new child when null).
JoinSlot& AttachSlotTile(engine::World& world, engine::Entity& picture, engine::Entity* copiesBar);

}  // namespace card_panels
