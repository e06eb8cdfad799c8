#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Entity;
class World;
}  // namespace engine

// What the login flows show and play through the shared GUI and audio of the client: toasts,
// message boxes and the login scene's sounds. Every toast and box is also kept in the World's
// record, in order, so screens without a GUI object (and tests) can read what was shown.
namespace loginui {

enum class Sound { Click, Login, OpenMenu };

struct Box {
    std::string Text;
    std::string Title;
    std::string Callback;
    bool OkEnable = false;
    bool CloseEnable = false;
};

struct Record {
    std::vector<std::string> Toasts;
    std::vector<Box> Boxes;
    std::vector<Sound> Sounds;
};

void Toast(engine::World& world, std::string_view text);
void MsgBox(engine::World& world, std::string_view text, std::string_view title, engine::Entity* target,
            std::string_view callback, bool okEnable, bool closeEnable);
void Play(engine::World& world, Sound sound);

Record& RecordOf(engine::World& world);

}  // namespace loginui
