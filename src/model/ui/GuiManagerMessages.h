#pragma once

#include "model/state/GuiMessages.h"
#include "platform/core/Component.h"

// Sits beside GuiManager on its object and offers its toasts and boxes to the code that is not a
// screen (the game-server client's replies and events), through GuiMessages.
class GuiManagerMessages : public engine::Component, public GuiMessages {
public:
    GuiManagerMessages() = default;
    GuiManagerMessages(const GuiManagerMessages& other) : engine::Component(other) {}

    void Awake() override;

    void LoadMsg(const std::string& text) override;
    void LoadMsgError(const std::string& text) override;
    engine::Entity* LoadMsgBox(const std::string& text, const std::string& tittle, engine::Entity* GOSendMsg,
                               const std::string& funcallback, bool OkEnable, bool CloseEnable) override;
    void SetCountDown(engine::Entity& box, int timeRemain, engine::Entity* objSendMsg,
                      const std::string& func) override;
};
