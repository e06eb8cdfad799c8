#include "net/LoginUi.h"

#include "model/audio/AudioManager.h"
#include "model/state/GuiMessages.h"
#include "platform/core/World.h"

#include <string>

namespace loginui {

engine::Entity* MsgBox(engine::World& world, std::string_view text, std::string_view title, engine::Entity* target,
                       std::string_view callback, bool okEnable, bool closeEnable) {
    if (GuiMessages* gui = GuiMessages::Of(world)) {
        return gui->LoadMsgBox(std::string(text), std::string(title), target, std::string(callback), okEnable,
                               closeEnable);
    }
    world.GetLog().Info("message box not shown (no GuiManager): {}: {}", title, text);
    return nullptr;
}

void Play(engine::World& world, Sound sound) {
    engine::World::Scope scope(world);
    AudioManager* audio = AudioManager::instance(world);
    if (audio == nullptr) return;
    engine::audio::AudioSource* source = nullptr;
    switch (sound) {
    case Sound::Click: source = audio->soundClick.Get(); break;
    case Sound::Login: source = audio->soundLogin.Get(); break;
    case Sound::OpenMenu: source = audio->OpenMenu.Get(); break;
    }
    if (source != nullptr) source->Play();
}

}  // namespace loginui
