#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/storage/Resources.h"

#include <optional>
#include <vector>

namespace engine::ui {
class Image;
}

// The older offline flow's reveal of the next normal card (`legendary` false) or the next legendary
// card; back to "menu" 5 s after it starts.
class newhero : public engine::Component {
public:
    newhero() = default;
    newhero(const newhero&) = default;

    engine::Handle<engine::ui::Image> card;
    bool legendary = false;

    void Start() override;
    void Update() override;

protected:
    engine::Sequence BackToMenu();
    std::optional<engine::Sprite> picture_;
};

// The legendary reveal; it also clears "slot55" and "ouro2".
class newhero2 : public newhero {
public:
    newhero2() { legendary = true; }
    newhero2(const newhero2&) = default;
    void Start() override;
};

// The picture of the next normal (`legendary` false) or legendary card held by the shared UI.
class hero_certo : public engine::Component {
public:
    hero_certo() = default;
    hero_certo(const hero_certo&) = default;
    engine::Handle<engine::ui::Image> card;
    bool legendary = false;
    void Update() override;
};

class herolegendary : public hero_certo {
public:
    herolegendary() { legendary = true; }
    herolegendary(const herolegendary&) = default;
};

// The older offline flow's reveal of the unlocked arena; back to "menu" 5 s after it starts.
class ger_arena : public newhero {
public:
    ger_arena() = default;
    ger_arena(const ger_arena&) = default;
    std::vector<std::optional<engine::Sprite>> cards;  // one picture per arena index
    void Start() override;
    void Update() override;
};

// The older offline flow's snapshot of the local clock into "net_ano" .. "net_segundo", written at
// start and again 0.4 s later.
class ger_data : public engine::Component {
public:
    ger_data() = default;
    ger_data(const ger_data&) = default;
    void Start() override;

private:
    engine::Sequence Again();
};
