/*
 * Runs the chest opening as a scene of its own. Register stores a builder that makes a canvas with
 * an inactive opening screen beneath it and hands that screen to a ChestOpenScene. Start then
 * shows the screen, and Update watches for it to become inactive and loads the scene named in
 * DataManager.PreviousScene.
 */
#include "meta/chests/ChestOpenScene.h"

#include "meta/chests/ChestOpeningBuilder.h"
#include "meta/chests/abrirbaus.h"
#include "model/state/DataManager.h"
#include "model/ui/ClientState.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace chestopenscene {

void Register(engine::World& world) {
    world.GetScenes().RegisterScene(std::string(SceneName), [](engine::World& w) {
        clientstate::EnsureClientState(w);
        engine::Entity& canvas = w.CreateEntity("Canvas");
        engine::ui::RectOf(canvas);
        engine::Entity& screen = w.CreateEntity("OpenChestPanel", &canvas.GetTransform());
        engine::ui::RectOf(screen);
        abrirbaus& opening = ChestOpeningBuilder::Build(w, screen);
        screen.SetActive(false);
        canvas.AddComponent<ChestOpenScene>().Screen = &opening;
    });
}

}  // namespace chestopenscene

void ChestOpenScene::Start() {
    auto* screen = Screen.Get();
    if (screen == nullptr) return;
    screen->Show();
    // Show may leave the screen inactive; shown_ then stays false, so Update does not take it for
    // a closed one.
    shown_ = screen->GetEntity().ActiveSelf();
}

void ChestOpenScene::Update() {
    auto* screen = Screen.Get();
    if (!shown_ || left_ || screen == nullptr || screen->GetEntity().ActiveSelf()) return;
    // Set before the lookup, so a missing return scene is logged once and not on every update.
    left_ = true;
    DataManager* data = DataManager::Instance(GetWorld());
    const std::string back = data != nullptr ? data->PreviousScene.value_or("") : std::string();
    if (!GetWorld().GetScenes().HasScene(back)) {
        GetWorld().GetLog().Error("chest opening: no scene '{}' to return to", back);
        return;
    }
    GetWorld().GetScenes().LoadScene(back);
}
