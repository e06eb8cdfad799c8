#pragma once

#include <string_view>

namespace engine {
class Entity;
class World;
}  // namespace engine

// What the login flows show (beside their toasts, model/state/Toasts.h) and play through the client's shared GUI (GuiMessages) and sound hub
// (AudioManager). Without them, what would have been shown is written to the log.
namespace loginui {

enum class Sound { Click, Login, OpenMenu };

engine::Entity* MsgBox(engine::World& world, std::string_view text, std::string_view title, engine::Entity* target,
                       std::string_view callback, bool okEnable, bool closeEnable);
void Play(engine::World& world, Sound sound);

}  // namespace loginui
