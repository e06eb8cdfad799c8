/*
 * Drives one chest slot whose state lives in preferences under keys ending in the slot number, so
 * two tiles with the same number share it. Start resets that state, Update turns it into
 * visibility, and the button handlers open the chest for free or for gems. The remaining time
 * relies on the minute that ger_data stores.
 */
#include "meta/legacy/ger_chest.h"

#include "platform/core/CallTable.h"
#include "platform/core/DateTime.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Build.h"

#include <string>

namespace {
using engine::PlayerPrefs;
using engine::ui::SetActive;
}  // namespace

void ger_chest::Start() {
    std::string s = std::to_string(slot);
    SetActive(bauaparece, true);
    PlayerPrefs::SetInt("slot" + s, 2);
    // Only the hour of day is compared, so the same hour on another day gives no free chest.
    std::string hour = std::to_string(engine::DateTime::Now().Hour());
    // A new hour readies the free chest and zeroes the wait. Within the same hour the wait is what
    // remains of it: a stored minute of 20 gives 3600 - 60 * 20 = 2400 seconds.
    if (hour != PlayerPrefs::GetString("hor1" + s)) {
        SetActive(chestfreeliberado, true);
        PlayerPrefs::SetString("hor1" + s, hour);
        PlayerPrefs::SetFloat("tempo" + s, 0.0f);
    } else {
        PlayerPrefs::SetFloat("tempo" + s, static_cast<float>(3600 - 60 * PlayerPrefs::GetInt("net_minuto")));
    }
}

// State 2, written by Start, matches neither test, so the visibility chosen there stands until
// another value is stored.
void ger_chest::Update() {
    int state = PlayerPrefs::GetInt("slot" + std::to_string(slot));
    if (state == 1) SetActive(bauaparece, true);
    if (state == 0) {
        SetActive(bauaparece, false);
        SetActive(chestfreeliberado, false);
    }
}

void ger_chest::chestfree() {
    // The ready marker's own active state serves as the flag, so a tap before the chest is ready
    // does nothing.
    if (auto* ready = chestfreeliberado.Get(); ready != nullptr && ready->ActiveSelf()) {
        GetWorld().GetScenes().LoadScene("bauouro");
    }
}

// Pays from the "gema" preference, not from the player record that gerenciarloja charges. A
// balance of exactly 50 is enough and leaves 0. Writing slot 0 lets the next Update hide the chest
// while OpenLater waits to change scene.
void ger_chest::comprar() {
    int gems = PlayerPrefs::GetInt("gema");
    if (gems >= 50) {
        PlayerPrefs::SetInt("gema", gems - 50);
        PlayerPrefs::SetInt("slot" + std::to_string(slot), 0);
        StartSequence("OpenLater", OpenLater());
    }
    SetActive(avisoabre, true);
}

engine::Sequence ger_chest::OpenLater() {
    co_await engine::Seconds{0.5f};
    GetWorld().GetScenes().LoadScene("bauouro");
}

void ger_chest::toquebau() { SetActive(avisoabre, true); }
void ger_chest::tempo() { SetActive(avisoabre, false); }

const engine::CallTable* ger_chest::Callables() const {
    static const auto table = engine::CallTable::Of<ger_chest>()
                                  .Add("chestfree", &ger_chest::chestfree)
                                  .Add("comprar", &ger_chest::comprar)
                                  .Add("toquebau", &ger_chest::toquebau)
                                  .Add("tempo", &ger_chest::tempo);
    return &table;
}
