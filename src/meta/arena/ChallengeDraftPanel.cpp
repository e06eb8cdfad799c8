/*
 * Builds the hidden draft panel under a battle scene's canvas and connects it to ChallengeSel,
 * which runs the draft, and to MainController, which receives its root. Register hands Build to
 * the battle scenes as a callback. Build stores the two rows, the choice tiles and the countdown
 * in the slots that ChallengeSel indexes during the draft.
 */
#include "meta/arena/ChallengeDraftPanel.h"

#include "battle/BattleScenes.h"
#include "battle/match/MainController.h"
#include "meta/arena/ChallengeSel.h"
#include "meta/hub/MenuHubBuilder.h"
#include "model/ui/CardInfo.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace challenge_draft_panel {
namespace {

using engine::Entity;
namespace ui = engine::ui;

using MenuHubBuilder::Object;

// The tile is left active; ChallengeSel::Start hides the row tiles and HideSelect the choice
// tiles.
Entity& Tile(engine::World& world, Entity& parent, std::string name, glm::vec3 at) {
    Entity& tile = Object(world, parent, std::move(name));
    tile.GetTransform().SetLocalPosition(at);
    auto& info = tile.AddComponent<CardInfo>();
    info.Icon = tile.AddComponent<ui::Image>();
    return tile;
}

}  // namespace

void Build(engine::World& world, const std::function<Entity*(std::string_view)>& find) {
    Entity* canvas = find("CanvasRoot");
    if (canvas == nullptr) {
        world.GetLog().Error("battle scenes: no CanvasRoot; the challenge draft is left out");
        return;
    }
    Entity& root = Object(world, *canvas, "ChallengeSel");
    root.SetActive(false);
    auto& panel = root.AddComponent<ChallengeSel>();
    for (std::size_t i = 0; i < ChallengeSel::kPoolSize; ++i) {
        // Tiles stand 60 apart, centred on zero: i = 0 gives -210 and i = 7 gives 210.
        const float x = -210.0f + 60.0f * static_cast<float>(i);
        Entity& own = Tile(world, root, "CardPlayer" + std::to_string(i + 1), {x, -300.0f, 0.0f});
        // MoveCard looks for this component to slide a picked card in; without it the tile would
        // just appear in place.
        own.AddComponent<ui::PanelSlide>();
        panel.listCardPlayer[i] = own;
        Entity& opp = Tile(world, root, "CardEnemy" + std::to_string(i + 1), {x, 300.0f, 0.0f});
        opp.AddComponent<ui::PanelSlide>();
        panel.listCardEnemy[i] = opp;
    }
    for (std::size_t i = 0; i < panel.cards.size(); ++i) {
        const float x = i == 0 ? -90.0f : 90.0f;
        Entity& tile = Tile(world, root, "CardChoose" + std::to_string(i + 1), {x, 0.0f, 0.0f});
        auto& choose = tile.AddComponent<CardChallengChoose>();
        tile.AddComponent<ui::Button>().OnClick().AddCall(choose, "Click");
        // The rest point lies above its choice tile, towards the opponent's row. Click passes it
        // to MoveCard as the start of the slide for the card that goes to the opponent.
        Entity& rest = Object(world, root, "PosRest" + std::to_string(i + 1));
        rest.GetTransform().SetLocalPosition({x, 150.0f, 0.0f});
        choose.PosRest = rest;
        panel.cards[i] = choose;
    }
    panel.CountDownTx = Object(world, root, "CountDownTx").AddComponent<ui::Label>();
    // Set here as well as in ChallengeSel's Awake and Start, so the panel can be found while its
    // root is inactive.
    ChallengeDraft::SetInstance(world, &panel);
    if (Entity* controllerObject = find("MainController")) {
        if (auto* controller = controllerObject->GetComponent<MainController>()) controller->ChallengeScript = root;
    }
}

void Register(engine::World& world) { BattleScenes::AddToEveryScene(world, Build); }

}  // namespace challenge_draft_panel
