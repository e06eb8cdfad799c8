// The hub's arena operations: the arena check after every start and the arena page's entries.
#include "meta/arena/gerenciar_arenas.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "model/state/Journal.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {

constexpr std::string_view kReturnText = "Return to Arena";
constexpr std::string_view kUnlockText = "Unlock Arena";

struct ArenaStep {
    int Trophies;  // the threshold of the arena reached
    int Arena;
    int Achievement;
};
constexpr ArenaStep kSteps[] = {{300, 2, 7}, {600, 3, 8}, {1000, 4, 9}};

}  // namespace

void gerenciar_menu1::CheckUnlockArena() { StartSequence("ArenaCheck", ArenaCheck()); }

engine::Sequence gerenciar_menu1::ArenaCheck() {
    co_await engine::Seconds{kArenaCheckDelaySeconds};
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) co_return;
    auto& base = data->User->Base;
    // A player below the threshold of the arena reached goes back one arena per run.
    bool returned = false;
    for (const ArenaStep& step : kSteps) {
        if (base.VictoryPoint <= step.Trophies - 1 && base.ArenaUnlock == step.Arena) {
            ArenaChange(step.Arena - 1, kReturnText);
            returned = true;
            break;
        }
    }
    if (!returned) {
        for (const ArenaStep& step : kSteps) {
            if (base.VictoryPoint >= step.Trophies && base.ArenaUnlock <= step.Arena - 1) {
                ArenaChange(step.Arena, kUnlockText);
                data->AddAchivement(step.Achievement, 1, false);
            }
        }
    }
    ShowArenaChangePicture();
    // Saved after a return too, so that the battle's own achievements reach the server.
    Plaudo::Journal::Save();
}

void gerenciar_menu1::ArenaChange(int arena, std::string_view text) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    data->User->Base.ArenaUnlock = arena;
    if (data->ChestTime) data->ChestTime->Base.Arena = arena;
    IndexArenaUnlock = arena;
    // A return is told to the server as an unlock is.
    if (data->NetControl) data->NetControl->SendUnlockNextArena();
    if (auto* panel = ArenaUnlock.Get()) panel->SetActive(true);
    if (auto* label = ArenaUnlockTx.Get()) label->SetText(std::string(text));
}

void gerenciar_menu1::ShowArenaChangePicture() {
    auto* icon = IconArenaUnlock.Get();
    if (icon == nullptr) return;
    if (auto picture = ArenaPicture(IndexArenaUnlock)) icon->SetSprite(*picture);
}

void gerenciar_menu1::chamartelaarena() {
    if (auto* page = arenas_tela.Get()) {
        if (auto* arenasPage = page->GetComponent<gerenciar_arenas>()) arenasPage->Show();
    }
    if (auto* battle = telabatle.Get()) battle->SetActive(false);
    if (auto* sound = click.Get()) sound->Play();
}

void gerenciar_menu1::OpenUnlockArena() {
    if (auto* panel = ArenaUnlock.Get()) panel->SetActive(false);
    chamartelaarena();
    ShowArenaChangePicture();
}
