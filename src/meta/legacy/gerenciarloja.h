#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Entity;
}
namespace engine::audio {
class AudioSource;
}

// The older offline flow's gem shop: six fixed offers paid from the player record's gems on the
// client only (nothing is sent to the game server).
class gerenciarloja : public engine::Component {
public:
    gerenciarloja() = default;
    gerenciarloja(const gerenciarloja&) = default;

    engine::Handle<engine::Entity> alerta;
    engine::Handle<engine::audio::AudioSource> click;

    void compra1();
    void compra2();
    void compra3();
    void compra4();
    void compra5();
    void compra6();
    void scret();
    void fecharalerta();

    const engine::CallTable* Callables() const override;

private:
    // Takes the price when the balance holds it; otherwise shows the notice.
    bool Pay(std::int64_t price, bool sound);
    void Grant(std::string_view card);
};
