/*
 * Shows the next card or the unlocked arena for a few seconds and then returns to "menu", and
 * stores the local clock for other screens. The timed reveals share one return sequence. Pictures
 * are set again on each Update, so an image that becomes available late still gets its sprite.
 */
#include "meta/legacy/newhero.h"

#include "model/state/DataManager.h"
#include "model/ui/GuiManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"

#include <string>

namespace {
void WriteClock() {
    // One reading supplies all five values, so they belong to the same moment. ger_chest uses the
    // minute to work out its remaining wait.
    engine::DateTime now = engine::DateTime::Now();
    engine::PlayerPrefs::SetInt("net_ano", now.Year());
    engine::PlayerPrefs::SetInt("net_dia", now.Day());
    engine::PlayerPrefs::SetInt("net_hora", now.Hour());
    engine::PlayerPrefs::SetInt("net_minuto", now.Minute());
    engine::PlayerPrefs::SetInt("net_segundo", now.Second());
}
}  // namespace

void newhero::Start() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data != nullptr && data->User) {
        // The id is read once and names the sprite: id 12 loads "cards/12". Without a player
        // record the picture stays empty, but the return to "menu" still starts.
        int id = legendary ? data->User->Base.NextCardLegendary : data->User->Base.NextCardNormal;
        picture_ = engine::Resources::LoadSprite("cards/" + std::to_string(id));
    }
    StartSequence("BackToMenu", BackToMenu());
}

void newhero::Update() {
    if (auto* image = card.Get()) image->SetSprite(picture_);
}

engine::Sequence newhero::BackToMenu() {
    co_await engine::Seconds{5.0f};
    GetWorld().GetScenes().LoadScene("menu");
}

void newhero2::Start() {
    engine::PlayerPrefs::SetInt("slot55", 0);
    engine::PlayerPrefs::SetInt("ouro2", 0);
    // The base Start has to be called explicitly, as it loads the picture and starts the return
    // timer.
    newhero::Start();
}

void hero_certo::Update() {
    GuiManager* gui = GuiManager::Instance(GetWorld());
    if (auto* image = card.Get(); image != nullptr && gui != nullptr) {
        // Read from the shared UI on each Update, so a changed next card appears without a
        // restart.
        image->SetSprite(legendary ? gui->CardLegendNext : gui->CardNormalNext);
    }
}

// Starts the timer without the base Start, so no next-card picture is loaded; Update takes the
// arena's picture instead.
void ger_arena::Start() { StartSequence("BackToMenu", BackToMenu()); }

void ger_arena::Update() {
    DataManager* data = DataManager::Instance(GetWorld());
    auto* image = card.Get();
    if (data == nullptr || !data->User || image == nullptr) return;
    int arena = data->User->Base.ArenaUnlock;
    // The negative test comes before the cast, which would turn -1 into a huge index. With three
    // pictures, arena 2 is the last one shown and arena 3 leaves the image unchanged.
    if (arena < 0 || static_cast<std::size_t>(arena) >= cards.size()) return;  // a picture per arena is scene data
    image->SetSprite(cards[static_cast<std::size_t>(arena)]);
}

void ger_data::Start() {
    WriteClock();
    StartSequence("Again", Again());
}

engine::Sequence ger_data::Again() {
    co_await engine::Seconds{0.4f};
    WriteClock();
}
