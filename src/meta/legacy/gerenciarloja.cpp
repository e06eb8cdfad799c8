/*
 * Sells fixed offers for gems held in the shared player record. Each compra handler goes through
 * Pay and delivers only when it returns true, either by marking a card in preferences or by
 * loading a chest scene. The handlers are bound by name through the call table.
 */
#include "meta/legacy/gerenciarloja.h"

#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"

#include <string>

// Without a player record this returns false and shows no notice; the notice is for a short
// balance alone. A balance equal to the price is accepted, so 400 gems pay for a 400 offer and
// leave 0.
bool gerenciarloja::Pay(std::int64_t price, bool sound) {
    if (sound) AudioManager::Play(click);
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return false;
    // Taken by reference so that the subtraction below changes the player record itself and not a
    // copy.
    auto& gems = data->User->Base.Gems;
    if (gems < price) {
        if (auto* notice = alerta.Get()) notice->SetActive(true);
        return false;
    }
    gems -= price;
    return true;
}

// Mark 3 is the value gernciar_arenas reads as held outside the deck. It overwrites any earlier
// mark of the card, including the 2 used for deck cards.
void gerenciarloja::Grant(std::string_view card) { engine::PlayerPrefs::SetInt("codigo_hero" + std::string(card), 3); }

void gerenciarloja::compra1() {
    if (Pay(20000, true)) Grant("16");
}
void gerenciarloja::compra2() {
    if (Pay(10000, true)) Grant("12");
}
void gerenciarloja::compra3() {
    // This offer passes false, so it is the one purchase that plays no click.
    if (Pay(5000, false)) Grant("4");
}
void gerenciarloja::compra4() {
    if (Pay(7000, true)) Grant("13");
}
void gerenciarloja::compra5() {
    // The scene is requested only after the gems are taken; a refused payment stays in the shop.
    if (Pay(400, true)) GetWorld().GetScenes().LoadScene("baumadeira");
}
void gerenciarloja::compra6() {
    if (Pay(650, true)) GetWorld().GetScenes().LoadScene("bauouro");
}

// Does its own balance test because Pay would raise the notice on a short balance. Exactly 1000000
// gems are enough and leave 0.
void gerenciarloja::scret() {
    AudioManager::Play(click);
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    // Taken only when the balance reaches it; no notice otherwise.
    if (data->User->Base.Gems >= 1000000) data->User->Base.Gems -= 1000000;
}

void gerenciarloja::fecharalerta() {
    if (auto* notice = alerta.Get()) notice->SetActive(false);
    AudioManager::Play(click);
}

const engine::CallTable* gerenciarloja::Callables() const {
    static const auto table = engine::CallTable::Of<gerenciarloja>()
                                  .Add("compra1", &gerenciarloja::compra1)
                                  .Add("compra2", &gerenciarloja::compra2)
                                  .Add("compra3", &gerenciarloja::compra3)
                                  .Add("compra4", &gerenciarloja::compra4)
                                  .Add("compra5", &gerenciarloja::compra5)
                                  .Add("compra6", &gerenciarloja::compra6)
                                  .Add("scret", &gerenciarloja::scret)
                                  .Add("fecharalerta", &gerenciarloja::fecharalerta);
    return &table;
}
