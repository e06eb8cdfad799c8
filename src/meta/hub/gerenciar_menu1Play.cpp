// The play entries of the Battle page (PvP searches, challenge, training, skill test), the hub's
// reactions to the room layer, and the remaining hub actions bound to buttons or called by name.
#include "battle/entry/modotreino.h"
#include "battle/entry/procurarusuarios.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "model/state/GuiMessages.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"
#include "platform/ui/InputField.h"

namespace {

using engine::ui::SetActive;

// A call by name to a screen of the menu scene (the log window, the rankings); a screen not in the
// scene is skipped with a warning.
void Tell(const engine::Handle<engine::Entity>& screen, std::string_view method) {
    if (auto* e = screen.Get()) e->SendMessage(method);
}

GameServerClient* Net() {
    DataManager* data = DataManager::Instance();
    return data != nullptr ? data->NetControl.get() : nullptr;
}

}  // namespace

// ---- play entries ----

void gerenciar_menu1::JoinPlayMode(int iplayemode) {
    if (waitingForJoin) return;
    waitingForJoin = true;
    StartSequence("EnterLobby", EnterLobby(iplayemode));
}

engine::Sequence gerenciar_menu1::EnterLobby(int mode) {
    PlayMainPageAnim("MainOut");
    co_await engine::Seconds{kEnterDelaySeconds};
    // The search panel opens only on the master server; otherwise the page would stay hidden with
    // its play buttons dead until the next start of the hub.
    if (!inLobby) {
        GetWorld().GetLog().Warning("menu: the room layer is not on its master server; the search does not open");
        PlayMainPageAnim("MainShow");
        waitingForJoin = false;
        co_return;
    }
    if (auto* lobby = PvPPanel.Get()) lobby->Show(mode);
}

void gerenciar_menu1::TrainingClick() {
    if (waitingForJoin) return;
    waitingForJoin = true;
    StartSequence("EnterTraining", EnterTraining());
}

engine::Sequence gerenciar_menu1::EnterTraining() {
    PlayMainPageAnim("MainOut");
    co_await engine::Seconds{kEnterDelaySeconds};
    engine::PlayerPrefs::SetInt("selectarena", 1);
    if (DataManager* data = DataManager::Instance(GetWorld())) {
        data->PlayPvP = false;
        data->TranningMode = true;
    }
    if (auto* training = TrainingPanel.Get()) training->Show();
    if (AudioManager* audio = AudioManager::instance(GetWorld())) {
        if (auto* click = audio->soundClick.Get()) click->Play();
    }
}

void gerenciar_menu1::TestSkillClick() {
    if (DataManager* data = DataManager::Instance(GetWorld())) data->bTestSkill = true;
    TrainingClick();
}

// ---- the room layer ----

void gerenciar_menu1::OnConnectedToMaster() { inLobby = true; }

void gerenciar_menu1::OnJoinedLobby() {}

void gerenciar_menu1::OnDisconnected() {
    DataManager* data = DataManager::Instance(GetWorld());
    GuiMessages* gui = GuiMessages::Of(GetWorld());
    if (data == nullptr || gui == nullptr) return;
    gui->LoadMsgBox(data->TranslateText("ConnectLost"), "Warning", nullptr, "msg", false, false);
}

// ---- leaving the menu ----

void gerenciar_menu1::OpenBattleInvite() { GetWorld().GetScenes().LoadScene("LoadRoomFriendly"); }

void gerenciar_menu1::BuildCity_click() {
    if (auto* net = Net()) net->SendLoadTown();
}

void gerenciar_menu1::LogOutJRB() {
    if (auto* net = Net()) net->Disconnect();
    GetWorld().GetScenes().LoadScene("Login");
}

void gerenciar_menu1::offline() {
    GetWorld().GetScenes().LoadScene("procurar_user2");
    if (DataManager* data = DataManager::Instance(GetWorld())) data->PlayPvP = false;
}

// ---- log window, profile, rankings ----

void gerenciar_menu1::OpenLog_click() {
    SetActive(LogPanel, true);
    Tell(LogPanel, "Tab_Battle");
}

void gerenciar_menu1::OpenMailFriendlyMatch_click() {
    SetActive(FriendlyIcon, false);
    SetActive(LogPanel, true);
    Tell(LogPanel, "Tab_Mail");
}

void gerenciar_menu1::ViewProfile() { Tell(ClanPageHub, "ViewOwnProfile"); }

void gerenciar_menu1::rank1() { Tell(RankPanel, "Show"); }

void gerenciar_menu1::SendShareBattle() {
    if (auto* net = Net()) net->SendShareBattle(IDBattleShare);
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->User && data->User->ListBattleLog) {
        for (const auto& log : *data->User->ListBattleLog) {
            if (log && log->Id() == IDBattleShare) {
                log->Base.share = 1;
                break;
            }
        }
    }
    Tell(LogPanel, "Tab_Battle");
}

// ---- gift code, settings, rating, test actions ----

void gerenciar_menu1::OpenGiftCode() { SetActive(GiftCode, true); }
void gerenciar_menu1::GiftCode_close() { SetActive(GiftCode, false); }

void gerenciar_menu1::GetGiftCode_click() {
    std::string code = TextGiftCode.Get() != nullptr ? TextGiftCode->Text() : std::string();
    if (auto* net = Net()) net->SendCheckGift(code);
    GiftCode_close();
}

void gerenciar_menu1::ShowSetting_click(bool bShow) { SetActive(SettingPanel, bShow); }
void gerenciar_menu1::OpenRate() { SetActive(RateMePanel, true); }

void gerenciar_menu1::PlayAnimTower() {
    if (auto* anim = AnimTowerGet.Get()) anim->Play("show", -1, 0.0f);
}

void gerenciar_menu1::AddCardTest(int idCard) {
    if (auto* net = Net()) net->SendRequireCard(idCard, 1, 0);
}
