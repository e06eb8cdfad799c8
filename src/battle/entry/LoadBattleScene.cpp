/*
 * Defines how the battle loading scene is put together and registers that builder under the name
 * that LoadGame asks for. The builder creates one canvas, places load_battle1 beside its room view
 * on one entity, and fills the component's pointers with the loader, texts and images it drives.
 */
#include "battle/entry/LoadBattleScene.h"

#include "battle/entry/BattleEntry.h"
#include "battle/entry/load_battle1.h"
#include "model/ui/ClientState.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneLoader.h"

namespace {

using engine::Entity;
using engine::World;
namespace ui = engine::ui;

using engine::ui::Element;

void BuildLoadBattle(World& world) {
    // Done before any component of the scene is added, so they find the client state in place.
    clientstate::EnsureClientState(world);
    Entity& canvas = Element(world, "Canvas", nullptr);
    engine::Transform* top = &canvas.GetTransform();
    Entity& root = Element(world, "load_battle", top);
    root.AddComponent<engine::realtime::RoomView>().SetSceneViewId(battle_entry::kLoadBattleViewId);
    auto& load = root.AddComponent<load_battle1>();
    Entity& progress = Element(world, "LoadingProgress", top);
    auto& loader = progress.AddComponent<ui::SceneLoader>();
    loader.SetProgressLabel(&Element(world, "Percent", &progress.GetTransform()).AddComponent<ui::Label>());
    // The loader lives on its own entity, with the percent label as its child; load_battle1 only
    // holds a pointer to it.
    load.LoadingProgress = &loader;
    Entity& wait = Element(world, "WaitOpponent", top);
    load.WaitOpponent = &wait.AddComponent<ui::Label>("Waiting for opponent...");
    // Hidden at first; load_battle1 holds the label to show it.
    wait.SetActive(false);
    load.KingPlayerTeamImg = &Element(world, "KingPlayerTeam", top).AddComponent<ui::Image>();
    load.KingEnemyTeamImg = &Element(world, "KingEnemyTeam", top).AddComponent<ui::Image>();
    // Three slots a side fit the largest mode, 6 participants. All four lists are filled together,
    // so index i means the same slot in each.
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i);
        load.NickPlayerTeamTx.emplace_back(&Element(world, "NickPlayer" + n, top).AddComponent<ui::Label>());
        load.NickEnemyTeamTx.emplace_back(&Element(world, "NickEnemy" + n, top).AddComponent<ui::Label>());
        load.CountryPlayerTeamImg.emplace_back(&Element(world, "CountryPlayer" + n, top).AddComponent<ui::Image>());
        load.CountryEnemyTeamImg.emplace_back(&Element(world, "CountryEnemy" + n, top).AddComponent<ui::Image>());
    }
}

}  // namespace

void InstallLoadBattleScene(World& world) {
    world.GetScenes().RegisterScene(std::string(battle_entry::kLoadBattleScene), BuildLoadBattle);
}
