#pragma once

#include "platform/core/Entity.h"
#include "platform/core/Handle.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Component;
class Transform;
class World;
}  // namespace engine

// Building screens in code: every screen, row template and panel of the client is made of these
// elements, the way the original's editor laid them out.
namespace engine::ui {

class Button;
class Image;
class InputField;
class Label;

// The rectangle an element gets unless its builder gives another; a bare RectTransform is
// 100 x 100 (RectTransform{}.SizeDelta()).
inline constexpr glm::vec2 kElementSize{200.0f, 40.0f};
inline constexpr glm::vec2 kDefaultRectSize{100.0f, 100.0f};

// A screen element: a scene object under `parent` (a root without one) with a rectangle.
Entity& Element(World& world, std::string name, Transform* parent, bool active = true,
                glm::vec2 size = kElementSize);
// An element under an object, in that object's World.
Entity& Child(Entity& parent, std::string name, bool active = true, glm::vec2 size = kElementSize);

// An element with a bare rectangle (kDefaultRectSize), as templates, the town and the menu's pages
// make theirs; under `parent` or under an object.
Entity& Object(World& world, std::string name, Transform* parent, bool active = true);
Entity& Object(Entity& parent, std::string name, bool active = true);
// An Object carrying a new T (a label, an image, a slider, ...).
template <typename T>
T& Widget(World& world, std::string name, Transform* parent) {
    return Object(world, std::move(name), parent).AddComponent<T>();
}
template <typename T>
T& Widget(Entity& parent, std::string name) {
    return Object(parent, std::move(name)).AddComponent<T>();
}
// An Object under `parent` with a button whose click calls `method` of `target` by name.
Button& WidgetButton(Entity& parent, std::string name, Component& target, std::string method);

// An element with a label, an image, or a button whose click calls `method` of `target` by name.
Label& AddLabel(World& world, std::string name, Transform* parent, std::string text = {}, bool active = true);
Image& AddImage(World& world, std::string name, Transform* parent, bool active = true);
Button& AddButton(World& world, std::string name, Transform* parent, Component& target, std::string method,
                  bool active = true);
// A button drawn by an image of its own, the image added before the button.
Button& AddImageButton(World& world, std::string name, Transform* parent, Component& target, std::string method,
                       bool active = true, glm::vec2 size = kElementSize);
// An input field whose text is shown by its child label "Text".
InputField& AddInput(World& world, std::string name, Transform* parent);

// Null-safe: nothing when the object or label is gone.
void SetActive(const Handle<Entity>& object, bool active);
void SetText(const Handle<Label>& label, std::string text);
// The Label on an object; nothing without the object or its label.
void SetText(const Handle<Entity>& object, std::string text);

// Activates an object and slides it in when it has a PanelSlide; slides it out when it has one,
// else deactivates it. Nothing without an object.
void ShowSlideIn(Entity* object);
void SlideOut(Entity* object);

}  // namespace engine::ui
