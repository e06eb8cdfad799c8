#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace engine {
class Entity;
}

// The older offline flow's chest slot: present at every start, with a free chest made ready when
// the hour of day differs from the last one noted, and a gem-paid open from the old gem balance.
class ger_chest : public engine::Component {
public:
    ger_chest() = default;
    ger_chest(const ger_chest&) = default;

    int slot = 1;
    engine::Handle<engine::Entity> bauaparece, avisoabre, chestfreeliberado;

    void Start() override;
    void Update() override;

    void chestfree();
    void comprar();
    void toquebau();
    void tempo();

    const engine::CallTable* Callables() const override;

private:
    engine::Sequence OpenLater();
};
