#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>

namespace engine {
class Entity;
}
namespace engine::audio {
class AudioSource;
}
namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui

// The older offline flow's unlock tile of one kind: 1 gold, 2 gems, 3 victory points, 4 and 5
// tower points. Once its progress reaches the goal, opening it empties its slot and leads to the
// kind's screen (kind 4 marks a hero reward as pending instead).
class cardliberado : public engine::Component {
public:
    cardliberado() = default;
    cardliberado(const cardliberado&) = default;

    int tipo = 1;
    int meta = 100;
    int numberslot = 1;
    engine::Handle<engine::Entity> card, brilho, aviso1;
    engine::Handle<engine::ui::Slider> barra;
    engine::Handle<engine::ui::Label> aqui;
    engine::Handle<engine::audio::AudioSource> click, click2;

    void Update() override;
    void abrir();
    void fechar();

    // The progress value and the goal of the tile's kind, from the player record.
    std::int64_t Progress() const;
    int Goal() const;

    const engine::CallTable* Callables() const override;

private:
    engine::Sequence Open();
};
