/*
 * Hands itself to the World's GuiManager in two steps, the component in Awake and its transform in
 * Start.
 */
#include "town/UIWorldManager.h"

#include "model/ui/GuiManager.h"
#include "platform/ui/Label.h"

namespace HX {

void UIWorldManager::Awake() {
    if (auto* gui = GuiManager::Instance(GetWorld())) gui->WorldGUI = engine::Handle<engine::Component>(this);
}

void UIWorldManager::Start() {
    if (auto* gui = GuiManager::Instance(GetWorld())) gui->ParentUI = &GetTransform();
}

}  // namespace HX
