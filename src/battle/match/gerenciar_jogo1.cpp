/*
 * Drives one client's match frame by frame: Update runs the hand, elixir, tower and clock steps,
 * and manageGameStatus moves extra from 0 (regular time) to 1 (overtime, on a tied score) or 3
 * (ended), and later from 1 to 3. The room's master sends its clock through SyncTime;
 * OnMasterClock stores a received one, and followers hold a phase open until that clock reaches
 * its end. Timed displays are coroutines that wait and then switch scene objects through Show,
 * which ignores empty handles. Static tables pair scene fields and callable methods with their
 * names.
 */
#include "battle/match/gerenciar_jogo1.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/match/MainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "platform/core/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

// Takes the key from the member's own spelling, so the two cannot drift apart; renaming a field
// also changes the name by which it is found.
#define MATCH_FIELD(name) gerenciar_jogo1::NamedField{#name, &gerenciar_jogo1::name}

// Holds pointers to members, not handles, so the one table, built at the first call, serves every
// instance: a reader applies an entry to a manager to reach that manager's field.
const std::vector<gerenciar_jogo1::NamedField>& gerenciar_jogo1::SceneObjectFields() {
    static const std::vector<NamedField> fields = {
        MATCH_FIELD(horario), MATCH_FIELD(elixir2x), MATCH_FIELD(aviso60), MATCH_FIELD(aviso30),
        MATCH_FIELD(ExtraTimeGo), MATCH_FIELD(bonus_1), MATCH_FIELD(moretime), MATCH_FIELD(coroalaranja),
        MATCH_FIELD(coroaverde), MATCH_FIELD(countDownAudio), MATCH_FIELD(CountDownTx), MATCH_FIELD(valorelixir),
        MATCH_FIELD(energia), MATCH_FIELD(noelixir), MATCH_FIELD(card1), MATCH_FIELD(card2), MATCH_FIELD(card3),
        MATCH_FIELD(card4), MATCH_FIELD(cardnext), MATCH_FIELD(b1), MATCH_FIELD(b2), MATCH_FIELD(b3), MATCH_FIELD(b4),
        MATCH_FIELD(todaarea), MATCH_FIELD(BarMana), MATCH_FIELD(checkShowMana), MATCH_FIELD(TutorialSkill),
        MATCH_FIELD(telacartas), MATCH_FIELD(AreaLockFullPlayer), MATCH_FIELD(AreaLockLeftPlayer),
        MATCH_FIELD(AreaLockRightPlayer), MATCH_FIELD(AreaLockEndPlayer), MATCH_FIELD(AreaLockFullEnemy),
        MATCH_FIELD(AreaLockLeftEnemy), MATCH_FIELD(AreaLockRightEnemy), MATCH_FIELD(AreaLockEndEnemy),
        MATCH_FIELD(areacompleta1), MATCH_FIELD(areaesq1), MATCH_FIELD(areadir1), MATCH_FIELD(semnada1),
        MATCH_FIELD(dest1a), MATCH_FIELD(dest1b), MATCH_FIELD(dest1rei), MATCH_FIELD(dest2a), MATCH_FIELD(dest2b),
        MATCH_FIELD(dest2rei), MATCH_FIELD(PlayerLeft), MATCH_FIELD(PlayerRight), MATCH_FIELD(EnemyLeft),
        MATCH_FIELD(EnemyRight), MATCH_FIELD(valorverde), MATCH_FIELD(valorlaranja), MATCH_FIELD(TowerPointPlayer),
        MATCH_FIELD(TowerPointEnemy), MATCH_FIELD(coroa1la), MATCH_FIELD(coroa2la), MATCH_FIELD(coroa3la),
        MATCH_FIELD(coroa1ve), MATCH_FIELD(coroa2ve), MATCH_FIELD(coroa3ve), MATCH_FIELD(RewardShowPanel),
        MATCH_FIELD(camera1), MATCH_FIELD(nomearena), MATCH_FIELD(IntroTittle_enemy), MATCH_FIELD(IntroTittle_user),
        MATCH_FIELD(fight), MATCH_FIELD(boom), MATCH_FIELD(veio), MATCH_FIELD(telanegra), MATCH_FIELD(infouser),
        MATCH_FIELD(telascore), MATCH_FIELD(AnimBridge), MATCH_FIELD(TowerPlayerSpawn), MATCH_FIELD(TowerEnemySpawn),
        MATCH_FIELD(EffectSel), MATCH_FIELD(EffectSelKing), MATCH_FIELD(EffectMovePoint), MATCH_FIELD(VictoryGo),
        MATCH_FIELD(DefeatGo), MATCH_FIELD(DrawGo), MATCH_FIELD(AnimatorResult), MATCH_FIELD(trofeu),
        MATCH_FIELD(comemora), MATCH_FIELD(perdeu), MATCH_FIELD(music3), MATCH_FIELD(EndGameSnd),
        MATCH_FIELD(LightPlayerTeam), MATCH_FIELD(LightEnemyTeam), MATCH_FIELD(ganhovitoria),
        MATCH_FIELD(GoldRewardTx), MATCH_FIELD(ChestRewardImg), MATCH_FIELD(Award), MATCH_FIELD(ArenaNameTx),
        MATCH_FIELD(name_playertx), MATCH_FIELD(name_aitx), MATCH_FIELD(name_aitx2), MATCH_FIELD(userverde),
        MATCH_FIELD(userlaranja), MATCH_FIELD(VictorsOpponent), MATCH_FIELD(TutorialSelect),
        MATCH_FIELD(TextTutorialSkill), MATCH_FIELD(SkillTutorialTx1), MATCH_FIELD(SkillTutorialTx2),
        MATCH_FIELD(FullChestTx), MATCH_FIELD(camPlayer), MATCH_FIELD(camEnemy), MATCH_FIELD(cameraControl),
        MATCH_FIELD(TexturePlayerRie), MATCH_FIELD(TexturePlayerLeft), MATCH_FIELD(TexturePlayerRight),
        MATCH_FIELD(TextureEnemyRie), MATCH_FIELD(TextureEnemyLeft), MATCH_FIELD(TextureEnemyRight),
        MATCH_FIELD(RootUI), MATCH_FIELD(SkillManaRow), MATCH_FIELD(HeroesPanel), MATCH_FIELD(CameraDiePlayer), MATCH_FIELD(CameraDieEnemy),
        MATCH_FIELD(HandSkill), MATCH_FIELD(PlayerRei), MATCH_FIELD(EnemyRei), MATCH_FIELD(KingPlayerTower),
        MATCH_FIELD(KingEnemyTower), MATCH_FIELD(posTowerPlayerTeam), MATCH_FIELD(posTowerEnemyTeam),
        MATCH_FIELD(Bridge1Trans), MATCH_FIELD(Bridge2Trans),
    };
    return fields;
}

const std::vector<gerenciar_jogo1::NamedListField>& gerenciar_jogo1::SceneListFields() {
    // The last value of an entry is its MinCount; the 10 of ListHealthRow equals the length of
    // segmentLit_.
    static const std::vector<NamedListField> fields = {
        {"ListHealthRow", &gerenciar_jogo1::ListHealthRow, 10},
        {"TowerDestroyIcon", &gerenciar_jogo1::TowerDestroyIcon, 6},
        {"ListSkillGO", &gerenciar_jogo1::ListSkillGO, 8},
    };
    return fields;
}

const std::vector<gerenciar_jogo1::NamedField>& gerenciar_jogo1::TemplateFields() {
    static const std::vector<NamedField> fields = {
        MATCH_FIELD(SpawnEffect), MATCH_FIELD(DieEffect), MATCH_FIELD(skillIconPrefab),
        MATCH_FIELD(AIAutoSpawnPrefabs), MATCH_FIELD(PrefabInfoSpawn),
    };
    return fields;
}

#undef MATCH_FIELD

gerenciar_jogo1* gerenciar_jogo1::GamePlay(engine::World& world) {
    return engine::WorldInstance<gerenciar_jogo1>::Of(world);
}

// Looks in the World that WorldInstance holds as current, whereas the overload above is bound to
// the world it is given.
gerenciar_jogo1* gerenciar_jogo1::GamePlay() { return engine::WorldInstance<gerenciar_jogo1>::Current(); }

// Gives null both for an empty handle and for an object without a Label, so callers test one
// pointer and skip their text in either case.
engine::ui::Label* gerenciar_jogo1::LabelOf(const ObjectRef& object) {
    return object ? object->GetComponent<engine::ui::Label>() : nullptr;
}

void gerenciar_jogo1::Show(const ObjectRef& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Built once and shared by all instances. The string is the key and is independent of the C++
// name: a renamed method keeps its key, while a changed string breaks whoever still calls by the
// old one.
const engine::CallTable* gerenciar_jogo1::Callables() const {
    static const auto table = engine::CallTable::Of<gerenciar_jogo1>()
                                  .Add("StarTimeGame", &gerenciar_jogo1::StarTimeGame)
                                  .Add("SyncTime", &gerenciar_jogo1::SyncTime)
                                  .Add("carta1", &gerenciar_jogo1::carta1)
                                  .Add("carta2", &gerenciar_jogo1::carta2)
                                  .Add("carta3", &gerenciar_jogo1::carta3)
                                  .Add("carta4", &gerenciar_jogo1::carta4)
                                  .Add("select1", &gerenciar_jogo1::select1)
                                  .Add("select2", &gerenciar_jogo1::select2)
                                  .Add("select3", &gerenciar_jogo1::select3)
                                  .Add("select4", &gerenciar_jogo1::select4)
                                  .Add("nadaarea", &gerenciar_jogo1::nadaarea)
                                  .Add("EnableScrollUI", &gerenciar_jogo1::EnableScrollUI)
                                  .Add("DisableScrollUI", &gerenciar_jogo1::DisableScrollUI)
                                  .Add("ShowMana", &gerenciar_jogo1::ShowMana)
                                  .Add("UpdateUISKill", &gerenciar_jogo1::UpdateUISKill)
                                  .Add("OpenAward", &gerenciar_jogo1::OpenAward)
                                  .Add("menu1", &gerenciar_jogo1::menu1)
                                  .Add("OpenRewardRemain", &gerenciar_jogo1::OpenRewardRemain)
                                  .Add("QuitGame", &gerenciar_jogo1::QuitGame)
                                  .Add("OnLeftRoom", &gerenciar_jogo1::OnLeftRoom)
                                  .Add("OnDisconnected", &gerenciar_jogo1::OnDisconnected)
                                  .Add("OnPlayerLeftRoom", &gerenciar_jogo1::OnPlayerLeftRoom)
                                  .Add("OnMasterClientSwitched", &gerenciar_jogo1::OnMasterClientSwitched)
                                  .Add("OpenEmotion", &gerenciar_jogo1::OpenEmotion)
                                  .Add("LoadPhanThuong1", &gerenciar_jogo1::LoadPhanThuong1)
                                  .Add("LoadPhanThuong2", &gerenciar_jogo1::LoadPhanThuong2)
                                  .Add("LoadPhanThuong3", &gerenciar_jogo1::LoadPhanThuong3);
    return &table;
}

void gerenciar_jogo1::Awake() {
    // From here on GamePlay(world) finds this manager; the next line also registers it as the
    // screens::Match, the interface that declares SetPointVictory.
    engine::WorldInstance<gerenciar_jogo1>::Set(*this);
    ReplyScreens::Of(GetWorld()).Match = *this;
}

void gerenciar_jogo1::OnDestroy() {
    // The battle's templates that nothing holds any more go with its scene; the next battle builds
    // again what it uses.
    engine::World& world = GetWorld();
    // A world that is shutting down has no next battle to make room for, so the release and its
    // log line are skipped.
    if (world.ShuttingDown()) return;
    const int released = world.GetTemplates().ReleaseUnused();
    world.GetLog().Info("battle: {} unused templates released", released);
}

void gerenciar_jogo1::Start() { Setup(); }

// The order matters for what is shown: the elixir bar and the score labels are written after
// RegenerateElixir, DetectFallenTowers and manageGameStatus, so they display the values those
// calls leave in this frame.
void gerenciar_jogo1::Update() {
    if (WinTeam != 0) Show(CountDownTx, false);
    RefreshElixirSegments();
    RotateReplayOverlays();
    // Scaled by the frame time, so the amounts passed over one second add up to AddValueMana
    // (0.005 by default) at any frame rate.
    SetFillMana(GetWorld().GetTime().DeltaTime() * AddValueMana);
    SwitchPlacementAreas();
    HandleKingTouch();
    FillHand();
    ShowNames();
    RegenerateElixir();
    DetectFallenTowers();
    PickNextCard();
    manageGameStatus();
    if (auto* bar = energia ? energia->GetComponent<engine::ui::Slider>() : nullptr) bar->SetValue(elixir);
    if (auto* label = LabelOf(valorverde)) label->SetText(std::to_string(score_playerBlueTeam));
    if (auto* label = LabelOf(valorlaranja)) label->SetText(std::to_string(score_PlayerRedTeam));
    // Runs in the first Update only, and after FillHand; the flag is cleared at the end of the
    // frame, so the steps above still see it set.
    if (firstFrame_) ShowHandCards();
    ColourHandByElixir();
    firstFrame_ = false;
}

// Advances the clock by one frame and makes the phase changes. After regular time seconds and
// minutes stay at 0, so the last early return no longer triggers; it is extra, changed before an
// end sequence starts, that keeps each transition from happening again in the next frame.
void gerenciar_jogo1::manageGameStatus() {
    engine::World& world = GetWorld();
    const float dt = world.GetTime().DeltaTime();
    timeStartLoad += dt;
    if (MainController* controller = MainController::instance(world)) {
        // The controller's copy counts up while the display counts down: a clock of 125.5 gives
        // Minutes 2 and Seconds 5.
        controller->Minutes = std::trunc(timeStartLoad / 60.0f);
        controller->Seconds = std::trunc(std::fmod(timeStartLoad, 60.0f));
        controller->Milisecond = std::trunc(timeStartLoad * 6.0f);
    }
    // Rounding up keeps a started second on display: with gameTimer at 180, a clock of 119.2
    // leaves 60.8, which reads "01 : 01", and 0 comes only once the clock reaches 180.
    if (extra == 0) {
        // A correction may carry the clock past the end of regular time: the remainder then reads
        // 0 and regular time ends in this frame.
        int r = std::max(0, static_cast<int>(std::ceil(gameTimer - timeStartLoad)));
        // A follower whose clock ran ahead (the master paused or dropped frames) holds at the last
        // second until the master's clock reaches the end.
        if (r == 0 && FollowsMasterClock() && masterClock < gameTimer) r = 1;
        seconds = r % 60;
        minutes = r / 60;
        remainingTime = fmt::format("{:02d} : {:02d}", minutes, seconds);
        if (auto* label = LabelOf(horario)) label->SetText(remainingTime);
    }
    if (extra == 1) {
        pode = 2;
        minutes2 = 0;
        // Overtime runs on its own countdown of frame times, which clock corrections do not touch.
        // On a follower still held by the master it can pass below 0; the clamp then keeps the
        // display at "00 : 00".
        seconds2 -= dt;
        long shown = std::lround(seconds2);
        remainingTime = fmt::format("{:02d} : {:02d}", 0, shown < 0 ? 0L : shown);
        if (auto* label = LabelOf(horario)) label->SetText(remainingTime);
    }
    if (seconds == 0 && minutes == 1) {
        Show(elixir2x, true);
        Show(aviso60, true);
        // Restarted each frame the display reads "01 : 00": the warning stays up until 2 s after
        // the last such frame.
        StopSequence("desavisar-clock");
        StartSequence("desavisar-clock", desavisar());
    }
    // The display reads 11 for many frames, and the flag lets only the first of them start the
    // countdown. Its first number, 10, appears one second later, when the clock also reads 10.
    if (seconds == 11 && minutes == 0 && !bStartCDTime) {
        Show(countDownAudio, true);
        StartSequence(countDownShow(1.0f));
        bStartCDTime = true;
    }
    // The flag that the regular countdown left set now admits one overtime countdown and is
    // cleared by it. The cast truncates, so values from 11 to just under 12 match. icountTime
    // needs its reset because a finished countdown leaves it at -1.
    if (static_cast<int>(seconds2) == 11 && minutes2 == 0 && bStartCDTime) {
        Show(countDownAudio, true);
        icountTime = 10;
        StartSequence(countDownShow(1.0f));
        bStartCDTime = false;
    }
    if (seconds2 <= 0.0f && minutes2 == 0 && extra == 1 && !OvertimeHeldByMaster()) {
        extra = 3;
        StartEndSequence();
        SyncTime();
    }
    if (seconds != 0 || minutes != 0) return;
    if (extra == 0) {
        // A tie such as 1 to 1 opens overtime, while 2 to 1 ends the match at once. The stored
        // start clock is what OvertimeHeldByMaster measures from. elixir2x is hidden while
        // ExtraTimeGo is up, and avisotempo brings it back.
        if (score_PlayerRedTeam == score_playerBlueTeam) {
            world.GetLog().Info("Hiep phu");
            Show(ExtraTimeGo, true);
            extra = 1;
            overtimeStartClock = timeStartLoad;
            StartSequence(avisotempo());
            Show(elixir2x, false);
        } else {
            extra = 3;
            StartEndSequence();
        }
        // The others end this phase on this clock (see OnMasterClock): they get it now, not up to
        // a second later, so they count no tower this client did not count.
        SyncTime();
    }
}

// Resets the running clock alone: extra, seconds2 and the countdown flag keep their values, so a
// phase already reached is not undone.
void gerenciar_jogo1::StarTimeGame() { timeStartLoad = 0.0f; }

// Between corrections timeStartLoad runs on with the frame times while masterClock stays at the
// received value. Until the first call masterClock is -1, so a follower cannot finish regular time
// before it has heard from the master.
void gerenciar_jogo1::OnMasterClock(float timeCD) {
    timeStartLoad = timeCD;
    masterClock = timeCD;
}

// False outside a room, so a match without one, or one that has lost it, ends its phases on its
// own clock.
bool gerenciar_jogo1::FollowsMasterClock() const {
    auto& room = engine::realtime::RoomClient::Of(GetWorld());
    return room.InRoom() && !room.IsMasterClient();
}

bool gerenciar_jogo1::OvertimeHeldByMaster() const {
    // The master ends overtime when its own countdown of frame times reaches 0; the sum of many
    // float steps lands within a few hundredths of a second of 60 s.
    constexpr float kOvertime = 60.0f, kTolerance = 0.05f;
    // If overtime began here at 180.0, the hold lifts once a received clock is at least 239.95.
    // The test for a start clock of 0 or more rules out the -1 that stands before overtime.
    return FollowsMasterClock() && overtimeStartClock >= 0.0f && masterClock < overtimeStartClock + kOvertime - kTolerance;
}

// Followers return at once, so manageGameStatus can call this on every client and only the
// master's clock goes out. The call travels through the RoomView beside the MainController;
// without either, nothing is sent.
void gerenciar_jogo1::SyncTime() {
    auto& room = engine::realtime::RoomClient::Of(GetWorld());
    if (!room.IsMasterClient() || !room.InRoom()) return;
    MainController* controller = MainController::instance(GetWorld());
    auto* view = controller != nullptr ? controller->GetComponent<engine::realtime::RoomView>() : nullptr;
    if (view == nullptr) return;
    view->Rpc(std::string(battle_call::SyncTimeGamePlay), engine::realtime::RpcTarget::Others, {timeStartLoad});
}

// Shows one number and starts its own successor, so the chain runs from 10 one second after the
// start to 0 ten seconds later. Then icountTime is -1, and the label and the sound object are
// hidden after another second. WinTeam is tested after the wait because the match may be decided
// meanwhile.
engine::Sequence gerenciar_jogo1::countDownShow(float ftimeDelay) {
    co_await engine::Seconds{ftimeDelay};
    if (WinTeam != 0) co_return;
    if (auto* label = LabelOf(CountDownTx)) label->SetText(std::to_string(icountTime));
    Show(CountDownTx, true);
    if (auto* anim = CountDownTx ? CountDownTx->GetComponent<engine::Animator>() : nullptr) anim->Play("SlideIn");
    icountTime -= 1;
    if (icountTime < 0) {
        StartSequence(Deactive(CountDownTx, 1.0f));
        StartSequence(Deactive(countDownAudio, 1.0f));
    } else if (WinTeam == 0) {
        StartSequence(countDownShow(1.0f));
    }
}

// manageGameStatus starts this under a name so that it can stop a pending run; otherwise an
// earlier run would hide the warning too soon.
engine::Sequence gerenciar_jogo1::desavisar() {
    co_await engine::Seconds{2.0f};
    Show(aviso30, false);
    Show(aviso60, false);
    Show(coroalaranja, false);
    Show(coroaverde, false);
}

// Ends the overtime announcement after 2 seconds and puts elixir2x back in its place.
engine::Sequence gerenciar_jogo1::avisotempo() {
    co_await engine::Seconds{2.0f};
    Show(bonus_1, false);
    Show(elixir2x, true);
    Show(ExtraTimeGo, false);
    Show(moretime, false);
}

// The handle is taken by value because the coroutine outlives the call: the copy lives in its
// frame during the wait, where a reference could dangle.
engine::Sequence gerenciar_jogo1::Deactive(ObjectRef go, float time) {
    co_await engine::Seconds{time};
    Show(go, false);
}

// Callers set extra to 3 first, so when a lost room makes this return early, the clock does not
// try again in later frames.
void gerenciar_jogo1::StartEndSequence() {
    if (RoomLost) return;
    ++EndSequencesStarted;
    StartSequence(finalgame());
}

void gerenciar_jogo1::SetPointVictory(int ipoint, int iGoldReward) {
    if (auto* label = LabelOf(ganhovitoria)) label->SetText(std::to_string(ipoint));
    if (auto* label = LabelOf(GoldRewardTx)) label->SetText(std::to_string(iGoldReward));
    GetWorld().GetLog().Info("iGoldReward {}", iGoldReward);
    // With no gold the chest picture stays visible but is set to half opacity; a non-zero amount
    // leaves its colour untouched.
    if (iGoldReward == 0 && ChestRewardImg) {
        if (auto* image = ChestRewardImg->GetComponent<engine::ui::Graphic>()) image->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    }
}
