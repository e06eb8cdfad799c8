#pragma once

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Handle.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <optional>
#include <string>

namespace engine {
class Entity;
}

// A modal message box: message, title, a plain OK and a close button, an optional priced OK and an
// optional countdown. OK and the countdown's end call back an object chosen by the caller, by
// method name (skipped when the object is gone).
//
// OK (Ok_click): with a price shown, the player's gold (PriceType "Gold", exactly) or gems must
// cover it; if not, a "not enough" box opens and this one goes; if so, the price comes off the
// client's copy of the player (the server is not told). Then the callback runs and the box is
// destroyed. Close (Close_btn) only hides the box.
//
// Countdown: armed by SetCountDown on the device's wall clock (pausing the game does not stop it);
// CDText shows "00 : SS" counting down, and when the seconds part of the elapsed time reaches
// TimeRemain the end callback runs once. Countdowns are shorter than a minute.
class msgbox : public engine::Component {
public:
    msgbox() = default;
    msgbox(const msgbox&) = default;

    engine::Handle<engine::ui::Label> TextMsg, Tittle;
    engine::Handle<engine::Entity> OkBtn, CloseBtn, OkPrice;
    engine::Handle<engine::ui::Label> ValueOk, TittlePrice;
    engine::Handle<engine::ui::Image> IconPrice;
    std::optional<engine::Sprite> GoldIcon, GemsIcon;
    std::string PriceType;
    engine::Handle<engine::Entity> ObjSendMsg;
    std::string FuncName;
    engine::Handle<engine::ui::Label> CDText;
    bool EnableCD = false;
    int TimeRemain = 0;
    engine::DateTime StartTime;
    engine::Handle<engine::Entity> ObjSendMsgCD;
    std::string FuncNameCD;

    void SetMsg(std::string content, std::string tittle, engine::Entity* objSendMsg, std::string func, bool OKEnable,
                bool CloseEnable);
    void SetPrice(int value, std::string TypePrice, std::string titlePrice);
    void SetCountDown(int timeRemain, engine::Entity* objSendMsg, std::string func);
    void Ok_click();
    void Close_btn();

    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

private:
    // Opens the "not enough gold/gems" box and removes this one.
    void RefusePurchase(std::string_view textId, std::string_view title);

    bool closing_ = false;  // OK went through; the box goes at the end of the frame
};
