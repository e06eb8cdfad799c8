/*
 * Registers three scene builders, which the world runs when it loads a scene of that name. Each
 * builder makes a root "Canvas" and hangs its widgets under it. The load and hub scenes ensure the
 * client state before anything else, so either can be loaded first. The hub builder's result is
 * handed from page builder to page builder.
 */
#include "client/MenuScenes.h"

#include "battle/entry/EntryPanels.h"
#include "battle/entry/modotreino.h"
#include "battle/entry/procurarusuarios.h"
#include "locale/TranslateMenuScene.h"
#include "meta/arena/ArenaPage.h"
#include "meta/conquest/ConquestPage.h"
#include "meta/deck/DeckPage.h"
#include "meta/hub/MenuHubBuilder.h"
#include "meta/hub/gerenciar_menu1.h"
#include "meta/hub/load_menu1.h"
#include "meta/rewards/Admob.h"
#include "meta/rewards/JournalCanvas.h"
#include "meta/shop/ShopPage.h"
#include "model/ui/ClientState.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "social/ChatClanBuilder.h"
#include "social/clan/ClanPageBuilder.h"
#include "social/history/LogWindowBuilder.h"
#include "social/replays/ReplaysPage.h"

namespace {

using engine::Entity;
using engine::Transform;
using engine::World;
namespace ui = engine::ui;

void BuildLoadMenu(World& world) {
    clientstate::EnsureClientState(world);
    Entity& canvas = ui::Element(world, "Canvas", nullptr);
    ui::AddLabel(world, "Loading", &canvas.GetTransform());
    world.CreateEntity("load_menu").AddComponent<load_menu1>();
}

// "procurar_user2", the older offline search: a bare scene whose one button returns to "menu".
class BackToMenu : public engine::Component {
public:
    BackToMenu() = default;
    BackToMenu(const BackToMenu&) = default;
    void Back() { GetWorld().GetScenes().LoadScene(menuscenes::MenuScene); }
    const engine::CallTable* Callables() const override {
        // The button calls its handler by name, so "Back" must match the string given to AddButton
        // in BuildOfflineSearch. The table is static: built once and shared by all instances.
        static const auto table = engine::CallTable::Of<BackToMenu>().Add("Back", &BackToMenu::Back);
        return &table;
    }
};

// Needs no client state, unlike the other two scenes: its button only loads another scene.
void BuildOfflineSearch(World& world) {
    Entity& canvas = ui::Element(world, "Canvas", nullptr);
    auto& back = canvas.AddComponent<BackToMenu>();
    ui::AddButton(world, "BackBtn", &canvas.GetTransform(), back, "Back");
}

void BuildMenu(World& world) {
    clientstate::EnsureClientState(world);
    Entity& canvas = ui::Element(world, "Canvas", nullptr);
    Transform* top = &canvas.GetTransform();
    MenuHubBuilder::Built built = MenuHubBuilder::Build(world, top);
    gerenciar_menu1& hub = *built.Hub;
    // The page builders take `built`, so the hub must stand before them.
    deck_page::Build(world, built);
    shop_page::Build(world, built);
    clan_page::Build(world, built);
    log_window::Build(world, built);
    arena_page::Build(world, built);
    replays_page::Build(world, built);
    conquest_page::Build(world, built);
    // The hub keeps plain pointers to these two panels, while the friendly room and the chat are
    // built without being handed to it here.
    hub.PvPPanel = &EntryPanels::BuildLobbyPanel(world, top);
    hub.TrainingPanel = &EntryPanels::BuildTrainingPanel(world, top);
    EntryPanels::BuildFriendlyRoom(world, top);
    ChatClanBuilder::Build(world, top);
    // Last, once every panel stands: the fixed labels take the panels' objects of their names.
    TranslateMenuScene::AddToScene(canvas);
    // Kept across scenes: made by the first menu of a run.
    Plaudo::JournalCanvas::EnsureBuilt(world);
    Admob::EnsureBuilt(world);
}

}  // namespace

void InstallMenuScenes(World& world) {
    world.GetScenes().RegisterScene(std::string(menuscenes::LoadMenuScene), BuildLoadMenu);
    world.GetScenes().RegisterScene(std::string(menuscenes::MenuScene), BuildMenu);
    world.GetScenes().RegisterScene(std::string(menuscenes::OfflineSearchScene), BuildOfflineSearch);
}
