// The match manager's set-up on its first frame, the bot seats and what happens when a participant
// or the connection goes.
#include "battle/match/MainController.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/match/PeerChecks.h"
#include "battle/deploy/gerenciar_mobs.h"
#include "model/state/DataManager.h"
#include "model/state/Helper.h"
#include "model/stores/SaveData.h"
#include "model/ui/GuiManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomClient.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

using Zentrik::Common::GameLogic::UserGameKV;

// Prepares the match on its first frame and keeps its seats filled afterwards. Setup resets the
// match state, starts the intro, picks the view for the player's side, and then has SetUpDeck deal
// the cards and SetUpNames fill in the labels. The participant list of DataManager is the shared
// source for the deck, names and bots. On the master, CheckCardAI gives a bot to each offline
// participant without one; it runs from Setup, when a player leaves and when the master changes.
// OnDisconnected ends a match that has no result yet.
std::string WithLineBreaks(std::string text) {
    // The text table writes a line break as the two characters backslash and n.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        // Two characters become one, so the search can go on at the next position without meeting
        // the same break again.
        text.replace(at, 2, "\n");
    }
    return text;
}

using engine::ui::SetText;

}  // namespace

void gerenciar_jogo1::Setup() {
    engine::World& world = GetWorld();
    engine::Log& log = world.GetLog();
    auto& prefs = engine::Preferences::Of(world);
    auto& room = engine::realtime::RoomClient::Of(world);
    // Registered before any sequence or other set-up starts, so code reached from here on can
    // already find this manager.
    engine::WorldInstance<gerenciar_jogo1>::Set(*this);
    DataManager* data = DataManager::Instance(GetWorld());
    // Without a user the step counts as 0, the same as a tutorial that has not begun.
    const std::int32_t tutorStep = data != nullptr && data->User ? data->User->Base.TutorStep : 0;

    // 1.
    if (data != nullptr) data->GoldRewardWIn = 0;
    SetText(ArenaNameTx, data != nullptr ? data->TranslateText("ArenaName" + std::to_string(indexArena)) : "");
    BarManaValue = 1.0f;
    SetText(GoldRewardTx, "0");
    Show(SkillManaRow, data != nullptr && data->bTestFPS);
    // 2. A challenge battle counts as lost until its end says otherwise.
    if (data != nullptr && data->IsChallengeMode) {
        if (auto& challenge = SaveData::challengeData()) {
            challenge->totalLosses += 1;
            // Sent right away, so the loss is already reported if this client never reaches
            // finalgame, which takes it back on a win or a draw.
            if (data->NetControl) data->NetControl->SendUpdateChallenge(challenge->ToXml(), 0);
        }
    }
    // 3.
    if (TextTutorialSkill && data != nullptr) {
        SetText(TextTutorialSkill, WithLineBreaks(data->TranslateText("TutorialSelCard")));
        SetText(SkillTutorialTx1, WithLineBreaks(data->TranslateText("TutorialSkill")));
        SetText(SkillTutorialTx2, WithLineBreaks(data->TranslateText("TutorialSkill1")));
    }
    // 4.
    StartSequence(parte1());
    if (GuiManager* gui = GuiManager::Instance(GetWorld()); gui != nullptr && RootUI) gui->ParentUI = &RootUI->GetTransform();
    if (auto* anim = camera1 ? camera1->GetComponent<engine::Animator>() : nullptr) anim->Play("camera_start");
    // 5., 6.
    name_player = "You";
    // Steps up to 5 get no bots from here, and neither does a replay. The other clients leave it
    // to the master, since each would otherwise create its own bot for the same seat.
    if (tutorStep > 5 && room.IsMasterClient() && (data == nullptr || !data->ReplayMode)) CheckCardAI();
    // 7. The first chest slot without a chest.
    slotIndex = 0;
    std::size_t chests = 0;
    if (data != nullptr && data->User && data->User->ListChest) {
        const auto& list = *data->User->ListChest;
        chests = list.size();
        // The loop ends at the first free slot: with chests in slots 1 and 3, slotIndex becomes 2.
        // With all four taken it stays 0, which ShowCup takes as no chest to animate.
        for (int slot = 1; slot <= 4 && slotIndex == 0; ++slot) {
            bool taken = std::any_of(list.begin(), list.end(), [slot](const auto& c) { return c && c->Base.Slot == slot; });
            if (!taken) slotIndex = slot;
        }
    } else {
        // Without a chest list all slots count as free.
        slotIndex = 1;
    }
    // Counts the entries of the list, not the slots they occupy.
    Show(FullChestTx, chests == 4);
    // 8.
    bShowHealthBar = true;
    if (data != nullptr && data->TranningMode && tutorStep == 0) Show(TutorialSelect, true);
    SetText(ganhovitoria, "");
    // 9. Every client reports the start.
    if (data != nullptr && (data->PlayPvP || data->FriendlyMode) && data->NetControl) data->NetControl->SendBattleStart();
    // 10.
    TimeStart = world.GetWallClock().LocalNowTicks();
    ganhouvitoria = engine::Random::Range(16, 40);
    cameraControl = camPlayer;
    // 11. The red side sees the field from its own end.
    const bool enemy = OwnTeam() == "Enemy";
    const char* ownLocks[] = {"Full", "Right", "Left", "End"};
    if (enemy) {
        for (const char* part : ownLocks) {
            if (engine::Entity* area = world.Find(std::string("areaEnemyLock") + part)) area->SetActive(false);
        }
        // Red's overlay fields are pointed at the areaPlayerLock objects, with left and right
        // swapped to match its turned view. SwitchPlacementAreas mirrors in the same way: for red,
        // lane A alone open shows areaesq1, which is now areaPlayerLockRight.
        areacompleta1 = world.Find("areaPlayerLockFull");
        areaesq1 = world.Find("areaPlayerLockRight");
        areadir1 = world.Find("areaPlayerLockLeft");
        semnada1 = world.Find("areaPlayerLockEnd");
        Show(camPlayer, false);
        Show(camEnemy, true);
        cameraControl = camEnemy;
        if (data != nullptr && data->ReplayMode) RotateReplayOverlays();
    } else {
        for (const char* part : ownLocks) {
            if (engine::Entity* area = world.Find(std::string("areaPlayerLock") + part)) area->SetActive(false);
        }
    }
    // 12.
    tutorial = prefs.GetInt("tutor");
    // The stored value moves from 1 to 2 on first use, so veio appears in one match and stays
    // hidden in later ones. parte1 hides it again after its wait.
    if (tutorial == 1) {
        Show(veio, true);
        prefs.SetInt("tutor", 2);
    } else {
        Show(veio, false);
    }
    // 13.
    pode = 1;
    block = {1, 1, 1, 1, 1, 1};
    // Started before the deck is dealt, but it waits a second first, and SetUpDeck has run by
    // then. Slots that were dealt a card are left alone.
    StartSequence(FillEmptySlots());
    nextcard = engine::Random::Range(1, 9);
    seconds2 = 60.0f;
    extra = 0;
    // A fallback name; SetUpNames replaces it in the modes that label both teams from the
    // participant list.
    name_ai = prefs.GetString("usuario");
    gameTimer = 180.0f;
    elixir = 5.0f;
    {
        // The master holds every other participant to the same elixir as its own.
        std::vector<std::int32_t> ids;
        if (data != nullptr && data->mListPlayerinBattle) {
            for (const auto& entry : *data->mListPlayerinBattle) {
                if (entry) ids.push_back(entry->Id());
            }
        }
        // Has to follow the assignment of elixir above, because the starting amount is passed on
        // here. The list of ids includes the player's own, and the own id is given separately, or
        // 0 without a user.
        PeerChecks::Of(GetWorld()).StartMatch(ids, data != nullptr && data->User ? data->User->Id() : 0, elixir);
    }
    position_card = {1, 1, 1, 1};
    // 14., 15., 16., 17.
    SetUpDeck();
    SetUpNames();
    // 18.
    Show(todaarea, false);
    Invoke("StarTimeGame", 2.0f);
    InvokeRepeating("SyncTime", 1.0f, 1.0f);
    (void)log;
}

// Builds the eight-card deck from the player's own entry in the battle, not from the stored user.
// Without data, a user or a participant list it returns and leaves soket and card_int untouched.
void gerenciar_jogo1::SetUpDeck() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User || !data->mListPlayerinBattle) return;
    std::shared_ptr<UserGameKV> own;
    for (const auto& entry : *data->mListPlayerinBattle) {
        if (entry && entry->Id() == data->User->Id()) own = entry;
    }
    if (own == nullptr) {
        // Without the player's own entry the hand stays empty.
        GetWorld().GetLog().Error("battle set-up: the player {} is not among the battle's participants", data->User->Id());
        return;
    }
    // Deck slot n goes to index n - 1, and a slot without a role keeps 0. If slot 6 is missing,
    // ids[5] is 0; should that 0 reach the hand, it reads as an empty slot and is filled later.
    std::vector<std::int32_t> ids(8, 0);
    if (own->UserRoles) {
        for (int slot = 1; slot <= 8; ++slot) {
            for (const auto& role : *own->UserRoles) {
                if (role && role->Base.Slot == slot) {
                    ids[static_cast<std::size_t>(slot - 1)] = role->Base.RoleId;
                    break;
                }
            }
        }
    }
    // The tutorial deals the deck in slot order.
    if (data->User->Base.TutorStep > 5) Helper::Shuffle(ids);
    // Both copies are made after the shuffle, so the opening hand is exactly the first four cards
    // of soket.
    std::copy(ids.begin(), ids.end(), soket.begin());
    std::copy(ids.begin(), ids.begin() + 4, card_int.begin());
}

// Gives the player's own side name_player and the other side name_ai, whichever colour the player
// has. In modes that are not labelled, the names set in Setup stay.
void gerenciar_jogo1::SetUpNames() {
    DataManager* data = DataManager::Instance(GetWorld());
    const bool labelled =
        data != nullptr && (data->PlayPvP || data->FriendlyMode || data->ConquestMode || data->ReplayMode);
    const bool enemy = OwnTeam() == "Enemy";
    if (labelled && data->mListPlayerinBattle) {
        auto join = [&](const char* team) {
            std::string text;
            int n = 0;
            for (const auto& entry : *data->mListPlayerinBattle) {
                if (!entry || !entry->Base.Team || *entry->Base.Team != team) continue;
                const std::string nick = entry->Base.NickName.value_or("");
                if (enemy) {
                    // The separator goes before the second name of a team. Two names A and B give
                    // "A & B" for a blue player, while a red player's text also has a space after
                    // each name.
                    text += (n == 1 ? " & " : "") + nick + " ";
                } else {
                    text += (n == 1 ? " & " : "") + nick;
                }
                ++n;
            }
            return text;
        };
        name_player = join(enemy ? "Enemy" : "Player");
        name_ai = join(enemy ? "Player" : "Enemy");
    }
    SetText(name_aitx, name_ai);
    SetText(name_aitx2, name_ai);
    SetText(name_playertx, name_player);
    const std::size_t count = data != nullptr && data->mListPlayerinBattle ? data->mListPlayerinBattle->size() : 0;
    if (count == 2) {
        // With two participants blue is entry 0 and red is entry 1, the order SpawnKingHeroes
        // relies on too. The opponent is therefore entry 0 for a red player and entry 1 for a blue
        // one.
        const auto& other = (*data->mListPlayerinBattle)[enemy ? 0 : 1];
        SetText(VictorsOpponent, other ? std::to_string(other->Base.VictoryPoint) : "");
    } else if (VictorsOpponent) {
        // Any other count has no single opponent, so the label's parent is hidden, taking the
        // label with it.
        if (engine::Transform* parent = VictorsOpponent->GetTransform().Parent()) parent->GetEntity().SetActive(false);
    }
}

void gerenciar_jogo1::ShowNames() {
    SetText(userverde, name_player);
    SetText(userlaranja, name_ai);
}

void gerenciar_jogo1::RotateReplayOverlays() {
    DataManager* data = DataManager::Instance(GetWorld());
    // Tests the mode and the side itself, so a caller need not. The angle is set, not added, so a
    // second call leaves the overlays at the same 180 degrees.
    if (data == nullptr || !data->ReplayMode || OwnTeam() != "Enemy") return;
    for (const ObjectRef& overlay : {TexturePlayerRie, TexturePlayerLeft, TexturePlayerRight, TextureEnemyRie,
                                     TextureEnemyLeft, TextureEnemyRight}) {
        if (overlay) overlay->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    }
}

// Can be called again at any time: a participant who already has a bot in ListCardAI is skipped by
// id. It doesn't test for the master itself, so its callers have to.
void gerenciar_jogo1::CheckCardAI() {
    engine::World& world = GetWorld();
    world.GetLog().Info("spawn AI");
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->mListPlayerinBattle || !AIAutoSpawnPrefabs) return;
    for (const auto& entry : *data->mListPlayerinBattle) {
        // Online 0 marks an absent participant; any other value means the seat needs no bot.
        if (!entry || entry->Base.Online != 0) continue;
        bool seated = std::any_of(ListCardAI.begin(), ListCardAI.end(), [&](const auto& bot) {
            return bot && bot->UserOwner && bot->UserOwner->Id() == entry->Id();
        });
        if (seated) continue;
        engine::Entity* object = world.Instantiate(*AIAutoSpawnPrefabs);
        if (object == nullptr) continue;
        object->SetActive(true);
        auto* bot = object->GetComponent<gerenciar_mobs>();
        if (bot == nullptr) continue;
        // The owner is set before the bot joins the list, because the check for occupied seats
        // compares owners and skips a bot without one.
        bot->UserOwner = entry;
        ListCardAI.emplace_back(bot);
    }
}

void gerenciar_jogo1::OnDisconnected() {
    engine::World& world = GetWorld();
    world.GetLog().Warning("battle: disconnected from the room service");
    // A result already decided stands; otherwise the battle ends here without one, whatever the
    // towers that went with the room's objects would say.
    if (EndSequencesStarted == 0) RoomLost = true;
    GuiManager* gui = GuiManager::Instance(GetWorld());
    if (gui == nullptr) return;
    if (RootUI) gui->ParentUI = &RootUI->GetTransform();
    DataManager* data = DataManager::Instance(GetWorld());
    // Without DataManager there is no translation, and the text key itself is shown.
    gui->LoadMsgBox(data != nullptr ? data->TranslateText("ConnectLost") : "ConnectLost", "Warning", nullptr, "msg",
                    false, false);
}

void gerenciar_jogo1::OnPlayerLeftRoom() {
    engine::World& world = GetWorld();
    auto& room = engine::realtime::RoomClient::Of(world);
    const auto* message = room.CurrentMessage();
    const std::string nick = message != nullptr ? message->Sender.NickName : std::string();
    world.GetLog().Info("player leave room {}", nick);
    // The leaver's seat goes offline on every client, so that whoever is master gives it a bot.
    DataManager* data = DataManager::Instance(GetWorld());
    // The room message names the leaver by nickname, while seats are found by user id;
    // InfoPlayerTeamList links the two. With no message the nickname is empty and no seat is
    // changed.
    if (data != nullptr && data->mListPlayerinBattle && !nick.empty()) {
        for (const auto& info : data->InfoPlayerTeamList) {
            if (info.Name != nick) continue;
            for (const auto& entry : *data->mListPlayerinBattle) {
                if (entry && entry->Id() == info.idUser) entry->Base.Online = 0;
            }
        }
    }
    // Has to come after the seat is marked offline, since CheckCardAI passes over participants
    // whose Online is not 0.
    if (room.IsMasterClient()) CheckCardAI();
}

// Covers a master who leaves: the other clients may have marked the seat offline without being
// allowed to fill it, and the one that takes over now creates the bot.
void gerenciar_jogo1::OnMasterClientSwitched() {
    if (engine::realtime::RoomClient::Of(GetWorld()).IsMasterClient()) CheckCardAI();
}
