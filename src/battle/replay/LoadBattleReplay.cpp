/*
 * Prepares a recorded battle and loads its scene. Start switches the room layer to offline mode
 * and asks for a room, then checks the battle record, screens the replay data, sets ReplayMode and
 * starts Loading. Room creation runs beside this through OnConnectedToMaster, either called
 * directly or by notification. A missing record or an arena without a scene leads back to the
 * menu. The last function registers the small loading scene that hosts the component.
 */
#include "battle/replay/LoadBattleReplay.h"

#include "battle/replay/ReplayScreen.h"
#include "model/state/DataManager.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneLoader.h"

namespace {
constexpr std::string_view kMenuLoading = "load_menu";
}  // namespace

// Arena 2 gives "gameplay2PVP". Anything outside 1 to 4 gives no name, which Start treats as a
// failed replay.
std::optional<std::string> LoadBattleReplay::BattleScene(int arena) {
    if (arena < 1 || arena > 4) return std::nullopt;
    return "gameplay" + std::to_string(arena) + "PVP";
}

void LoadBattleReplay::Start() {
    engine::World& world = GetWorld();
    auto& room = engine::realtime::RoomClient::Of(world);
    room.SetOfflineMode(true);
    // The offline room layer is ready on its next pump; the room is made then.
    createRoomWhenReady_ = true;
    // The flag must be set before this call, as OnConnectedToMaster returns at once without it. If
    // the layer is ready already, the room is made here and a later notification does nothing.
    if (room.IsConnectedAndReady()) OnConnectedToMaster();
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    std::optional<std::string> scene;
    if (!data->BattleLogReplay) {
        world.GetLog().Error("replay: no battle record; back to the menu");
    } else if (scene = BattleScene(data->BattleLogReplay->Base.Arena); !scene) {
        world.GetLog().Error("replay: arena {} has no battle scene; back to the menu", data->BattleLogReplay->Base.Arena);
    }
    if (!scene) {
        // Cleared so that a flag left on by an earlier replay does not follow the player into the
        // menu.
        data->ReplayMode = false;
        world.GetScenes().LoadScene(kMenuLoading);
        return;
    }
    // Spawns no battle could play are passed over, whoever sent the replay.
    ScreenReplay(world, data->BattleReplay, data->mListPlayerinBattle);
    // Set after the screening and before the load starts, so the battle scene finds the mode
    // already on.
    data->ReplayMode = true;
    StartSequence(Loading(*scene));
}

void LoadBattleReplay::OnConnectedToMaster() {
    if (!createRoomWhenReady_) return;
    // Cleared before CreateRoom, so that another connection notice cannot ask for a second room.
    createRoomWhenReady_ = false;
    engine::realtime::RoomClient::Of(GetWorld()).CreateRoom(std::nullopt, engine::realtime::RoomOptions{true, true, 1, {}, {}});
}

void LoadBattleReplay::OnCreatedRoom() { GetWorld().GetLog().Info("OnCreatedRoom replay"); }

// Takes the name by value, because the sequence can outlive the local string in Start.
engine::Sequence LoadBattleReplay::Loading(std::string scene) {
    GetWorld().GetLog().Info("load {}", scene);
    if (LoadingProgress) {
        LoadingProgress->LoadScene(scene);
    } else {
        GetWorld().GetScenes().LoadScene(scene);
    }
    // This wait is also what makes the function a coroutine; without any co_ keyword it would have
    // to return a Sequence itself.
    co_await engine::NextFrame{};
}

const engine::CallTable* LoadBattleReplay::Callables() const {
    namespace rn = engine::realtime::room_notification;
    // Lets the room notifications reach the two handlers by name. Without the first entry, a layer
    // that becomes ready after Start would get no room.
    static const auto table = engine::CallTable::Of<LoadBattleReplay>()
                                  .Add(std::string(rn::ConnectedToMaster), &LoadBattleReplay::OnConnectedToMaster)
                                  .Add(std::string(rn::CreatedRoom), &LoadBattleReplay::OnCreatedRoom);
    return &table;
}

void InstallLoadBattleReplayScene(engine::World& world) {
    // Only the builder is stored here; the entities are made in the world passed to it when it
    // runs.
    world.GetScenes().RegisterScene(std::string(LoadBattleReplay::SceneName), [](engine::World& w) {
        engine::Entity& canvas = w.CreateEntity("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>(glm::vec2{200, 40});
        engine::Entity& root = w.CreateEntity("LoadBattleReplay", &canvas.GetTransform());
        auto& load = root.AddComponent<LoadBattleReplay>();
        engine::Entity& progress = w.CreateEntity("LoadingProgress", &canvas.GetTransform());
        progress.AddComponent<engine::ui::RectTransform>(glm::vec2{200, 40});
        auto& loader = progress.AddComponent<engine::ui::SceneLoader>();
        engine::Entity& percent = w.CreateEntity("Percent", &progress.GetTransform());
        percent.AddComponent<engine::ui::RectTransform>(glm::vec2{200, 40});
        loader.SetProgressLabel(&percent.AddComponent<engine::ui::Label>());
        // The loader is created after the component, so the link is made last. Loading reads it to
        // choose between loading with progress and loading directly.
        load.LoadingProgress = &loader;
    });
}
