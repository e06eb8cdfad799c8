#include "model/ui/CardInfo.h"

#include "model/state/DataManager.h"
#include "model/stores/SaveData.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <string>

namespace {

std::shared_ptr<CardBase> FindCard(std::int32_t id) {
    auto& container = SaveData::actorBaseContainer();
    if (!container) return nullptr;
    for (auto& card : container->actors) {
        if (card && card->id == id) return card;
    }
    return nullptr;
}

}  // namespace

void CardInfo::Awake() {
    if (!Picture) Picture = GetComponent<engine::ui::Image>();
}

void CardInfo::ShowPicture(const std::string& path) {
    // A display under a hidden panel has not woken yet: it finds its picture here.
    if (!Picture) Picture = GetComponent<engine::ui::Image>();
    if (auto* picture = Picture.Get()) picture->SetSprite(path);
}

void CardInfo::SetCard(std::int32_t id, std::int32_t /*count*/) {
    if (id == id_) return;
    id_ = id;
    if (FindCard(id) == nullptr) return;
    ShowPicture("cards/" + std::to_string(id));
}

bool CardInfo::CheckCardEnable(float elixir) {
    auto card = FindCard(id_);
    if (card == nullptr) return false;
    float cost = static_cast<float>(card->timeRequest);
    bool enabled = elixir >= cost;
    ShowPicture("cards/" + std::to_string(id_) + (enabled ? "" : "a"));
    if (auto* fill = CostFill.Get()) fill->SetFillAmount(cost > 0.0f ? std::max(0.0f, 1.0f - elixir / cost) : 0.0f);
    return enabled;
}
