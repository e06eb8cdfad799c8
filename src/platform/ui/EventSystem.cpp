#include "platform/ui/EventSystem.h"

#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <vector>

namespace engine::ui {

namespace {

// Runs a receiver callback; a throw is logged and delivery goes on.
template <typename F>
void Guarded(World& world, Component& receiver, const char* what, F&& call) {
    try {
        call();
    } catch (...) {
        world.ReportException(fmt::format("{}.{} on '{}'", TypeName(typeid(receiver)), what, receiver.Name()));
    }
}

template <typename I>
std::vector<std::pair<Component*, I*>> ReceiversOn(const Entity& entity) {
    std::vector<std::pair<Component*, I*>> out;
    for (auto& c : entity.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* receiver = dynamic_cast<I*>(c.get())) out.emplace_back(c.get(), receiver);
    }
    return out;
}

template <typename I>
bool HasReceiver(const Entity& entity) {
    return !ReceiversOn<I>(entity).empty();
}

// The first object from `start` upward that has a receiver of kind I.
template <typename I>
Entity* FindReceiver(Entity* start) {
    for (Entity* e = start; e != nullptr; e = e->GetTransform().Parent() ? &e->GetTransform().Parent()->GetEntity() : nullptr) {
        if (e->ActiveInHierarchy() && HasReceiver<I>(*e)) return e;
    }
    return nullptr;
}

template <typename I, typename Call>
void Execute(World& world, Entity* target, const char* what, Call&& call) {
    if (target == nullptr) return;
    Handle<Entity> alive(target);
    for (const auto& entry : ReceiversOn<I>(*target)) {
        Component* component = entry.first;
        I* receiver = entry.second;
        if (!alive || component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
        Guarded(world, *component, what, [&] { call(*receiver); });
    }
}

std::vector<Entity*> ChainUpward(Entity* e) {
    std::vector<Entity*> chain;
    while (e != nullptr) {
        chain.push_back(e);
        Transform* parent = e->GetTransform().Parent();
        e = parent ? &parent->GetEntity() : nullptr;
    }
    return chain;
}

bool IsRaycastable(const Entity& e) {
    bool graphic = false;
    for (auto* g : e.GetComponents<Graphic>()) {
        if (g->Enabled() && g->RaycastTarget()) graphic = true;
    }
    return graphic && e.GetComponent<RectTransform>() != nullptr && CanvasGroup::AllowsRaycasts(e);
}

void RaycastWalk(Entity& e, glm::vec2 p, Entity*& best) {
    if (!e.ActiveSelf()) return;
    if (IsRaycastable(e) && e.GetComponent<RectTransform>()->ContainsScreenPoint(p)) best = &e;
    for (Transform* child : e.GetTransform().Children()) RaycastWalk(child->GetEntity(), p, best);
}

}  // namespace

EventSystem& EventSystem::Of(World& world) {
    auto& system = world.Slot<EventSystem>();
    if (system.world_ == nullptr) {
        system.world_ = &world;
        system.handlerId_ = world.GetInput().AddHandler("ui", -100, [&system](const InputEvent& e) { return system.Process(e); });
    }
    return system;
}

void EventSystem::SetSelected(Component* component) {
    Component* old = selected_.Get();
    if (old == component) return;
    selected_ = Handle<Component>(component);
    if (auto* deselect = dynamic_cast<IDeselectHandler*>(old)) {
        Guarded(*world_, *old, "OnDeselect", [&] { deselect->OnDeselect(); });
    }
}

Entity* EventSystem::Raycast(glm::vec2 position) const {
    Entity* best = nullptr;
    for (Entity* root : world_->RootEntities()) RaycastWalk(*root, position, best);
    return best;
}

Entity* EventSystem::Hovered(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.Hover.Get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return Raycast(world_->GetInput().PointerPosition(pointerId)) != nullptr;
}

bool EventSystem::IsDragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.Dragging;
}

Entity* EventSystem::Resolve(const InputEvent& event) const {
    if (event.Target.WasDestroyed()) return nullptr;
    if (Entity* target = event.Target.Get()) {
        if (!target->ActiveInHierarchy() || !CanvasGroup::AllowsRaycasts(*target)) return nullptr;
        return target;
    }
    return Raycast(event.Position);
}

void EventSystem::UpdateHover(PointerState& state, Entity* over, PointerEventData& data) {
    Entity* old = state.Hover.Get();
    if (old == over) return;
    std::vector<Entity*> oldChain = ChainUpward(old);
    std::vector<Entity*> newChain = ChainUpward(over);
    auto contains = [](const std::vector<Entity*>& chain, Entity* e) {
        return std::find(chain.begin(), chain.end(), e) != chain.end();
    };
    state.Hover = Handle<Entity>(over);
    for (Entity* e : oldChain) {
        if (contains(newChain, e)) break;
        Execute<IPointerExitHandler>(*world_, e, "OnPointerExit", [&](IPointerExitHandler& r) { r.OnPointerExit(data); });
    }
    for (Entity* e : newChain) {
        if (contains(oldChain, e)) break;
        Execute<IPointerEnterHandler>(*world_, e, "OnPointerEnter", [&](IPointerEnterHandler& r) { r.OnPointerEnter(data); });
    }
}

void EventSystem::EndDrag(PointerState& state, PointerEventData& data) {
    if (!state.Dragging) return;
    state.Dragging = false;
    data.Dragging = false;
    Execute<IEndDragHandler>(*world_, state.Drag.Get(), "OnEndDrag", [&](IEndDragHandler& r) { r.OnEndDrag(data); });
    state.Drag.Reset();
}

bool EventSystem::Process(const InputEvent& event) {
    if (event.Kind == InputEventKind::KeyDown || event.Kind == InputEventKind::KeyUp) {
        Component* selected = selected_.Get();
        if (selected == nullptr || !selected->IsActiveAndEnabled()) return false;
        auto* receiver = dynamic_cast<IKeyHandler*>(selected);
        if (receiver == nullptr) return false;
        bool taken = false;
        Guarded(*world_, *selected, "OnKey", [&] { taken = receiver->OnKey(event.Kind, event.Key); });
        return taken;
    }
    PointerState& state = pointers_[event.PointerId];
    Entity* over = Resolve(event);
    PointerEventData data;
    data.PointerId = event.PointerId;
    data.Position = event.Position;
    data.Delta = event.Delta;
    data.Current = over;
    data.Press = state.Press.Get();
    data.PressPosition = state.PressPosition;
    data.Dragging = state.Dragging;

    switch (event.Kind) {
        case InputEventKind::PointerMove: UpdateHover(state, over, data); return over != nullptr;
        case InputEventKind::PointerDown: {
            UpdateHover(state, over, data);
            state.PressPosition = event.Position;
            data.PressPosition = event.Position;
            state.RawPress = Handle<Entity>(over);
            Entity* press = FindReceiver<IPointerDownHandler>(over);
            if (press != nullptr) {
                data.Press = press;
                Execute<IPointerDownHandler>(*world_, press, "OnPointerDown", [&](IPointerDownHandler& r) { r.OnPointerDown(data); });
            } else {
                press = FindReceiver<IPointerClickHandler>(over);
            }
            state.Press = Handle<Entity>(press);
            state.EligibleForClick = true;
            // Pressing elsewhere takes the key focus away from an input field.
            if (Component* selected = selected_.Get(); selected != nullptr && over != &selected->GetEntity()) {
                SetSelected(nullptr);
            }
            return over != nullptr;
        }
        case InputEventKind::PointerUp: {
            Entity* press = state.Press.Get();
            data.Press = press;
            Execute<IPointerUpHandler>(*world_, press, "OnPointerUp", [&](IPointerUpHandler& r) { r.OnPointerUp(data); });
            Entity* clickReceiver = FindReceiver<IPointerClickHandler>(over);
            if (press != nullptr && clickReceiver == press && state.EligibleForClick) {
                Execute<IPointerClickHandler>(*world_, press, "OnPointerClick", [&](IPointerClickHandler& r) { r.OnPointerClick(data); });
            }
            EndDrag(state, data);
            state.Press.Reset();
            state.RawPress.Reset();
            state.EligibleForClick = false;
            return over != nullptr || press != nullptr;
        }
        case InputEventKind::DragBegin: {
            EndDrag(state, data);
            Entity* start = event.Target ? over : (state.RawPress ? state.RawPress.Get() : over);
            Entity* drag = FindReceiver<IDragHandler>(start);
            if (drag == nullptr) drag = FindReceiver<IBeginDragHandler>(start);
            if (drag == nullptr) return over != nullptr;
            state.Drag = Handle<Entity>(drag);
            state.Dragging = true;
            data.Dragging = true;
            Execute<IBeginDragHandler>(*world_, drag, "OnBeginDrag", [&](IBeginDragHandler& r) { r.OnBeginDrag(data); });
            // A press on something else than what drags (a button on a scroll view) is cancelled.
            if (Entity* press = state.Press.Get(); press != nullptr && press != drag) {
                Execute<IPointerUpHandler>(*world_, press, "OnPointerUp", [&](IPointerUpHandler& r) { r.OnPointerUp(data); });
                state.Press.Reset();
            }
            state.EligibleForClick = false;
            return true;
        }
        case InputEventKind::Drag: {
            if (!state.Dragging) return over != nullptr;
            Execute<IDragHandler>(*world_, state.Drag.Get(), "OnDrag", [&](IDragHandler& r) { r.OnDrag(data); });
            return true;
        }
        case InputEventKind::DragEnd: {
            bool was = state.Dragging;
            EndDrag(state, data);
            return was || over != nullptr;
        }
        default: return false;
    }
}

void PushClick(World& world, Entity& target, int pointerId) {
    EventSystem::Of(world);
    glm::vec2 p(0.0f);
    if (auto* rect = target.GetComponent<RectTransform>()) p = rect->ScreenRect().Center();
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerDown, p, pointerId, Handle<Entity>(target)));
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerUp, p, pointerId, Handle<Entity>(target)));
}

bool PushClick(World& world, std::string_view path, int pointerId) {
    Entity* target = world.Find(path);
    if (target == nullptr) return false;
    PushClick(world, *target, pointerId);
    return true;
}

void PushEnter(World& world, Entity& target, int pointerId) {
    EventSystem::Of(world);
    glm::vec2 p(0.0f);
    if (auto* rect = target.GetComponent<RectTransform>()) p = rect->ScreenRect().Center();
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerMove, p, pointerId, Handle<Entity>(target)));
}

void PushExit(World& world, int pointerId) {
    EventSystem::Of(world);
    // Far outside any screen rectangle.
    world.GetInput().Push(InputEvent::Pointer(InputEventKind::PointerMove, {-1e9f, -1e9f}, pointerId));
}

void PushDrag(World& world, Entity& target, glm::vec2 delta, int steps, int pointerId) {
    EventSystem::Of(world);
    glm::vec2 p(0.0f);
    if (auto* rect = target.GetComponent<RectTransform>()) p = rect->ScreenRect().Center();
    Handle<Entity> h(target);
    auto& input = world.GetInput();
    input.Push(InputEvent::Pointer(InputEventKind::PointerDown, p, pointerId, h));
    input.Push(InputEvent::Pointer(InputEventKind::DragBegin, p, pointerId, h));
    for (int i = 0; i < steps; ++i) {
        p += delta;
        InputEvent e = InputEvent::Pointer(InputEventKind::Drag, p, pointerId, h);
        e.Delta = delta;
        input.Push(std::move(e));
    }
    input.Push(InputEvent::Pointer(InputEventKind::DragEnd, p, pointerId, h));
    input.Push(InputEvent::Pointer(InputEventKind::PointerUp, p, pointerId, h));
}

}  // namespace engine::ui
