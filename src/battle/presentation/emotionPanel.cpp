/*
 * Sends emotes to all participants and plays them on one of two displays. A button reaches
 * Click_emotion, which has PlayEmotion send a remote call; the call table leads it to ShowEmotion
 * on each receiving client, which picks the display by team. Update then switches a display off
 * once its animation has played through. The sender's own emote takes the same route, so nothing
 * is shown directly on the click.
 */
#include "battle/presentation/emotionPanel.h"

#include "battle/BattleRemoteCalls.h"
#include "battle/units/UnitContext.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/CallTable.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Build.h"

namespace {

using unit_context::LocalTeam;

}  // namespace

emotionPanel* emotionPanel::Instance(engine::World& world) { return engine::WorldInstance<emotionPanel>::Of(world); }

void emotionPanel::Start() { engine::WorldInstance<emotionPanel>::Set(*this); }

const engine::CallTable* emotionPanel::Callables() const {
    // Maps names to methods and is built once. The ShowEmotion entry must use the same battle_call
    // constant that PlayEmotion sends, or the remote call would find no method here.
    static const auto table = engine::CallTable::Of<emotionPanel>()
                                  .Add("Show", &emotionPanel::Show)
                                  .Add("Close", &emotionPanel::Close)
                                  .Add("Click_emotion1", &emotionPanel::Click_emotion1)
                                  .Add("Click_emotion2", &emotionPanel::Click_emotion2)
                                  .Add("Click_emotion3", &emotionPanel::Click_emotion3)
                                  .Add("Click_emotion4", &emotionPanel::Click_emotion4)
                                  .Add("Click_emotion5", &emotionPanel::Click_emotion5)
                                  .Add("Click_emotion6", &emotionPanel::Click_emotion6)
                                  .Add("Click_emotion7", &emotionPanel::Click_emotion7)
                                  .Add("Click_emotion8", &emotionPanel::Click_emotion8)
                                  .Add(std::string(battle_call::ShowEmotion), &emotionPanel::ShowEmotion);
    return &table;
}

void emotionPanel::Show() { engine::ui::ShowSlideIn(Panel.Get()); }

void emotionPanel::Close() { engine::ui::SlideOut(Panel.Get()); }

void emotionPanel::Click_emotion(int n) {
    // A number outside 1 to 8 sends nothing and leaves the panel open.
    if (n < 1 || n > 8) return;
    PlayEmotion(LocalTeam(), "emotion" + std::to_string(n));
    Close();
}

void emotionPanel::PlayEmotion(const std::string& team, const std::string& nameEmotion) {
    // The sender's team travels with the emote, because each receiver has to compare it with its
    // own. Without a RoomView the emote is dropped, on this client too.
    if (auto* view = GetComponent<engine::realtime::RoomView>()) {
        view->Rpc(std::string(battle_call::ShowEmotion), engine::realtime::RpcTarget::All, {team, nameEmotion});
    }
}

void emotionPanel::ShowEmotion(const std::string& team, const std::string& nameEmotion) {
    engine::Handle<engine::Entity>& display = team == LocalTeam() ? EmotionBottom : EmotionTop;
    if (!display) return;
    display->SetActive(true);
    // Starting at time 0 restarts the animation even when the same emote is already playing, so a
    // repeated emote is shown in full.
    if (auto* animator = display->GetComponent<engine::Animator>()) animator->Play(nameEmotion, 0, 0.0f);
}

void emotionPanel::Update() {
    for (auto* display : {&EmotionBottom, &EmotionTop}) {
        if (!*display || !(*display)->ActiveSelf()) continue;
        auto* animator = (*display)->GetComponent<engine::Animator>();
        // Normalized time 1 is one full run of the animation. A display without an animator is not
        // switched off here.
        if (animator != nullptr && animator->NormalizedTime() > 1.0f) (*display)->SetActive(false);
    }
}

engine::Sequence emotionPanel::HideEMotion(engine::Handle<engine::Entity> emotion) {
    co_await engine::Seconds{1.0f};
    // Tested after the wait, since what matters is whether the entity is there when it is due to
    // be hidden.
    if (emotion) emotion->SetActive(false);
}
