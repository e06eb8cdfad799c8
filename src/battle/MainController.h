#pragma once

#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace engine {
class Entity;
}  // namespace engine

// The battle scene's deployment controller: its network view carries the spawn, clock-sync and
// challenge-draft remote calls; it holds the match clock split for replays and creates every
// networked unit on the room's master.
class MainController : public engine::Component {
public:
    using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;

    MainController() = default;

    // The World's deployment controller, or null.
    static MainController* instance();
    static MainController* instance(engine::World& world);

    // Scene data.
    engine::Handle<engine::Entity> CanvasRoot, Player_Towers, Enemy_Towers;

    // The match clock split, written each frame by the match manager.
    float Minutes = 0.0f, Seconds = 0.0f, Milisecond = 0.0f;
    Zentrik::Common::Ptr<UserGameKV> myUser;

    void Awake() override;
    void Start() override;
    const engine::CallTable* Callables() const override;

    // Remote-call target: the master's match clock.
    void SyncTimeGamePlay(float timeCD);

    // The card drag: its start and its cancel by a scroll of the screen.
    void SpawnBuilding(const std::string& type, int indexSlotSelect);
    void DestroyCurrentBuilding();
    // How many drags were started (the drag itself is not built yet).
    int DragRequests = 0;
};
