/*
 * Sends a unit's state from its owner and replays it on the other clients. OnRoomSerialize both
 * writes and reads the stream; the reading side applies HP and animation at once but only stores
 * the place in toPosition and toRotation. Update then eases the transform towards that stored
 * place each frame. A stunned unit neither moves nor animates, except that death is still shown.
 */
#include "battle/units/NetwotkSync.h"

#include "battle/units/CharacterControl.h"
#include "battle/units/CharacterStats.h"
#include "battle/units/UnitContext.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/realtime/RoomView.h"

#include <glm/geometric.hpp>

#include <algorithm>

void NetwotkSync::OnCopied(const engine::CopyMap& map) {
    animator = map.Map(animator);
    Controller = map.Map(Controller);
    PlayerStats = map.Map(PlayerStats);
}

void NetwotkSync::Awake() {
    animator = GetComponentInChildren<engine::Animator>(true);
    Controller = GetComponent<CharacterControl>();
    PlayerStats = GetComponent<CharacterStats>();
    // The targets start at the unit's own place rather than at the origin given by the field
    // defaults.
    toPosition = GetTransform().LocalPosition();
    toRotation = GetTransform().LocalRotation();
}

void NetwotkSync::OnRoomSerialize(engine::realtime::RoomStream& stream,
                                  const engine::realtime::RoomMessageInfo& /*info*/) {
    auto* agent = GetComponent<engine::NavAgent>();
    if (stream.IsWriting()) {
        // The order and types here must match the Receive calls below. A missing animator or stats
        // still sends a stand-by value, so the first five places are filled for each unit.
        engine::realtime::RoomValues values{GetTransform().LocalPosition(), GetTransform().LocalRotation(),
                                            animator ? animator->Speed : 1.0f,
                                            animator ? animator->GetInteger(kAnimType) : 0,
                                            PlayerStats ? PlayerStats->HP : 0};
        // The sixth value exists only with a navigation agent, so sender and receiver must agree
        // on whether the unit has one.
        if (agent != nullptr) values.emplace_back(agent->Enabled());
        for (auto& value : values) stream.Send(value);
        return;
    }
    auto position = stream.Receive<glm::vec3>();
    auto rotation = stream.Receive<glm::quat>();
    auto speed = stream.Receive<float>();
    auto animType = stream.Receive<std::int32_t>();
    auto hp = stream.Receive<std::int32_t>();
    std::optional<bool> agentEnabled;
    if (agent != nullptr) agentEnabled = stream.Receive<bool>();
    // Everything is read before anything is applied, so a broken message leaves the unit in its
    // last good state.
    if (stream.Failed() || !position || !rotation || !speed || !animType || !hp) {
        GetWorld().GetLog().Error("unit stream of '{}' is malformed; ignored", GetEntity().Name());
        return;
    }
    toPosition = *position;
    toRotation = *rotation;
    SpeedAnim = *speed;
    received_ = true;
    if (agent != nullptr && agentEnabled) agent->SetEnabled(*agentEnabled);
    if (PlayerStats) PlayerStats->HP = *hp;
    if (!animator) return;
    animator->Speed = SpeedAnim;
    if (!Controller) return;
    // Death is tested before stun: a unit that dies while stunned gets its animator back, and
    // speed 1 replaces the streamed speed so that the death clip plays.
    if (*animType == kAnimTypeDie) {
        animator->SetEnabled(true);
        animator->Speed = 1.0f;
    } else if (Controller->IsStun()) {
        animator->SetEnabled(false);
        // Returning here leaves "AnimType" as it was; the next message after the stun sets it.
        return;
    } else {
        animator->SetEnabled(true);
    }
    animator->SetInteger(kAnimType, *animType);
}

void NetwotkSync::Update() {
    if (!received_) return;
    auto* view = GetComponent<engine::realtime::RoomView>();
    if (view == nullptr || view->IsMine()) return;
    if (unit_context::InConquest()) return;
    if (Controller && Controller->IsStun()) return;
    engine::Transform& t = GetTransform();
    const float dt = GetWorld().GetTime().DeltaTime();
    if (isMove) {
        const glm::vec3 here = t.LocalPosition();
        // Beyond 3 units the place is taken over in one go, since easing would slide the unit
        // visibly across the field.
        if (glm::distance(here, toPosition) > 3.0f) {
            t.SetLocalPosition(toPosition);
        } else {
            // At a frame time of 0.02 s the unit covers 0.1 of the remaining way. The clamp keeps
            // a frame longer than 0.2 s from overshooting the target.
            t.SetLocalPosition(glm::mix(here, toPosition, std::clamp(5.0f * dt, 0.0f, 1.0f)));
        }
    }
    t.SetLocalRotation(glm::slerp(t.LocalRotation(), toRotation, std::clamp(5.0f * dt, 0.0f, 1.0f)));
}
