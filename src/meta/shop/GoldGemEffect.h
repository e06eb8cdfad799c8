#pragma once

#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/AnimationCurve.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine::ui {
class RectTransform;
}

// The waypoints of one flying piece of a currency effect, as offsets from the effect's position.
class EffectPath : public engine::Component {
public:
    EffectPath() = default;
    EffectPath(const EffectPath&) = default;
    std::vector<glm::vec3> Waypoints;
};

// A burst of coins or gems that flies from where it is made to a currency counter. Every child but
// the last is a flying piece with an EffectPath; each arrival credits one sixth of the total to the
// player record through the hub (the sixth carries the remainder), so the counter, which the hub
// dropped by the total, climbs back as the pieces land.
//
// The credits go only to the record the hub took the total from: once a reply has replaced the
// player record (the server's count already holds the gain), what is still in flight is dropped.
// An effect disabled before its pieces land credits the rest at once.
class GoldGemEffect : public engine::Component {
public:
    static constexpr int kPieces = 6;

    GoldGemEffect() = default;
    GoldGemEffect(const GoldGemEffect&) = default;

    engine::Handle<engine::ui::RectTransform> destination;
    engine::ui::AnimationCurve _cuver = engine::ui::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    int totalChild = kPieces;
    int totalGoldAdded = 0;
    int totalGemAdded = 0;
    // The record the hub subtracted the total from.
    std::weak_ptr<Zentrik::Common::GameLogic::UserGameKV> record;

    void RunEffect();
    void DoneEffect();

    void OnEnable() override;
    void OnDisable() override;
    void OnCopied(const engine::CopyMap& map) override;

private:
    bool RecordIsCurrent() const;
    void Credit(int gold, int gems);
    void StopPieces();
};
