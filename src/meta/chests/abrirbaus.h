#pragma once

#include "meta/chests/ChestRoll.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The chest-opening screen: a tap reveals the chest's gold, every further tap one card with its
// copies, a tap after the last card the summary, one more closes. Each reward is reported to the
// game server one frame after its reveal has ended; the server takes the reports as they come.
class abrirbaus : public engine::Component {
public:
    using ChestItem = Zentrik::Common::GameLogic::ChestItem;

    abrirbaus() = default;
    abrirbaus(const abrirbaus&) = default;

    static constexpr int kGoldBonus = 9999;

    int bonus = kGoldBonus;
    int quantity = 0;
    int IndexGoldGems = 0;
    bool bUnlock = false;
    bool ActiveOpen = true;
    int iCountTab = 0;
    float timeStart = 0.0f;
    bool bShowReward = false;
    bool bshowAllReward = false;
    int ChestModel = 0;
    // The reward on show: "cardgold", "carddiamond" or the card id in decimal.
    std::string valorhero;
    ChestRoll Roll;

    void Show();
    void TabScreen_click();
    void openGoldGems();
    void OpenCards();
    int CountGetRarity(const std::string& strrarity);
    void Close();
    void Hide();
    void Update() override;
    const engine::CallTable* Callables() const override;

private:
    ChestRoll::Sources SourcesOf(const ChestItem& chest) const;
    void EndReveal();
    void Credit();
    void SetTimeScale(float scale);

    std::shared_ptr<ChestItem> chest_;
    long creditFrame_ = -1;  // the frame whose next frame credits the reward shown
};
