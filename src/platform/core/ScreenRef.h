#pragma once

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Handle.h"

#include <cstddef>
#include <type_traits>

namespace engine {

// A reference to a screen (a component) through one of the interfaces it implements, that reads as
// empty once the screen's component is destroyed, so a screen that registered itself and then went
// away with its scene is simply "not present":
//
//     ReplyScreens::Of(GetWorld()).MenuHub = *this;   // in the screen's Awake
//     if (auto* hub = screens.MenuHub.Get()) hub->UpdateChestTower();
template <typename I>
class ScreenRef {
public:
    ScreenRef() = default;
    ScreenRef(std::nullptr_t) {}
    template <typename C>
        requires(std::is_base_of_v<Component, C> && std::is_convertible_v<C*, I*>)
    ScreenRef(C& screen) : component_(static_cast<Component*>(&screen)), screen_(&screen) {}

    // The screen, or null when none registered or it is gone.
    I* Get() const { return component_.Get() != nullptr ? screen_ : nullptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The screen's scene object (the target of calls by name), or null.
    Entity* Object() const {
        Component* component = component_.Get();
        return component != nullptr ? &component->GetEntity() : nullptr;
    }

private:
    Handle<Component> component_;
    I* screen_ = nullptr;
};

}  // namespace engine
