#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <glm/vec3.hpp>

#include <array>
#include <optional>
#include <vector>

namespace engine {
class Entity;
namespace audio {
class AudioSource;
}
namespace ui {
class Label;
}
}  // namespace engine

// The arena page of the menu: the eight cards of each of the four arenas (owned ones in colour,
// the others grey), a list that glides up to the player's arena, and the four arena buttons that
// make the highest arena reached the one to play in.
class gerenciar_arenas : public engine::Component {
public:
    static constexpr float kScrollDelaySeconds = 0.5f;
    static constexpr float kScrollSmoothSeconds = 0.5f;
    static constexpr float kScrollCloseEnough = 0.5f;

    gerenciar_arenas() = default;
    gerenciar_arenas(const gerenciar_arenas&) = default;

    // Unlocked and locked pictures of arenas 2, 3 and 4.
    engine::Handle<engine::Entity> aren1, aren2, aren3, aren1pb, aren2pb, aren3pb;
    int valorpraliberar = 0, valordaar = 0;
    engine::Handle<engine::audio::AudioSource> clik;
    std::array<engine::Handle<engine::Entity>, 4> brilho;  // brilho1 .. brilho4
    int selecionada = 0;
    engine::Handle<engine::Entity> tela, tela2;
    int nova_arena = 0;
    std::array<std::vector<engine::Handle<engine::Entity>>, 4> ListCardFoundArena;  // 1 .. 4
    std::array<engine::Handle<engine::ui::Label>, 4> ArenaNameTx;                   // 1 .. 4
    glm::vec3 posInit{0.0f};

    void Update() override;
    const engine::CallTable* Callables() const override;

    void Show();
    void SetupCardFound();
    engine::Sequence SmoothPos();
    // Every arena button does the same: the highest arena reached becomes the one played in.
    void selectarena();
    void selectarena1() { selectarena(); }
    void selectarena2() { selectarena(); }
    void selectarena3() { selectarena(); }
    void selectarena4() { selectarena(); }

    // The list offset that brings an arena into view, or none for a number outside 1 to 4.
    static std::optional<float> ScrollTarget(int arenaUnlock);
};
