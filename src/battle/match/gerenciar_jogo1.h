#pragma once

#include "model/records/UserGameKV.h"
#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class Label;
}  // namespace ui
}  // namespace engine

class controledetorre;
class gerenciar_mobs;

// The battle scene's match manager, one per client: the clock with overtime and the master's clock
// sync, elixir and the hand, towers and crowns, the intro, the end of the match and the set-up.
// The game's statics of this class (gameTimer, pode, elixir) are members of the World's one match
// manager; GamePlay() reaches it.
class gerenciar_jogo1 : public engine::Component, public screens::Match {
public:
    using ObjectRef = engine::Handle<engine::Entity>;
    using ObjectField = ObjectRef gerenciar_jogo1::*;
    using ObjectListField = std::vector<ObjectRef> gerenciar_jogo1::*;

    gerenciar_jogo1() = default;

    // The World's match manager, or null.
    static gerenciar_jogo1* GamePlay();
    static gerenciar_jogo1* GamePlay(engine::World& world);

    // The scene objects and templates a battle scene sets, by field name: every battle scene sets
    // each of them (units, deployment and the bot read several of them and stop where one is missing).
    struct NamedField {
        std::string_view Name;
        ObjectField Field;
    };
    struct NamedListField {
        std::string_view Name;
        ObjectListField Field;
        std::size_t MinCount;
    };
    static const std::vector<NamedField>& SceneObjectFields();
    static const std::vector<NamedListField>& SceneListFields();
    static const std::vector<NamedField>& TemplateFields();

    // ---- scene data ----
    int indexArena = 0;

    // Clock displays.
    ObjectRef horario, elixir2x, aviso60, aviso30, ExtraTimeGo, bonus_1, moretime, coroalaranja, coroaverde,
        countDownAudio, CountDownTx;
    // Elixir and hand.
    std::vector<ObjectRef> ListHealthRow;
    ObjectRef valorelixir, energia, noelixir, card1, card2, card3, card4, cardnext, b1, b2, b3, b4, todaarea, BarMana,
        checkShowMana, TutorialSkill, telacartas;
    ObjectRef AreaLockFullPlayer, AreaLockLeftPlayer, AreaLockRightPlayer, AreaLockEndPlayer, AreaLockFullEnemy,
        AreaLockLeftEnemy, AreaLockRightEnemy, AreaLockEndEnemy;
    ObjectRef areacompleta1, areaesq1, areadir1, semnada1;
    // Towers and crowns.
    ObjectRef dest1a, dest1b, dest1rei, dest2a, dest2b, dest2rei;
    ObjectRef PlayerLeft, PlayerRight, EnemyLeft, EnemyRight;
    ObjectRef valorverde, valorlaranja, TowerPointPlayer, TowerPointEnemy;
    std::vector<ObjectRef> TowerDestroyIcon;
    ObjectRef coroa1la, coroa2la, coroa3la, coroa1ve, coroa2ve, coroa3ve, RewardShowPanel;
    // Intro.
    ObjectRef camera1, nomearena, IntroTittle_enemy, IntroTittle_user, fight, boom, veio, telanegra, infouser,
        telascore, AnimBridge, TowerPlayerSpawn, TowerEnemySpawn;
    ObjectRef EffectSel, EffectSelKing, EffectMovePoint;
    // End of match.
    ObjectRef VictoryGo, DefeatGo, DrawGo, AnimatorResult, trofeu, comemora, perdeu, music3, EndGameSnd,
        LightPlayerTeam, LightEnemyTeam, ganhovitoria, GoldRewardTx, ChestRewardImg, Award;
    // Set-up.
    ObjectRef ArenaNameTx, name_playertx, name_aitx, name_aitx2, userverde, userlaranja, VictorsOpponent,
        TutorialSelect, TextTutorialSkill, SkillTutorialTx1, SkillTutorialTx2, FullChestTx, camPlayer, camEnemy,
        cameraControl, TexturePlayerRie, TexturePlayerLeft, TexturePlayerRight, TextureEnemyRie, TextureEnemyLeft,
        TextureEnemyRight, RootUI, SkillManaRow, HeroesPanel;
    // Shared with units, deployment and the bot.
    ObjectRef CameraDiePlayer, CameraDieEnemy, HandSkill, PlayerRei, EnemyRei, KingPlayerTower, KingEnemyTower,
        posTowerPlayerTeam, posTowerEnemyTeam, Bridge1Trans, Bridge2Trans;
    // Templates.
    ObjectRef SpawnEffect, DieEffect, skillIconPrefab, AIAutoSpawnPrefabs, PrefabInfoSpawn;

    // ---- clock ----
    float timeStartLoad = 0.0f;
    float gameTimer = 180.0f;
    int seconds = 0, minutes = 0;
    float seconds2 = 60.0f;
    int minutes2 = 0;
    std::string remainingTime;
    int extra = 0;
    int pode = 0;
    bool bStartCDTime = false;
    int icountTime = 10;
    int WinTeam = 0;
    int score_PlayerRedTeam = 0, score_playerBlueTeam = 0;
    int Realscore_playerBlueTeam = 0, Realscore_PlayerRedTeam = 0;
    // How often the end sequence was started (once per entry into the ended phase).
    int EndSequencesStarted = 0;
    // The master's clock of the last correction (-1 before the first) and, on a client that follows
    // it, the clock at which overtime began: such a client ends a phase only once the master's clock
    // has reached that end, so it never ends the match before the master has played it.
    float masterClock = -1.0f;
    float overtimeStartClock = -1.0f;
    void OnMasterClock(float timeCD);
    // The room went away before the result: the battle has no result. Towers whose units vanished
    // with the room are not counted, and no end sequence starts.
    bool RoomLost = false;

    // ---- elixir and hand ----
    float elixir = 5.0f;
    float regenerador = 0.0f;
    std::array<std::int32_t, 8> soket{};     // soket1 .. soket8: deck card ids in draw order
    std::array<std::int32_t, 4> card_int{};  // card_int1 .. card_int4: hand; 0 = to be refilled
    int nextcard = 1;                         // 1 .. 8 into soket
    std::int32_t nextsoket = 0;
    std::string comparanet;
    int CardIndexSelect = 0;
    bool InitCard = false;
    std::array<int, 4> position_card{1, 1, 1, 1};
    float BarManaValue = 1.0f;
    std::vector<ObjectRef> ListSkillGO;
    std::vector<ObjectRef> ListHeroSkill;

    // ---- towers and crowns ----
    // block1a, block1b, block1rei, block2a, block2b, block2rei: 1 standing, 2 counted.
    std::array<int, 6> block{1, 1, 1, 1, 1, 1};
    int ganhouvitoria = 0;
    glm::vec3 PosSpawnTower{0.0f};
    int IndexTowerDestroy = 0;
    int countTowerScoreRed = 0, countTowerScoreBlue = 0;
    engine::Handle<controledetorre> controlDestroyPlayer, controlDestroyEnemy;

    // ---- end of match ----
    float EndGameStart = 0.0f;
    int slotIndex = 0;
    int IndexRewardSelect = 0;
    std::vector<ObjectRef> CardReward;  // the award panel's three reward cards

    // ---- intro ----
    int indexCardShow = 0;
    ObjectRef HeroesKingSelect;

    // ---- set-up ----
    std::string name_player, name_ai;
    int tutorial = 0;
    std::int64_t TimeStart = 0;  // local wall-clock ticks at set-up

    // ---- shared flags ----
    bool PauseGamePlay = false;
    bool bShowHealthBar = false;
    bool bLockHealth = false, bIsLockAI = false, bDelayForTutorial = false;
    bool bIsKingSelect = false;
    bool bKillVavIzi = false, bKillDudo = false;
    bool PlayerQuitGame = false;
    int PlayerCount = 0, EnemyCount = 0;
    float AddValueMana = 0.005f;
    std::vector<ObjectRef> AllRoleInBattle;
    std::vector<engine::Handle<gerenciar_mobs>> ListCardAI;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const engine::CallTable* Callables() const override;

    // ---- clock ----
    void manageGameStatus();
    void StarTimeGame();
    void SyncTime();
    engine::Sequence countDownShow(float ftimeDelay);
    engine::Sequence desavisar();
    engine::Sequence avisotempo();
    engine::Sequence Deactive(ObjectRef go, float time);
    // The end sequence (finalgame); counted in EndSequencesStarted.
    void StartEndSequence();

    // ---- elixir and hand ----
    void SetFillMana(float fValue);
    float GetFillMana() const { return BarManaValue; }
    void CardDaDat();
    void ShowCardSelect(int islot, bool b_enable);
    void carta1() { carta(1); }
    void carta2() { carta(2); }
    void carta3() { carta(3); }
    void carta4() { carta(4); }
    void select1() { select(1); }
    void select2() { select(2); }
    void select3() { select(3); }
    void select4() { select(4); }
    void nadaarea();
    void EnableScrollUI();
    void DisableScrollUI();
    void ShowMana();
    void UpdateUISKill();
    bool IsCardActive() const;
    // The hand slot's picture object (card1 .. card4), or null outside 1 .. 4.
    ObjectRef SlotPicture(int slot) const;
    // The name of a slot's picture: the card id, followed by "a" when greyed.
    std::string SlotPictureName(int slot) const;

    // ---- towers and crowns ----
    engine::Sequence soma_enemy();
    engine::Sequence soma_enemy_rei();
    engine::Sequence soma_player();
    engine::Sequence soma_player_rei();
    void SpawnTowerKilled(const std::string& towerteam, const glm::vec3& posStart, ObjectRef parentUI);
    // The camera's viewport point of `position` times the canvas size, less the canvas size times
    // its pivot, per axis.
    static glm::vec2 WorldToCanvasPosition(engine::Entity& canvas, engine::Entity& camera, const glm::vec3& position);
    engine::Sequence placar1a();
    engine::Sequence placar1b();
    engine::Sequence placar2b();
    engine::Sequence placar3b();
    // This client's team: DataManager.MyTeam, "Player" without one.
    std::string OwnTeam() const;

    // ---- end of match ----
    engine::Sequence finalgame();
    engine::Sequence ShowCup();
    engine::Sequence ShowAds();
    engine::Sequence showResultGo(ObjectRef go);
    void OpenAward();
    void menu1();
    void OpenRewardRemain();
    void QuitGame();
    // Room-layer notification: this client has left the room.
    void OnLeftRoom();
    engine::Sequence LoadSceneStart();
    // Whether the local player's team won (WinTeam 1 for "Player", 2 for "Enemy").
    bool LocalWon() const;
    // A client of a room whose master is another: its clock is the master's, corrected each second.
    bool FollowsMasterClock() const;
    bool OvertimeHeldByMaster() const;

    // ---- intro ----
    engine::Sequence parte1();
    engine::Sequence parte2();
    engine::Sequence parte3();
    engine::Sequence CardShow();

    // ---- set-up, bots and disconnects ----
    void CheckCardAI();
    void OnDisconnected();
    void OnPlayerLeftRoom();
    void OnMasterClientSwitched();
    void OpenEmotion() {}
    void LoadPhanThuong1() {}
    void LoadPhanThuong2() {}
    void LoadPhanThuong3() {}

    // The battle-end event's victory points and gold.
    void SetPointVictory(int ipoint, int iGoldReward) override;

    std::vector<engine::Handle<gerenciar_mobs>>& GetAIList() { return ListCardAI; }
    engine::Entity* GetCameraGamePlay() const { return cameraControl.Get(); }

protected:
    // The label of a scene object, or null.
    static engine::ui::Label* LabelOf(const ObjectRef& object);
    static void Show(const ObjectRef& object, bool shown);

private:
    void carta(int slot);
    void select(int slot);
    void Setup();
    void SpawnKingHeroes();
    void HandleKingTouch();
    void SetUpDeck();
    void SetUpNames();
    void ShowNames();
    void RotateReplayOverlays();
    void RefreshElixirSegments();
    void DetectFallenTowers();
    engine::Sequence Crown(bool crowningPlayer, bool king);
    engine::Sequence HideIcon(ObjectRef icon);
    void SwitchPlacementAreas();
    void FillHand();
    void RegenerateElixir();
    void PickNextCard();
    void ShowHandCards();
    void ColourHandByElixir();
    engine::Sequence FillEmptySlots();
    engine::Sequence NoElixir();
    engine::Sequence WaitFirstTime();

    bool firstFrame_ = true;
    std::array<bool, 10> segmentLit_{};
};
