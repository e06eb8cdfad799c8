#include "model/ui/roatetest.h"

#include "platform/core/World.h"

const engine::CallTable* roatetest::Callables() const {
    static const auto table = engine::CallTable::Of<roatetest>().Add("SetRotate", &roatetest::SetRotate);
    return &table;
}

void roatetest::SetRotate(float goc) {
    if (auto* t = obj.Get()) t->SetEulerAngles({0.0f, goc, 0.0f});
}

void roatetest::OnCopied(const engine::CopyMap& map) { obj = map.Map(obj); }
