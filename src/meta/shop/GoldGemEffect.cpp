/*
 * Flies pieces along their paths to a currency counter and pays out a gold or gem total in parts
 * as they land. RunEffect starts one tween for each piece; each landing calls DoneEffect, which
 * lowers totalChild, credits a part through the hub and destroys the effect at zero. OnDisable
 * pays whatever is still in flight. The totals and `record` have to be set before the first
 * landing, because nothing is credited without a current record.
 */
#include "meta/shop/GoldGemEffect.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"

namespace {

// The flying pieces: every child but the last.
std::vector<engine::Transform*> Pieces(engine::Transform& effect) {
    std::vector<engine::Transform*> pieces = effect.Children();
    if (!pieces.empty()) pieces.pop_back();
    return pieces;
}

}  // namespace

// Starts the count afresh, since OnDisable leaves it at 0.
void GoldGemEffect::OnEnable() { totalChild = kPieces; }

void GoldGemEffect::RunEffect() {
    engine::World& world = GetWorld();
    glm::vec3 origin = GetTransform().Position();
    // Without a destination the pieces end at the effect's own position, so they still land and
    // credit.
    glm::vec3 end = destination.Get() != nullptr ? destination->GetTransform().Position() : origin;
    auto& tweens = engine::ui::Tweens::Of(world);
    for (engine::Transform* piece : Pieces(GetTransform())) {
        std::vector<glm::vec3> points;
        if (auto* path = piece->GetEntity().GetComponent<EffectPath>()) {
            // The waypoints are offsets, placed 10 units above the effect. A piece with no
            // EffectPath goes directly to the end point.
            for (const glm::vec3& waypoint : path->Waypoints) points.push_back(waypoint + origin + glm::vec3(0, 10, 0));
        }
        points.push_back(end);
        // Between 1.0 and 1.6, which spreads the landings out.
        float duration = 1.3f + engine::Random::Range(-0.3f, 0.3f);
        engine::ui::TweenOptions options;
        options.Curve = _cuver;
        // The tween holds a handle instead of `this`, so a landing after the effect is gone does
        // nothing.
        engine::Handle<GoldGemEffect> self(this);
        options.OnComplete = [self] {
            if (auto* effect = self.Get()) effect->DoneEffect();
        };
        tweens.MovePath(piece->GetEntity(), std::move(points), duration, std::move(options), 10);
    }
}

bool GoldGemEffect::RecordIsCurrent() const {
    DataManager* data = DataManager::Instance(GetWorld());
    auto held = record.lock();
    // Compares the record object itself, not its contents; a record already released fails the
    // lock and counts as replaced.
    return data != nullptr && held && data->User == held;
}

void GoldGemEffect::Credit(int gold, int gems) {
    if (!RecordIsCurrent()) return;
    if (auto* hub = gerenciar_menu1::Instance(GetWorld())) hub->SetGoldGemUI(gold, gems);
}

void GoldGemEffect::DoneEffect() {
    --totalChild;
    bool last = totalChild <= 0;
    if (!RecordIsCurrent()) {
        // The reply's record already counts the gain.
        totalGoldAdded = totalGemAdded = 0;
    }
    if (totalGemAdded > 0) {
        if (AudioManager* audio = AudioManager::instance(GetWorld())) {
            if (auto* sound = audio->gold_effect.Get()) sound->Play();
        }
        // Whole division leaves a remainder for the last piece: 100 gems give five parts of 16 and
        // a last one of 100 - 80 = 20.
        int part = last ? totalGemAdded - 5 * (totalGemAdded / kPieces) : totalGemAdded / kPieces;
        if (last) totalGemAdded = 0;
        Credit(0, part);
    }
    if (totalGoldAdded > 0) {
        if (AudioManager* audio = AudioManager::instance(GetWorld())) {
            if (auto* sound = audio->gold_effect.Get()) sound->Play();
        }
        int part = last ? totalGoldAdded - 5 * (totalGoldAdded / kPieces) : totalGoldAdded / kPieces;
        if (last) totalGoldAdded = 0;
        Credit(part, 0);
    }
    if (totalChild == 0) {
        StopPieces();
        GetWorld().Destroy(GetEntity());
    }
}

void GoldGemEffect::OnDisable() {
    StopPieces();
    if (totalChild <= 0) return;
    // Pieces that did not land: the parts they carried, all at once.
    int gold = 0, gems = 0;
    // Adds up the parts the missing landings would have paid: with 100 gold and two pieces left,
    // 16 + 20 = 36.
    for (int left = totalChild; left > 0; --left) {
        bool last = left == 1;
        gold += last ? totalGoldAdded - 5 * (totalGoldAdded / kPieces) : totalGoldAdded / kPieces;
        gems += last ? totalGemAdded - 5 * (totalGemAdded / kPieces) : totalGemAdded / kPieces;
    }
    // Cleared before the credit, so the same parts cannot be paid twice.
    totalGoldAdded = totalGemAdded = 0;
    totalChild = 0;
    Credit(gold, gems);
}

void GoldGemEffect::StopPieces() {
    auto& tweens = engine::ui::Tweens::Of(GetWorld());
    for (engine::Transform* piece : Pieces(GetTransform())) {
        tweens.Kill(piece->GetEntity());
        piece->SetLocalPosition(glm::vec3(0.0f));
    }
    StopAllSequences();
}

// Looks the destination up in the copy map, so the copy can follow a counter that was copied along
// with it.
void GoldGemEffect::OnCopied(const engine::CopyMap& map) { destination = map.Map(destination); }
