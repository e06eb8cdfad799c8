#include "net/LoginUi.h"

#include "platform/core/World.h"

namespace loginui {

Record& RecordOf(engine::World& world) { return world.Slot<Record>(); }

void Toast(engine::World& world, std::string_view text) {
    world.GetLog().Info("Toast: {}", text);
    RecordOf(world).Toasts.emplace_back(text);
}

void MsgBox(engine::World& world, std::string_view text, std::string_view title, engine::Entity* /*target*/,
            std::string_view callback, bool okEnable, bool closeEnable) {
    world.GetLog().Info("Message box '{}': {}", title, text);
    RecordOf(world).Boxes.push_back({std::string(text), std::string(title), std::string(callback), okEnable, closeEnable});
}

void Play(engine::World& world, Sound sound) { RecordOf(world).Sounds.push_back(sound); }

}  // namespace loginui
