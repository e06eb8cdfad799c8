/*
 * Forwards GuiMessages calls to the GuiManager on the same object. Awake registers this component
 * as the World's implementation, which is what callers outside the screens reach.
 */
#include "model/ui/GuiManagerMessages.h"

#include "model/ui/GuiManager.h"
#include "model/ui/msgbox.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

void GuiManagerMessages::Awake() { GuiMessages::Register(GetWorld(), *this); }

void GuiManagerMessages::LoadMsg(const std::string& text) {
    // The GuiManager is looked up on each call, so no pointer to it can go stale; without one the
    // message is dropped.
    if (auto* gui = GetComponent<GuiManager>()) gui->LoadMsg(text);
}

void GuiManagerMessages::LoadMsgError(const std::string& text) {
    // The interface carries no template, so the shared one is supplied; if it is unset, GuiManager
    // logs the text.
    if (auto* gui = GetComponent<GuiManager>()) gui->LoadMsgError(text, gui->msgErrorPrefab.Get());
}

engine::Entity* GuiManagerMessages::LoadMsgBox(const std::string& text, const std::string& tittle,
                                               engine::Entity* GOSendMsg, const std::string& funcallback,
                                               bool OkEnable, bool CloseEnable) {
    auto* gui = GetComponent<GuiManager>();
    return gui ? gui->LoadMsgBox(text, tittle, GOSendMsg, funcallback, OkEnable, CloseEnable) : nullptr;
}

void GuiManagerMessages::SetCountDown(engine::Entity& box, int timeRemain, engine::Entity* objSendMsg,
                                      const std::string& func) {
    // The countdown goes straight to the box, so it needs no GuiManager; an object without msgbox
    // is logged and left unchanged.
    if (auto* boxComponent = box.GetComponent<msgbox>()) {
        boxComponent->SetCountDown(timeRemain, objSendMsg, func);
    } else {
        GetWorld().GetLog().Warning("SetCountDown: object '{}' is not a message box", box.Name());
    }
}
