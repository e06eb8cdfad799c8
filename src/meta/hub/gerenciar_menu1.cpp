/*
 * Brings the menu hub to life: it publishes the hub to the other modules, sets the opening state
 * from the signed-in player's data and gives the table through which methods are called by name.
 * Awake does the part that needs no player; Start needs one and works through header, collection,
 * tutorial, first page, room connection, shop and deck in order. Delayed work runs in sequences,
 * which fetch DataManager again after a wait instead of keeping a pointer across it. DataManager
 * and PlayerPrefs carry the state of the last battle into the menu, and flags meant for one
 * showing are cleared when used.
 */
#include "meta/hub/gerenciar_menu1.h"

#include "meta/hub/MenuDates.h"
#include "meta/hub/MenuPageSnap.h"
#include "meta/rewards/JournalCanvas.h"
#include "model/state/ClientSettings.h"
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "model/ui/UISay.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomClient.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace {

using engine::ui::SetActive;

// Dialogue lines are text ids shown in the current language.
std::vector<std::string> Lines(std::initializer_list<std::string_view> ids) {
    // The ids are resolved at the moment of the call, in the order given, so lines already built
    // keep the language they were made in.
    std::vector<std::string> lines;
    for (std::string_view id : ids) lines.push_back(text_table::Text(id));
    return lines;
}

std::optional<engine::Sprite> Speaker(std::string_view picture) { return engine::Resources::LoadSprite(picture); }

constexpr std::string_view kLeftSpeaker = "Say/18";
constexpr std::string_view kRightSpeaker = "Say/7";

}  // namespace

gerenciar_menu1* gerenciar_menu1::Instance(engine::World& world) {
    return engine::WorldInstance<gerenciar_menu1>::Of(world);
}
gerenciar_menu1* gerenciar_menu1::Instance() { return engine::WorldInstance<gerenciar_menu1>::Current(); }

// Strips the scheme, then everything from the path on, then user information, then the port, and
// appends the room layer's own port: a setting of "name:8080/api" gives "name:5055".
std::string gerenciar_menu1::MasterServerAddress(engine::World& world) {
    // The view below points into this string, so the string has to stay alive and unchanged until
    // the result is built.
    std::string url = world.GetSettings().Get(setting::DataHostBaseUrl);
    std::string_view host = url;
    if (auto scheme = host.find("://"); scheme != std::string_view::npos) host.remove_prefix(scheme + 3);
    // With none of these characters present the search gives npos and the whole rest is kept.
    // Cutting here, before the search for '@', keeps an '@' in a path or query from being taken
    // for the end of the user information.
    host = host.substr(0, host.find_first_of("/?#"));
    if (auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    // A port of the data host's own is not the room layer's.
    if (host.starts_with('[')) {
        // A bracketed IPv6 host has colons of its own, so it ends at the bracket and not at the
        // first colon: "[a:b]:8080" becomes "[a:b]". If the closing bracket is absent, npos + 1
        // wraps to 0 and the host comes out empty.
        host = host.substr(0, host.find(']') + 1);
    } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    // The empty string is the signal for "no host"; Start tests for it and then logs an error
    // instead of connecting.
    if (host.empty()) return {};
    return std::string(host) + ":" + std::to_string(kMasterServerPort);
}

// Written before a step runs, so if the start breaks off, the last of these lines in the log names
// the step it had reached.
void gerenciar_menu1::StartStep(std::string_view operation) { GetWorld().GetLog().Info("menu start: {}", operation); }

void gerenciar_menu1::Awake() {
    engine::World& world = GetWorld();
    // The slide settings are taken by reference from the world, so the two values apply beyond
    // this component.
    auto& slides = engine::ui::PanelSlide::Settings(world);
    slides.Speed = 4.0f;
    slides.AutoAnimate = false;
    engine::WorldInstance<gerenciar_menu1>::Set(*this);
    // These three references let the battle, reply and deck code reach the hub through its
    // interfaces. They are set ahead of the DataManager check below, so the hub can be found even
    // when Awake returns early.
    BattleMenu::Of(world).Hub = *this;
    ReplyScreens::Of(world).MenuHub = *this;
    DeckHubRef::Of(world).Hub = *this;
    if (auto* strip = HorScreen.Get()) snapper = engine::Handle<MenuPageSnap>(strip->GetComponent<MenuPageSnap>());

    DatetimeCardNewShop = MenuDates::ReadOrCreate("CardNewShop", timeCardNewLeft, strCardNewShop);
    DatetimeOpenFreeChest = MenuDates::ReadOrCreate("TimeFreeChest", minuteFreeChest, strTimeFreeChest);
    world.GetTime().SetTimeScale(1.0f);

    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    data->GetClanLog();
    if (data->User) engine::realtime::RoomClient::Of(world).SetNickName(data->User->Base.NickName.value_or(""));
}

void gerenciar_menu1::Start() {
    engine::World& world = GetWorld();
    // Set a second time, so the hub that starts is the current instance even if another one woke
    // after it.
    engine::WorldInstance<gerenciar_menu1>::Set(*this);
    DataManager* data = DataManager::Instance(GetWorld());
    // Without a player nothing below runs: no first page is opened, no room connection is made and
    // no sequence is started.
    if (data == nullptr || !data->User) {
        world.GetLog().Error("menu: no signed-in player; the hub does not start");
        return;
    }
    auto& user = *data->User;
    data->bTestSkill = false;

    StartStep("openAchivement");
    // The button is bound by name, so "openAchivement" has to remain an entry of Callables.
    if (auto* button = AchivementBtn.Get()) button->OnClick().AddCall(*this, "openAchivement");
    if (auto* journal = Plaudo::JournalCanvas::Instance(world)) journal->UseMainCamera();

    if (auto* label = VictoryTropyTxt.Get()) label->SetText(std::to_string(user.Base.VictoryPoint));
    if (auto* label = nameusertx.Get()) label->SetText(user.Base.NickName.value_or(""));
    if (auto* label = Clantxt.Get()) {
        std::string clan = "No Guild";
        // Three cases: clan id 0 shows "No Guild", a clan whose data is present shows its name,
        // and a clan id without clan data shows an empty text rather than a wrong "No Guild".
        if (user.Base.ClanID != 0) clan = user.clan ? user.clan->Base.Name.value_or("") : std::string();
        label->SetText(clan);
    }
    // Only the presence of the key counts; a stored value of 0 shows the icon too.
    if (engine::PlayerPrefs::HasKey("InviteBattle")) SetActive(FriendlyIcon, true);

    StartStep("collection tiles");
    // All tiles are hidden first, so those that get no card below stay hidden.
    for (auto& tile : ListCardCollects) SetActive(tile, false);
    for (std::size_t i = 0; i < data->ListAllCardInGame.size(); ++i) {
        int id = data->ListAllCardInGame[i];
        // Ids up to 999 use the tile at their index in the whole list, while larger ids are
        // skipped here and packed from 0 by the second loop. A list of 5, 1000, 7 fills tiles 0
        // and 2 here and tile 0 of the tower list.
        if (id > 999 || i >= ListCardCollects.size()) continue;
        if (auto* tile = ListCardCollects[i].Get()) LoadCollectTile(*tile, id);
    }
    for (auto& tile : ListCardTowerCollects) SetActive(tile, false);
    std::size_t tower = 0;
    for (int id : data->ListAllCardInGame) {
        if (id <= 999) continue;
        if (tower >= ListCardTowerCollects.size()) break;
        if (auto* tile = ListCardTowerCollects[tower].Get()) LoadCollectTile(*tile, id);
        // The counter advances even when the tile's handle is empty, so a missing tile costs its
        // card and does not shift the following ones.
        ++tower;
    }

    // Clears the teams and mode flags that DataManager still holds from an earlier match.
    // IsChallengeMode is left out on purpose of order: the choice of the first page below still
    // reads it.
    data->InfoPlayerTeam.Name = "NoPlayer";
    data->InfoEnemyTeam.Name = "NoPlayer";
    data->InfoPlayerTeamList.clear();
    data->InfoEnemyTeamList.clear();
    data->ReplayMode = data->PlayPvP = data->FriendlyMode = data->PlayerAI_PvP = false;
    data->ConquestMode = data->TranningMode = false;

    ResetInitPosScrolls();
    if (auto* say = UISayPanel.Get()) say->Reset();
    // One unchecked "defense" entry is enough for the alert. The tutorial prompt comes after it:
    // step 0 resets the panel again, while steps 3, 4 and 5 add their lines without a reset.
    bool alert = std::any_of(data->ListBattleTown.begin(), data->ListBattleTown.end(), [](const LogTown& log) {
        return log.Checked == "No" && log.Mode == "defense";
    });
    if (auto* say = UISayPanel.Get(); say != nullptr && alert) {
        say->Reset();
        say->Add(Lines({"AlertAttack"}), Speaker(kLeftSpeaker), true);
        say->Show(nullptr, "");
    }
    ShowTutorialPrompt(user.Base.TutorStep);

    StartStep("first page");
    // Tutorial step 5 wins over challenge mode, so a player at that step lands on the deck page
    // even after a challenge. The strings are method names and must match entries of Callables,
    // since Invoke gets them as text.
    std::string firstPage = user.Base.TutorStep == 5  ? "GotoPageBattleDeck"
                            : data->IsChallengeMode ? "GotoPageTivi"
                                                    : "GotoPageMain";
    Invoke(firstPage, kFirstPageDelaySeconds);
    // Cleared once the page is chosen, so the next start of the menu opens the main page again
    // unless the flag is set anew.
    data->IsChallengeMode = false;

    auto& room = engine::realtime::RoomClient::Of(world);
    std::string master = MasterServerAddress(world);
    if (master.empty()) {
        world.GetLog().Error("menu: the setting {} names no host; the room layer is not connected",
                             setting::DataHostBaseUrl);
    } else {
        room.ConnectToMaster(master, "", "");
    }

    StartStep("UpdateChestTower");
    UpdateChestTower();
    // An arena number without a picture leaves the image as it is.
    if (auto* image = arenas.Get()) {
        if (auto picture = ArenaPicture(user.Base.ArenaSelect)) image->SetSprite(*picture);
    }
    if (auto* label = namearena.Get()) {
        label->SetText(data->TranslateText("ArenaName") + std::to_string(user.Base.ArenaSelect));
    }
    contador = 0;
    pos.fill(0);
    engine::PlayerPrefs::SetInt("modo1", 1);
    modo1 = 1;
    cartaescolhida = engine::PlayerPrefs::GetInt("cartaescolhida");

    // The stored cards are checked only if Card1Shop holds at least 1, so a first run without
    // stored cards does not log unknown ones. If either test fails, SetCardAppear runs in place of
    // the stored ids.
    if (engine::PlayerPrefs::GetInt("Card1Shop") < 1 || !StoredShopCardsKnown()) {
        StartStep("SetCardAppear");
        SetCardAppear();
    } else {
        StartStep("SetCardShop");
        static constexpr std::array<std::string_view, 3> keys{"Card1Shop", "Card2Shop", "Card3Shop"};
        // Key i belongs to tile i; the second bound allows for a scene with fewer than three
        // tiles.
        for (std::size_t i = 0; i < keys.size() && i < CardAppear_Shop.size(); ++i) {
            if (auto* tile = CardAppear_Shop[i].Get()) SetCardShop(*tile, engine::PlayerPrefs::GetInt(keys[i]));
        }
    }
    StartStep("LoadCardJoinBattle");
    LoadCardJoinBattle();
    StartSequence("checar", checar());
    if (room.InRoom()) room.LeaveRoom();
    StartSequence("ShowTowerKill", ShowTowerKill());
    StartStep("ShowChest");
    ShowChest();
    // The page buttons' animators are scene values (MenuHub builder); nothing to look up here.
    StartStep("LoadChestShop");
    LoadChestShop();
    StartStep("CheckUnlockArena");
    CheckUnlockArena();
    StartStep("InitPrices");
    InitPrices();
    // Sideways swiping stays locked through tutorial step 5 and opens from step 6 on. Step 0 locks
    // it as well, which goPageBattle relies on when it puts the client back to that step.
    if (auto* scroll = ScrollMain.Get()) scroll->SetHorizontal(user.Base.TutorStep > 5);
    StartStep("TabDeck_click");
    // Tabs count from 1, so a LevelRank of 0 opens tab 1 and a LevelRank of 3 opens tab 3.
    TabDeck_click(std::max(1, user.Base.LevelRank));
    StartStep("CheckElixir");
    CheckElixir();
}

// Steps 0, 3, 4 and 5 have a prompt made of two speeches, the first with the left speaker's
// picture and the second with the right one's. Any other step returns without touching the panel
// or the hint objects.
void gerenciar_menu1::ShowTutorialPrompt(int step) {
    auto* say = UISayPanel.Get();
    std::vector<std::string> first, second;
    switch (step) {
        case 0:
            if (say != nullptr) say->Reset();
            first = Lines({"TutorialBegin"});
            second = Lines({"TutorialBattle"});
            SetActive(TutorialBattle, true);
            SetActive(TranningStep, true);
            break;
        case 3:
            first = Lines({"TutorialBuild1"});
            second = Lines({"TutorialBuild2"});
            SetActive(TrainningBuild, true);
            break;
        case 4:
            first = Lines({"TutorialConquest1"});
            second = Lines({"TutorialConquest2"});
            SetActive(TrainningConquest, true);
            break;
        case 5:
            first = Lines({"TutorialSelectHero1"});
            second = Lines({"TutorialSelectHero2"});
            if (auto* hand = Hand.Get()) {
                hand->SetActive(true);
                // The hand is hung under the second collection tile so that it moves with it.
                // Position and scale are set after the change of parent because they are relative
                // to the tile. With fewer than two tiles it keeps its parent but still gets both
                // values.
                if (ListCardCollects.size() > 1) {
                    if (auto* tile = ListCardCollects[1].Get()) hand->GetTransform().SetParent(&tile->GetTransform(), false);
                }
                hand->GetTransform().SetLocalPosition({-54.0f, -100.0f, 0.0f});
                hand->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            }
            break;
        default:
            return;
    }
    // Tested only after the switch, so the hint objects and the hand appear even if the dialogue
    // panel is not bound.
    if (say == nullptr) return;
    say->Add(std::move(first), Speaker(kLeftSpeaker), true);
    say->Add(std::move(second), Speaker(kRightSpeaker), false);
    say->Show(nullptr, "");
}

// Sets the arena picture once more shortly after Start, reading the player again, so a change of
// ArenaSelect within those 0.2 s is picked up.
engine::Sequence gerenciar_menu1::checar() {
    co_await engine::Seconds{0.2f};
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) co_return;
    if (auto* image = arenas.Get()) {
        if (auto picture = ArenaPicture(data->User->Base.ArenaSelect)) image->SetSprite(*picture);
    }
}

// Plays the result of the last battle from the KillTowers count. With 2 stored, the first panel
// slides in after 1 s and the second 0.2 s later, while the third stays out.
engine::Sequence gerenciar_menu1::ShowTowerKill() {
    co_await engine::Seconds{1.0f};
    int kills = engine::PlayerPrefs::GetInt("KillTowers");
    if (kills != 0) {
        // The stored count is reset at once, so the next start of the menu does not replay the
        // result; the steps below go on with the local copy.
        engine::PlayerPrefs::SetInt("KillTowers", 0);
        DataManager* data = DataManager::Instance(GetWorld());
        // The gold flies in for any count other than 0, but the panels need a count above 0, so a
        // negative count gives gold alone.
        if (data != nullptr && data->GoldRewardWIn > 0) {
            // The coins start at the arena picture, or at the world origin if the picture is not
            // bound.
            glm::vec3 from = arenas.Get() != nullptr ? arenas->GetTransform().Position() : glm::vec3(0.0f);
            GoldGetShow(0.0f, from, data->GoldRewardWIn);
        }
        if (kills > 0) engine::ui::ShowSlideIn(TowerSkill1.Get());
    }
    co_await engine::Seconds{0.2f};
    if (kills > 1) engine::ui::ShowSlideIn(TowerSkill2.Get());
    co_await engine::Seconds{0.2f};
    if (kills > 2) engine::ui::ShowSlideIn(TowerSkill3.Get());
    if (engine::PlayerPrefs::GetInt("LvlUp") == 1) {
        if (auto* panel = UserLvlUpPanel.Get()) {
            panel->SetActive(true);
            DataManager* data = DataManager::Instance(GetWorld());
            int level = data != nullptr && data->User ? data->User->Base.Level : 0;
            if (auto* text = panel->Find("Text"); text != nullptr) {
                if (auto* label = text->GetComponent<engine::ui::Label>()) label->SetText(fmt::format("Level {0}!", level));
            }
        }
        // Cleared even when the panel is not bound, so a level-up is announced at most once.
        engine::PlayerPrefs::SetInt("LvlUp", 0);
    }
}

// Ends the deck part of the tutorial: it records step 6, shows the PvP hint and moves to the
// Battle page.
engine::Sequence gerenciar_menu1::goPageBattle() {
    co_await engine::Seconds{1.0f};
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) co_return;
    data->User->Base.TutorStep = 6;
    // The server is told step 6 and is not told of the later return to 0. Without a NetControl the
    // step changes in the client only.
    if (data->NetControl) data->NetControl->SendUpdateTutorial(6);
    SetActive(Hand, false);
    // Swiping is opened for the move to the Battle page and locked again at the end, 2 s after
    // GotoPageMain. EnableMainScroll is the way to open it afterwards.
    if (auto* scroll = ScrollMain.Get()) scroll->SetHorizontal(true);
    if (auto* say = UISayPanel.Get()) {
        say->Reset();
        say->Add(Lines({"TutorialPvP"}), Speaker(kRightSpeaker), false);
    }
    SetActive(TutorialBattle, true);
    SetActive(TranningPvP, true);
    if (auto* say = UISayPanel.Get()) say->Show(nullptr, "");
    GotoPageMain();
    co_await engine::Seconds{2.0f};
    // The client alone goes back to step 0: the hub stays on the Battle page until a PvP search.
    if (DataManager* now = DataManager::Instance(GetWorld()); now != nullptr && now->User) now->User->Base.TutorStep = 0;
    if (auto* scroll = ScrollMain.Get()) scroll->SetHorizontal(false);
}

void gerenciar_menu1::PlayMainPageAnim(std::string_view state) {
    if (auto* anim = MainPageAnim.Get()) anim->Play(state);
}

// Takes back the two objects goPageBattle switched on. TutorialBattle is also shown by the prompt
// of step 0, so that hint goes too.
void gerenciar_menu1::HideBattleHints() {
    SetActive(TutorialBattle, false);
    SetActive(TranningPvP, false);
}

void gerenciar_menu1::EnableMainScroll() {
    if (auto* scroll = ScrollMain.Get()) scroll->SetHorizontal(true);
}

// Valid numbers run from 0 to the list's size less one: with 12 pictures, 11 gives a path, while
// 12 and -1 give no value.
std::optional<std::string> gerenciar_menu1::ArenaPicture(int arena) const {
    if (arena < 0 || static_cast<std::size_t>(arena) >= aren.size()) return std::nullopt;
    return aren[static_cast<std::size_t>(arena)];
}

void gerenciar_menu1::ShowWaitLoadingPanel(bool show) { SetActive(WaitLoadingPanel, show); }

void gerenciar_menu1::ShowFriendlyIcon() { SetActive(FriendlyIcon, true); }

// Maps names to methods for callers that hold only text, such as Invoke above and the "click"
// entries of the layout resource. A name is therefore part of the contract: renaming a method is
// harmless while its string stays, but changing the string breaks whatever refers to it.
const engine::CallTable* gerenciar_menu1::Callables() const {
    namespace rn = engine::realtime::room_notification;
    using H = gerenciar_menu1;
    // Built on the first call and shared by all hubs, which works because it holds member pointers
    // and no particular object. The room notifications use the room layer's own constants as
    // names, so its events arrive at the matching handlers. Some entries lead to methods with
    // empty bodies, which keeps their names resolvable.
    static const auto table = engine::CallTable::Of<H>()
                                  // start-up and battle result
                                  .Add("checar", &H::checar)
                                  .Add("ShowTowerKill", &H::ShowTowerKill)
                                  .Add("goPageBattle", &H::goPageBattle)
                                  // pages
                                  .Add("LockDragScreens", &H::LockDragScreens)
                                  .Add("GotoPageShop", &H::GotoPageShop)
                                  .Add("GotoPageBattleDeck", &H::GotoPageBattleDeck)
                                  .Add("GotoPageMain", &H::GotoPageMain)
                                  .Add("GotoPageClan", &H::GotoPageClan)
                                  .Add("GotoPageTivi", &H::GotoPageTivi)
                                  .Add("ResetInitPosScrolls", &H::ResetInitPosScrolls)
                                  .Add("GotoGold", &H::GotoGold)
                                  .Add("GotoGem", &H::GotoGem)
                                  .Add("CenterToItem", &H::CenterToItem)
                                  .Add("menu_battle", &H::menu_battle)
                                  .Add("menu_store", &H::menu_store)
                                  .Add("menu_deck", &H::menu_deck)
                                  // play entries and other actions
                                  .Add("JoinPlayMode", &H::JoinPlayMode)
                                  .Add("TrainingClick", &H::TrainingClick)
                                  .Add("TestSkillClick", &H::TestSkillClick)
                                  .Add(std::string(rn::ConnectedToMaster), &H::OnConnectedToMaster)
                                  .Add(std::string(rn::JoinedLobby), &H::OnJoinedLobby)
                                  .Add(std::string(rn::Disconnected), &H::OnDisconnected)
                                  .Add("OpenBattleInvite", &H::OpenBattleInvite)
                                  .Add("OpenLog_click", &H::OpenLog_click)
                                  .Add("OpenMailFriendlyMatch_click", &H::OpenMailFriendlyMatch_click)
                                  .Add("ViewProfile", &H::ViewProfile)
                                  .Add("rank1", &H::rank1)
                                  .Add("BuildCity_click", &H::BuildCity_click)
                                  .Add("OpenGiftCode", &H::OpenGiftCode)
                                  .Add("GiftCode_close", &H::GiftCode_close)
                                  .Add("GetGiftCode_click", &H::GetGiftCode_click)
                                  .Add("SendShareBattle", &H::SendShareBattle)
                                  .Add("LogOutJRB", &H::LogOutJRB)
                                  .Add("ShowSetting_click", &H::ShowSetting_click)
                                  .Add("OpenRate", &H::OpenRate)
                                  .Add("PlayAnimTower", &H::PlayAnimTower)
                                  .Add("AddCardTest", &H::AddCardTest)
                                  .Add("offline", &H::offline)
                                  .Add("FreeGemBtnClick", &H::FreeGemBtnClick)
                                  .Add("details1", &H::details1)
                                  .Add("chamarbattle", &H::chamarbattle)
                                  .Add("modoonline", &H::modoonline)
                                  .Add("Taba", &H::Taba)
                                  // decks
                                  .Add("TabDeck_click", &H::TabDeck_click)
                                  .Add("socket1_hero", &H::socket1_hero)
                                  .Add("socket2_hero", &H::socket2_hero)
                                  .Add("socket3_hero", &H::socket3_hero)
                                  .Add("socket4_hero", &H::socket4_hero)
                                  .Add("socket5_hero", &H::socket5_hero)
                                  .Add("socket6_hero", &H::socket6_hero)
                                  .Add("socket7_hero", &H::socket7_hero)
                                  .Add("socket8_hero", &H::socket8_hero)
                                  .Add("socket9_hero", &H::socket9_hero)
                                  .Add("ReplaceKing", &H::ReplaceKing)
                                  .Add("fechar", &H::fechar)
                                  .Add("HideCardReplacePanel", &H::HideCardReplacePanel)
                                  .Add("ShowHideCardReplace", &H::ShowHideCardReplace)
                                  .Add("chamarequip", &H::chamarequip)
                                  .Add("fecharequip", &H::fecharequip)
                                  .Add("UnselectAllCollect", &H::UnselectAllCollect)
                                  .Add("ReplaceSlot1", &H::ReplaceSlot1)
                                  .Add("ReplaceSlot2", &H::ReplaceSlot2)
                                  .Add("ReplaceSlot3", &H::ReplaceSlot3)
                                  .Add("ReplaceSlot4", &H::ReplaceSlot4)
                                  .Add("ReplaceSlot5", &H::ReplaceSlot5)
                                  .Add("ReplaceSlot6", &H::ReplaceSlot6)
                                  .Add("ReplaceSlot7", &H::ReplaceSlot7)
                                  .Add("ReplaceSlot8", &H::ReplaceSlot8)
                                  // chests, shop, arenas, achievements
                                  .Add("openAchivement", &H::openAchivement)
                                  .Add("OpenFreeGemPanel_Click", &H::OpenFreeGemPanel_Click)
                                  .Add("CloseFreeGemPanel_Click", &H::CloseFreeGemPanel_Click)
                                  .Add("OpenFreeGemsReward", &H::OpenFreeGemsReward)
                                  .Add("CloseFreGemReward", &H::CloseFreGemReward)
                                  .Add("ViewVideoReward", &H::ViewVideoReward)
                                  .Add("UpdateChestTower", &H::UpdateChestTower)
                                  .Add("OpenChestShow", &H::OpenChestShow)
                                  .Add("chestfree", &H::chestfree)
                                  .Add("chestcoroa", &H::chestcoroa)
                                  .Add("ArenaCheck", &H::ArenaCheck)
                                  .Add("chamartelaarena", &H::chamartelaarena)
                                  .Add("OpenUnlockArena", &H::OpenUnlockArena)
                                  // conquest opponents
                                  .Add("OpenConquest", &H::OpenConquest)
                                  .Add("RefreshConquest", &H::RefreshConquest)
                                  .Add("CloseConquest", &H::CloseConquest)
                                  // currency fly-ins
                                  .Add("SetGoldGemUI", &H::SetGoldGemUI);
    return &table;
}
