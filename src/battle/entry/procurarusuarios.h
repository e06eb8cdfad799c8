#pragma once

#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <string>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// The matchmaking lobby of the menu: finds or creates a ranked room of the player's arena, mode and
// challenge flag, gives every arrival a side, shows both teams' names, lets the master wait 5 s and
// fill the empty slots with bot names, tells everyone to prepare and reports the participants to the
// game server; the server's room event (or its bot event, through LoadGame) starts the loading scene.
// Its remote calls go through the network view on its own object. Its room handlers act only while
// the panel's object is active (the room layer notifies active objects only).
class procurarusuarios : public engine::Component, public screens::Lobby {
public:
    static constexpr float kWaitSeconds = 5.0f;
    static procurarusuarios* Instance();
    static procurarusuarios* Instance(engine::World& world);

    procurarusuarios() = default;
    procurarusuarios(const procurarusuarios&) = default;

    // Scene values.
    engine::Handle<engine::ui::Image> arenas;
    engine::Handle<engine::ui::Label> tempotx, SearchOpp, TimeWait;
    std::vector<engine::Handle<engine::ui::Image>> listPlayerIcon, listEnemyIcon;
    engine::Handle<engine::Entity> MultiPlanel, ClosePanel, GoFightStart;
    bool FightAI = false;

    // State.
    int LevelRange = 1;
    int ModePvP = 0, ArenaPvP = 0;
    std::vector<std::string> listPlayerShow;
    int icountShowPlayer = 0, icountShowEnemy = 0;
    int icountTeamAI1 = 0, icountTeamAI2 = 0;
    float tempo = 0.0f;
    bool bfullRoom = false, requestAI = false, bAIJoinFull = false, bClose = false;
    int vitoric = 0;
    // Game time at which the call to prepare for the battle arrived; below zero before it.
    float prepareLoadAt = -1.0f;

    void Show(int _iMode);
    void Close();
    void Hide();
    void LoadGame() override;
    void InitTeamInfo(std::string team, std::string nick, int lvl, int Victorys, int idUser);
    void PrepareLoad();

    // Room notifications.
    void OnRandomJoinFailed();
    void OnJoinedRoom();
    void OnPlayerLeftRoom();
    void OnLeftRoom();

    engine::Sequence ShowAIJoin();
    engine::Sequence StartGame();

    void Awake() override;
    void Start() override;
    void Update() override;
    const engine::CallTable* Callables() const override;

private:
    bool ShowName(std::vector<engine::Handle<engine::ui::Image>>& slots, int& counter, const std::string& nick);
    void RecountTeams();
    // Names the first free bot slot (0 or 1) of a team from `counter` on; false when both are named.
    bool AddBotName(std::vector<engine::Handle<engine::ui::Image>>& slots, const char* prefix, int& counter);
};
