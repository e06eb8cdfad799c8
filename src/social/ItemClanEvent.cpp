/*
 * Fills the clan feed's rows from chat lines and plain texts, and turns log dates into time-ago
 * texts. Each handle is tested before use, so one component serves full chat rows and rows with
 * only a text. SetItemData measures the text first, then sizes the bubble and the row from that
 * height.
 */
#include "social/ItemClanEvent.h"

#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/DateTime.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

std::string ClanFeedTimeAgo(std::string_view dateTime) {
    auto when = engine::DateTime::TryParse(dateTime, engine::DateTimeStyles::AssumeUniversal);
    if (!when) {
        engine::World::Current().GetLog().Warning("clan feed: '{}' is not a date and time", dateTime);
        return {};
    }
    // Both sides are local time, so the zone offset cancels out. Hours and minutes are what
    // remains after whole days: 26 hours 5 minutes gives "1d 2h 5m ago".
    engine::TimeSpan span = engine::DateTime::Now() - when->ToLocalTime();
    std::string text;
    if (span.Days() != 0) text += std::to_string(span.Days()) + "d ";
    if (span.Hours() != 0) text += std::to_string(span.Hours()) + "h ";
    text += std::to_string(span.Minutes()) + "m ago";
    return text;
}

// Points a copied row's handles at its own children; without this they would still refer to the
// template's.
void ItemClanEvent::OnCopied(const engine::CopyMap& map) {
    mMsgText = map.Map(mMsgText);
    mIndexText = map.Map(mIndexText);
    NickTxt = map.Map(NickTxt);
    MemberTxt = map.Map(MemberTxt);
    mItemBg = map.Map(mItemBg);
    Anim = map.Map(Anim);
}

void ItemClanEvent::SetText(const std::string& strText, bool bplayAnim) {
    if (auto* text = mMsgText.Get()) text->SetText(strText);
    if (bplayAnim) {
        if (auto* anim = Anim.Get()) anim->Play("UserChat");
    }
}

void ItemClanEvent::SetItemData(const ChatMsg& itemData, int itemIndex, bool bplayAnim) {
    if (auto* index = mIndexText.Get()) index->SetText(std::to_string(itemIndex));
    mItemIndex = itemIndex;
    float textHeight = 0.0f;
    if (auto* text = mMsgText.Get()) {
        text->GetEntity().SetActive(true);
        text->SetText(itemData.mSrtMsg);
        // Read only after SetText, because the height depends on the new text.
        textHeight = text->PreferredHeight();
        if (auto* rect = text->GetComponent<engine::ui::RectTransform>()) rect->SetSizeWithCurrentAnchors(1, textHeight);
    }
    if (auto* bg = mItemBg.Get()) {
        if (auto* rect = bg->GetComponent<engine::ui::RectTransform>()) rect->SetSizeDelta({rect->SizeDelta().x, textHeight + 80.0f});
    }
    if (auto* nick = NickTxt.Get()) {
        nick->SetText(itemData.Nick);
        // Stays "Member" when no user or clan data is loaded.
        std::string role = "Member";
        DataManager* data = DataManager::Instance(GetWorld());
        if (data != nullptr && data->User && data->User->clan) {
            const auto& clan = data->User->clan->Base;
            if (clan.Leader == itemData.mPersonId) role = "Leader";
            else if (clan.coLeader == itemData.mPersonId) role = "coLeader";
        }
        if (auto* member = MemberTxt.Get()) member->SetText(role);
    }
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
        // A text 30 high gives a bubble of 110 and a row of 120; one 100 high gives 180 for both.
        rect->SetSizeWithCurrentAnchors(1, std::max(textHeight + 80.0f, 120.0f));
    }
    if (bplayAnim) {
        if (auto* anim = Anim.Get()) {
            const std::string& name = GetEntity().Name();
            if (name.find("OtherChat") != std::string::npos) anim->Play("OtherChat1");
            else if (name.find("UserChat") != std::string::npos) anim->Play("UserChat");
        }
    }
}
