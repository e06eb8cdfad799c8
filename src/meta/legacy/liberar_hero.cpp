/*
 * Turns a pending hero reward into a visit to the "hero" scene, and shows a star once after an
 * upgrade mark. Both run on preference values used as one-shot flags: 2 means pending, and it is
 * set to 1 when handled.
 */
#include "meta/legacy/liberar_hero.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"

using engine::PlayerPrefs;

void liberar_hero::Start() { StartSequence("ShowStar", ShowStar()); }

engine::Sequence liberar_hero::ShowStar() {
    co_await engine::Seconds{0.2f};
    if (PlayerPrefs::GetInt("evoluirxp") == 2) {
        if (auto* star = estrela1.Get()) star->SetActive(true);
        PlayerPrefs::SetInt("evoluirxp", 1);
    }
}

void liberar_hero::FixedUpdate() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    // The points are a threshold and are not spent. A pending mark waits here until the record
    // holds at least 100.
    if (data->User->Base.VictoryPoint < 100 || PlayerPrefs::GetInt("receptor") != 2) return;
    PlayerPrefs::SetInt("primeira1", PlayerPrefs::GetInt("primeira1") + 1);
    PlayerPrefs::SetInt("ouro", 0);
    // Cleared before the sequence starts, since the next fixed step would otherwise still find 2
    // and count and start the reward again.
    PlayerPrefs::SetInt("receptor", 1);
    StartSequence("Reward", Reward());
}

engine::Sequence liberar_hero::Reward() {
    co_await engine::Seconds{0.2f};
    // The lists are refreshed before leaving for "hero". Without a hub the reward still goes on,
    // with a warning.
    if (auto* hub = gerenciar_menu1::Instance(GetWorld())) {
        hub->UpdateCardListCollect();
    } else {
        GetWorld().GetLog().Warning("hero reward: no menu hub; the card lists are not refreshed");
    }
    co_await engine::Seconds{0.2f};
    GetWorld().GetScenes().LoadScene("hero");
}
