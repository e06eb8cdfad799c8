/*
 * Runs one client's side of the battle loading screen. Start reads the wait limit, fills both
 * sides from DataManager's participant list and begins LoadSequence, which chooses the battle
 * scene and starts loading it. Update then watches the loader, announces the finished load to the
 * room and times the wait for the others. Incoming announcements and departures go through
 * CheckAllLoaded, which compares CountFinish with the room's present player count. A full count
 * and an expired wait both end in SwitchToBattle, whose guard lets the switch happen once.
 */
#include "battle/entry/load_battle1.h"

#include "battle/entry/BattleEntry.h"
#include "battle/BattleRemoteCalls.h"
#include "battle/BattleSettings.h"
#include "locale/CountryData.h"
#include "locale/CountryDetection.h"
#include "model/state/DataManager.h"
#include "model/ui/GuiManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneLoader.h"

#include <charconv>
#include <cmath>

namespace {

using engine::realtime::RoomClient;
using Zentrik::Common::GameLogic::UserGameKV;
namespace be = battle_entry;

// An empty setting gives the default silently, an unusable one gives it with a warning. The whole
// text has to be a number: "12.5" is taken, while "12.5s" is refused because parsing stops before
// the end. The finite test is needed since from_chars also accepts "inf" and "nan". The result is
// therefore above 0, which Update relies on.
float WaitSetting(engine::World& world) {
    std::string text = world.GetSettings().Get(setting::LoadBattleWaitSeconds);
    if (text.empty()) return load_battle1::kDefaultWaitSeconds;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0f) {
        world.GetLog().Warning("setting {} '{}' is not a positive number of seconds; {} s", setting::LoadBattleWaitSeconds,
                               text, load_battle1::kDefaultWaitSeconds);
        return load_battle1::kDefaultWaitSeconds;
    }
    return value;
}

// The king is the role in slot 9; the first such role wins. No user, no role list or no such slot
// gives nullopt, and ShowKing then leaves the picture as the scene has it.
std::optional<int> KingCard(const Zentrik::Common::Ptr<UserGameKV>& user) {
    if (!user || !user->UserRoles) return std::nullopt;
    for (const auto& role : *user->UserRoles) {
        if (role && role->Base.Slot == 9) return role->Base.RoleId;
    }
    return std::nullopt;
}

void ShowKing(const engine::Handle<engine::ui::Image>& image, const Zentrik::Common::Ptr<UserGameKV>& user) {
    auto* target = image.Get();
    GuiManager* gui = GuiManager::Instance();
    std::optional<int> card = KingCard(user);
    if (target == nullptr || gui == nullptr || !card) return;
    if (auto sprite = gui->GetCardSpriteByID(*card)) target->SetSprite(*sprite);
}

}  // namespace

// Conquest outranks training, and the map number counts for neither of them. Map 3 with both flags
// off gives "gameplay3PVP".
std::string load_battle1::BattleSceneName(bool conquest, bool training, int map) {
    if (conquest) return "gameplayConquest";
    if (training) return "gameplayAI";
    return "gameplay" + std::to_string(map) + "PVP";
}

void load_battle1::Start() {
    waitSeconds_ = WaitSetting(GetWorld());
    FillSides();
    StartSequence("LoadSequence", LoadSequence());
}

// Hides the first two name and flag slots of both sides, then turns on those that have a
// participant. In a one-a-side battle the second slots therefore stay hidden, and with an empty
// list all of them do.
void load_battle1::FillSides() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    for (auto* list : {&NickPlayerTeamTx, &NickEnemyTeamTx}) {
        for (std::size_t i = 0; i < 2 && i < list->size(); ++i) {
            if (auto* label = (*list)[i].Get()) label->GetEntity().SetActive(false);
        }
    }
    for (auto* list : {&CountryPlayerTeamImg, &CountryEnemyTeamImg}) {
        for (std::size_t i = 0; i < 2 && i < list->size(); ++i) {
            if (auto* image = (*list)[i].Get()) image->GetEntity().SetActive(false);
        }
    }
    if (!data->mListPlayerinBattle || data->mListPlayerinBattle->empty()) {
        GetWorld().GetLog().Warning("load_battle: no participant list from the game server");
        return;
    }
    const auto& list = *data->mListPlayerinBattle;
    const std::string myTeam = data->MyTeam.value_or("");
    auto teamOf = [](const Zentrik::Common::Ptr<UserGameKV>& u) { return u ? u->Base.Team.value_or("") : std::string(); };
    Zentrik::Common::Ptr<UserGameKV> a = list[0];
    Zentrik::Common::Ptr<UserGameKV> b;
    // The two participants whose kings are shown are chosen here. With exactly two entries the
    // second is taken whatever its team; otherwise it is the first entry of the enemy team, and b
    // stays null if there is none.
    if (list.size() == 2) {
        b = list[1];
    } else {
        for (const auto& u : list) {
            if (teamOf(u) == kTeamEnemy) {
                b = u;
                break;
            }
        }
    }
    CountryDetection* detect = data->countryDetect.Get();
    CountryData* countries = detect != nullptr ? detect->countryData.Get() : nullptr;
    std::size_t own = 0, other = 0;
    for (const auto& u : list) {
        if (!u) continue;
        bool mine = teamOf(u) == myTeam;
        // Each side has its own running slot number, so list order decides the place within a
        // side. Own, other, own, other gives the slots 0, 0, 1, 1. The number advances even if the
        // slot has no label or image, which keeps names and flags in step.
        std::size_t slot = mine ? own++ : other++;
        auto& nicks = mine ? NickPlayerTeamTx : NickEnemyTeamTx;
        auto& flags = mine ? CountryPlayerTeamImg : CountryEnemyTeamImg;
        if (slot < nicks.size()) {
            if (auto* label = nicks[slot].Get()) {
                label->GetEntity().SetActive(true);
                label->SetText(u->Base.NickName.value_or(""));
            }
        }
        if (slot < flags.size()) {
            if (auto* image = flags[slot].Get()) {
                image->GetEntity().SetActive(true);
                // Without country data the flag for the code "XX" is asked for; without the
                // detection object the image keeps its sprite.
                std::string code = countries != nullptr ? countries->GetCountryCode(u->Base.Country.value_or("")) : "XX";
                if (detect != nullptr) image->SetSprite(detect->LoadSpriteFlag(code));
            }
        }
    }
    // Sides are shown from the viewer's position: if the first entry is not on the own team, the
    // two kings change places.
    if (teamOf(a) == myTeam) {
        ShowKing(KingPlayerTeamImg, a);
        ShowKing(KingEnemyTeamImg, b);
    } else {
        ShowKing(KingPlayerTeamImg, b);
        ShowKing(KingEnemyTeamImg, a);
    }
}

engine::Sequence load_battle1::LoadSequence() {
    co_await engine::Seconds{kShowSeconds};
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) co_return;
    data->PlayMode = 0;
    if (data->PlayPvP) data->PlayMode = 1;
    // Tested last so that conquest wins: with PlayPvP and ConquestMode both set, PlayMode ends as
    // 2.
    if (data->ConquestMode) data->PlayMode = 2;
    int map = be::RoomInt(RoomClient::Of(GetWorld()), be::kMap, 0);
    std::string pvp = BattleSceneName(false, false, map);
    GetWorld().GetLog().Info("load {}", pvp);
    std::string scene = BattleSceneName(data->ConquestMode, data->TranningMode, map);
    // This starts the load; the change of scene is left to ActivateScene in SwitchToBattle.
    if (auto* loader = LoadingProgress.Get()) loader->LoadScene(scene, false);
}

void load_battle1::Update() {
    auto* loader = LoadingProgress.Get();
    if (loader == nullptr || switched_) return;
    // Unscaled time keeps the wait at its real length even if the game's time scale is changed or
    // zero.
    float now = GetWorld().GetTime().UnscaledSeconds();
    // Runs once, as LoadMySceneFinish is set inside. It announces the own load to all clients,
    // this one included, and readyAt_ starts the wait.
    if (!LoadMySceneFinish && loader->IsReady()) {
        DataManager* data = DataManager::Instance(GetWorld());
        std::string nick = data != nullptr && data->User ? data->User->Base.NickName.value_or("") : std::string();
        if (auto* view = GetComponent<engine::realtime::RoomView>()) {
            view->Rpc(std::string(battle_call::MyLoadFinish), engine::realtime::RpcTarget::All,
                      {engine::realtime::RoomValue(nick)});
        }
        LoadMySceneFinish = true;
        readyAt_ = now;
        if (auto* label = WaitOpponent.Get()) label->GetEntity().SetActive(true);
    }
    // Measured from the own load, not from the start of the scene: ready at 14 s with the default
    // of 10 s, the battle begins at 24 s at the latest. In the frame of the announcement the
    // difference is 0, which cannot reach a positive limit.
    if (LoadMySceneFinish && now - readyAt_ >= waitSeconds_) {
        GetWorld().GetLog().Warning("load_battle: {} of {} participants announced within {} s; going on", CountFinish,
                                    RoomClient::Of(GetWorld()).PlayerCount(), waitSeconds_);
        SwitchToBattle();
    }
}

// Runs for each announcement received, the own one included; the name serves the log alone.
void load_battle1::MyLoadFinish(std::string name) {
    ++CountFinish;
    GetWorld().GetLog().Info("{} LoadFinish {}", name, CountFinish);
    CheckAllLoaded();
}

// A departure can complete the count without a new announcement: with one of two announced, the
// room's count falls to 1 and 1 >= 1 holds.
void load_battle1::OnPlayerLeftRoom() { CheckAllLoaded(); }

void load_battle1::CheckAllLoaded() {
    if (CountFinish >= RoomClient::Of(GetWorld()).PlayerCount()) SwitchToBattle();
}

void load_battle1::SwitchToBattle() {
    auto* loader = LoadingProgress.Get();
    // The own announcement comes back through the room, so a full count normally finds the load
    // ready; a count made up early waits for the own load and its announcement.
    if (switched_ || loader == nullptr || !loader->IsReady() || !LoadMySceneFinish) return;
    // Set before the activation, so a later announcement, departure or Update does not activate
    // the scene again.
    switched_ = true;
    loader->ActivateScene();
}

const engine::CallTable* load_battle1::Callables() const {
    static const auto table =
        engine::CallTable::Of<load_battle1>()
            .Add(std::string(battle_call::MyLoadFinish), &load_battle1::MyLoadFinish)
            .Add(std::string(engine::realtime::room_notification::PlayerLeftRoom), &load_battle1::OnPlayerLeftRoom);
    return &table;
}
