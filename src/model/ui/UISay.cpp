#include "model/ui/UISay.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace {

void SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) component->GetEntity().SetActive(shown);
}

// The bubble a line label sits in: its parent object, or the label's own object at the top.
void SetBubbleShown(engine::ui::Label* label, bool shown) {
    if (label == nullptr) return;
    engine::Transform* bubble = label->GetTransform().Parent();
    (bubble != nullptr ? bubble->GetEntity() : label->GetEntity()).SetActive(shown);
}

}  // namespace

const engine::CallTable* UISay::Callables() const {
    static const auto table = engine::CallTable::Of<UISay>().Add("Next", &UISay::Next).Add("Close", &UISay::Close);
    return &table;
}

void UISay::Reset() {
    curIndex = 0;
    contentIndex = 0;
    ListContent.clear();
}

void UISay::Add(std::vector<std::string> _ListText, std::optional<engine::Sprite> _sprite, bool _showleft) {
    _info entry;
    entry.sprite = std::move(_sprite);
    entry.Left = _showleft;
    entry.contents = std::move(_ListText);
    ListContent.push_back(std::move(entry));
}

void UISay::Show(engine::Entity* _ObjEndCall, std::string _Func) {
    if (auto* panel = Panel.Get()) panel->SetActive(true);
    ShowNextLine();
    ObjCall = _ObjEndCall;
    Func = std::move(_Func);
}

void UISay::ShowSide(bool left, bool shown) {
    SetShown(left ? AvatarLeft.Get() : AvatarRight.Get(), shown);
    SetBubbleShown(left ? TextLeft.Get() : TextRight.Get(), shown);
}

void UISay::ShowNextLine() {
    if (curIndex < 0 || curIndex >= static_cast<int>(ListContent.size())) {
        GetWorld().GetLog().Warning("UISay: there is no dialogue entry {} to show", curIndex);
        return;
    }
    const _info& entry = ListContent[static_cast<std::size_t>(curIndex)];
    if (contentIndex < 0 || contentIndex >= static_cast<int>(entry.contents.size())) {
        GetWorld().GetLog().Warning("UISay: dialogue entry {} has no line {}", curIndex, contentIndex);
        return;
    }
    bool left = entry.Left;
    if (auto* label = (left ? TextLeft : TextRight).Get()) {
        label->SetText(entry.contents[static_cast<std::size_t>(contentIndex)]);
    }
    ShowSide(left, true);
    if (auto* avatar = (left ? AvatarLeft : AvatarRight).Get()) avatar->SetSprite(entry.sprite);
    ShowSide(!left, false);
    if (auto* slide = (left ? animTextLeft : animTextRight).Get()) slide->MoveIn();
    ++contentIndex;
}

void UISay::Next() {
    // An entry without lines (or a dialogue without entries) moves on instead of failing.
    const int entries = static_cast<int>(ListContent.size());
    if (curIndex >= entries) {
        Close();
        return;
    }
    if (contentIndex >= static_cast<int>(ListContent[static_cast<std::size_t>(curIndex)].contents.size())) {
        if (curIndex + 1 >= entries) {
            Close();
            return;
        }
        ++curIndex;
        contentIndex = 0;
        ShowSide(true, false);
        ShowSide(false, false);
    }
    ShowNextLine();
}

void UISay::Close() {
    if (ObjCall) engine::NamedCallback{ObjCall, Func}.Call();
    if (auto* panel = Panel.Get()) panel->SetActive(false);
}

void UISay::OnCopied(const engine::CopyMap& map) {
    ObjCall = map.Map(ObjCall);
    Panel = map.Map(Panel);
    AvatarLeft = map.Map(AvatarLeft);
    AvatarRight = map.Map(AvatarRight);
    TextLeft = map.Map(TextLeft);
    TextRight = map.Map(TextRight);
    animTextLeft = map.Map(animTextLeft);
    animTextRight = map.Map(animTextRight);
}
