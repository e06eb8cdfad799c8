#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

#include <string>
#include <string_view>

// A placement area of the battle field, named after what it covers: while the pointer is over an
// area forbidden to this client's team, the deployment controller refuses a drop.
class colidir_over : public engine::Component {
public:
    colidir_over() = default;
    colidir_over(const colidir_over&) = default;

    // Whether an area of this name forbids drops to a client of `myTeam`.
    static bool Forbids(std::string_view areaName, std::string_view myTeam);
    // Whether the name is one of the field's placement areas.
    static bool IsAreaName(std::string_view areaName);

    void OnPointerEnter();
    void OnPointerExit();
};

// The empty marker that a placement preview carries while it follows the pointer.
class CollisionCheck : public engine::Component {
public:
    CollisionCheck() = default;
    CollisionCheck(const CollisionCheck&) = default;
};

// A hand slot ("card1" to "card4"): the pointer over it counts as over the card panel, and the
// dragged card shows in its slot again while the pointer is there.
class checkDragCard : public engine::Component,
                      public engine::ui::IPointerEnterHandler,
                      public engine::ui::IPointerExitHandler {
public:
    checkDragCard() = default;
    checkDragCard(const checkDragCard&) = default;
    bool isOver = false;
    void OnPointerEnter(const engine::ui::PointerEventData& data) override;
    void OnPointerExit(const engine::ui::PointerEventData& data) override;
};

// The card panel: the pointer entering it counts as over the card panel.
class CardGroup : public engine::Component,
                  public engine::ui::IPointerEnterHandler,
                  public engine::ui::IPointerExitHandler,
                  public engine::ui::IPointerUpHandler {
public:
    CardGroup() = default;
    CardGroup(const CardGroup&) = default;
    void OnPointerEnter(const engine::ui::PointerEventData& data) override;
    void OnPointerExit(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;
};
