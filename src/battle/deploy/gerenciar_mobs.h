#pragma once

#include "model/records/UserGameKV.h"
#include "model/records/UserRoleKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The bot player of one participant who is not online, on the master only: it waits, picks a card
// of the participant's deck, pays it from the elixir pool that every bot of the client shares,
// picks a spawn point by the state of two towers and deploys the card through the master's spawn.
// It also fills the skill-mana bar that the participant's units spend.
class gerenciar_mobs : public engine::Component {
public:
    using UserGameKV = Zentrik::Common::GameLogic::UserGameKV;
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;
    using ObjectRef = engine::Handle<engine::Entity>;

    gerenciar_mobs() = default;
    gerenciar_mobs(const gerenciar_mobs&) = default;

    // The elixir pool that every bot of the client (the World) shares: 0 to 10.
    static float& elixir2(engine::World& world);

    Zentrik::Common::Ptr<UserGameKV> UserOwner;
    std::vector<std::shared_ptr<UserRoleKV>> listCard;
    std::vector<std::int32_t> waitList;
    float tempo = 0.0f;
    int local1 = 0;
    float manaSkill = 1.0f;
    float regenerador = 0.0f;
    // Spawn points of a team "Enemy" bot (spawn1 .. spawn4) and of any other (spawnP1 .. spawnP4),
    // at least 8 each; the two side towers whose state picks the array.
    std::array<std::vector<ObjectRef>, 4> spawn, spawnP;
    ObjectRef torre1, torre2, torre1P, torre2P;
    int vitoric = 0;
    ObjectRef vitor;

    void Start() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    // The position of a random unit of the other side, or the zero vector when there is none.
    glm::vec3 GetEnemyPosition() const;
    // The deck, most expensive first (by the owned card's cost); equal costs keep their order.
    std::vector<std::shared_ptr<UserRoleKV>> FindCardStrongest() const;
    // The spawn point for a card: element `local1` of the array the towers pick (card 21 on a
    // unit of the other side when there is one).
    glm::vec3 SpawnPoint(std::int32_t cardId) const;

    // Builds the bot template's spawn points and its tower names (the scene's side towers).
    static void BuildTemplate(engine::Entity& root);

private:
    engine::Sequence PlayLoop();
    bool firstStep_ = true;
    bool playing_ = false;
};
