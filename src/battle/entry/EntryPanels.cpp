/*
 * Builds the menu's entry widgets in code and hands their addresses to the components that drive
 * them. Each panel is one entity carrying its controller, and the controller's fields are filled
 * here, so a widget left out stays unset there. Buttons are tied to a component and the name of
 * one of its calls. The friendly rows differ: they are registered with the list view as hidden
 * templates.
 */
#include "battle/entry/EntryPanels.h"

#include "battle/entry/BattleEntry.h"
#include "battle/entry/Load_battleInvite.h"
#include "battle/entry/modotreino.h"
#include "battle/entry/procurarusuarios.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"

#include <string>

namespace EntryPanels {

namespace ui = engine::ui;
using engine::Entity;
using engine::Transform;

namespace {

// "ClosePanel" with its button "BtnClose", which closes `panel`.
Entity& AddClosePanel(engine::World& world, Transform* parent, engine::Component& panel) {
    Entity& close = ui::Element(world, "ClosePanel", parent);
    // The button names its call as text, so the panel's component must list "Close" in its call
    // table.
    ui::AddButton(world, "BtnClose", &close.GetTransform(), panel, "Close");
    return close;
}

// Row must have a JoinBtn field and a "JoinRoom" entry in its call table; both friendly row types
// get them this way.
template <typename Row>
Row& AddFriendlyRow(engine::World& world, const char* name, Transform* parent, ui::ListView& list) {
    Entity& row = ui::Element(world, name, parent);
    Entity& root = ui::Child(row, "msgroot");
    // The animator sits on "msgroot" because FriendlyRow::SetBattle looks up that child by name
    // and takes its animator.
    root.AddComponent<engine::Animator>();
    auto& item = row.AddComponent<Row>();
    item.JoinBtn = &ui::AddButton(world, "JoinBtn", &root.GetTransform(), item, "JoinRoom");
    row.SetActive(false);
    // The template is registered under the row's own name. Pointers set on it are redirected to a
    // copy's widgets by the row's OnCopied, so a new widget field needs a line there as well.
    list.AddTemplate(name, row);
    return item;
}

}  // namespace

procurarusuarios& BuildLobbyPanel(engine::World& world, Transform* parent) {
    Entity& panel = ui::Element(world, "PvPPanel", parent, false);
    panel.AddComponent<engine::realtime::RoomView>().SetSceneViewId(battle_entry::kLobbyViewId);
    auto& lobby = panel.AddComponent<procurarusuarios>();
    Transform* p = &panel.GetTransform();
    lobby.arenas = &ui::AddImage(world, "arenas", p);
    lobby.tempotx = &ui::AddLabel(world, "tempotx", p);
    lobby.SearchOpp = &ui::AddLabel(world, "SearchOpp", p);
    lobby.TimeWait = &ui::AddLabel(world, "TimeWait", p);
    Entity& multi = ui::Element(world, "MultiPlanel", p, false);
    lobby.MultiPlanel = &multi;
    for (int i = 0; i < 3; ++i) {
        // Only index 1 goes under "MultiPlanel", so one switch shows or hides the middle slot of
        // both sides. The lists still run 0, 1, 2 from top to bottom of the loop, whatever the
        // parent.
        Transform* slots = i == 1 ? &multi.GetTransform() : p;
        lobby.listPlayerIcon.emplace_back(&ui::AddImage(world, "PlayerSlot" + std::to_string(i), slots, false));
        lobby.listEnemyIcon.emplace_back(&ui::AddImage(world, "EnemySlot" + std::to_string(i), slots, false));
    }
    lobby.ClosePanel = &AddClosePanel(world, p, lobby);
    lobby.GoFightStart = &ui::Element(world, "GoFightStart", p, false);
    return lobby;
}

modotreino& BuildTrainingPanel(engine::World& world, Transform* parent) {
    Entity& panel = ui::Element(world, "TrainingPanel", parent, false);
    auto& training = panel.AddComponent<modotreino>();
    Transform* p = &panel.GetTransform();
    training.tempotx = &ui::AddLabel(world, "tempotx", p);
    training.Prepare = &ui::AddLabel(world, "Prepare", p);
    training.TimeWait = &ui::AddLabel(world, "TimeWait", p);
    training.ClosePanel = &AddClosePanel(world, p, training);
    training.FightGo = &ui::Element(world, "FightGo", p, false);
    return training;
}

Load_battleInvite& BuildFriendlyRoom(engine::World& world, Transform* parent) {
    Entity& room = ui::Element(world, "FriendlyRoom", parent);
    // The view must be on the same entity as Load_battleInvite, which finds it with GetComponent
    // when it announces a participant.
    room.AddComponent<engine::realtime::RoomView>().SetSceneViewId(battle_entry::kFriendlyViewId);
    return room.AddComponent<Load_battleInvite>();
}

void AddFriendlyRows(engine::World& world, Transform* parent, ui::ListView& list) {
    auto& one = AddFriendlyRow<BattleFriendlyItem>(world, "Battle1", parent, list);
    // Only the one-a-side row shows the owner's nick; BattleFriendlyItem fills this label from the
    // battle record.
    one.NickOwnerTx = &ui::AddLabel(world, "NickOwnerTx", &one.GetTransform());
    AddFriendlyRow<Friendly2v2>(world, "Battle2", parent, list);
}

}  // namespace EntryPanels
