/*
 * Shows how far the player has come toward unlocking one kind of chest or reward, and opens it
 * once the goal is met. Every Update reads the shared player record afresh, so the text, bar and
 * glow follow the balance without stored state. The abrir and fechar handlers are reached by name
 * through the call table. Opening runs as a delayed sequence that hands over to other components
 * through preferences or a scene load.
 */
#include "meta/legacy/cardliberado.h"

#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <string>

namespace {
// Null until the data manager exists and holds a user. Progress then counts as 0, and Update
// leaves the widgets as they are.
const Zentrik::Common::GameLogic::UserBase* Base() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->User ? &data->User->Base : nullptr;
}
}  // namespace

std::int64_t cardliberado::Progress() const {
    const auto* base = Base();
    if (base == nullptr) return 0;
    switch (tipo) {
        case 1: return base->Gold;
        case 2: return base->Gems;
        case 3: return base->VictoryPoint;
        case 4:
        case 5: return base->TowerPoint;
        default: return 0;
    }
}

int cardliberado::Goal() const {
    const auto* base = Base();
    // Kind 3 scales with the unlocked arena: arena 2 needs 500 * 2 = 1000 points. Outside arenas 1
    // to 3, or without a record, the tile's own meta applies.
    if (tipo == 3 && base != nullptr && base->ArenaUnlock >= 1 && base->ArenaUnlock <= 3) {
        return 500 * base->ArenaUnlock;
    }
    return meta;
}

void cardliberado::Update() {
    const auto* base = Base();
    if (base == nullptr) return;
    const std::int32_t counts[] = {base->Chest1, base->Chest2, base->Chest3, base->Chest4, base->Chest5};
    // Kind n looks at chest count n, so kind 3 shows its card while Chest3 is at least 1. The
    // range test also keeps the array index valid.
    if (tipo >= 1 && tipo <= 5) {
        if (auto* c = card.Get()) c->SetActive(counts[tipo - 1] >= 1);
    }
    std::int64_t progress = Progress();
    int goal = Goal();
    if (auto* text = aqui.Get()) text->SetText(std::to_string(progress) + "/" + std::to_string(goal));
    if (auto* bar = barra.Get()) {
        bar->SetMaxValue(static_cast<float>(goal));
        bar->SetValueWithoutNotify(static_cast<float>(progress));
    }
    if (auto* glow = brilho.Get()) glow->SetActive(progress >= goal);
}

// Reaching the goal exactly is enough. The balance is compared and not spent; below the goal only
// the notice appears.
void cardliberado::abrir() {
    if (Progress() < Goal()) {
        AudioManager::Play(click2);
        if (auto* notice = aviso1.Get()) notice->SetActive(true);
        return;
    }
    AudioManager::Play(click);
    if (tipo >= 1 && tipo <= 5) StartSequence("Open", Open());
}

engine::Sequence cardliberado::Open() {
    co_await engine::Seconds{0.2f};
    // Slot value 0 is what makes ger_chest::Update hide its chest. It is written before the switch
    // so that it is stored before a scene change is requested.
    engine::PlayerPrefs::SetInt("slot" + std::to_string(numberslot), 0);
    auto& scenes = GetWorld().GetScenes();
    switch (tipo) {
        case 1: scenes.LoadScene("bauouro"); break;
        case 2: scenes.LoadScene("bauespecial"); break;
        case 3: scenes.LoadScene("arena1"); break;
        // Kind 4 loads no scene. The value 2 is the pending mark that liberar_hero::FixedUpdate
        // waits for.
        case 4: engine::PlayerPrefs::SetInt("receptor", 2); break;
        case 5: scenes.LoadScene("hero2"); break;
        default: break;
    }
}

void cardliberado::fechar() {
    if (auto* notice = aviso1.Get()) notice->SetActive(false);
    AudioManager::Play(click);
}

const engine::CallTable* cardliberado::Callables() const {
    static const auto table =
        engine::CallTable::Of<cardliberado>().Add("abrir", &cardliberado::abrir).Add("fechar", &cardliberado::fechar);
    return &table;
}
