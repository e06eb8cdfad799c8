/*
 * Builds the arena page's objects and fills the handles that gerenciar_arenas, gerenciar_menu1 and
 * ChallengeMgr work with later. Build finds its anchors in what the hub's builder made, then
 * BuildList, BuildChangePanel and BuildChallenge add one subtree each and store its objects in the
 * component that uses them. Buttons are bound by method name, so the strings here must match what
 * the target component offers as callable. Parts that depend on the player's state start inactive.
 */
#include "meta/arena/ArenaPage.h"

#include "meta/arena/ChallengeMgr.h"
#include "meta/arena/gerenciar_arenas.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/ui/CardInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace arena_page {
namespace {

using engine::Entity;
namespace ui = engine::ui;

using MenuHubBuilder::FixedLabel;
using MenuHubBuilder::Object;

// A card tile: its picture, rarity frame and level.
Entity& CardTile(engine::World& world, Entity& parent, std::string name) {
    Entity& tile = Object(world, parent, std::move(name));
    auto& info = tile.AddComponent<CardInfo>();
    // The picture is an Image on the tile itself, while rarity and level sit on child objects, so
    // hiding the tile hides all three.
    info.Icon = tile.AddComponent<ui::Image>();
    info.Rarity = Object(world, tile, "Rarity").AddComponent<ui::Image>();
    info.LvlTxt = Object(world, tile, "LvlTxt").AddComponent<ui::Label>();
    tile.SetActive(false);
    return tile;
}

// Makes four arena rows and stores their parts by index. Objects are numbered from 1 and the
// arrays from 0, so k = 2 builds "Arena3" at y = -600 with the call "selectarena3".
void BuildList(engine::World& world, Entity& page, gerenciar_menu1& hub, gerenciar_arenas& arenas) {
    Entity& content = Object(world, page, "ContentArena");
    hub.ContentArena = content;
    // Pointers to the named handles let the loop below fill them by index. There are three for
    // four arenas because the first one has no locked state.
    engine::Handle<Entity>* unlocked[] = {&arenas.aren1, &arenas.aren2, &arenas.aren3};
    engine::Handle<Entity>* locked[] = {&arenas.aren1pb, &arenas.aren2pb, &arenas.aren3pb};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        Entity& arena = Object(world, content, "Arena" + n);
        arena.GetTransform().SetLocalPosition({0.0f, -300.0f * static_cast<float>(k), 0.0f});
        arenas.ArenaNameTx[k] = Object(world, arena, "ArenaName" + n + "Tx").AddComponent<ui::Label>();
        for (int i = 0; i < kTilesPerArena; ++i) {
            arenas.ListCardFoundArena[k].emplace_back(&CardTile(world, arena, "CardFound" + std::to_string(i)));
        }
        // Bound by name, so gerenciar_arenas must offer selectarena1 to selectarena4.
        Object(world, arena, "selectarena" + n).AddComponent<ui::Button>().OnClick().AddCall(arenas, "selectarena" + n);
        Entity& glow = Object(world, arena, "brilho" + n);
        glow.SetActive(false);
        arenas.brilho[k] = glow;
        // The picture pairs are numbered one below their arena: k = 1 gives "Arena2" its aren1 and
        // aren1pb. Without this skip, k - 1 would wrap around at k = 0 and index outside both
        // arrays.
        if (k == 0) continue;
        Entity& open = Object(world, arena, "aren" + std::to_string(k));
        open.AddComponent<ui::Image>();
        // The open picture starts hidden and the shut one stays visible, so an arena looks locked
        // until the two are switched.
        open.SetActive(false);
        *unlocked[k - 1] = open;
        Entity& shut = Object(world, arena, "aren" + std::to_string(k) + "pb");
        shut.AddComponent<ui::Image>();
        *locked[k - 1] = shut;
    }
}

// The panel's handles and its click go to the hub, not to gerenciar_arenas, and it stays hidden
// until the hub needs it.
void BuildChangePanel(engine::World& world, Entity& top, gerenciar_menu1& hub) {
    Entity& panel = Object(world, top, "ArenaUnlock");
    hub.ArenaUnlock = panel;
    hub.ArenaUnlockTx = Object(world, panel, "ArenaUnlockTx").AddComponent<ui::Label>();
    hub.IconArenaUnlock = Object(world, panel, "IconArenaUnlock").AddComponent<ui::Image>();
    Object(world, panel, "OpenUnlockArenaBtn").AddComponent<ui::Button>().OnClick().AddCall(hub, "OpenUnlockArena");
    panel.SetActive(false);
}

// Adds ChallengeMgr with the two subtrees it switches between: ChallengeSpecial for waiting or
// joining, and ChallengeProgress for a run under way.
void BuildChallenge(engine::World& world, Entity& content) {
    Entity& holder = Object(world, content, "ChallengeMgr");
    FixedLabel(world, holder, "lblChallengePage");
    auto& mgr = holder.AddComponent<ChallengeMgr>();
    Entity& join = Object(world, holder, "ChallengeSpecial");
    mgr.ChallengeSpecial = join;
    for (const char* fixed : {"lblSpecialChallenge", "lblRewardChallenge"}) FixedLabel(world, join, fixed);
    mgr.NextDateTimeTx = ui::Widget<ui::Label>(join, "NextDateTimeTx");
    mgr.TotalGoldSpecialTx = ui::Widget<ui::Label>(join, "TotalGoldSpecialTx");
    mgr.TotalCardSpecialTx = ui::Widget<ui::Label>(join, "TotalCardSpecialTx");
    // The method names given to the buttons here are looked up in ChallengeMgr::Callables.
    FixedLabel(world, ui::WidgetButton(join, "JoinBtn", mgr, "JoinClick").GetEntity(), "lblJoinChallenge");

    Entity& progress = Object(world, holder, "ChallengeProgress");
    mgr.ChallengeProgress = progress;
    for (const char* fixed : {"lblWinChallenge", "lblLoseChallenge", "lblReachChallenge"}) FixedLabel(world, progress, fixed);
    mgr.TotalWinTx = ui::Widget<ui::Label>(progress, "TotalWinTx");
    mgr.TotalWinProgressTx = ui::Widget<ui::Label>(progress, "TotalWinProgressTx");
    mgr.TotalGoldGetTx = ui::Widget<ui::Label>(progress, "TotalGoldGetTx");
    mgr.TotalCardGetTx = ui::Widget<ui::Label>(progress, "TotalCardGetTx");
    // The bound comes from the component's own array, so a changed kLossLimit also changes how
    // many markers are built.
    for (std::size_t i = 0; i < mgr.IconLose.size(); ++i) {
        mgr.IconLose[i] = Object(world, progress, "IconLose" + std::to_string(i + 1));
    }
    for (std::size_t i = 0; i < mgr.MatchReward.size(); ++i) {
        mgr.MatchReward[i] = Object(world, progress, "MatchReward" + std::to_string(i + 1));
    }
    mgr.ChestPanel = ui::WidgetButton(progress, "ChestPanel", mgr, "OpenChestClick").GetEntity();
    Entity& battle = ui::WidgetButton(progress, "BattleBtn", mgr, "BattleClick").GetEntity();
    FixedLabel(world, battle, "lblBattleChallenge");
    mgr.BattleBtn = battle;
    mgr.CloseBtn = ui::WidgetButton(progress, "CloseBtn", mgr, "CloseClick").GetEntity();
    // Off from the start, so both subtrees do not show together before ChallengeMgr::Start has
    // read the record.
    progress.SetActive(false);
}

}  // namespace

// A missing anchor costs just what depends on it. Without the hub, page or top object nothing is
// built; without the ScrollTivi content the arena list and the change panel are already in place
// and the challenge panel alone is dropped.
void Build(engine::World& world, const MenuHubBuilder::Built& built) {
    if (built.Hub == nullptr) return;
    gerenciar_menu1& hub = *built.Hub;
    Entity* page = built.Find("arenas_tela");
    Entity* top = built.Top();
    if (page == nullptr || top == nullptr) {
        world.GetLog().Error("menu layout: no arenas_tela; the arena page is left empty");
        return;
    }
    auto& arenas = page->AddComponent<gerenciar_arenas>();
    arenas.tela = *page;
    // Copies a handle that the hub's builder has to fill first, one reason this runs after it.
    arenas.tela2 = hub.telabatle;
    arenas.clik = Object(world, *page, "clik").AddComponent<engine::audio::AudioSource>();
    hub.click = Object(world, hub.GetEntity(), "click").AddComponent<engine::audio::AudioSource>();
    BuildList(world, *page, hub, arenas);
    BuildChangePanel(world, *top, hub);
    Entity* tivi = built.Find("ScrollTivi");
    Entity* tiviContent = tivi != nullptr ? tivi->Find("Content") : nullptr;
    if (tiviContent == nullptr) {
        world.GetLog().Error("menu layout: no ScrollTivi content; the challenge panel is left out");
        return;
    }
    BuildChallenge(world, *tiviContent);
}

}  // namespace arena_page
