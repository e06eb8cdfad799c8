#pragma once

#include "platform/core/Handle.h"
#include "town/ui/UIDialogBase.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Transform;
struct Sprite;
namespace ui {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace HX {

// The town's message box: a text, an optional title and icon, and buttons from one
// comma-separated caption text. When it closes it calls back once with the chosen button's index,
// or -1 for the back key.
class UIDialogMessage : public UIDialogBase {
public:
    struct RectOffset {
        float top = 0, bottom = 0;
    };

    UIDialogMessage() = default;
    UIDialogMessage(const UIDialogMessage&) = default;

    static UIDialogMessage* instance();
    static UIDialogMessage* instance(engine::World& world);

    engine::Handle<engine::ui::Label> Title, Message;
    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::ui::Button> Button;
    engine::Handle<engine::ui::RectTransform> trDialog, trTitlebar, trMessages, trButtons;
    RectOffset Border;
    float Spacing = 0.0f;
    bool Initialized = false;
    bool InHiding = false;
    int ButtonCount = 0;
    int result = -1;
    std::function<void(int)> onFinish;

    static void Show(const std::string& message, std::string_view buttons, std::optional<std::string> title,
                     const engine::Sprite* spr, std::function<void(int)> onFinished);
    static void Hide();
    static bool IsShow();

    void Awake() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    void _Show(const std::string& message, std::string_view buttons, std::optional<std::string> title,
               const engine::Sprite* spr, std::function<void(int)> onFinished);
    void Close();
    void SetUpButtons(std::string_view texts);
    void SetUpData(const std::string& message, const std::optional<std::string>& title, const engine::Sprite* spr);
    void SetUpShape();
};

}  // namespace HX
