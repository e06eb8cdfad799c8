#include "battle/MainController.h"

#include "battle/gerenciar_jogo1.h"
#include "model/state/DataManager.h"
#include "platform/core/World.h"

MainController* MainController::instance(engine::World& world) {
    return world.Slot<engine::Handle<MainController>>().Get();
}

MainController* MainController::instance() { return instance(engine::World::Current()); }

const engine::CallTable* MainController::Callables() const {
    static const auto table =
        engine::CallTable::Of<MainController>().Add("SyncTimeGamePlay", &MainController::SyncTimeGamePlay);
    return &table;
}

void MainController::Awake() { GetWorld().Slot<engine::Handle<MainController>>() = this; }

void MainController::Start() {
    DataManager* data = DataManager::Instance();
    if (data == nullptr || !data->mListPlayerinBattle || !data->User) return;
    for (const auto& entry : *data->mListPlayerinBattle) {
        if (entry && entry->Id() == data->User->Id()) myUser = entry;
    }
}

void MainController::SyncTimeGamePlay(float timeCD) {
    if (gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(GetWorld())) match->timeStartLoad = timeCD;
}

void MainController::SpawnBuilding(const std::string& /*type*/, int /*indexSlotSelect*/) { ++DragRequests; }

void MainController::DestroyCurrentBuilding() {}
