// The end of the match, the result screen and its controls.
#include "battle/match/MainController.h"
#include "battle/match/RewardCard.h"
#include "battle/match/gerenciar_jogo1.h"
#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/storage/Preferences.h"

namespace {

// Runs the end of a match and the ways out of it. finalgame settles WinTeam from the two
// Realscore_ fields, lets the master report it, and then moves through the result banners, the
// result screen and the rewards with timed waits. Near its end it starts ShowAds, ShowCup and
// placar1a, which run on beside it, and notes EndGameStart, which menu1 needs before it lets the
// player go. QuitGame leaves the room instead, and OnLeftRoom loads the menu scene through
// LoadSceneStart.
void Play(const gerenciar_jogo1::ObjectRef& object, std::string_view state) {
    if (auto* anim = object ? object->GetComponent<engine::Animator>() : nullptr) anim->Play(state);
}

void EnableAnimator(const gerenciar_jogo1::ObjectRef& object, bool enabled) {
    if (auto* anim = object ? object->GetComponent<engine::Animator>() : nullptr) anim->SetEnabled(enabled);
}

// Sends the challenge record as it stands now, so a caller has to correct the counters first.
// Without a record or a connection nothing is sent.
void SendChallenge(DataManager& data, int win) {
    auto& challenge = SaveData::challengeData();
    if (!challenge || !data.NetControl) return;
    data.NetControl->SendUpdateChallenge(challenge->ToXml(), win);
}

}  // namespace

// WinTeam is 1 for "Player", 2 for "Enemy" and 3 for a draw. A draw gives false just like a
// defeat, so callers have to test for 3 themselves.
bool gerenciar_jogo1::LocalWon() const {
    const std::string team = OwnTeam();
    return (WinTeam == 1 && team == "Player") || (WinTeam == 2 && team == "Enemy");
}

engine::Sequence gerenciar_jogo1::finalgame() {
    engine::World& world = GetWorld();
    engine::Log& log = world.GetLog();
    DataManager* data = DataManager::Instance(GetWorld());
    // 1. The winner, from each named team's crowns; only the master reports it.
    if (Realscore_playerBlueTeam == Realscore_PlayerRedTeam) {
        // Equal crowns are tested first, so the choice below is between two different scores: 2
        // against 1 gives 1, 0 against 1 gives 2, and 1 against 1 stays at 3.
        WinTeam = 3;
    } else {
        WinTeam = Realscore_playerBlueTeam > Realscore_PlayerRedTeam ? 1 : 2;
    }
    const bool master = engine::realtime::RoomClient::Of(world).IsMasterClient();
    // Each client runs this sequence, so without the master test the same result would be reported
    // once per client.
    if (master && data != nullptr && (data->PlayPvP || data->FriendlyMode || data->ConquestMode)) {
        const char* result = WinTeam == 2 ? "red" : WinTeam == 1 ? "blue" : "draw";
        log.Info("End game");
        log.Info("score_playerBlueTeam {}", Realscore_playerBlueTeam);
        log.Info("score_PlayerRedTeam {}", Realscore_PlayerRedTeam);
        log.Info("End game {}", result);
        if (data->NetControl) data->NetControl->SendEndGame(result, data->PlayMode, "", 0, 0, 0, 0);
    }
    co_await engine::Seconds{2.0f};

    // 2. The result, and the challenge's count.
    const bool won = LocalWon();
    const bool draw = WinTeam == 3;
    Show(VictoryGo, won);
    Show(DefeatGo, !won && !draw);
    Show(DrawGo, draw);
    // The instance is looked up again after each long wait instead of carrying a pointer across
    // the suspension.
    data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->IsChallengeMode) {
        if (auto& challenge = SaveData::challengeData()) {
            // The loss counted at the start is taken back on a win or a draw.
            if (won) {
                // Setup added one loss in advance. With 3 losses before the match the record
                // stands at 4 here; a win or a draw brings it back to 3, and a defeat leaves it at
                // 4.
                challenge->totalLosses -= 1;
                challenge->totalWin += 1;
            } else if (draw) {
                challenge->totalLosses -= 1;
            }
        }
        // A draw sends 0 as a defeat does; the difference between them is in the record's loss
        // count.
        SendChallenge(*data, won ? 1 : 0);
    }
    co_await engine::Seconds{2.5f};

    // 3. The field gives way to the result screen.
    Show(RewardShowPanel, false);
    if (!won) EnableAnimator(RewardShowPanel, false);
    Show(aviso30, false);
    Show(aviso60, false);
    Show(elixir2x, false);
    Show(CountDownTx, false);
    Play(camera1, "camera_out");
    Play(telascore, "infolado2");
    EnableAnimator(telacartas, true);
    Play(telacartas, "entracartas2");
    co_await engine::Seconds{1.0f};

    // 4. Rewards, achievements and what the menu shows afterwards.
    StartSequence(ShowAds());
    world.GetTime().SetTimeScale(1.0f);
    data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->PlayPvP && won) {
        const std::size_t players = data->mListPlayerinBattle ? data->mListPlayerinBattle->size() : 0;
        // Two participants earn achievement 2. Any other count earns 3, including the 0 used when
        // there is no list.
        data->AddAchivement(players == 2 ? 2 : 3, 1, false);
        if (bKillVavIzi) data->AddAchivement(4, 1, false);
        if (bKillDudo) data->AddAchivement(5, 1, false);
        int strong = 0;
        if (MainController* controller = MainController::instance(world);
            controller != nullptr && controller->myUser && controller->myUser->UserRoles) {
            for (const auto& role : *controller->myUser->UserRoles) {
                if (role && (role->Base.RoleId == 4 || role->Base.RoleId == 53)) ++strong;
            }
        }
        if (strong >= 3) data->AddAchivement(6, 1, false);
    }
    Show(trofeu, false);
    EnableAnimator(AnimatorResult, true);
    StartSequence(ShowCup());
    Show(telanegra, true);
    Show(music3, false);
    StartSequence(placar1a());
    // Starts the two-second hold that menu1 checks.
    EndGameStart = world.GetTime().Seconds();
    Show(EndGameSnd, true);
    Show(LightPlayerTeam, won);
    Show(LightEnemyTeam, !won && !draw);
    if (data != nullptr && data->PlayPvP && !data->FriendlyMode && !data->ReplayMode) {
        engine::Preferences::Of(world).SetInt("KillTowers", score_playerBlueTeam);
        log.Info("{}{}", OwnTeam() == "Player" ? "player team kill " : "enemy team kill ", score_playerBlueTeam);
    }
}

engine::Sequence gerenciar_jogo1::ShowAds() { co_await engine::Seconds{2.0f}; }

// Decides from the score_ pair as it stands after the wait. With equal scores neither branch runs,
// and trofeu stays hidden as finalgame left it.
engine::Sequence gerenciar_jogo1::ShowCup() {
    co_await engine::Seconds{2.0f};
    engine::World& world = GetWorld();
    if (score_playerBlueTeam > score_PlayerRedTeam) {
        Show(trofeu, true);
        Play(trofeu, "venceverde1");
        Show(comemora, true);
        auto& prefs = engine::Preferences::Of(world);
        prefs.SetInt("evoluirxp", 2);
        world.GetLog().Info("Play chest {}", slotIndex);
        if (DataManager* data = DataManager::Instance(GetWorld())) {
            bool* marks[] = {&data->bShowAnimChest1, &data->bShowAnimChest2, &data->bShowAnimChest3,
                             &data->bShowAnimChest4};
            // slotIndex counts from 1, so 3 sets marks[2], which is bShowAnimChest3. Setup leaves
            // 0 when no chest slot is free, and then no flag is set.
            if (slotIndex >= 1 && slotIndex <= 4) *marks[slotIndex - 1] = true;
        }
        prefs.SetInt("slot11", 1);
    } else if (score_PlayerRedTeam > score_playerBlueTeam) {
        Show(trofeu, true);
        Play(trofeu, "vencelaranja1");
        Show(perdeu, true);
    }
}

engine::Sequence gerenciar_jogo1::showResultGo(ObjectRef go) {
    Show(go, true);
    co_await engine::Seconds{2.0f};
}

// A press within two seconds of EndGameStart is dropped, not queued: if the result came at 200.0,
// a press at 201.5 does nothing and one at 202.0 loads the scene.
void gerenciar_jogo1::menu1() {
    if (GetWorld().GetTime().Seconds() - EndGameStart >= 2.0f) GetWorld().GetScenes().LoadScene("load_menu");
}

void gerenciar_jogo1::OpenAward() {
    if (Realscore_playerBlueTeam > Realscore_PlayerRedTeam) {
        Show(Award, true);
    } else {
        menu1();
    }
}

void gerenciar_jogo1::OpenRewardRemain() {
    DataManager* data = DataManager::Instance(GetWorld());
    std::vector<RewardCard*> boxes;
    // A missing object or component goes in as null, so each box keeps the index it has in
    // CardReward.
    for (const auto& object : CardReward) boxes.push_back(object ? object->GetComponent<RewardCard>() : nullptr);
    RevealRemainingRewards(IndexRewardSelect, data != nullptr ? data->IndexGetReward : 0, boxes);
}

void gerenciar_jogo1::QuitGame() {
    // The quit message goes out before the room is left, and PlayerQuitGame is raised before
    // LeaveRoom so that anything the departure sets off already sees it.
    if (DataManager* data = DataManager::Instance(GetWorld()); data != nullptr && data->NetControl) data->NetControl->SendQuitBattle();
    PlayerQuitGame = true;
    engine::realtime::RoomClient::Of(GetWorld()).LeaveRoom();
}

void gerenciar_jogo1::OnLeftRoom() {
    GetWorld().GetLog().Info("player leave room");
    StartSequence(LoadSceneStart());
}

engine::Sequence gerenciar_jogo1::LoadSceneStart() {
    auto operation = GetWorld().GetScenes().LoadSceneAsync("menu");
    if (!operation) co_return;
    operation->SetAllowSceneActivation(false);
    // This test also drives the load. Activation is held back above, and polling the test is what
    // releases it once progress reaches 0.9; at 0.85 the scene is still held.
    auto done = [operation] {
        if (operation->Progress() >= 0.9f) operation->SetAllowSceneActivation(true);
        return operation->IsDone();
    };
    co_await engine::WaitUntil{done};
}
