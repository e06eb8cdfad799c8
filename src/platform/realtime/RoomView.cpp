#include "platform/realtime/RoomView.h"

#include "platform/core/World.h"

namespace engine::realtime {

RoomView::RoomView(const RoomView& other)
    : Component(other), observed_(other.observed_) {}

void RoomView::SetSceneViewId(std::int32_t id) {
    if (id <= 0 || id >= kViewIdRange) {
        GetWorld().GetLog().Error("scene view id {} on '{}' is outside 1 to {}", id, Name(), kViewIdRange - 1);
        return;
    }
    if (registered_) {
        GetWorld().GetLog().Error("view {} on '{}' is already registered; its id stays", viewId_, Name());
        return;
    }
    viewId_ = id;
    // A view that woke before its builder named it registers now.
    if (woke_) RoomClient::Of(GetWorld()).Register(*this);
}

int RoomView::OwnerActor() const { return RoomClient::Of(GetWorld()).OwnerOf(viewId_); }

bool RoomView::IsMine() const { return RoomClient::Of(GetWorld()).IsMine(viewId_); }

void RoomView::Observe(Component& component) {
    if (&component.GetEntity() != &GetEntity() && component.GetComponentInParent<RoomView>() != this) {
        GetWorld().GetLog().Warning("view on '{}' observes a component of another object", Name());
    }
    observed_.emplace_back(component);
}

bool RoomView::Rpc(std::string method, RpcTarget target, RoomValues args) {
    return RoomClient::Of(GetWorld()).Rpc(viewId_, std::move(method), target, std::move(args));
}

void RoomView::Awake() {
    woke_ = true;
    if (viewId_ != 0) RoomClient::Of(GetWorld()).Register(*this);
}

void RoomView::OnDestroy() {
    if (registered_) RoomClient::Of(GetWorld()).Unregister(*this);
}

void RoomView::OnCopied(const CopyMap& map) {
    for (auto& observed : observed_) observed = map.Map(observed);
}

}  // namespace engine::realtime
