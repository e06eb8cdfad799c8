#pragma once

#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

// The optional parts of the card panels: a part the template lacks is skipped.
namespace panel_parts {

// The object of an attribute row: the parent of its icon.
inline engine::Entity* RowOf(const engine::Handle<engine::ui::Image>& icon) {
    auto* image = icon.Get();
    if (image == nullptr) return nullptr;
    auto* parent = image->GetTransform().Parent();
    return parent != nullptr ? &parent->GetEntity() : &image->GetEntity();
}

}  // namespace panel_parts
