#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <string_view>

namespace engine {
class Animator;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

// One chat line as a feed row shows it.
struct ChatMsg {
    enum class MsgType { Text };
    int mPersonId = 0;
    MsgType mMsgType = MsgType::Text;
    std::string mSrtMsg;
    std::string Nick;
};

// The feed's time-ago text of a clan log date ("1d 2h 5m ago", "0m ago"): days and hours only when
// not 0, minutes always. A date without a zone is universal time. A date that does not read gives
// the empty text (logged).
std::string ClanFeedTimeAgo(std::string_view dateTime);

// The row of a chat line, a member joining, leaving or being kicked.
class ItemClanEvent : public engine::Component {
public:
    ItemClanEvent() = default;
    ItemClanEvent(const ItemClanEvent&) = default;

    engine::Handle<engine::ui::Label> mMsgText, mIndexText, NickTxt, MemberTxt;
    engine::Handle<engine::ui::Image> mItemBg;
    engine::Handle<engine::Animator> Anim;

    int ItemIndex() const { return mItemIndex; }

    void SetText(const std::string& strText, bool bplayAnim);
    void SetItemData(const ChatMsg& itemData, int itemIndex, bool bplayAnim);
    void Init() {}
    void OnCopied(const engine::CopyMap& map) override;

private:
    int mItemIndex = -1;
};
