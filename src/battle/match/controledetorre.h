#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The model swap of one tower: once the object that stands for the tower (its unit; for a king
// tower its king-tower hero) is gone, the intact model is hidden and the destroyed one shown.
class controledetorre : public engine::Component {
public:
    controledetorre() = default;
    controledetorre(const controledetorre&) = default;

    engine::Handle<engine::Entity> arqueiro, torre_boa, torre_destruida;

    void Update() override;
};
