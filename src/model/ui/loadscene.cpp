#include "model/ui/loadscene.h"

#include "model/state/DataManager.h"
#include "platform/core/World.h"
#include "platform/ui/ScreenOrientation.h"

void loadscene::Awake() {
    GetWorld().Slot<engine::ui::ScreenOrientationState>().Value = engine::ui::ScreenOrientation::LandscapeLeft;
}

void loadscene::Start() { StartSequence(LoadLevel()); }

engine::Sequence loadscene::LoadLevel() {
    auto& log = GetWorld().GetLog();
    auto* data = DataManager::Instance(GetWorld());
    auto* loader = scene_loader.Get();
    if (data == nullptr || !data->nameScene || data->nameScene->empty()) {
        log.Error("loadscene: the client state names no scene to load");
    } else if (loader == nullptr) {
        log.Error("loadscene: no scene-loading screen to load '{}'", *data->nameScene);
    } else {
        loader->LoadScene(*data->nameScene);
    }
    co_return;
}
