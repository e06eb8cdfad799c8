/*
 * Opens an award card by playing its animation and then writing the reward that IDReward picks
 * from DataManager.
 */
#include "town/ItemAward.h"

#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/ui/Label.h"

void ItemAward::AutoOpen() {
    if (Select) return;
    if (auto* anim = GetComponent<engine::Animator>()) anim->Play(NameOpenAnim);
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    switch (IDReward) {
        case 1: Shown = "x" + std::to_string(data->GoldReward); break;
        case 2: Shown = "x" + std::to_string(data->GemsReward); break;
        case 3:
            Shown = "x1";
            ShownCard = data->CardReward;
            break;
        // An id other than 1 to 3 still plays the opening, but Shown and the label stay as they
        // were.
        default: return;
    }
    if (auto* label = GetComponentInChildren<engine::ui::Label>()) label->SetText(Shown);
}
