#pragma once

#include <cstddef>

namespace engine {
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
// One collection tile with its three looks and its button group (hidden until the hub uses it).
gerenciarcarta& BuildCollectionTile(engine::World& world, engine::Transform* parent);
// One deck slot tile (its card picture is the Image on the tile's "card" child).
JoinSlot& BuildSlotTile(engine::World& world, engine::Transform* parent, int slot);

}  // namespace card_panels
