/*
 * Turns pointer movement over the arena and the cards into flags on the MainController, which
 * describe where a dragged card is. colidir_over sets isWrongplace from the area's entity name and
 * the local team, using the name lists below. checkDragCard and CardGroup report the pointer over
 * the card interface through OverCardUI, and checkDragCard also switches the selected card's
 * highlight through the match manager. Without a controller, no flag is touched.
 */
#include "battle/deploy/DeployAreas.h"

#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/units/UnitContext.h"
#include "model/state/DataManager.h"
#include "platform/core/World.h"

#include <algorithm>
#include <array>

namespace {

// Areas closed to both sides, whatever the local team is.
constexpr std::array<std::string_view, 9> kBothTeams = {
    "enemyRight",    "enemyLeft",      "enemyMain",      "PlayerRight", "PlayerLeft",
    "PlayerMain",    "areaRiverLock",  "areaRiverLock1", "areaRiverLock2"};
// Closed to the "Enemy" team only, except "walllock", which stands in both half lists and so
// blocks either team.
constexpr std::array<std::string_view, 5> kPlayerHalf = {"areaPlayerLockFull", "areaPlayerLockEnd",
                                                         "areaPlayerLockRight", "areaPlayerLockLeft", "walllock"};
constexpr std::array<std::string_view, 5> kEnemyHalf = {"areaEnemyLockFull", "areaEnemyLockEnd",
                                                        "areaEnemyLockRight", "areaEnemyLockLeft", "walllock"};

template <std::size_t N>
bool In(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Names must match exactly. "areaPlayerLockEnd" is forbidden to "Enemy" and allowed to "Player";
// for a team that is neither, only the kBothTeams names are forbidden.
bool colidir_over::Forbids(std::string_view areaName, std::string_view myTeam) {
    if (In(kBothTeams, areaName)) return true;
    if (myTeam == "Enemy") return In(kPlayerHalf, areaName);
    if (myTeam == "Player") return In(kEnemyHalf, areaName);
    return false;
}

// Tells whether a name is in one of the lists, regardless of team.
bool colidir_over::IsAreaName(std::string_view areaName) {
    return In(kBothTeams, areaName) || In(kPlayerHalf, areaName) || In(kEnemyHalf, areaName);
}

void colidir_over::OnPointerEnter() {
    MainController* controller = MainController::instance(GetWorld());
    if (controller != nullptr && Forbids(GetEntity().Name(), unit_context::LocalTeam())) controller->isWrongplace = true;
}

void colidir_over::OnPointerExit() {
    MainController* controller = MainController::instance(GetWorld());
    // Same test as on entry, so leaving an area that is open to this team does not clear the flag.
    if (controller != nullptr && Forbids(GetEntity().Name(), unit_context::LocalTeam())) controller->isWrongplace = false;
}

void checkDragCard::OnPointerEnter(const engine::ui::PointerEventData&) {
    isOver = true;
    MainController* controller = MainController::instance(GetWorld());
    if (controller == nullptr) return;
    controller->OverCardUI = true;
    // Only the card being dragged reacts: with IndexSlotSelect 2, that is the entity named
    // "card2". OverCardUI above is set with or without a drag.
    if (controller->IsDrag() && GetEntity().Name() == "card" + std::to_string(controller->IndexSlotSelect)) {
        if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) {
            match->ShowCardSelect(controller->IndexSlotSelect, true);
        }
    }
}

void checkDragCard::OnPointerExit(const engine::ui::PointerEventData&) {
    isOver = false;
    MainController* controller = MainController::instance(GetWorld());
    if (controller == nullptr) return;
    // Mirrors the entry: the highlight goes off only for the selected slot's own card, while
    // OverCardUI is cleared for any card.
    if (controller->IsDrag() && GetEntity().Name() == "card" + std::to_string(controller->IndexSlotSelect)) {
        if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) {
            match->ShowCardSelect(controller->IndexSlotSelect, false);
        }
    }
    controller->OverCardUI = false;
}

void CardGroup::OnPointerEnter(const engine::ui::PointerEventData&) {
    if (MainController* controller = MainController::instance(GetWorld())) controller->OverCardUI = true;
    GetWorld().GetLog().Info("Mouse enter");
}

void CardGroup::OnPointerExit(const engine::ui::PointerEventData&) { GetWorld().GetLog().Info("Mouse exit"); }

void CardGroup::OnPointerUp(const engine::ui::PointerEventData&) { GetWorld().GetLog().Info("Mouse up"); }
