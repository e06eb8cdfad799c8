#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Entity;
}

// A two-sided dialogue panel: entries of lines, each entry spoken by one speaker on the left or the
// right with a picture, advanced a line at a time by the continue control (Next). After the last
// line the panel hides and the close callback (object + method name) runs when its object exists.
// Show does not rewind: Reset before adding a new dialogue.
class UISay : public engine::Component {
public:
    struct _info {
        int lenght = 0;
        std::optional<engine::Sprite> sprite;
        bool Left = false;
        std::vector<std::string> contents;
    };

    UISay() = default;
    UISay(const UISay&) = default;

    std::vector<_info> ListContent;
    int curIndex = 0;
    int contentIndex = 0;  // the next line of the current entry
    engine::Handle<engine::Entity> ObjCall;
    std::string Func;
    engine::Handle<engine::Entity> Panel;
    engine::Handle<engine::ui::Image> AvatarLeft, AvatarRight;
    // Each label sits in its bubble, the label's parent object.
    engine::Handle<engine::ui::Label> TextLeft, TextRight;
    engine::Handle<engine::ui::PanelSlide> animTextLeft, animTextRight;

    void Reset();
    void Add(std::vector<std::string> _ListText, std::optional<engine::Sprite> _sprite, bool _showleft);
    // _ObjEndCall may be null.
    void Show(engine::Entity* _ObjEndCall, std::string _Func);
    void Next();
    void Close();

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

private:
    void ShowNextLine();
    void ShowSide(bool left, bool shown);
};
