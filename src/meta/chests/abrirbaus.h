#pragma once

#include "meta/chests/ChestRoll.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Entity;
namespace audio {
class AudioSource;
}
namespace ui {
class Image;
class Label;
class Slider;
}  // namespace ui
}  // namespace engine
class CardUnlockactive;

// The chest-opening screen: a tap reveals the chest's gold, every further tap one card with its
// copies, a tap after the last card the summary, one more closes. Each reward is reported to the
// game server one frame after its reveal has ended; the server takes the reports as they come.
// An opening runs to its end: a chest shown meanwhile opens after it closes.
//
// What a reveal credits rests on the name of the picture on show: "cardgold" is gold,
// "carddiamond" gems, and a card picture is named by its card id.
class abrirbaus : public engine::Component {
public:
    using ChestRecord = Zentrik::Common::GameLogic::ChestItem;

    abrirbaus() = default;
    abrirbaus(const abrirbaus&) = default;

    static constexpr int kGoldBonus = 9999;
    static constexpr int kBonusGold = 8888;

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

    // The reveal on show.
    engine::Handle<engine::ui::Image> card;
    engine::Handle<engine::ui::Image> Rarity;
    engine::Handle<engine::ui::Label> TotalCardOpentx, namehero, type1, ganhos, xpherotx;
    engine::Handle<engine::Entity> CardPanel;  // carries the sound source of the reveal
    engine::Handle<engine::ui::Slider> barra;
    engine::Handle<engine::Entity> TextUnlock;
    float xphero = 0.0f;
    std::int32_t maxp = 1;
    std::int32_t nivel = 1;
    std::int32_t IDHero = 0;
    // The four chest models (each with an AnimationChest on a child) and the one of this opening.
    std::vector<engine::Handle<engine::Entity>> ChestList;
    engine::Handle<engine::Entity> ChestItem;
    engine::Handle<engine::Entity> bauaberto;
    engine::Handle<engine::Animator> CardFly;
    engine::Handle<engine::audio::AudioSource> SoundCardOpen;
    std::optional<engine::audio::AudioClip> SndCardCommon, SndCardRare, SndCardGold;
    // The summary: its panel and tiles, each with a cardreward and an animator.
    engine::Handle<engine::Entity> RewardPanel;
    std::vector<engine::Handle<engine::Entity>> listRewardGo;
    int indexflash = 0;
    // A newly unlocked card: its popup and background effect.
    engine::Handle<CardUnlockactive> unlockCard;
    engine::Handle<engine::Entity> EffBgUnlockCard;

    void Show();
    void TabScreen_click();
    void openGoldGems();
    void OpenCards();
    int CountGetRarity(const std::string& strrarity);
    void Close();
    void Hide();
    void showReward();
    void ShowAllReward();
    engine::Sequence showEffectUnlock();
    engine::Sequence showFlash(float waitTime);
    engine::Sequence ShowCardUnlock();
    void Update() override;
    const engine::CallTable* Callables() const override;
    // An opening is on show and some of what it rolls is not yet credited.
    bool Crediting() const;

private:
    ChestRoll::Sources SourcesOf(const ChestRecord& chest) const;
    void RevealEffects(bool goldStep);
    void Refresh();
    void EndReveal();
    void Credit();
    void SetTimeScale(float scale);
    void PlayModel(const char* suffix);

    std::shared_ptr<ChestRecord> chest_;
    bool opening_ = false;  // from Show until Close
    std::vector<std::shared_ptr<ChestRecord>> waiting_;  // chests shown while one was opening
    long creditFrame_ = -1;  // the frame whose next frame credits the reward shown
    bool cardFound_ = true;  // the current card reveal found a card
    int tilesShown_ = 0;     // summary tiles filled by the last summary
};
