#include "platform/ui/Build.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

Entity& Element(World& world, std::string name, Transform* parent, bool active, glm::vec2 size) {
    Entity& entity = world.CreateEntity(std::move(name), parent);
    entity.AddComponent<RectTransform>(size);
    entity.SetActive(active);
    return entity;
}

Entity& Child(Entity& parent, std::string name, bool active, glm::vec2 size) {
    return Element(parent.GetWorld(), std::move(name), &parent.GetTransform(), active, size);
}

Entity& Object(World& world, std::string name, Transform* parent, bool active) {
    return Element(world, std::move(name), parent, active, kDefaultRectSize);
}

Entity& Object(Entity& parent, std::string name, bool active) {
    return Child(parent, std::move(name), active, kDefaultRectSize);
}

Button& WidgetButton(Entity& parent, std::string name, Component& target, std::string method) {
    auto& button = Widget<Button>(parent, std::move(name));
    button.OnClick().AddCall(target, std::move(method));
    return button;
}

Label& AddLabel(World& world, std::string name, Transform* parent, std::string text, bool active) {
    return Element(world, std::move(name), parent, active).AddComponent<Label>(std::move(text));
}

Image& AddImage(World& world, std::string name, Transform* parent, bool active) {
    return Element(world, std::move(name), parent, active).AddComponent<Image>();
}

Button& AddButton(World& world, std::string name, Transform* parent, Component& target, std::string method,
                  bool active) {
    auto& button = Element(world, std::move(name), parent, active).AddComponent<Button>();
    button.OnClick().AddCall(target, std::move(method));
    return button;
}

Button& AddImageButton(World& world, std::string name, Transform* parent, Component& target, std::string method,
                       bool active, glm::vec2 size) {
    Entity& entity = Element(world, std::move(name), parent, active, size);
    entity.AddComponent<Image>();
    auto& button = entity.AddComponent<Button>();
    button.OnClick().AddCall(target, std::move(method));
    return button;
}

InputField& AddInput(World& world, std::string name, Transform* parent) {
    Entity& entity = Element(world, std::move(name), parent);
    auto& input = entity.AddComponent<InputField>();
    input.SetTextComponent(&AddLabel(world, "Text", &entity.GetTransform()));
    return input;
}

void SetActive(const Handle<Entity>& object, bool active) {
    if (Entity* entity = object.Get()) entity->SetActive(active);
}

void SetText(const Handle<Label>& label, std::string text) {
    if (Label* shown = label.Get()) shown->SetText(std::move(text));
}

void SetText(const Handle<Entity>& object, std::string text) {
    Entity* entity = object.Get();
    if (auto* shown = entity != nullptr ? entity->GetComponent<Label>() : nullptr) shown->SetText(std::move(text));
}

void ShowSlideIn(Entity* object) {
    if (object == nullptr) return;
    object->SetActive(true);
    if (auto* slide = object->GetComponent<PanelSlide>()) slide->MoveIn();
}

void SlideOut(Entity* object) {
    if (object == nullptr) return;
    if (auto* slide = object->GetComponent<PanelSlide>()) slide->MoveOut();
    else object->SetActive(false);
}

}  // namespace engine::ui
