#pragma once

#include "model/records/UserRoleKV.h"
#include "model/ui/CardTileHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "town/TownNeighbours.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Entity;
class Transform;
class World;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

class CardInfo;
class ItemAward;

// The controller of a conquest attack on another player's town, which the town scene has loaded in
// conquest mode. It shows the town with a start button first (while IDBattleTown is -1), charges 5
// gems at the start, gives the player a hand of the hero cards with trained troops, creates a troop
// where the player taps the ground, counts destroyed buildings into a percentage and up to three
// stars, runs the clock, decides the result once, reports it and shows the reward boxes or the
// defeat summary. The battle plays in an offline room of one player; the town defends itself.
class ConquestGP : public engine::Component, public town_neighbours::Conquest, public card_tile::ConquestHand {
public:
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;

    static constexpr float kBattleSeconds = 220.0f;
    static constexpr std::int64_t kStartGems = 5;
    static constexpr int kHandViews = 8;
    // How long a deployed troop may take to come back from the room layer.
    static constexpr float kTroopWait = 1.0f;

    ConquestGP() = default;
    ConquestGP(const ConquestGP&) = default;

    // The controller that started last in that World, while it lives.
    static ConquestGP* Instance(engine::World& world);
    static ConquestGP* Instance();

    float timeLeft = kBattleSeconds;
    float minutes = 0.0f, seconds = 0.0f;
    int Result = 0;  // 0 running, 1 victory, 2 defeat
    bool stop = false;
    bool KilledTownHall = false;
    int TotalBuilding = 0;
    int DestroyAmount = 0;
    int Star = 0;
    int PlayerCount = 0;
    int EnemyCount = 0;
    std::map<std::int32_t, int> CardUsed;
    std::vector<std::shared_ptr<UserRoleKV>> cardsjoin;
    glm::vec3 PosSpawn{0.0f};
    int GoldEnemy = 0, GemsEnemy = 0;
    int IndexRewardSelect = 0;
    engine::Handle<CardInfo> CardSel;
    bool one_click = false;
    float timer_for_double_click = 0.0f;
    float delay = 1.0f;
    // Why the attacked town did not load; set, there is no battle (nothing is charged, deployed or
    // reported) and the town scene sends the player back.
    std::optional<std::string> TownFailure;
    // The own troops still standing; nothing fills it.
    std::vector<engine::Handle<engine::Entity>> ListTroopPlayer;

    // Scene references.
    std::vector<engine::Handle<CardInfo>> Slots, SlotsUsed;
    std::vector<engine::Handle<engine::Entity>> stars;
    std::vector<engine::Handle<ItemAward>> CardReward;
    engine::Handle<engine::Entity> Award, Defeat, TownBtnWin, TownBtnDefeat;
    engine::Handle<engine::Entity> HeroesPanel, TimePanel, ResultPanel, ConquestStart, QuitView;
    engine::Handle<engine::ui::Label> timeBattle, PhanTram, BattleEndLabel, DescAward, EndIn, Conquestlabel;
    engine::Handle<engine::Transform> BuildingRoot, RootUI;
    engine::Handle<engine::Entity> CanvasRoot, Select, ListSkill;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnConnectedToMaster();

    // Deploys one troop of the card at PosSpawn. The troop is created on the room's next pump, so
    // nothing is returned: once it exists it goes to the card's hand tile, whose skill button it
    // takes when it has a skill.
    engine::Entity* SpawnCard(std::int32_t cardId) override;
    // The networked unit of team "Player" or "Enemy"; its view id (0 when refused).
    std::int32_t SpawnPlayer(const std::string& resource, const glm::vec3& position);
    std::int32_t SpawnEnemy(const std::string& resource, const glm::vec3& position);
    // A barracks defender at that position.
    std::int32_t SpawnEnemy(const glm::vec3& position);
    // A defender of that card index, only counted.
    void SpawnEnemy(int index);
    void SpawnSlot(int) {}
    void AddCardUsed(std::int32_t cardId);
    void CheckWin();
    void OpenRewardRemain();
    void CheckTroopPlayerDie(engine::Entity& troop);
    void CheckReEnableCard(std::int32_t cardId);
    void CheckSkillActived(engine::Entity& hero);

    // Buttons and message-box results.
    void StartConquest();
    void LoadCityBuild(int button);
    void QuitBattle_Click();
    void QuitProcess(int button);
    void BackView();

    // The town's side.
    void CheckDestroyAllBuilding(HX::Building& building) override;
    void SetEnemyResources(int gold, int gems) override;
    void SpawnAt(const glm::vec3& point) override;
    // The attacked town did not load, fully or in part (`why`): there is no battle.
    void TownNotLoaded(const std::string& why);

    // The hand cards' side.
    void SelectCard(CardInfo& tile) override;
    void ClearSelection() override;
    void ShowTutorialPointers(bool hand, bool arrow) override;
    bool HasSkillIcon(engine::Entity& hero) const override;
    void SetSkillForHero(engine::Entity& hero) override;

    const engine::CallTable* Callables() const override;

private:
    int BattleId() const;
    std::int32_t SpawnUnit(const std::string& team, const std::string& resource, const glm::vec3& position, int& count);
    void SetBattlePanels(bool battle);
    void EndBattle();
    void DebugDoubleTap(float dt);
    engine::Sequence BuildingSort();
    engine::Sequence ShowResult(bool victory);
    // Hands each deployed troop to its tile once the room layer has created it.
    void HandTroopsToTiles();
    void FillBattleSlot();

    bool createRoomWhenReady_ = false;
    // A troop asked of the room layer and the hand tile that deployed it.
    struct Deployed {
        std::int32_t View = 0;
        engine::Handle<CardInfo> Tile;
        float AskedAt = 0.0f;
    };
    std::vector<Deployed> deployed_;
};
