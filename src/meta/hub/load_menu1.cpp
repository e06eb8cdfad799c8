/*
 * Runs the wait and the background load as one sequence, which ends quietly if no load operation
 * comes back and otherwise checks progress once a frame.
 */
#include "meta/hub/load_menu1.h"

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

void load_menu1::Start() { StartSequence("LoadMenu", LoadMenu()); }

engine::Sequence load_menu1::LoadMenu() {
    co_await engine::Seconds{kWaitSeconds};
    auto operation = GetWorld().GetScenes().LoadSceneAsync("menu");
    if (!operation) co_return;
    operation->SetAllowSceneActivation(false);
    while (operation->Progress() < 0.9f) co_await engine::NextFrame{};
    operation->SetAllowSceneActivation(true);
    while (!operation->IsDone()) co_await engine::NextFrame{};
}
