#pragma once

namespace engine {
class Transform;
class World;
namespace ui {
class ListView;
}
}  // namespace engine
class Load_battleInvite;
class modotreino;
class procurarusuarios;

// The menu's ways into a battle, built under the menu's canvas; the menu hands the two panels to
// its hub (gerenciar_menu1::PvPPanel, TrainingPanel).
namespace EntryPanels {

// "PvPPanel", hidden: the ranked lobby with its network view, the arena picture, the search and
// waiting texts, the three slots a side (the middle ones under "MultiPlanel"), the close button and
// the fight banner "GoFightStart".
procurarusuarios& BuildLobbyPanel(engine::World& world, engine::Transform* parent);
// "TrainingPanel", hidden: the training countdown's texts, the close button and "FightGo".
modotreino& BuildTrainingPanel(engine::World& world, engine::Transform* parent);
// "FriendlyRoom": the friendly rooms with their network view.
Load_battleInvite& BuildFriendlyRoom(engine::World& world, engine::Transform* parent);
// The friendly offers' row templates of the clan feed `list`, under `parent`: "Battle1" (one a side,
// with the owner's nick "NickOwnerTx") and "Battle2" (two a side), each hidden, with the join
// button under "msgroot", whose animator plays the open and close clips.
void AddFriendlyRows(engine::World& world, engine::Transform* parent, engine::ui::ListView& list);

}  // namespace EntryPanels
