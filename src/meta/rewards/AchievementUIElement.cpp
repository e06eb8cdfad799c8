/*
 * Fills one row of the achievement list from an Achievement and answers the taps on it.
 * SetAchievementValues does the drawing: it hides the reward parts and the claim state first, then
 * turns on what the given achievement calls for. ClamClick changes that same shared Achievement,
 * sends its reward and draws the row again through SetAchievementValues. The two click methods are
 * reached by name through the table from Callables, and OnCopied points the handles at the copy's
 * own widgets when the list instantiates its template.
 */
#include "meta/rewards/AchievementUIElement.h"

#include "meta/hub/gerenciar_menu1.h"
#include "meta/rewards/Admob.h"
#include "model/state/DataManager.h"
#include "model/ui/GuiManager.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <fmt/format.h>

namespace Plaudo {

namespace {

// The two handles are checked apart, so a row that lacks one of the pair still switches the other.
void Show(const engine::Handle<engine::ui::Image>& icon, const engine::Handle<engine::ui::Label>& value, bool on) {
    if (auto* i = icon.Get()) i->GetEntity().SetActive(on);
    if (auto* v = value.Get()) v->GetEntity().SetActive(on);
}

// The picture named by a path's file name, without ".png" or ".jpg".
std::optional<engine::Sprite> PictureOf(const std::string& path) {
    // Keeps what follows the last slash, or the whole path when it has none: "icons/coin.png"
    // gives "coin.png" here and "coin" after the loop.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    for (const char* ext : {".png", ".jpg"}) {
        if (auto at = name.find(ext); at != std::string::npos) name.erase(at, std::char_traits<char>::length(ext));
    }
    // A path that is empty or ends in a slash names no picture, so no load is tried and the caller
    // passes the empty optional on to SetSprite.
    if (name.empty()) return std::nullopt;
    return engine::Resources::LoadSprite(name);
}

using engine::ui::SetText;
void SetColor(const engine::Handle<engine::ui::Image>& image, glm::vec4 color) {
    if (auto* i = image.Get()) i->SetColor(color);
}

}  // namespace

// Can be called again for the same row at any time, after a claim or a change event, because it
// starts by hiding everything optional instead of trusting the state left by the last call.
void AchievementUIElement::SetAchievementValues(std::shared_ptr<Achievement> a) {
    // The list passes in the registry's own pointer, so the row and the journal look at one object
    // and the flag set in ClamClick is seen by both.
    myachievement = std::move(a);
    Show(iconGold, ValueGold, false);
    Show(iconGem, ValueGem, false);
    Show(iconItem, ValueItem, false);
    if (auto* b = ClamBtn.Get()) b->GetEntity().SetActive(false);
    if (auto* c = Clamed.Get()) c->SetActive(false);
    // With no achievement the rewards and the claim stay hidden, while the texts and the main icon
    // keep what they last showed.
    if (!myachievement) return;
    const Achievement& ach = *myachievement;

    // Completed and unclaimed shows the button, completed and claimed shows the mark, and anything
    // not completed shows neither.
    if (ach.completed) {
        if (ach.clamed) {
            if (auto* c = Clamed.Get()) c->SetActive(true);
        } else if (auto* b = ClamBtn.Get()) {
            b->GetEntity().SetActive(true);
        }
    }
    // ItemReward is the id the card picture is looked up by, and zero or less means no item; the
    // number on the label comes from itemRewardValue.
    if (ach.ItemReward > 0) {
        Show(iconItem, ValueItem, true);
        if (auto* gui = GuiManager::Instance(GetWorld()); gui != nullptr && iconItem.Get() != nullptr) {
            iconItem->SetSprite(gui->GetCardSpriteByID(ach.ItemReward));
        }
        SetText(ValueItem, "x" + std::to_string(ach.itemRewardValue));
    }
    if (ach.goldRewardValue > 0) {
        Show(iconGold, ValueGold, true);
        SetText(ValueGold, "x" + std::to_string(ach.goldRewardValue));
        if (auto* i = iconGold.Get()) i->SetSprite(PictureOf(ach.iconGoldPath));
    }
    if (ach.gemRewardValue > 0) {
        Show(iconGem, ValueGem, true);
        SetText(ValueGem, "x" + std::to_string(ach.gemRewardValue));
        if (auto* i = iconGem.Get()) i->SetSprite(PictureOf(ach.iconGemPath));
    }
    if (auto* i = iconImage.Get()) i->SetSprite(PictureOf(ach.iconPath));

    // The zero check avoids a division by zero. With value 3 and neededValue 8 this is 37.5, shown
    // as "37.5%" or as "3/8" depending on displayAsPercentage.
    float percent = ach.neededValue != 0 ? static_cast<float>(ach.value) / static_cast<float>(ach.neededValue) * 100.0f
                                         : 0.0f;
    // Completing a secret achievement reveals its texts. The icon and reward parts above are set
    // before this test, so they do not depend on it.
    if (!ach.secret || ach.completed) {
        SetText(titleText, ach.title);
        DataManager* data = DataManager::Instance(GetWorld());
        // The text key is built from the id, for example "DescAchi4" for id 4; without a
        // DataManager the description is empty.
        SetText(descriptionText, data != nullptr ? data->TranslateText("DescAchi" + std::to_string(ach.id)) : "");
        SetText(rewardText, std::to_string(ach.points));
        SetText(valueText, ach.displayAsPercentage ? fmt::format("{:.1f}%", percent)
                                                   : std::to_string(ach.value) + "/" + std::to_string(ach.neededValue));
        if (auto* s = valueSlider.Get()) s->SetValueWithoutNotify(percent);
        SetColor(valueBackground, valueBackgroundColor);
        if (ach.completed) SetColor(sliderFill, progressBarCompleteColor);
    } else {
        SetText(titleText, "Hidden achievement");
        SetText(descriptionText, "This achievement is hidden until completed");
        SetText(rewardText, secretShowReward ? std::to_string(ach.points) : std::string());
        SetText(valueText, "");
        SetColor(valueBackground, secretValueBGColor);
        SetColor(sliderBackground, progressBarSecretiveColor);
        SetColor(sliderFill, progressBarSecretiveColor);
    }
}

void AchievementUIElement::ClamClick() {
    auto& log = GetWorld().GetLog();
    log.Info("clam click");
    if (!myachievement) return;
    Achievement& ach = *myachievement;
    // Set before the redraw below, which reads it to swap the claim button for the claimed mark,
    // and before Save, so that the journal is saved with the claim in it.
    ach.clamed = true;
    DataManager* data = DataManager::Instance(GetWorld());
    // Gold and gems go out as separate calls with the other amount at zero: 50 gold and 2 gems
    // become (50, 0) and then (0, 2). The row's position is handed to the hub before each send.
    auto send = [&](int gold, int gems) {
        if (auto* hub = gerenciar_menu1::Instance(GetWorld())) hub->posGoldInitAt = GetEntity().GetTransform().Position();
        if (data != nullptr && data->NetControl) data->NetControl->SendGoldGems(gold, gems);
    };
    if (ach.goldRewardValue > 0) {
        log.Info("Get reward ");
        send(ach.goldRewardValue, 0);
    }
    if (ach.gemRewardValue > 0) send(0, ach.gemRewardValue);
    // An item reward is shown on the row; how it is delivered is not settled, so it is only logged.
    if (ach.ItemReward > 0) log.Info("Get item {}", ach.ItemReward);
    SetAchievementValues(myachievement);
    Journal::Save();
}

void AchievementUIElement::AchiClick() {
    // Id 1 is the achievement that Admob::Reward counts up after a watched video, so a tap on any
    // other row does nothing.
    if (!myachievement || myachievement->id != 1) return;
    if (Admob* admob = Admob::admob_instance(GetWorld())) {
        // Set before the video is asked for, because Admob::Reward reads it when the video ends.
        // This key makes it stop after counting, without calling a listener.
        admob->keyListener = "Achievement";
        admob->ShowRewardBasedVideo();
    } else {
        GetWorld().GetLog().Warning("achievements: no advert wrapper; no video");
    }
}

// A copied row starts with the template's handles. Each one is mapped to the matching widget of
// the copy; a handle left out here would make the copy write to the template's widget, so a new
// handle field must be added as well.
void AchievementUIElement::OnCopied(const engine::CopyMap& map) {
    for (auto* h : {&titleText, &descriptionText, &valueText, &rewardText, &ValueGold, &ValueGem, &ValueItem}) {
        *h = map.Map(*h);
    }
    for (auto* h : {&sliderFill, &valueBackground, &sliderBackground, &iconImage, &iconGold, &iconGem, &iconItem}) {
        *h = map.Map(*h);
    }
    valueSlider = map.Map(valueSlider);
    ClamBtn = map.Map(ClamBtn);
    Clamed = map.Map(Clamed);
}

const engine::CallTable* AchievementUIElement::Callables() const {
    // Built once and shared by all rows. The names must match the strings that MakeRow gives to
    // AddCall.
    static const auto table = engine::CallTable::Of<AchievementUIElement>()
                                  .Add("ClamClick", &AchievementUIElement::ClamClick)
                                  .Add("AchiClick", &AchievementUIElement::AchiClick);
    return &table;
}

}  // namespace Plaudo
