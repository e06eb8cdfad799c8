#pragma once

#include "platform/core/Handle.h"

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

namespace HX {

// One value bar of a building dialog: an icon, a text, the next level's part and the current part.
struct ProgressInfo {
    engine::Handle<engine::Entity> gameObject;
    engine::Handle<engine::ui::Image> imageIcon;
    engine::Handle<engine::ui::Label> textInfo;
    engine::Handle<engine::ui::Image> imageMiddle;
    engine::Handle<engine::ui::Image> imageFront;
};

}  // namespace HX
