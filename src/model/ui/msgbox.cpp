#include "model/ui/msgbox.h"

#include "model/state/DataManager.h"
#include "model/ui/GuiManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"

namespace {

using engine::ui::SetActive;

}  // namespace

const engine::CallTable* msgbox::Callables() const {
    static const auto table = engine::CallTable::Of<msgbox>()
                                  .Add("Ok_click", &msgbox::Ok_click)
                                  .Add("Close_btn", &msgbox::Close_btn);
    return &table;
}

void msgbox::SetMsg(std::string content, std::string tittle, engine::Entity* objSendMsg, std::string func,
                    bool OKEnable, bool CloseEnable) {
    if (auto* cd = CDText.Get()) cd->GetEntity().SetActive(false);
    if (auto* label = TextMsg.Get()) label->SetText(std::move(content));
    if (auto* label = Tittle.Get()) label->SetText(std::move(tittle));
    ObjSendMsg = objSendMsg;
    FuncName = std::move(func);
    SetActive(CloseBtn, CloseEnable);
    SetActive(OkBtn, OKEnable);
}

void msgbox::SetPrice(int value, std::string TypePrice, std::string titlePrice) {
    SetActive(OkPrice, true);
    SetActive(OkBtn, false);
    if (auto* label = ValueOk.Get()) label->SetText(engine::FormatNumber(value));
    if (auto* label = TittlePrice.Get()) label->SetText(std::move(titlePrice));
    PriceType = std::move(TypePrice);
    if (auto* icon = IconPrice.Get()) icon->SetSprite(PriceType == "Gold" ? GoldIcon : GemsIcon);
}

void msgbox::SetCountDown(int timeRemain, engine::Entity* objSendMsg, std::string func) {
    if (auto* cd = CDText.Get()) cd->GetEntity().SetActive(true);
    EnableCD = true;
    TimeRemain = timeRemain;
    ObjSendMsgCD = objSendMsg;
    FuncNameCD = std::move(func);
    StartTime = engine::DateTime::Now();
}

void msgbox::Update() {
    if (!EnableCD) return;
    // Whole seconds since arming. A frame that jumps past the end (the app coming back from the
    // background) still ends the countdown at once, and the label never shows negative seconds.
    auto elapsed = (engine::DateTime::Now() - StartTime).TotalSeconds();
    int elapsedSeconds = elapsed >= TimeRemain ? TimeRemain : static_cast<int>(elapsed);
    int remaining = TimeRemain - elapsedSeconds;
    if (auto* cd = CDText.Get()) cd->SetText(engine::Format("{0:00} : {1:00}", 0, remaining));
    GetWorld().GetLog().Info("seconds {}", remaining);
    if (elapsedSeconds >= TimeRemain) {
        EnableCD = false;
        engine::NamedCallback{ObjSendMsgCD, FuncNameCD}.Call();
    }
}

void msgbox::Ok_click() {
    // A second press in the frame the box goes (a double tap) must neither pay nor call back again.
    if (closing_) return;
    auto* priced = OkPrice.Get();
    if (priced != nullptr && priced->ActiveSelf()) {
        auto& log = GetWorld().GetLog();
        auto price = engine::TryParseInt(ValueOk ? ValueOk->Text() : std::string());
        if (!price) {
            log.Error("msgbox: the price '{}' is not a number; the purchase is refused",
                      ValueOk ? ValueOk->Text() : std::string());
            return;
        }
        auto* data = DataManager::Instance(GetWorld());
        if (data == nullptr || !data->User) {
            log.Error("msgbox: no player is held; the purchase is refused");
            return;
        }
        auto& profile = data->User->Base;
        if (PriceType == "Gold") {
            if (profile.Gold < *price) {
                RefusePurchase("ContentOutofGold", "Not enought Gold");
                return;
            }
            profile.Gold -= *price;
        } else {
            if (profile.Gems < *price) {
                RefusePurchase("ContentOutofGem", "Not enought gems");
                return;
            }
            profile.Gems -= *price;
        }
    }
    closing_ = true;
    if (ObjSendMsg) engine::NamedCallback{ObjSendMsg, FuncName}.Call();
    GetWorld().Destroy(GetEntity());
}

void msgbox::RefusePurchase(std::string_view textId, std::string_view title) {
    closing_ = true;
    auto* data = DataManager::Instance(GetWorld());
    std::string text = data != nullptr ? data->TranslateText(textId) : std::string(textId);
    // Its OK names the shop page but has no object to call, so it only closes the box.
    if (auto* gui = GuiManager::Instance(GetWorld())) gui->LoadMsgBox(text, title, nullptr, "GotoPageShop", true, true);
    GetWorld().Destroy(GetEntity());
}

void msgbox::Close_btn() { GetEntity().SetActive(false); }

void msgbox::OnCopied(const engine::CopyMap& map) {
    TextMsg = map.Map(TextMsg);
    Tittle = map.Map(Tittle);
    OkBtn = map.Map(OkBtn);
    CloseBtn = map.Map(CloseBtn);
    OkPrice = map.Map(OkPrice);
    ValueOk = map.Map(ValueOk);
    TittlePrice = map.Map(TittlePrice);
    IconPrice = map.Map(IconPrice);
    CDText = map.Map(CDText);
    ObjSendMsg = map.Map(ObjSendMsg);
    ObjSendMsgCD = map.Map(ObjSendMsgCD);
}
