#pragma once

#include "platform/core/ScreenRef.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"

#include <cstdint>
#include <optional>

namespace engine {
class Entity;
}
class dados_hero;
class evolucaook;

// What the card panels of the Deck page (collection tiles, slot tiles, the information and
// level-up panels) use of the menu hub. The hub implements it and registers itself in the World's
// DeckHubRef while it exists; a panel without a hub skips those calls.
namespace cards {

class DeckHub {
public:
    virtual ~DeckHub() = default;
    // Copies bar pictures: not upgradable, upgradable.
    virtual std::optional<engine::Sprite> XpNormalSprite() const = 0;
    virtual std::optional<engine::Sprite> XpUpSprite() const = 0;
    // Closes the button group of every collection tile that has it open.
    virtual void UnselectAllCollect() = 0;
    // The card whose details are selected.
    virtual void SetSlotRoleJoinSele(std::int32_t id) = 0;
    // Reads the replace mode and the chosen card from the preferences and shows the card.
    virtual void ShowHideCardReplace() = 0;
    // Puts DataManager.RoleSelectToJoin into the king-tower slot.
    virtual void socket9_hero() = 0;
    // Shows king candidate `id` (1..) with DataManager.RoleSelectToJoin.
    virtual void ReplaceKing(std::int32_t id) = 0;
    // The tutorial pointer and the first deck slot's picture (the pointer's place at the deck step).
    virtual engine::Entity* TutorialHand() const = 0;
    virtual engine::Entity* FirstSlotPicture() const = 0;
    // The card information panel (`telaequip`) and the level-up panel (`LvlUpPanel`).
    virtual dados_hero* InfoPanel() const = 0;
    virtual evolucaook* LevelUpPanel() const = 0;
    // The redraw after a change of the owned cards.
    virtual void LoadCardJoinBattle() = 0;
    virtual void UpdateCardListCollect() = 0;
};

}  // namespace cards

struct DeckHubRef {
    engine::ScreenRef<cards::DeckHub> Hub;
    static DeckHubRef& Of(engine::World& world) { return world.Slot<DeckHubRef>(); }
    static cards::DeckHub* Current() { return Of(engine::World::Current()).Hub.Get(); }
};
