#pragma once

#include "platform/core/ScreenRef.h"
#include "platform/core/World.h"

#include <cstdint>

namespace engine {
class Entity;
}
class CardInfo;

// What a card tile needs of the screens around it that live in other areas. The conquest attack
// and the clan card picker implement these and register themselves in the World's CardTileHooks
// while they exist; a tile whose side is absent logs the call and does nothing.
namespace card_tile {

// The conquest attack (its controller, the town scene's tutorial pointers and the skill button).
class ConquestHand {
public:
    virtual ~ConquestHand() = default;
    // Shows the selection marker under the tile at (3, 7, 0) and makes the tile the card to deploy.
    virtual void SelectCard(CardInfo& tile) = 0;
    // No card to deploy.
    virtual void ClearSelection() = 0;
    // Deploys one trained unit of the card at the stored ground point; the hero's object, or null.
    virtual engine::Entity* SpawnCard(std::int32_t index) = 0;
    // Shows or hides the town's tutorial hand and arrow.
    virtual void ShowTutorialPointers(bool hand, bool arrow) = 0;
    // Whether the deployed hero carries a skill icon; binds the skill button to it.
    virtual bool HasSkillIcon(engine::Entity& hero) const = 0;
    virtual void SetSkillForHero(engine::Entity& hero) = 0;
};

// The open card picker of a clan card request.
class DonatePicker {
public:
    virtual ~DonatePicker() = default;
    // Makes the tile the picked card and shows the selection border under it at (0, 0, 0).
    virtual void Pick(CardInfo& tile) = 0;
};

}  // namespace card_tile

struct CardTileHooks {
    engine::ScreenRef<card_tile::ConquestHand> Conquest;
    engine::ScreenRef<card_tile::DonatePicker> Donate;
    static CardTileHooks& Of(engine::World& world) { return world.Slot<CardTileHooks>(); }
};
