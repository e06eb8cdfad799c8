/*
 * Searches for opponents for a ranked battle and takes the room to the start of the game. Show
 * asks for a matching room, OnRandomJoinFailed makes one with the same properties, and each client
 * that gets in announces itself through InitTeamInfo. The master client starts the game in one of
 * two ways: when the room is full, or when the wait has run out and ShowAIJoin has filled the
 * empty places with bot names. Both lead to StartGame, which sends PrepareLoad to the room and
 * then reports the participants. People and bots share listPlayerShow, which keeps a name from
 * being shown twice.
 */
#include "battle/entry/procurarusuarios.h"

#include "battle/entry/BattleEntry.h"
#include "battle/BattleMenu.h"
#include "battle/BattleRemoteCalls.h"
#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomView.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::realtime::RoomClient;
using engine::realtime::RoomValue;
namespace be = battle_entry;

battle_menu::MenuHub* Hub(engine::World& world) { return BattleMenu::Of(world).Hub.Get(); }

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

procurarusuarios* procurarusuarios::Instance(engine::World& world) {
    return engine::WorldInstance<procurarusuarios>::Of(world);
}
procurarusuarios* procurarusuarios::Instance() { return engine::WorldInstance<procurarusuarios>::Current(); }

void procurarusuarios::Awake() { ReplyScreens::Of(GetWorld()).Lobby = *this; }

void procurarusuarios::Start() {
    engine::WorldInstance<procurarusuarios>::Set(*this);
    if (auto* label = SearchOpp.Get()) label->SetText(text_table::TextLogged(GetWorld(), "SearchOpponent"));
}

// Starts a search for the given mode. It acts only while the hub is in the lobby and clears that
// state itself, so a second call during a search does nothing. Both checks come before the first
// change, so a refused call leaves the music, the lists and the flags untouched.
void procurarusuarios::Show(int _iMode) {
    engine::World& world = GetWorld();
    battle_menu::MenuHub* hub = Hub(world);
    if (hub == nullptr || !hub->InLobby()) return;
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    LevelRange = 1;
    hub->HideBattleHints();
    if (data->User) data->User->Base.TutorStep = 6;
    hub->EnableMainScroll();
    AudioManager::Play(&AudioManager::soundClick);
    AudioManager::Stop(&AudioManager::bgMusic);
    AudioManager::Play(&AudioManager::bgLookingOpp);
    for (auto* slots : {&listPlayerIcon, &listEnemyIcon}) {
        for (std::size_t i = 0; i < 2 && i < slots->size(); ++i) {
            if (auto* image = (*slots)[i].Get()) image->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    listPlayerShow.clear();
    data->iModePvP = _iMode;
    icountTeamAI1 = icountTeamAI2 = 0;
    data->InfoPlayerTeamList.clear();
    hub->SetInLobby(false);
    data->PlayPvP = true;
    bClose = bfullRoom = requestAI = false;
    // A negative value means that no PrepareLoad has arrived yet; PrepareLoad stores its time only
    // in that case.
    prepareLoadAt = -1.0f;

    engine::ui::ShowSlideIn(&GetEntity());
    engine::PlayerPrefs::SetInt("tipojogo", 2);
    if (auto* label = TimeWait.Get()) label->SetText(text_table::TextLogged(world, "TimeWait"));
    vitoric = engine::Random::Range(33, 900);
    engine::PlayerPrefs::SetInt("victory", vitoric);
    int arena = data->User ? data->User->Base.ArenaSelect : 0;
    if (auto* image = arenas.Get()) {
        if (auto picture = hub->ArenaPicture(arena)) image->SetSprite(*picture);
    }
    tempo = 0.0f;
    if (auto* label = tempotx.Get()) label->SetText("");
    // With FightAI set the panel opens without asking for a room.
    if (!FightAI) {
        // The filter a room has to match. OnRandomJoinFailed creates rooms with the same four
        // keys, so a change to one list belongs in the other too; otherwise searching clients
        // would not find the rooms made here.
        engine::realtime::RoomProperties expected{{std::string(be::kMap), RoomValue(arena)},
                                                  {std::string(be::kMode), RoomValue(_iMode)},
                                                  {std::string(be::kLevelRange), RoomValue(LevelRange)},
                                                  {std::string(be::kChallenge), RoomValue(data->IsChallengeMode)}};
        RoomClient::Of(world).JoinRandomRoom(expected, be::MaxPlayersForMode(_iMode));
        world.GetLog().Info(" jon random room arena {}", arena);
    }
    engine::ui::SetActive(MultiPlanel, _iMode != 1);
}

// No room matched, so this client opens one and waits in it. The arena, mode, level range and
// challenge flag are read again from the state that Show used.
void procurarusuarios::OnRandomJoinFailed() {
    engine::World& world = GetWorld();
    world.GetLog().Info("Random join failed");
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    int arena = data->User ? data->User->Base.ArenaSelect : 0;
    engine::realtime::RoomOptions options;
    options.IsVisible = true;
    options.IsOpen = true;
    options.MaxPlayers = be::MaxPlayersForMode(data->iModePvP);
    options.CustomProperties = {{std::string(be::kMap), RoomValue(arena)},
                                {std::string(be::kMode), RoomValue(data->iModePvP)},
                                {std::string(be::kLevelRange), RoomValue(LevelRange)},
                                {std::string(be::kChallenge), RoomValue(data->IsChallengeMode)}};
    // Custom properties alone are not visible to the search; listing the keys for the lobby lets
    // other clients' filters compare them.
    options.LobbyProperties = {std::string(be::kMap), std::string(be::kMode), std::string(be::kLevelRange),
                               std::string(be::kChallenge)};
    RoomClient::Of(world).CreateRoom(std::nullopt, options);
}

// Reached after joining a room and after creating one. It shows nothing itself: the team is chosen
// and sent out, and the names appear when InitTeamInfo is received.
void procurarusuarios::OnJoinedRoom() {
    DataManager* data = DataManager::Instance(GetWorld());
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (data == nullptr || view == nullptr) return;
    std::string team = be::PickTeam(RoomClient::Of(GetWorld()), *data);
    be::SendInitTeamInfo(*view, team, *data);
}

// Handles one participant's announcement: seats the sender, records the details, shows the name on
// its side and recounts the teams. It also stores the room's mode and map in ModePvP and ArenaPvP,
// which StartGame later puts in the report.
void procurarusuarios::InitTeamInfo(std::string team, std::string nick, int lvl, int Victorys, int idUser) {
    engine::World& world = GetWorld();
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    RoomClient& room = RoomClient::Of(world);
    // A participant is recorded once, as it sat down; any later announcement changes nothing.
    if (!RoomUserIds::Of(world).SeatCurrentSender(world, idUser, team)) return;
    // OnPlayerLeftRoom finds a slot by the sender's room nickname, so that has to be the profile's
    // name.
    if (data->User) room.SetNickName(data->User->Base.NickName.value_or(""));
    bool player = be::RecordTeamInfo(*data, team, nick, lvl, Victorys, idUser);
    ModePvP = be::RoomInt(room, be::kMode);
    ArenaPvP = be::RoomInt(room, be::kMap);
    world.GetLog().Info("Mode {}", ModePvP);
    // Only the master client starts the game, on the announcement that finds the room full.
    // bfullRoom keeps a further one from starting it again, and also stops Update from calling in
    // bots and Close from leaving.
    if (room.IsMasterClient() && room.PlayerCount() == room.MaxPlayers() && !bfullRoom) {
        bfullRoom = true;
        be::BuildParticipantsXml(*data);
        StartSequence("StartGame", StartGame());
        room.SetOpen(false);
    }
    if (player) ShowName(listPlayerIcon, icountShowPlayer, nick);
    else ShowName(listEnemyIcon, icountShowEnemy, nick);
    // From the second name shown, the search can no longer be closed from the panel.
    if (listPlayerShow.size() > 1) engine::ui::SetActive(ClosePanel, false);
    RecountTeams();
}

// Shows a name in the side's next slot; counter is both the number shown and the index of that
// slot. A name already shown changes nothing and gives false. If there are more names than slots,
// the name is still listed and counted, just without a picture.
bool procurarusuarios::ShowName(std::vector<engine::Handle<engine::ui::Image>>& slots, int& counter,
                                const std::string& nick) {
    if (Contains(listPlayerShow, nick)) return false;
    if (counter >= 0 && static_cast<std::size_t>(counter) < slots.size()) {
        if (auto* slot = slots[static_cast<std::size_t>(counter)].Get()) {
            engine::ui::ShowSlideIn(&slot->GetEntity());
            // The slot's object takes the participant's name, and OnPlayerLeftRoom later compares
            // against it.
            slot->GetEntity().SetName(nick);
        }
    }
    listPlayerShow.push_back(nick);
    ++counter;
    return true;
}

// Counts from the room's player properties instead of adding up announcements, so people who left
// drop out. Players without a team yet are skipped. The totals are the places at which AddBotName
// begins.
void procurarusuarios::RecountTeams() {
    icountTeamAI1 = icountTeamAI2 = 0;
    for (const auto& p : RoomClient::Of(GetWorld()).Players()) {
        const std::string* team = engine::realtime::FindProperty<std::string>(p.Properties, be::kTeam);
        if (team == nullptr) continue;
        if (*team == kTeamPlayer) ++icountTeamAI1;
        else if (*team == kTeamEnemy) ++icountTeamAI2;
    }
}

void procurarusuarios::Update() {
    RoomClient& room = RoomClient::Of(GetWorld());
    // The countdown and the start belong to the master client; on the others the waiting text and
    // tempo do not move.
    if (!room.InRoom() || !room.IsMasterClient()) return;
    // Whole seconds left: at 3.7 s elapsed, 3 are taken off kWaitSeconds. The lower bound of 0
    // keeps the text from going negative while the bots are being added.
    int remaining = std::max(0, static_cast<int>(kWaitSeconds) - static_cast<int>(std::trunc(tempo)));
    if (auto* label = tempotx.Get()) label->SetText(text_table::TextLogged(GetWorld(), "TimeWait") + " " + std::to_string(remaining) + " s");
    tempo += GetWorld().GetTime().DeltaTime();
    // Time is up and the room is not full: bots are requested once, and the room is closed so that
    // nobody takes a place they are about to fill.
    if (remaining == 0 && !bfullRoom && !requestAI) {
        StartSequence("ShowAIJoin", ShowAIJoin());
        requestAI = true;
        room.SetOpen(false);
    }
    // Set by ShowAIJoin when no place is left. It is cleared before StartGame begins, so the next
    // frame does not start it again.
    if (bAIJoinFull) {
        bAIJoinFull = false;
        if (auto* label = tempotx.Get()) label->GetEntity().SetActive(false);
        StartSequence("StartGame", StartGame());
    }
}

// Adds at most one bot to a side of two and tells whether it did. With counter at 1 it tries index
// 1 alone, giving "PlayerAI00001", and raises the counter to 2; the next call finds the loop empty
// and returns false. A bot name already shown is passed over.
bool procurarusuarios::AddBotName(std::vector<engine::Handle<engine::ui::Image>>& slots, const char* prefix,
                                   int& counter) {
    for (int i = counter; i <= 1; ++i) {
        std::string name = prefix + std::to_string(i);
        if (Contains(listPlayerShow, name)) continue;
        if (static_cast<std::size_t>(i) < slots.size()) {
            if (auto* slot = slots[static_cast<std::size_t>(i)].Get()) {
                engine::ui::ShowSlideIn(&slot->GetEntity());
                slot->GetEntity().SetName(name);
            }
        }
        listPlayerShow.push_back(name);
        ++counter;
        return true;
    }
    return false;
}

// Adds one bot per run, a quarter of a second apart, and starts itself again until both sides are
// full. The || fills the player side before the enemy side is tried. With one person on the player
// side the counters are 1 and 0: three runs add three bots, and the fourth, 1 s after the start,
// sets bAIJoinFull.
engine::Sequence procurarusuarios::ShowAIJoin() {
    co_await engine::Seconds{0.25f};
    if (AddBotName(listPlayerIcon, "PlayerAI0000", icountTeamAI1) || AddBotName(listEnemyIcon, "EnemyAI0000", icountTeamAI2)) {
        StartSequence("ShowAIJoin", ShowAIJoin());
        co_return;
    }
    bAIJoinFull = true;
}

engine::Sequence procurarusuarios::StartGame() {
    if (auto* view = GetComponent<engine::realtime::RoomView>()) {
        // Buffered, so a client that enters the room later receives the call as well.
        view->Rpc(std::string(battle_call::PrepareLoad), engine::realtime::RpcTarget::AllBuffered);
    }
    co_await engine::Seconds{2.0f};
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) co_return;
    // Built after the two seconds, so it includes what was recorded in the meantime. The same text
    // goes into the report and into the client's own participant list.
    std::string xml = be::BuildParticipantsXml(*data);
    be::ReportParticipants(*data, ModePvP, ArenaPvP, xml, be::kGameTypeRanked, RoomClient::Of(GetWorld()).RoomName());
    data->GetListPlayerXML(xml);
}

// Runs on each client when the master starts the game, and switches the panel from searching to
// the start sign.
void procurarusuarios::PrepareLoad() {
    if (prepareLoadAt < 0.0f) prepareLoadAt = GetWorld().GetTime().Seconds();
    // The other clients play the bot display for themselves. The bAIJoinFull it leaves behind
    // starts no game there, because Update returns earlier for a client that is not the master.
    if (!RoomClient::Of(GetWorld()).IsMasterClient()) StartSequence("ShowAIJoin", ShowAIJoin());
    AudioManager::Stop(&AudioManager::bgLookingOpp);
    AudioManager::Play(&AudioManager::sndStartMatch);
    engine::ui::SetActive(ClosePanel, false);
    engine::ui::ShowSlideIn(GoFightStart.Get());
}

void procurarusuarios::LoadGame() {
    GetWorld().GetLog().Info("Load game");
    RoomClient::Of(GetWorld()).SetOpen(false);
    GetWorld().GetScenes().LoadScene(be::kLoadBattleScene);
}

// Refused below tutorial step 4, and once the room is full or bots have been requested, since the
// start is then under way. Leaving the room leads on to OnLeftRoom, which slides the panel out and
// restores the menu.
void procurarusuarios::Close() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    if ((data->User && data->User->Base.TutorStep < 4) || bfullRoom || requestAI) return;
    AudioManager::Play(&AudioManager::soundClick1);
    AudioManager::Play(&AudioManager::bgMusic);
    AudioManager::Stop(&AudioManager::bgLookingOpp);
    bClose = true;
    RoomClient::Of(GetWorld()).LeaveRoom();
    for (auto* slots : {&listPlayerIcon, &listEnemyIcon}) {
        for (std::size_t i = 0; i < 2 && i < slots->size(); ++i) {
            if (auto* image = (*slots)[i].Get()) image->GetEntity().SetActive(false);
        }
    }
    // Show does not reset these two, so without this the next search would begin at a later slot.
    icountShowPlayer = icountShowEnemy = 0;
}

void procurarusuarios::Hide() { GetEntity().SetActive(false); }

// Clears the play flags, the challenge flag among them, so the next search does not filter for
// challenge rooms by leftover state.
void procurarusuarios::OnLeftRoom() {
    engine::ui::SlideOut(&GetEntity());
    if (DataManager* data = DataManager::Instance(GetWorld())) {
        data->PlayPvP = data->TranningMode = data->IsChallengeMode = false;
    }
    if (battle_menu::MenuHub* hub = Hub(GetWorld())) {
        hub->PlayMainPageAnim("MainShow");
        hub->SetwaitForJoinMatch(false);
    }
}

// Takes the leaver's name off the list, so the same person can be shown again after coming back.
// The slot is found by its object's name, and the side's counter goes down with it. Without a
// current message the leaver is unknown and nothing changes.
void procurarusuarios::OnPlayerLeftRoom() {
    const auto* info = RoomClient::Of(GetWorld()).CurrentMessage();
    if (info == nullptr) return;
    const std::string& name = info->Sender.NickName;
    std::erase(listPlayerShow, name);
    auto slideOut = [&](std::vector<engine::Handle<engine::ui::Image>>& slots, int& counter) {
        for (std::size_t i = 0; i < 2 && i < slots.size(); ++i) {
            auto* slot = slots[i].Get();
            if (slot == nullptr || slot->GetEntity().Name() != name) continue;
            engine::ui::SlideOut(&slot->GetEntity());
            --counter;
        }
    };
    slideOut(listPlayerIcon, icountShowPlayer);
    slideOut(listEnemyIcon, icountShowEnemy);
}

// Binds the names used by the menu, remote calls and room notifications to the methods. The table
// is static, built on the first call and shared by all instances.
const engine::CallTable* procurarusuarios::Callables() const {
    static const auto table = engine::CallTable::Of<procurarusuarios>()
                     .Add("Show", &procurarusuarios::Show)
                     .Add("Close", &procurarusuarios::Close)
                     .Add("Hide", &procurarusuarios::Hide)
                     .Add(std::string(battle_call::PrepareLoad), &procurarusuarios::PrepareLoad)
                     .Add(std::string(battle_call::LoadGame), &procurarusuarios::LoadGame)
                     .Add(std::string(engine::realtime::room_notification::RandomJoinFailed), &procurarusuarios::OnRandomJoinFailed)
                     .Add(std::string(engine::realtime::room_notification::JoinedRoom), &procurarusuarios::OnJoinedRoom)
                     .Add(std::string(engine::realtime::room_notification::PlayerLeftRoom), &procurarusuarios::OnPlayerLeftRoom)
                     .Add(std::string(engine::realtime::room_notification::LeftRoom), &procurarusuarios::OnLeftRoom)
                     .Add(std::string(battle_call::InitTeamInfo), &procurarusuarios::InitTeamInfo);
    return &table;
}
