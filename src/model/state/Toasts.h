#pragma once

#include "model/state/GuiMessages.h"
#include "platform/core/World.h"

#include <string>
#include <string_view>

// Toasts through the World's shared GUI (GuiMessages), for the screens and the game-server client.
enum class ToastKind { Message, Error };

// Shows the toast; false, and nothing shown or logged, without a GUI.
inline bool TryShowToast(engine::World& world, std::string_view text, ToastKind kind = ToastKind::Message) {
    GuiMessages* gui = GuiMessages::Of(world);
    if (gui == nullptr) return false;
    if (kind == ToastKind::Error) {
        gui->LoadMsgError(std::string(text));
    } else {
        gui->LoadMsg(std::string(text));
    }
    return true;
}

// Shows the toast; without a GUI the text goes to the log and the caller goes on.
inline void ShowToast(engine::World& world, std::string_view text, ToastKind kind = ToastKind::Message) {
    if (!TryShowToast(world, text, kind)) world.GetLog().Info("toast not shown (no GuiManager): {}", text);
}
