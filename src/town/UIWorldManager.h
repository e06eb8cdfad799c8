#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace engine::ui {
class Label;
}

namespace HX {

// Makes its own object the parent of the shared message boxes and toasts of the scene.
class UIWorldManager : public engine::Component {
public:
    UIWorldManager() = default;
    UIWorldManager(const UIWorldManager&) = default;

    engine::Handle<engine::Component> UIManager;  // declared, not used

    void Awake() override;
    void Start() override;
};

// Scene parts that carry values and do nothing.
class lookatObj : public engine::Component {
public:
    lookatObj() = default;
    lookatObj(const lookatObj&) = default;
    engine::Handle<engine::Transform> lookAtGo;
};

class TransferResource : public engine::Component {
public:
    TransferResource() = default;
    TransferResource(const TransferResource&) = default;
    engine::Handle<engine::ui::Label> GemMain;
    engine::Handle<engine::ui::Label> GoldMain;
};

}  // namespace HX
