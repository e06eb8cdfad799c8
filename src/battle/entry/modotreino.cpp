/*
 * Drives a training match from the opened panel to the loading scene. Show resets the state,
 * starts the countdown and puts the room client in offline mode; OnConnectedToMaster makes the
 * room, and the room's notifications then report the player and set the team. Meanwhile Update
 * counts down by itself, without waiting for the room, and hands over to StartSequenceGame. Close
 * stops the countdown and leaves the room, while the panel itself slides out in OnLeftRoom.
 */
#include "battle/entry/modotreino.h"

#include "battle/entry/BattleEntry.h"
#include "battle/BattleMenu.h"
#include "battle/BattleRemoteCalls.h"
#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace {
using engine::realtime::RoomClient;
namespace be = battle_entry;
}  // namespace

void modotreino::Show() {
    engine::World& world = GetWorld();
    AudioManager::Play(&AudioManager::soundClick);
    startGame = false;
    // Update does nothing while bClose is set, so a panel that was closed before needs this to
    // count down again.
    bClose = false;
    AudioManager::Stop(&AudioManager::bgMusic);
    AudioManager::Play(&AudioManager::bgLookingOpp);
    GetEntity().SetActive(true);
    // Emptied here because OnCreatedRoom appends the player; entries of an earlier match would
    // otherwise end up in the reported list.
    if (DataManager* data = DataManager::Instance(GetWorld())) data->InfoPlayerTeamList.clear();
    engine::ui::ShowSlideIn(&GetEntity());
    engine::PlayerPrefs::SetInt("tipojogo", 1);
    tempo = kCountdownSeconds;
    if (auto* label = tempotx.Get()) label->GetEntity().SetActive(true);
    if (auto* label = Prepare.Get()) label->SetText(text_table::TextLogged(world, "Prepare"));
    if (auto* label = TimeWait.Get()) label->SetText(text_table::TextLogged(world, "TimeWait"));
    nomejogador = engine::Random::Range(10, 99);
    estrategia = engine::Random::Range(0, 10);
    StorePreferences();
    StartSequence("StorePreferencesAgain", StorePreferencesAgain());
    RoomClient& room = RoomClient::Of(world);
    room.SetOfflineMode(true);
    // The offline room layer is ready on its next pump; the room is made then.
    createRoomWhenReady_ = true;
    // If the client is ready already, the handler is called directly. The flag has to be set
    // before this, since the handler returns at once without it.
    if (room.IsConnectedAndReady()) OnConnectedToMaster();
}

// The flag is used up by the first call, so the direct call from Show and a later notification
// together make one room. A connection that Show did not ask for makes none.
void modotreino::OnConnectedToMaster() {
    if (!createRoomWhenReady_) return;
    createRoomWhenReady_ = false;
    // The room gets no name here and takes one participant; OnCreatedRoom reads the name it
    // received from the client.
    RoomClient::Of(GetWorld()).CreateRoom(std::nullopt, engine::realtime::RoomOptions{true, true, 1, {}, {}});
}

// The drawn numbers are kept in the fields, so a second call writes the same values again: 57
// gives "Trainer57" both times.
void modotreino::StorePreferences() {
    engine::PlayerPrefs::SetInt("estrategia", estrategia);
    engine::PlayerPrefs::SetString("usuario", "Trainer" + std::to_string(nomejogador));
}

engine::Sequence modotreino::StorePreferencesAgain() {
    co_await engine::Seconds{0.2f};
    StorePreferences();
}

// Adds the player to the team list before building the XML, because the XML is made from
// DataManager's state. Without a signed-in user the entry carries a team and no other details, and
// the report is still sent.
void modotreino::OnCreatedRoom() {
    engine::World& world = GetWorld();
    world.GetLog().Info("OnCreatedRoom");
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    TeamInfo self;
    if (data->User) {
        self = TeamInfo{data->User->Base.NickName.value_or(""), data->User->Base.Level, data->User->Base.VictoryPoint,
                        std::string(kTeamPlayer), data->User->Id()};
    } else {
        self.Team = kTeamPlayer;
    }
    data->InfoPlayerTeamList.push_back(self);
    std::string xml = be::BuildParticipantsXml(*data);
    be::ReportParticipants(*data, 1, 1, xml, be::kGameTypeTraining, RoomClient::Of(world).RoomName());
}

void modotreino::OnJoinedRoom() {
    RoomClient& room = RoomClient::Of(GetWorld());
    if (DataManager* data = DataManager::Instance(GetWorld())) {
        // The team follows from the master role: the master client plays on the player team,
        // anyone else on the enemy team.
        data->MyTeam = std::string(room.IsMasterClient() ? kTeamPlayer : kTeamEnemy);
    }
    GetWorld().GetLog().Info("OnJoinedRoom Training {}", room.RoomName());
}

void modotreino::Update() {
    if (bClose) return;
    // The text is set before the time is taken off and the fraction is cut: 5.0 shows "5s", 4.98
    // shows "4s", and the last second shows "0s".
    if (auto* label = tempotx.Get()) label->SetText(std::to_string(static_cast<int>(std::trunc(tempo))) + "s");
    tempo -= GetWorld().GetTime().DeltaTime();
    // tempo keeps falling after it has reached zero, so startGame is what keeps the start from
    // being repeated in each later frame.
    if (tempo <= 0.0f && !startGame) {
        GetWorld().GetLog().Info("Load scene gameplayAI");
        startGame = true;
        if (auto* label = tempotx.Get()) label->GetEntity().SetActive(false);
        if (auto* label = TimeWait.Get()) label->SetText("");
        StartSequence("StartGame", StartSequenceGame());
    }
}

// Hides the close panel first, then shows the start sign for two seconds before the scene changes.
// bTestSkill is read after that wait, so its value at that moment decides between the skill test
// and the normal loading scene.
engine::Sequence modotreino::StartSequenceGame() {
    AudioManager::Stop(&AudioManager::bgLookingOpp);
    AudioManager::Play(&AudioManager::sndStartMatch);
    engine::ui::SetActive(ClosePanel, false);
    engine::ui::ShowSlideIn(FightGo.Get());
    co_await engine::Seconds{2.0f};
    DataManager* data = DataManager::Instance(GetWorld());
    bool skill = data != nullptr && data->bTestSkill;
    GetWorld().GetScenes().LoadScene(skill ? std::string_view("gameplaySkill") : be::kLoadBattleScene);
}

// Refused while the user's tutorial step is below 4; without a user it is allowed. The music is
// switched back here, but the flags of the play mode and the menu page are restored in OnLeftRoom.
void modotreino::Close() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    if (data->User && data->User->Base.TutorStep < 4) return;
    AudioManager::Play(&AudioManager::soundClick1);
    AudioManager::Play(&AudioManager::bgMusic);
    AudioManager::Stop(&AudioManager::bgLookingOpp);
    bClose = true;
    RoomClient::Of(GetWorld()).LeaveRoom();
    data->bTestSkill = false;
}

void modotreino::Hide() { GetEntity().SetActive(false); }

// Runs once the room has been left: slides the panel out, clears both play flags in one chained
// assignment and brings the main page back. The hub part is skipped when the menu has no hub.
void modotreino::OnLeftRoom() {
    engine::ui::SlideOut(&GetEntity());
    if (DataManager* data = DataManager::Instance(GetWorld())) data->PlayPvP = data->TranningMode = false;
    if (auto* hub = BattleMenu::Of(GetWorld()).Hub.Get()) {
        hub->PlayMainPageAnim("MainShow");
        hub->SetwaitForJoinMatch(false);
    }
}

const engine::CallTable* modotreino::Callables() const {
    namespace rn = engine::realtime::room_notification;
    static const auto table = engine::CallTable::Of<modotreino>()
                                  .Add("Show", &modotreino::Show)
                                  .Add("Close", &modotreino::Close)
                                  .Add("Hide", &modotreino::Hide)
                                  .Add(std::string(rn::ConnectedToMaster), &modotreino::OnConnectedToMaster)
                                  .Add(std::string(rn::CreatedRoom), &modotreino::OnCreatedRoom)
                                  .Add(std::string(rn::JoinedRoom), &modotreino::OnJoinedRoom)
                                  .Add(std::string(rn::LeftRoom), &modotreino::OnLeftRoom);
    return &table;
}
