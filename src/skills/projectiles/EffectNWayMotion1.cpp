/*
 * Spreads a child effect into several directions each time the object is enabled. In a room,
 * OnEnable first takes team, originator and damage from the attack data and stops if that fails;
 * CreateWayMotion then lays out a fan or a ring from the yaws of FanYaws or RingYaws. Ring shots
 * sent by the owner carry the same data layout that ReadData expects. A positive StopEffectsTime
 * also starts a sequence that hides the child and the local copies later.
 */
#include "skills/projectiles/EffectNWayMotion1.h"

#include "platform/core/Entity.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomView.h"
#include "skills/projectiles/AttackData.h"

#include <variant>
#include <vector>

namespace {

constexpr std::string_view kShotPrefix = "Bullet/";

}  // namespace

// The copy constructor takes both handles as they stand, so they are passed through the map here.
void EffectNWayMotion1::OnCopied(const engine::CopyMap& map) {
    WayChild = map.Map(WayChild);
    effectRoot = map.Map(effectRoot);
}

bool EffectNWayMotion1::ReadData() {
    static const engine::realtime::RoomValues kNoData;
    auto* view = GetComponent<engine::realtime::RoomView>();
    const engine::realtime::RoomValues& data = view != nullptr ? view->InstantiationData() : kNoData;
    const auto* teamItem = AttackDataItem<std::string>(data, 0);
    const auto* originator = AttackDataItem<std::string>(data, 1);
    const auto* damage = AttackDataItem<std::int32_t>(data, 4);
    // The item at index 2 is only checked for its type, not kept. The fields are written after
    // every check has passed, so a failed read leaves them unchanged.
    if (teamItem == nullptr || originator == nullptr || AttackDataItem<glm::vec3>(data, 2) == nullptr || damage == nullptr) {
        GetWorld().GetLog().Error("spread spawner on '{}': malformed attack data; nothing is spread", Name());
        return false;
    }
    team = *teamItem;
    myOriginator = *originator;
    dmg = *damage;
    return true;
}

void EffectNWayMotion1::OnEnable() {
    if (engine::realtime::RoomClient::Of(GetWorld()).InRoom() && !ReadData()) return;
    CreateWayMotion();
}

std::vector<float> EffectNWayMotion1::FanYaws(int n, int spreadAngle) {
    std::vector<float> yaws;
    if (n < 1) return yaws;
    // Whole-number division drops the remainder. An even count is moved by half a step to stay
    // symmetric: 8 ways over 120 give step 15 and yaws -52.5 to 52.5, with none straight ahead; 3
    // ways give -40, 0 and 40.
    const float step = static_cast<float>(spreadAngle / n);
    const float offset = n % 2 == 0 ? step / 2.0f : 0.0f;
    yaws.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) yaws.push_back(offset + step * static_cast<float>(i - n / 2));
    return yaws;
}

std::vector<float> EffectNWayMotion1::RingYaws(int n) {
    std::vector<float> yaws;
    // Yaw 0 belongs to the child itself, so one way needs no copies. Eight ways give 45, 90 and so
    // on up to 315.
    if (n < 2) return yaws;
    const float step = static_cast<float>(360 / n);
    yaws.reserve(static_cast<std::size_t>(n - 1));
    for (int i = 1; i < n; ++i) yaws.push_back(step * static_cast<float>(i));
    return yaws;
}

void EffectNWayMotion1::CreateWayMotion() {
    engine::World& world = GetWorld();
    engine::Transform* child = WayChild.Get();
    if (child == nullptr) {
        world.GetLog().Info("WayChild is Null!");
        return;
    }
    if (StopEffectsTime > 0.0f) {
        // The hiding sequences start unnamed, so this stops none: an earlier enabling's keeps its time.
        StopSequence("StopEffects");
        StartSequence(StopEffects(StopEffectsTime));
    }
    if (!effectRoot) effectRoot = &world.CreateEntity("effectRoot(clone)", &GetTransform());
    engine::Transform& root = effectRoot->GetTransform();
    const glm::vec3 at = GetTransform().Position();
    const float yaw = GetTransform().LocalEulerAngles().y;
    auto localCopy = [&](float copyYaw) {
        engine::Entity* copy =
            world.Instantiate(child->GetEntity(), at, engine::rotation::Euler(glm::vec3(0.0f, copyYaw, 0.0f)));
        if (copy != nullptr) copy->GetTransform().SetParent(&root);
        return copy;
    };
    if (UseSpreadDirection) {
        // In a fan the child serves only as the pattern: it is hidden, and each copy is switched
        // on explicitly.
        child->GetEntity().SetActive(false);
        for (float y : FanYaws(DirectionWay, SpreadAngle)) {
            if (engine::Entity* copy = localCopy(yaw + y)) copy->SetActive(true);
        }
        return;
    }
    child->GetEntity().SetActive(true);
    auto* view = GetComponent<engine::realtime::RoomView>();
    // Without a view there is no owner, so the whole ring is made of local copies.
    const bool owner = view != nullptr && view->IsMine();
    auto& room = engine::realtime::RoomClient::Of(world);
    for (float y : RingYaws(DirectionWay)) {
        if (owner) {
            // The order is a contract with ReadData: team at 0, originator at 1, position at 2,
            // damage at 4.
            engine::realtime::RoomValues data{team, myOriginator, at, std::string(), dmg, std::int32_t{0}};
            world.GetLog().Info("skill net khong minh {}", team);
            room.Instantiate(std::string(kShotPrefix) + child->GetEntity().Name(), at,
                             engine::rotation::Euler(glm::vec3(0.0f, y + yaw, 0.0f)), 0, std::move(data));
        } else {
            localCopy(y + yaw);
        }
    }
}

engine::Sequence EffectNWayMotion1::StopEffects(float waitTime) {
    co_await engine::Seconds{waitTime};
    // Both handles are looked up after the wait, as either object may be gone by then. Networked
    // ring shots are not parented to the root here, so hiding it does not reach them.
    if (engine::Transform* child = WayChild.Get()) child->GetEntity().SetActive(false);
    if (engine::Entity* root = effectRoot.Get()) root->SetActive(false);
}
