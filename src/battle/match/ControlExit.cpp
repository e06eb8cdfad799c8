/*
 * Drives replay playback through the World's time scale and clears the result screen's star. Speed
 * and pause share that scale: CurSpeed remembers the chosen speed while a pause sets the scale to
 * 0. The star's sequence starts only when its preference holds a positive amount.
 */
#include "battle/match/ControlExit.h"

#include "model/state/DataManager.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

ControlExit* ControlExit::Instance(engine::World& world) { return engine::WorldInstance<ControlExit>::Of(world); }

const engine::CallTable* ControlExit::Callables() const {
    static const auto table = engine::CallTable::Of<ControlExit>()
                                  .Add("BtnSpeed", &ControlExit::BtnSpeed)
                                  .Add("PlayPause", &ControlExit::PlayPause)
                                  .Add("Quit", &ControlExit::Quit);
    return &table;
}

void ControlExit::Start() {
    // Registered first, so this also happens outside replays, where the object is then switched
    // off. A missing DataManager counts as no replay.
    engine::WorldInstance<ControlExit>::Set(*this);
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->ReplayMode) GetEntity().SetActive(false);
}

void ControlExit::BtnSpeed() {
    // Steps 1, 2, 3, 4 and back to 1.
    CurSpeed = CurSpeed >= 4 ? 1 : CurSpeed + 1;
    if (auto* label = Speed ? Speed->GetComponent<engine::ui::Label>() : nullptr) {
        label->SetText("x" + std::to_string(CurSpeed));
    }
    GetWorld().GetTime().SetTimeScale(static_cast<float>(CurSpeed));
}

void ControlExit::PlayPause() {
    Playing = !Playing;
    if (auto* image = Play ? Play->GetComponent<engine::ui::Image>() : nullptr) {
        image->SetSprite(Playing ? PauseSprite : PlaySprite);
    }
    GetWorld().GetTime().SetTimeScale(Playing ? static_cast<float>(CurSpeed) : 0.0f);
}

void ControlExit::Quit() { GetWorld().GetScenes().LoadScene("load_menu"); }

void fechar1::Start() {
    xp = engine::Preferences::Of(GetWorld()).GetInt("ExpAdd");
    if (xp > 0) StartSequence(HideStar());
}

engine::Sequence fechar1::HideStar() {
    co_await engine::Seconds{2.0f};
    // The amount is cleared after 2 s so it is not shown again; xp keeps its copy, and the star
    // goes 1 s later.
    engine::Preferences::Of(GetWorld()).SetInt("ExpAdd", 0);
    co_await engine::Seconds{1.0f};
    if (estrela) estrela->SetActive(false);
}
