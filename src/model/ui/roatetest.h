#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Transform;
}  // namespace engine

// Turns `obj` to (0, goc, 0).
class roatetest : public engine::Component {
public:
    roatetest() = default;
    roatetest(const roatetest&) = default;
    engine::Handle<engine::Transform> obj;
    void SetRotate(float goc);
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};
