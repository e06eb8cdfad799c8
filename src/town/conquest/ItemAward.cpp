/*
 * Runs a reward box from the tap to the revealed prize. A tap marks the box as picked, plays the
 * opening clip and records the choice in ConquestGP, which shuts out the other boxes. The clip's
 * events then call back to draw the face and show the amount, and the picked box asks the
 * controller to reveal the rest. The prize amounts and the won kind are read from DataManager when
 * the face is drawn, so they must be there by then.
 */
#include "town/conquest/ItemAward.h"

#include "model/state/DataManager.h"
#include "model/ui/CardView.h"
#include "model/ui/GuiManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/conquest/ConquestGP.h"

namespace {

// Switches the part's whole entity, and accepts null so callers can pass an unset handle's result
// directly.
void Show(engine::Component* part, bool shown) {
    if (part != nullptr) part->GetEntity().SetActive(shown);
}

}  // namespace

// Amount and rarity frame stay hidden until the clip's events bring them back; otherwise they
// would show on a closed box.
void ItemAward::Start() {
    Show(Value.Get(), false);
    Show(rarity.Get(), false);
}

void ItemAward::Open() {
    ConquestGP* conquest = ConquestGP::Instance(GetWorld());
    // Once a box is open the others ignore taps: the win is decided, and a second pick would move
    // the reveal.
    if (conquest != nullptr && conquest->IndexRewardSelect != 0) return;
    // Still needed when there is no controller to hold the pick: a second tap would restart the
    // clip.
    if (Select) return;
    Select = true;
    if (auto* anim = animator.Get()) anim->Play(NameOpenAnim, -1, 0.0f);
    if (conquest != nullptr) conquest->IndexRewardSelect = Index;
}

// Select tells the two cases apart. AutoOpen leaves it false, so a box opened that way shows its
// IDReward kind, while the picked one shows IndexGetReward.
void ItemAward::LoadPhanThuong() {
    if (!Select) {
        LoadRewardRemain();
        return;
    }
    DataManager* data = DataManager::Instance(GetWorld());
    ShowFace(data != nullptr ? data->IndexGetReward : 0);
}

void ItemAward::LoadRewardRemain() { ShowFace(IDReward); }

void ItemAward::ShowFace(int kind) {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr) return;
    GuiManager* gui = GuiManager::Instance(GetWorld());
    auto* face = image.Get();
    auto* amount = Value.Get();
    switch (kind) {
        case 1:
            if (face != nullptr && gui != nullptr) face->SetSprite(gui->GoldSprite);
            // A GoldReward of 250 reads "x250".
            if (amount != nullptr) amount->SetText("x" + std::to_string(data->GoldReward));
            break;
        case 2:
            if (face != nullptr && gui != nullptr) face->SetSprite(gui->GemSprite);
            if (amount != nullptr) amount->SetText("x" + std::to_string(data->GemsReward));
            break;
        case 3: {
            if (face != nullptr) face->SetSprite(card_view::Picture(data->CardReward));
            // A card the card database lacks has no rarity frame: the picture and "x1" only.
            if (auto card = card_view::Definition(data->CardReward); card && rarity) {
                rarity->SetSprite(card_view::RarityFrame(card->RarityDesc));
                Show(rarity.Get(), true);
            }
            if (amount != nullptr) amount->SetText("x1");
            break;
        }
        default: break;
    }
}

// Only the picked box passes the reveal on. The others reach this method through the same clip
// with Select false, so they show their amount and do not start another reveal.
void ItemAward::OpenRemain() {
    if (Select) {
        if (ConquestGP* conquest = ConquestGP::Instance(GetWorld())) conquest->OpenRewardRemain();
    }
    Show(Value.Get(), true);
}

void ItemAward::AutoOpen() {
    // The picked box has already played its clip; playing it again would repeat its events and the
    // reveal.
    if (Select) return;
    if (auto* anim = animator.Get()) anim->Play(NameOpenAnim, -1, 0.0f);
}

const engine::CallTable* ItemAward::Callables() const {
    // The opening clip's events refer to these names from layout data, so a renamed entry would no
    // longer match them.
    static const auto table = engine::CallTable::Of<ItemAward>()
                                  .Add("Open", &ItemAward::Open)
                                  .Add("LoadPhanThuong", &ItemAward::LoadPhanThuong)
                                  .Add("OpenRemain", &ItemAward::OpenRemain)
                                  .Add("AutoOpen", &ItemAward::AutoOpen);
    return &table;
}
