#pragma once

#include "battle/BattleMenu.h"
#include "meta/cards/DeckHub.h"
#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace audio {
class AudioSource;
}
class Animation;
class Animator;
class Entity;
class Transform;
namespace ui {
class Button;
class Image;
class InputField;
class Label;
class RectTransform;
class ScrollView;
class Slider;
}  // namespace ui
}  // namespace engine
class procurarusuarios;
class modotreino;
class MenuPageSnap;
class UISay;
class JoinSlot;
class dados_hero;
class evolucaook;
class SlotChest;
class ChestOpen;
class abrirbaus;
class UserConquest;
class PanelOpenOpp;

// The menu hub: the one controlling component of the scene "menu". It owns the five swipe pages
// (Shop 0, Deck 1, Battle 2, Clan 3, Tivi 4), the header with the player's trophies, nick, clan,
// currencies and level, the tutorial prompts, the last battle's result, the play entries, and the
// currency fly-ins. Most menu features are operations of this one class, each in the source file of
// its own area (src/meta/hub for the hub itself, src/meta/shop for the currency effects, ...), all
// reachable by name through the one call table below.
//
// Lifecycle: Awake (before any start of the scene) sets the instance, keeps the page snapper, makes
// sure the two stored dates exist, names the room player and asks for the clan log; Start runs the
// menu's start steps in their fixed order (see Start); the fixed step redraws the header, the page
// buttons and the free-chest clock.
class gerenciar_menu1 : public engine::Component, public battle_menu::MenuHub, public screens::MenuHub,
                        public cards::DeckHub {
public:
    static constexpr float kEnterDelaySeconds = 0.8f;
    static constexpr float kFirstPageDelaySeconds = 0.2f;
    static constexpr int kMasterServerPort = 5055;
    static constexpr float kShopGoldY = 90.0f;
    static constexpr float kShopGemY = 148.0f;

    static gerenciar_menu1* Instance();
    static gerenciar_menu1* Instance(engine::World& world);

    gerenciar_menu1() = default;
    gerenciar_menu1(const gerenciar_menu1&) = default;

    // ---- timers of the free chest and the daily shop cards ----
    int timeCardNewLeft = 120;
    std::string strCardNewShop;
    engine::DateTime DatetimeCardNewShop;
    engine::TimeSpan TimeDeltaCardNew;
    int minuteFreeChest = 30;
    std::string strTimeFreeChest;
    engine::DateTime DatetimeOpenFreeChest;
    int contador = 0;  // 0 while the free-chest clock runs, 2 once the free chest is ready
    int seconds = 0, minutes = 0;

    // ---- chests: the four slots, the popup, the crown chest (src/meta/chests) ----
    std::array<engine::Handle<SlotChest>, 4> GOChestSlot;  // GOChestSlot1 .. GOChestSlot4
    engine::Handle<ChestOpen> ChestOpenPanel;
    engine::Handle<abrirbaus> OpenChestPanel;
    std::array<std::optional<engine::Sprite>, 4> ImageChest;  // ImageChest1 .. ImageChest4
    engine::Handle<engine::Entity> chestcoroaliberado;
    int coroas = 0;
    engine::Handle<engine::ui::Slider> barracoroa;
    engine::Handle<engine::ui::Label> TroppyValueQueen, TowerPointTx;

    // ---- header and arena ----
    engine::Handle<engine::ui::Label> VictoryTropyTxt, nameusertx, Clantxt, goldtx, gematx, xptx, leveltx,
        TotalCardCollect, namearena, TimeChestFree;
    engine::Handle<engine::ui::Slider> barraxp;
    engine::Handle<engine::ui::Image> arenas;
    std::vector<std::string> aren;  // arena pictures by arena number

    // ---- tutorial ----
    engine::Handle<UISay> UISayPanel;
    engine::Handle<engine::Entity> TutorialBattle, TranningStep, TrainningBuild, TrainningConquest, TranningPvP, Hand;
    engine::Handle<engine::ui::ScrollView> ScrollMain;

    // ---- battle result ----
    engine::Handle<engine::Entity> TowerSkill1, TowerSkill2, TowerSkill3, UserLvlUpPanel;

    // ---- collection, shop cards and deck editing state ----
    std::vector<engine::Handle<engine::Entity>> ListCardCollects, ListCardTowerCollects, CardAppear_Shop;
    engine::Handle<engine::ui::Label> TimeCardAppear;  // the daily shop cards' renewal countdown
    engine::Handle<engine::Entity> HeroBuyPanel;        // the card purchase panel (BuyHeroSHop)
    int modo1 = 1;
    int cartaescolhida = 0;
    std::array<int, 8> pos{};  // pos1 .. pos8: details state of the deck slots, 2 = open
    // The deck tab the hub selected last; 0 for a new hub, so the first selection always sends.
    int tabDeckPrevious = 0;

    // ---- Deck page: slots, tabs, replace flow, collection (src/meta/deck) ----
    std::array<engine::Handle<engine::ui::Image>, 9> SpriteJoinSlots;  // card pictures of slots 1..9
    std::array<engine::Handle<JoinSlot>, 9> GoJoinSlots;               // the slot tiles
    engine::Handle<engine::Entity> SlotJoinParent;
    std::array<engine::Handle<engine::ui::Image>, 3> ImgBtnDeck;  // ImgBtnDeck1 .. ImgBtnDeck3
    std::optional<engine::Sprite> sprDeckNormal, sprDeckSel, XpNormal, XpUp;
    std::array<engine::Handle<engine::Entity>, 3> GoPosDeck;  // GoPosDeck1 .. GoPosDeck3
    bool isShowReplaceCard = false;
    engine::Handle<engine::ui::Label> TotalCardLvlUpTx, ElixirTotalTx;
    engine::Handle<engine::Entity> ShowCardReplace, EffectReplace;
    engine::Handle<engine::ui::Image> cartaselect, RarityReplace;
    std::array<engine::Handle<engine::Animation>, 8> mexe;  // mexe, mexe2 .. mexe8
    int SlotRoleJoinSele = 0;
    engine::Handle<dados_hero> telaequip;
    engine::Handle<evolucaook> LvlUpPanel;
    std::vector<engine::Handle<engine::Entity>> CardsKingReplace;

    // ---- pages ----
    engine::Handle<engine::Entity> HorScreen, InfoPlayer, chestfreeliberado, FriendlyIcon;
    engine::Handle<MenuPageSnap> snapper;
    engine::Handle<engine::ui::ScrollView> ScrollRectScreens, scrollDeck;
    std::vector<engine::Handle<engine::ui::ScrollView>> ScrollVertScreens;
    engine::Handle<engine::Animator> ShopAnimator, DeckAnimator, MainAnimator, ClanAnimator, TiviAnimator, MainPageAnim;
    bool playAnimMain = false;
    engine::Handle<engine::Entity> contentShop;
    glm::vec3 posGotoShop{0.0f};
    engine::Handle<engine::ui::RectTransform> ContentDeck;
    std::array<engine::Handle<engine::Entity>, 8> card, button_info, barraevolu, luz;  // slots 1..8
    engine::Handle<engine::Entity> telabatle, teladeck, telaloja, arenas_tela;
    engine::Handle<engine::ui::Button> AchivementBtn;
    engine::Handle<engine::Entity> FreeGemsPanel, FreeGemsReward;

    // ---- play entries and other actions ----
    bool inLobby = true;
    bool waitingForJoin = false;
    engine::Handle<procurarusuarios> PvPPanel;
    engine::Handle<modotreino> TrainingPanel;
    engine::Handle<engine::Entity> WaitLoadingPanel, LogPanel, RankPanel, GiftCode, SettingPanel, RateMePanel;
    engine::Handle<engine::Entity> ClanPageHub;  // the clan page's hub object (own profile by name)
    engine::Handle<engine::ui::InputField> TextGiftCode;
    int IDBattleShare = 0;
    engine::Handle<engine::Entity> InfoBattlePvP2;  // the 2v2 battle detail panel of the log window
    engine::Handle<engine::Animator> AnimTowerGet;

    // ---- conquest opponents (src/meta/conquest) ----
    engine::Handle<engine::Entity> ConquestPanel;
    std::vector<engine::Handle<UserConquest>> ListConquest;  // the panel's rows, row i for opponent i
    engine::Handle<PanelOpenOpp> PanelOppConquest;

    // ---- currency fly-ins ----
    std::string CoinEffectTemplate, GemEffectTemplate;  // template paths
    engine::Handle<engine::ui::RectTransform> CoinTargetRect, GemTargetRect;
    engine::Handle<engine::Animator> AnimGoldGet, AnimGemGet;
    glm::vec3 posGoldInitAt{0.0f}, posGemInitAt{0.0f};

    // ---- arenas (src/meta/arena) ----
    engine::Handle<engine::Entity> ContentArena;        // the scrolling content of the arena page's list
    engine::Handle<engine::Entity> ArenaUnlock;         // the arena-change panel
    engine::Handle<engine::ui::Label> ArenaUnlockTx;    // its text
    engine::Handle<engine::ui::Image> IconArenaUnlock;  // its arena picture
    int IndexArenaUnlock = 0;                           // the arena the panel shows
    engine::Handle<engine::audio::AudioSource> click;   // the hub's click sound
    static constexpr float kArenaCheckDelaySeconds = 1.5f;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    const engine::CallTable* Callables() const override;

    // ---- start-up and battle result ----
    engine::Sequence checar();
    engine::Sequence ShowTowerKill();
    engine::Sequence goPageBattle();

    // ---- pages and navigation ----
    void LockDragScreens(bool _bLock) override;
    int GetPageCur() const override;
    int CurScreen() const override;
    void GotoPageShop();
    void GotoPageBattleDeck();
    void GotoPageMain();
    void GotoPageClan();
    void GotoPageTivi();
    void ResetInitPosScrolls();
    void GotoGold();
    void GotoGem();
    engine::Sequence SmoothGotoShop();
    void SnapTo(engine::ui::RectTransform& target);
    void CenterToItem();
    void menu_battle();
    void menu_store();
    void menu_deck();

    // ---- play entries and other actions ----
    void JoinPlayMode(int iplayemode);
    void TrainingClick();
    void TestSkillClick();
    void OnConnectedToMaster();
    void OnJoinedLobby();
    void OnDisconnected();
    void OpenBattleInvite();
    void OpenLog_click();
    void OpenMailFriendlyMatch_click();
    void ViewProfile();
    void rank1();
    void BuildCity_click();
    void OpenGiftCode();
    void GiftCode_close();
    void GetGiftCode_click();
    void SendShareBattle();
    void LogOutJRB();
    void ShowSetting_click(bool bShow);
    void OpenRate();
    void PlayAnimTower();
    void AddCardTest(int idCard);
    void offline();
    void FreeGemBtnClick() {}
    void details1() {}
    void chamarbattle() {}
    void modoonline() {}
    void Taba(int /*t*/, bool /*k*/) {}

    // ---- decks, the replace flow and the collection (src/meta/deck) ----
    void LoadCardJoinBattle() override;
    void TabDeck_click(int tab);
    void CheckElixir();
    void UpdateCardListCollect() override;
    void UpdateCardReplace();
    void ShowHideCardReplace() override;
    void socket_hero(int slot);
    void socket1_hero() { socket_hero(1); }
    void socket2_hero() { socket_hero(2); }
    void socket3_hero() { socket_hero(3); }
    void socket4_hero() { socket_hero(4); }
    void socket5_hero() { socket_hero(5); }
    void socket6_hero() { socket_hero(6); }
    void socket7_hero() { socket_hero(7); }
    void socket8_hero() { socket_hero(8); }
    void ReplaceSlot(int slot);
    void ReplaceSlot1() { ReplaceSlot(1); }
    void ReplaceSlot2() { ReplaceSlot(2); }
    void ReplaceSlot3() { ReplaceSlot(3); }
    void ReplaceSlot4() { ReplaceSlot(4); }
    void ReplaceSlot5() { ReplaceSlot(5); }
    void ReplaceSlot6() { ReplaceSlot(6); }
    void ReplaceSlot7() { ReplaceSlot(7); }
    void ReplaceSlot8() { ReplaceSlot(8); }
    void socket9_hero() override;
    void ReplaceKing(int id) override;
    void fechar();
    void HideCardReplacePanel();
    void chamarequip();
    void fecharequip();
    void UnselectAllCollect() override;
    void FinishReplaceTutorial();
    // A collection tile shown at start with its card id.
    void LoadCollectTile(engine::Entity& tile, int id);
    // cards::DeckHub
    std::optional<engine::Sprite> XpNormalSprite() const override { return XpNormal; }
    std::optional<engine::Sprite> XpUpSprite() const override { return XpUp; }
    void SetSlotRoleJoinSele(std::int32_t id) override { SlotRoleJoinSele = id; }
    engine::Entity* TutorialHand() const override { return Hand.Get(); }
    engine::Entity* FirstSlotPicture() const override;
    dados_hero* InfoPanel() const override { return telaequip.Get(); }
    evolucaook* LevelUpPanel() const override { return LvlUpPanel.Get(); }

    // ---- chests, shop, arenas, achievements (their forms come with those screens) ----
    void ShowChest();
    void UpdateChest(int id, int istatus, const std::string& timeOpen) override;
    void OpenChestTower(int indexChest) override;
    void UpdateChestTower() override;
    void OpenChestShow();
    void chestfree();
    void chestcoroa();
    void SetCardAppear();
    bool isCardAppear();
    void RefreshCardShop();
    void SetCardShop(engine::Entity& tile, int idCard);
    void TimeCardAppearInShop();
    void LoadChestShop();
    void InitPrices();
    // Starts the arena check, which runs 1.5 s later.
    void CheckUnlockArena();
    engine::Sequence ArenaCheck();
    void chamartelaarena();
    void OpenUnlockArena();
    void openAchivement();
    // The free-gems panels: each only shows or hides its panel.
    void OpenFreeGemPanel_Click();
    void CloseFreeGemPanel_Click();
    void OpenFreeGemsReward();
    void CloseFreGemReward();
    void ViewVideoReward() {}
    void ShowEffectUp() override;

    // ---- conquest opponents (src/meta/conquest) ----
    static constexpr int kConquestRefreshGems = 10;
    void OpenConquest();
    bool CheckCardTranning();
    void RefreshConquest();
    // The list arrived (the game server's reply).
    void LoadListConquest() override;
    void CloseConquest();

    // ---- currency fly-ins ----
    void GoldGetShow(float wait, const glm::vec3& posInit, int iTotal) override;
    void GemsGetEnable(float wait, const glm::vec3& posInit, int iTotal) override;
    engine::Sequence GoldGetEnable(float wait, glm::vec3 posInit, int iTotal);
    void SetGoldGemUI(int igoldAdd, int iGemAdd);
    glm::vec3 posGoldInit() const override { return posGoldInitAt; }
    glm::vec3 posGemInit() const override { return posGemInitAt; }

    // ---- what the battle-entry panels and the replies use ----
    bool InLobby() const override { return inLobby; }
    void SetInLobby(bool value) override { inLobby = value; }
    bool waitForJoinMatch() const override { return waitingForJoin; }
    void SetwaitForJoinMatch(bool value) override { waitingForJoin = value; }
    void PlayMainPageAnim(std::string_view state) override;
    void HideBattleHints() override;
    void EnableMainScroll() override;
    std::optional<std::string> ArenaPicture(int arena) const override;
    void ShowWaitLoadingPanel(bool show) override;
    void ShowFriendlyIcon() override;

    // The room layer's master server: the data host's address at port 5055; empty when the data
    // host setting is missing or has no host.
    static std::string MasterServerAddress(engine::World& world);

private:
    void ShowListConquest();

    void StartStep(std::string_view operation);
    void ArenaChange(int arena, std::string_view text);
    void ShowArenaChangePicture();
    // Whether the four stored shop cards are cards of the database (logged when not).
    bool StoredShopCardsKnown() const;
    void ShowTutorialPrompt(int step);
    void UpdateHeader();
    void UpdatePageButtons(int page);
    void UpdateFreeChestClock();
    void UpdateDeckSlots();
    void WriteCardMarks(int slot);
    engine::Sequence normalize(int slot);
    void ShowReplaceEffect(std::size_t slotIndex);
    bool PageButtonAllowed(int page) const;
    void GotoPage(int page);
    void GotoShopHeight(float y);
    void ShowOlderPanel(engine::Handle<engine::Entity> gerenciar_menu1::* shown);
    engine::Sequence EnterLobby(int mode);
    engine::Sequence EnterTraining();
    void PlayCoinEffect(const std::string& templatePath, const engine::Handle<engine::ui::RectTransform>& target,
                        const glm::vec3& posInit, int gold, int gems);
};
