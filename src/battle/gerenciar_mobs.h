#pragma once

#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"

// The bot player of one participant who is not online, on the master only. This form keeps the
// participant and its skill-mana bar, which the participant's units read and spend; the play loop
// and the shared elixir pool come with the deployment.
class gerenciar_mobs : public engine::Component {
public:
    gerenciar_mobs() = default;
    gerenciar_mobs(const gerenciar_mobs&) = default;

    Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV> UserOwner;
    float manaSkill = 1.0f;

    void Update() override;
};
