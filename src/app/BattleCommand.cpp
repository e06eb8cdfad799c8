#include "app/BattleCommand.h"

#include "app/Runner.h"
#include "app/TrainingBattle.h"

#include "battle/match/BattleHash.h"
#include "battle/match/gerenciar_jogo1.h"
#include "battle/entry/procurarusuarios.h"
#include "client/InstallClient.h"
#include "client/MenuScenes.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/state/ClientSettings.h"
#include "model/state/DataManager.h"
#include "locale/CountryDetection.h"
#include "model/state/GameServerClient.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomServerBackend.h"
#include "platform/storage/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ostream>
#include <vector>

namespace app {

namespace {

using engine::realtime::RoomClient;
using training::Ptr;
using training::UserGameKV;

// A battle with its overtime is over within five minutes of game time, the lobby within a few
// seconds; a run still going after ten minutes stops.
constexpr long kDefaultFrames = 60L * 60 * 10;
// A run whose room connection was lost before the result.
constexpr int kDisconnectedStatus = 3;
// The ranked mode of one player a side.
constexpr int kModeOneOnOne = 1;
// The game server answers the participants' report a moment after "PrepareLoad".
constexpr float kServerAnswerSeconds = 2.0f;
// What both clients hold is compared this long after the end.
constexpr float kSettleSeconds = 3.0f;

// A participant's record with the deck of the participants resource (`bot`: the bot's deck).
Ptr<UserGameKV> Participant(engine::World& world, DataManager& data, bool bot) {
    auto text = engine::Resources::LoadText(world, training::ParticipantsResource);
    if (!text) return nullptr;
    auto read = training::ReadParticipants(text->text, nullptr);
    if (!read) return nullptr;
    Ptr<UserGameKV> user = bot ? read->Bot : read->Player;
    for (const auto& role : *user->UserRoles) data.CalcAttribCard(*role);
    return user;
}

void SetOwner(UserGameKV& user, std::int32_t id) {
    user.SetId(id);
    for (const auto& role : *user.UserRoles) role->Base.UserId = id;
}

// Finds a match in the lobby as a player does (the Battle page's one-on-one entry), then stands
// in for the game server: 2 s after "PrepareLoad" it gives the participants the lobby recorded
// their decks and starts the battle as the server's room event does; a master left alone after its
// bot fill gets a bot and starts as the server's bot event does. The battle itself is the training
// driver's.
class BattleDriver : public engine::Component {
public:
    std::function<void()> OnBattle;  // the battle scene is on its way
    std::function<void(const std::string&)> OnLine;
    bool Failed() const { return failed_; }
    // The room service was lost: the battle, or the search for one, has no result.
    bool Disconnected() const { return disconnected_; }

    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<BattleDriver>()
                                      .Add("OnDisconnected", &BattleDriver::OnDisconnected)
                                      .Add(std::string(engine::realtime::room_notification::PlayerLeftRoom),
                                           &BattleDriver::OnPlayerLeftRoom);
        return &table;
    }
    void OnDisconnected() { disconnected_ = true; }
    // An opponent who leaves mid-battle (quit, killed, cut off, silent, or closed by the server) is
    // told in the story at the match time; the battle plays on against its seat's bot.
    void OnPlayerLeftRoom() {
        if (phase_ != Phase::Battle || !BattleOver || BattleOver()) return;
        engine::World& world = GetWorld();
        const auto* message = RoomClient::Of(world).CurrentMessage();
        const std::string nick = message != nullptr ? message->Sender.NickName : std::string();
        gerenciar_jogo1* match = gerenciar_jogo1::GamePlay(world);
        Say(fmt::format("{} opponent left: {}", training::TrainingDriver::Clock(match != nullptr ? match->timeStartLoad : 0.0f),
                        nick.empty() ? "a player" : nick));
    }
    // Whether the battle has its result (its lines are the training driver's).
    std::function<bool()> BattleOver;

    void Update() override {
        engine::World& world = GetWorld();
        RoomClient& room = RoomClient::Of(world);
        switch (phase_) {
            case Phase::Menu: {
                gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
                if (hub == nullptr || world.GetScenes().ActiveSceneName() != menuscenes::MenuScene) return;
                if (!room.IsConnected()) {
                    if (!room.ConnectToMaster()) failed_ = true;
                    return;
                }
                if (!room.IsConnectedAndReady() || !hub->InLobby()) return;
                world.GetLog().Info("battle: the Battle page's one-on-one entry");
                hub->JoinPlayMode(kModeOneOnOne);
                phase_ = Phase::Lobby;
                return;
            }
            case Phase::Lobby: {
                if (room.InRoom() && !announced_) {
                    announced_ = true;
                    Say(fmt::format("lobby: in room {} as {}", room.RoomName(), room.IsMasterClient() ? "master" : "guest"));
                }
                procurarusuarios* lobby = procurarusuarios::Instance(GetWorld());
                if (lobby == nullptr || lobby->prepareLoadAt < 0.0f) return;
                if (world.GetTime().Seconds() - lobby->prepareLoadAt < kServerAnswerSeconds) return;
                Answer(*lobby);
                phase_ = Phase::Battle;
                return;
            }
            case Phase::Battle: return;
        }
    }

private:
    enum class Phase { Menu, Lobby, Battle };

    void Answer(procurarusuarios& lobby) {
        engine::World& world = GetWorld();
        engine::Log& log = world.GetLog();
        RoomClient& room = RoomClient::Of(world);
        DataManager* data = DataManager::Instance(GetWorld());
        if (data == nullptr || !room.InRoom()) {
            log.Error("battle: no room to start the battle in");
            failed_ = true;
            return;
        }
        auto list = std::make_shared<std::vector<Ptr<UserGameKV>>>();
        for (const TeamInfo& info : data->InfoPlayerTeamList) {
            Ptr<UserGameKV> user = Participant(world, *data, false);
            if (!user) {
                failed_ = true;
                return;
            }
            SetOwner(*user, info.idUser);
            user->Base.NickName = info.Name;
            user->Base.Level = info.Level;
            user->Base.VictoryPoint = info.Victory;
            user->Base.Team = info.Team;
            user->Base.Online = 1;
            list->push_back(user);
        }
        if (OnBattle) OnBattle();
        // The server's bot event comes when the lobby recorded no opponent: the master alone after
        // the bot fill, or beside a seat that never announced itself.
        const bool opponent = std::any_of(data->InfoPlayerTeamList.begin(), data->InfoPlayerTeamList.end(),
                                          [&](const TeamInfo& info) { return info.Team != data->MyTeam; });
        if (room.IsMasterClient() && !opponent) {
            // No opponent after the bot fill: the server seats a bot.
            Ptr<UserGameKV> bot = Participant(world, *data, true);
            if (!bot) {
                failed_ = true;
                return;
            }
            bot->Base.NickName = "EnemyAI00000";
            bot->Base.Team = "Enemy";
            bot->Base.Online = 0;
            list->push_back(bot);
            data->mListPlayerinBattle = list;
            data->InfoEnemyTeam.Name = *bot->Base.NickName;
            data->PlayerAI_PvP = true;
            Say("lobby: no opponent came; a bot takes the other side");
            lobby.LoadGame();
            return;
        }
        data->mListPlayerinBattle = list;
        Say(fmt::format("lobby: {} players in room {}", list->size(), room.RoomName()));
        std::optional<std::string> inRoom = room.CurrentRoomName();
        if (inRoom) world.GetScenes().LoadScene("load_battle");
    }

    void Say(const std::string& line) {
        if (OnLine) OnLine(line);
    }

    Phase phase_ = Phase::Menu;
    bool failed_ = false;
    bool disconnected_ = false;
    bool announced_ = false;
};

}  // namespace

int RunBattle(engine::World& world, const BattleOptions& options, std::ostream& out, std::ostream& err) {
    if (!engine::realtime::ParseRoomServerUrl(options.roomServer)) {
        err << "error: --room-server '" << options.roomServer << "' is not an http://host:port address\n";
        return 2;
    }
    if (options.fast) {
        // Every client runs its own clock and ends the match by it: one running ahead of the room's
        // real time would end a battle the master has not played, and a master running ahead sends
        // more than the room server takes.
        err << "error: --fast is refused for battle: a room battle runs at the frame rate, in step with the "
               "other client\n";
        return 2;
    }
    auto& settings = world.GetSettings();
    // No game server (this runner answers for it) and no web lookups that could land on any frame.
    for (std::string_view key : {setting::GameServerHost, setting::GeoIpServiceUrl, setting::ReverseGeocodingServiceUrl,
                                 setting::DataHostBaseUrl}) {
        settings.Set(std::string(key), "");
    }
    settings.Set(std::string(engine::setting::RoomServerUrl), options.roomServer);
    world.GetLog().Info("game-client battle on {}", options.roomServer);
    InstallClient(world);
    if (!training::Prepare(world)) {
        err << "error: the battle could not be set up (the log says why)\n";
        return 1;
    }
    {
        // One player record a process: its id and name come from the seed, so two clients differ.
        engine::World::Scope scope(world);
        DataManager& data = *DataManager::Instance(world);
        const std::string text = world.GetSettings().Get(engine::setting::Seed);
        std::int64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        const auto seed = static_cast<std::uint64_t>(value);
        const auto id = static_cast<std::int32_t>(100 + seed % 1'000'000'000u);
        SetOwner(*data.User, id);
        data.User->Base.NickName = fmt::format("Player{}", id);
        data.mListPlayerinBattle = nullptr;
    }

    engine::Handle<BattleDriver> lobby;
    engine::Handle<training::TrainingDriver> driver;
    {
        engine::World::Scope scope(world);
        engine::Entity& holder = world.CreateEntity("BattleDriver");
        world.DontDestroyOnLoad(holder);
        auto& component = holder.AddComponent<BattleDriver>();
        component.OnLine = [&out](const std::string& line) { out << line << "\n" << std::flush; };
        component.BattleOver = [&driver] { return driver.Get() == nullptr || driver->Finished(); };
        component.OnBattle = [&holder, &driver, &out] {
            auto& play = holder.AddComponent<training::TrainingDriver>();
            play.OnLine = [&out](const std::string& line) { out << line << "\n" << std::flush; };
            driver = &play;
        };
        lobby = &component;
    }
    world.GetScenes().LoadScene(std::string(menuscenes::MenuScene));
    // The lobby and the battle run in real time, as the other client does.
    const long limit = options.frames.value_or(kDefaultFrames);
    long frames = RunFrames(world, limit, false, [&] {
        return lobby.Get() == nullptr || lobby->Failed() || lobby->Disconnected() || driver.Get() != nullptr;
    });
    float endedAt = -1.0f;
    frames += RunFrames(world, std::max(0L, limit - frames), false, [&] {
        if (lobby.Get() == nullptr || lobby->Failed()) return true;
        const bool finished = driver.Get() != nullptr && driver->Finished();
        if (lobby->Disconnected() && !finished) return true;
        if (!finished) return false;
        const float now = world.GetTime().Seconds();
        if (endedAt < 0.0f) endedAt = now;
        return now - endedAt >= kSettleSeconds;
    });
    if (StopSignals::Received() != 0) {
        // The run ends with the signal's status; whatever the battle held then is no outcome.
        out << StopSignals::UnfinishedLine("battle", frames) << "\n" << std::flush;
        return 1;
    }
    int status = 0;
    std::string winner;
    if (driver.Get() == nullptr || !driver->Finished()) {
        if (lobby.Get() != nullptr && lobby->Disconnected()) {
            // No result: whatever this side's towers now say, the battle did not end with one.
            out << "disconnected\n";
            status = kDisconnectedStatus;
        } else {
            out << StopSignals::UnfinishedLine("battle", frames) << "\n";
            status = 1;
        }
    } else {
        winner = driver->Winner();
    }
    if (status == kDisconnectedStatus) return status;
    {
        engine::World::Scope scope(world);
        out << fmt::format("hash {:016x}\n", battle_hash::OutcomeHash(world, winner)) << std::flush;
    }
    return status;
}

}  // namespace app
