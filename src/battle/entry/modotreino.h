#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace engine {
class Entity;
namespace ui {
class Label;
}
}  // namespace engine

// The training panel of the menu: an offline room of one, the player reported alone (game type 0),
// a trainer's name for the bot, a 5 s countdown, then the loading scene (or the skill test scene
// when DataManager::bTestSkill is set). Its room handlers act only while its object is active.
class modotreino : public engine::Component {
public:
    static constexpr float kCountdownSeconds = 5.0f;

    modotreino() = default;
    modotreino(const modotreino&) = default;

    engine::Handle<engine::ui::Label> tempotx, Prepare, TimeWait;
    engine::Handle<engine::Entity> ClosePanel, FightGo;

    float tempo = 0.0f;
    int nomejogador = 0;
    int estrategia = 0;
    bool bClose = false;
    bool startGame = false;

    void Show();
    void Close();
    void Hide();

    void OnConnectedToMaster();
    void OnCreatedRoom();
    void OnJoinedRoom();
    void OnLeftRoom();

    void Update() override;
    const engine::CallTable* Callables() const override;

private:
    engine::Sequence StorePreferencesAgain();
    engine::Sequence StartSequenceGame();
    void StorePreferences();

    bool createRoomWhenReady_ = false;
};
