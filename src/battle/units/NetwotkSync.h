#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/realtime/RoomClient.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

class CharacterControl;
class CharacterStats;

// A unit's state stream: the owner writes position, rotation, animator speed, "AnimType", HP and
// (with a navigation agent) the agent's enabled flag; the other clients read them and move the
// unit smoothly towards the streamed place, jumping when it is more than 3 away.
class NetwotkSync : public engine::Component, public engine::realtime::RoomObserved {
public:
    NetwotkSync() = default;
    NetwotkSync(const NetwotkSync&) = default;

    engine::Handle<engine::Animator> animator;
    engine::Handle<CharacterControl> Controller;
    engine::Handle<CharacterStats> PlayerStats;
    glm::vec3 toPosition{0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float SpeedAnim = 1.0f;
    bool isMove = true;

    void Awake() override;
    void Update() override;
    void OnRoomSerialize(engine::realtime::RoomStream& stream, const engine::realtime::RoomMessageInfo& info) override;
    void OnCopied(const engine::CopyMap& map) override;

private:
    bool received_ = false;
};
