/*
 * Runs the main menu's hand-over to the battle panels. On start it resets the client's battle
 * state and asks the room layer to connect; the connection notice comes back by name and raises
 * the lobby flag. The ranked and training entries share waitingForJoin, which blocks a second
 * entry, then play the page's exit animation and open their panel from a delayed sequence. Battle
 * panels reach the hub through its MenuHub interface.
 */
#include "meta/gerenciar_menu1.h"

#include "battle/procurarusuarios.h"
#include "battle/modotreino.h"
#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ScrollView.h"

// Finds the hub through the current world's slot, which Awake fills, so it must not be relied on
// before Awake has run.
gerenciar_menu1* gerenciar_menu1::Instance() {
    return engine::World::Current().Slot<engine::Handle<gerenciar_menu1>>().Get();
}

void gerenciar_menu1::Awake() {
    GetWorld().Slot<engine::Handle<gerenciar_menu1>>() = engine::Handle<gerenciar_menu1>(this);
    BattleMenu::Of(GetWorld()).Hub = *this;
}

void gerenciar_menu1::Start() {
    // Without a DataManager the reset is skipped, but the connection below is still requested.
    if (DataManager* data = DataManager::Instance()) {
        data->bTestSkill = false;
        data->InfoPlayerTeamList.clear();
        data->InfoEnemyTeamList.clear();
        data->ReplayMode = data->PlayPvP = data->FriendlyMode = data->PlayerAI_PvP = false;
        data->ConquestMode = data->TranningMode = data->IsChallengeMode = false;
    }
    engine::realtime::RoomClient::Of(GetWorld()).ConnectToMaster();
}

void gerenciar_menu1::OnConnectedToMaster() { inLobby = true; }

void gerenciar_menu1::PlayMainPageAnim(std::string_view state) {
    if (auto* anim = MainPageAnim.Get()) anim->Play(state);
}

void gerenciar_menu1::HideBattleHints() {
    if (auto* e = TutorialBattle.Get()) e->SetActive(false);
    if (auto* e = TranningPvP.Get()) e->SetActive(false);
}

void gerenciar_menu1::EnableMainScroll() {
    if (auto* scroll = ScrollMain.Get()) scroll->SetHorizontal(true);
}

// Valid numbers run from 0 to aren.size() - 1: with three pictures, 2 gives the last one, while 3
// and -1 give no picture.
std::optional<std::string> gerenciar_menu1::ArenaPicture(int arena) const {
    if (arena < 0 || static_cast<std::size_t>(arena) >= aren.size()) return std::nullopt;
    return aren[static_cast<std::size_t>(arena)];
}

void gerenciar_menu1::ShowWaitLoadingPanel(bool show) {
    if (auto* e = WaitLoadingPanel.Get()) e->SetActive(show);
}

void gerenciar_menu1::JoinPlayMode(int iplayemode) {
    if (waitingForJoin) return;
    // Set before the delay starts, so a second click within those 0.8 seconds returns early.
    // Neither entry clears it; that is done through SetwaitForJoinMatch.
    waitingForJoin = true;
    PlayMainPageAnim("MainOut");
    StartSequence("EnterLobby", EnterLobby(iplayemode));
}

engine::Sequence gerenciar_menu1::EnterLobby(int mode) {
    // Leaves the "MainOut" animation 0.8 seconds before the panel appears. The panel handle is
    // resolved only after the wait, so a panel that is gone by then is skipped.
    co_await engine::Seconds{kEnterDelaySeconds};
    if (auto* lobby = PvPPanel.Get()) lobby->Show(mode);
}

void gerenciar_menu1::TrainingClick() {
    if (waitingForJoin) return;
    waitingForJoin = true;
    PlayMainPageAnim("MainOut");
    StartSequence("EnterTraining", EnterTraining());
}

engine::Sequence gerenciar_menu1::EnterTraining() {
    co_await engine::Seconds{kEnterDelaySeconds};
    engine::PlayerPrefs::SetInt("selectarena", 1);
    // The mode flags are set before the training panel is shown, so its Show already finds
    // training on and PvP off.
    if (DataManager* data = DataManager::Instance()) {
        data->PlayPvP = false;
        data->TranningMode = true;
    }
    if (auto* training = TrainingPanel.Get()) training->Show();
    if (AudioManager* audio = AudioManager::instance()) {
        if (auto* click = audio->soundClick.Get()) click->Play();
    }
}

void gerenciar_menu1::TestSkillClick() {
    if (DataManager* data = DataManager::Instance()) data->bTestSkill = true;
    TrainingClick();
}

const engine::CallTable* gerenciar_menu1::Callables() const {
    // Built once, on the first call, and static so that the returned pointer stays valid. The
    // names are matched as text, so renaming one breaks its callers without a compile error.
    static const auto table =
        engine::CallTable::Of<gerenciar_menu1>()
            .Add("JoinPlayMode", &gerenciar_menu1::JoinPlayMode)
            .Add("TrainingClick", &gerenciar_menu1::TrainingClick)
            .Add("TestSkillClick", &gerenciar_menu1::TestSkillClick)
            .Add(std::string(engine::realtime::room_notification::ConnectedToMaster), &gerenciar_menu1::OnConnectedToMaster);
    return &table;
}
