#include "meta/chests/abrirbaus.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

#include <charconv>

namespace {

constexpr float kRevealSeconds = 1.0f;
constexpr float kNewCardSeconds = 4.0f;
constexpr float kRevealScale = 1.5f;
constexpr float kFastScale = 6.0f;

}  // namespace

void abrirbaus::SetTimeScale(float scale) { GetWorld().GetTime().SetTimeScale(scale); }

ChestRoll::Sources abrirbaus::SourcesOf(const ChestItem& chest) const {
    ChestRoll::Sources sources;
    DataManager* data = DataManager::Instance();
    if (data == nullptr) return sources;
    switch (chest.Base.Arena) {
        case 0: sources.Arena = &data->ListCardShop; break;
        case 1: sources.Arena = &data->ListHeroUnlockArena1; break;
        case 2: sources.Arena = &data->ListHeroUnlockArena2; break;
        case 3: sources.Arena = &data->ListHeroUnlockArena3; break;
        case 4: sources.Arena = &data->ListHeroUnlockArena4; break;
        default: break;
    }
    sources.Rares = data->ListHeroRares.get();
    sources.Epics = data->ListHeroEpics.get();
    sources.Legends = data->ListHeroLegends.get();
    if (data->User && data->User->UserRoles) {
        for (const auto& role : *data->User->UserRoles) {
            if (role) sources.Owned.push_back(role->Base.RoleId);
        }
    }
    return sources;
}

void abrirbaus::Show() {
    DataManager* data = DataManager::Instance();
    if (data == nullptr || !data->ChestOpening) {
        GetWorld().GetLog().Error("chest opening: no chest to open");
        return;
    }
    chest_ = data->ChestOpening;
    GetEntity().SetActive(true);
    iCountTab = 0;
    bUnlock = false;
    IndexGoldGems = 0;
    ActiveOpen = true;
    timeStart = 0.0f;
    creditFrame_ = -1;
    int reveals = Roll.TotalCardOpen;
    if (auto byKind = ChestRoll::RevealsAndModel(chest_->Base.Type)) {
        reveals = byKind->first;
        ChestModel = byKind->second;
    }
    Roll.Begin(*chest_, reveals);
    bonus = kGoldBonus;
}

void abrirbaus::TabScreen_click() {
    const bool running = timeStart != 0.0f;
    if (iCountTab == 0) {
        if (!running) {
            openGoldGems();
        } else {
            SetTimeScale(kFastScale);
        }
    } else if (!bUnlock) {
        if (!running) {
            OpenCards();
        } else {
            SetTimeScale(kFastScale);
        }
    }
    ++iCountTab;
}

void abrirbaus::openGoldGems() {
    if (!chest_ || !ActiveOpen || Roll.TotalCardOpen <= 0) return;
    SetTimeScale(kRevealScale);
    ActiveOpen = false;
    Roll.TakeGoldReveal();
    timeStart = GetWorld().GetTime().Seconds();
    valorhero = "cardgold";
    const int kind = chest_->Base.Type;
    if (kind == 7 || kind == 6) ++IndexGoldGems;
}

void abrirbaus::OpenCards() {
    if (!chest_ || !ActiveOpen) return;
    DataManager* data = DataManager::Instance();
    if (Roll.TotalCardOpen <= 0) {
        if (data != nullptr && data->PreviousScene.value_or("") != "menu") {
            if (data->NetControl) data->NetControl->SendLoadTown();
        } else if (!bshowAllReward) {
            bshowAllReward = true;
        } else {
            Close();
        }
        return;
    }
    ActiveOpen = false;
    bUnlock = false;
    timeStart = GetWorld().GetTime().Seconds();
    auto sources = SourcesOf(*chest_);
    auto card = Roll.NextCard(*chest_, sources);
    if (!card) {
        // Nothing to show: the reveal counts, nothing is credited or reported.
        GetWorld().GetLog().Warning("chest opening: a card reveal found no card");
        valorhero.clear();
        bonus = 0;
        quantity = 0;
        return;
    }
    bonus = card->Id;
    quantity = card->Copies;
    bUnlock = card->New;
    valorhero = std::to_string(card->Id);
    if (bUnlock) SetTimeScale(kRevealScale);
}

int abrirbaus::CountGetRarity(const std::string& strrarity) {
    if (!chest_) return 0;
    return Roll.CountGetRarity(strrarity, SourcesOf(*chest_));
}

void abrirbaus::Update() {
    auto& time = GetWorld().GetTime();
    if (creditFrame_ >= 0 && time.FrameCount() > creditFrame_) {
        creditFrame_ = -1;
        Credit();
    }
    if (timeStart <= 0.0f) return;
    const float wait = bUnlock ? kNewCardSeconds : kRevealSeconds;
    if (time.Seconds() - timeStart > wait || bShowReward) EndReveal();
}

void abrirbaus::EndReveal() {
    bShowReward = false;
    timeStart = 0.0f;
    SetTimeScale(kRevealScale);
    creditFrame_ = GetWorld().GetTime().FrameCount();
}

void abrirbaus::Credit() {
    DataManager* data = DataManager::Instance();
    auto* net = data != nullptr ? data->NetControl.get() : nullptr;
    const int gold = Roll.GoldGemsOpen;
    if (data != nullptr && data->User && !valorhero.empty()) {
        auto& base = data->User->Base;
        int id = 0;
        auto [end, ec] = std::from_chars(valorhero.data(), valorhero.data() + valorhero.size(), id);
        if (valorhero == "carddiamond") {
            if (net != nullptr) net->SendGoldGems(0, gold);
            base.Gems += gold;
        } else if (valorhero == "cardgold") {
            if (net != nullptr) net->SendGoldGems(gold, 0);
            base.Gold += gold;
        } else if (ec != std::errc() || end != valorhero.data() + valorhero.size()) {
            GetWorld().GetLog().Error("chest opening: the reward '{}' is no card, gold or gems; nothing credited",
                                      valorhero);
        } else if (bUnlock) {
            if (net != nullptr) net->SendRequireCard(id, 1, 0);
        } else if (data->User->UserRoles) {
            for (const auto& role : *data->User->UserRoles) {
                if (!role || role->Base.RoleId != id) continue;
                role->AddExp(quantity);
                if (net != nullptr) net->SendUpExpHero(role->Base.RoleId, quantity);
                break;
            }
        }
    }
    ActiveOpen = true;
    bUnlock = false;
}

void abrirbaus::Close() {
    SetTimeScale(1.0f);
    bshowAllReward = false;
    GetEntity().SetActive(false);
    if (auto* hub = gerenciar_menu1::Instance()) {
        hub->LoadCardJoinBattle();
        hub->UpdateCardListCollect();
    }
}

void abrirbaus::Hide() { GetEntity().SetActive(false); }

const engine::CallTable* abrirbaus::Callables() const {
    static const auto table = engine::CallTable::Of<abrirbaus>()
                                  .Add("Show", &abrirbaus::Show)
                                  .Add("TabScreen_click", &abrirbaus::TabScreen_click)
                                  .Add("openGoldGems", &abrirbaus::openGoldGems)
                                  .Add("OpenCards", &abrirbaus::OpenCards)
                                  .Add("Close", &abrirbaus::Close)
                                  .Add("Hide", &abrirbaus::Hide);
    return &table;
}
