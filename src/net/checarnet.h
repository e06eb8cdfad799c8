#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/web/HttpRequest.h"

#include <optional>

namespace engine {
class Entity;
}

// The connectivity check of the first scene: once, when the scene starts, the device must be on a
// local network (mobile data does not count) and the setting pingAddress must answer a ping within
// waitingTime seconds of game time; otherwise the warning aviso1 shows, whose retry button
// (reconec) reloads "load_inicial". A check that passes changes nothing. An unset pingAddress is
// logged and counts as no connection.
class checarnet : public engine::Component {
public:
    static constexpr float waitingTime = 2.0f;
    static constexpr bool allowCarrierDataNetwork = false;

    checarnet() = default;
    checarnet(const checarnet&) = default;

    engine::Handle<engine::Entity> aviso1;

    void Start() override;
    void Update() override;
    const engine::CallTable* Callables() const override;

    void InternetIsNotAvailable();
    void InternetAvailable();
    void reconec();

    // The check's outcome once decided: true passed, false warning shown.
    const std::optional<bool>& Outcome() const { return outcome_; }

private:
    std::optional<engine::Ping> ping;
    float pingStartTime = 0.0f;
    std::optional<bool> outcome_;
};
