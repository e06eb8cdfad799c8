#pragma once

#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "support/ClientWorld.h"
#include "support/TempFolder.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

// A data folder of the test's own, removed afterwards, so preferences never reach the machine's.
struct TempDataFolder : TempFolder {
    engine::Settings Settings() const {
        engine::Settings settings;
        settings.Set(std::string(engine::setting::DataFolder), Path().string());
        return settings;
    }
};

// One client with a battle scene loaded, on the manual clock.
struct MatchTestWorld : ClientWorld {
    explicit MatchTestWorld(engine::World& world, const char* scene = "gameplayAI") : ClientWorld(world) {
        Install();
        {
            engine::World::Scope scope(world);
            data->User = std::make_shared<Zentrik::Common::GameLogic::UserGameKV>();
            data->MyTeam = "Player";
        }
        world.GetScenes().LoadScene(scene);
        world.Step(kFrame);  // the scene loads
    }

    gerenciar_jogo1& Match() { return *gerenciar_jogo1::GamePlay(world); }
    // An offline room of one, as training plays in: this client is its master.
    void EnterOfflineRoom() {
        auto& room = engine::realtime::RoomClient::Of(world);
        room.SetOfflineMode(true);
        Step();
        room.CreateRoom("training", {});
        Step();
    }
    // One frame of `dt` that ends with the match clock at `clock`.
    void FrameEndingAt(float clock, float dt = kFrame) {
        Match().timeStartLoad = clock - dt;
        world.Step(dt);
    }
    static std::string Text(const gerenciar_jogo1::ObjectRef& object) {
        auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
        return label != nullptr ? label->Text() : std::string("<no label>");
    }
    static bool Shown(const gerenciar_jogo1::ObjectRef& object) { return object && object->ActiveSelf(); }
};
