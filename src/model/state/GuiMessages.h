#pragma once

#include "platform/core/ScreenRef.h"
#include "platform/core/World.h"

#include <string>

namespace engine {
class Entity;
}

// The toasts and message boxes of the shared UI component (GuiManager), as the game-server client
// and other non-screen code use them. GuiManager implements it and registers itself when it is
// created:
//
//     GuiMessages::Register(GetWorld(), *this);
//
// Without a registered implementation the callers write what they would have shown to the log and
// go on.
class GuiMessages {
public:
    virtual ~GuiMessages() = default;

    // A toast with this text (template "MsgFly").
    virtual void LoadMsg(const std::string& text) = 0;
    // A toast from the shared error-toast template.
    virtual void LoadMsgError(const std::string& text) = 0;
    // A message box (template "msgbox"): text, title, the OK callback (object, which may be null,
    // and method name, called by name without arguments), which buttons show. Returns the box's
    // scene object, or null when no box could be made.
    virtual engine::Entity* LoadMsgBox(const std::string& text, const std::string& tittle, engine::Entity* GOSendMsg,
                                       const std::string& funcallback, bool OkEnable, bool CloseEnable) = 0;
    // Arms the countdown of a box made by LoadMsgBox: after timeRemain seconds (under 60) the method
    // is sent by name to objSendMsg, when that object still exists. The box's own object with
    // "Close_btn" closes the box itself.
    virtual void SetCountDown(engine::Entity& box, int timeRemain, engine::Entity* objSendMsg,
                              const std::string& func) = 0;

    // The registered implementation of the World, or null.
    static GuiMessages* Of(engine::World& world) { return world.Slot<Slot>().Current.Get(); }
    template <typename C>
    static void Register(engine::World& world, C& gui) {
        world.Slot<Slot>().Current = engine::ScreenRef<GuiMessages>(gui);
    }

private:
    struct Slot {
        engine::ScreenRef<GuiMessages> Current;
    };
};
