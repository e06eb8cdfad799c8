#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/realtime/RoomClient.h"

#include <string>
#include <vector>

namespace engine::realtime {

// The network view of an object: its identity in the room (the same on every client), who created
// and who owns it, the instantiation data it was created with, the components whose state it
// streams, and remote calls by method name to the components of its object.
//
// Scene objects get a fixed identity from their scene's builder (SetSceneViewId); networked
// creation gives one to each copy. A scene view and a room object belong to the master client.
class RoomView : public Component {
public:
    RoomView() = default;
    // A copy is a new object: it keeps what it observes, never the identity.
    RoomView(const RoomView& other);

    std::int32_t ViewId() const { return viewId_; }
    // For scene builders: an identity from 1 to kViewIdRange - 1, the same on every client.
    void SetSceneViewId(std::int32_t id);
    bool IsSceneView() const { return viewId_ > 0 && viewId_ < kViewIdRange; }
    bool IsRoomObject() const { return roomObject_; }
    int CreatorActor() const { return creator_; }
    int OwnerActor() const;
    // The ownership test: true where this client owns the object (always offline).
    bool IsMine() const;
    // The resource path or cache key it was created from; empty for a scene view.
    const std::string& Path() const { return path_; }
    const RoomValues& InstantiationData() const { return data_; }

    // Components whose state streams, in order. Copies observe the copies of these components.
    void Observe(Component& component);
    const std::vector<Handle<Component>>& Observed() const { return observed_; }

    // A remote call through this view (see RoomClient::Rpc).
    bool Rpc(std::string method, RpcTarget target, RoomValues args = {});

    void Awake() override;
    void OnDestroy() override;
    void OnCopied(const CopyMap& map) override;

private:
    friend class RoomClient;
    std::int32_t viewId_ = 0;
    int creator_ = 0;
    bool roomObject_ = false;
    bool registered_ = false;
    bool woke_ = false;
    std::string path_;
    RoomValues data_;
    std::vector<Handle<Component>> observed_;
};

}  // namespace engine::realtime
