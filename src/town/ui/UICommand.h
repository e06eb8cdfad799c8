#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "town/TownNeighbours.h"
#include "kit/TownTypes.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Entity;
namespace ui {
class Image;
class Label;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace HX {

class Building;

enum class CommandType {
    None = 0,
    Create = 1,
    CreateCancel = 2,
    Info = 3,
    Upgrade = 4,
    UpgradeCancel = 5,
    UpgradeFinish = 6,
    Boost = 7,
    BoostAll = 8,
    Training = 9,
    Research = 10,
};

// One button of the command bar: its object (an instance of the bar's button template) and what it
// shows. Its price turns red while the town's counter of its pay type is below it.
class CommandButton {
public:
    CommandButton(engine::Entity& go, std::string symbol, const std::string& text, PayType payType, int buyPrice);

    engine::Handle<engine::Entity> go;
    engine::Handle<engine::ui::Image> Background;
    engine::Handle<engine::ui::Label> Title;
    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::ui::Label> Price;
    engine::Handle<engine::ui::Image> PriceIcon;
    std::string Symbol;
    PayType payType = PayType::None;
    int BuyPrice = 0;

    // The per-frame price colour.
    void Update();
};

// The bar of command buttons that slides up while a building is selected: which buttons the
// building gets from its state, and what each does.
class UICommand : public engine::Component, public town_neighbours::CommandBar {
public:
    static constexpr float ButtonSpacing = 120.0f;
    static constexpr float HiddenY = -250.0f;

    UICommand() = default;
    UICommand(const UICommand& other) : Component(other), prefButton(other.prefButton), Info(other.Info) {}

    static UICommand* instance();
    static UICommand* instance(engine::World& world);
    static bool& Visible();
    static void Show(Building& building);
    static void Hide();

    engine::Handle<Building> building;
    engine::Handle<engine::Entity> prefButton;
    engine::Handle<engine::ui::Label> Info;
    std::vector<std::unique_ptr<CommandButton>> Buttons;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCopied(const engine::CopyMap& map) override;

    bool CommandVisible() const override;
    void CommandShow(Building& building) override;
    void CommandHide() override;

    void _Show(Building& building);
    void _Hide();
    CommandButton* AddButton(const std::string& symbol, const std::string& text, PayType payType, int buyPrice,
                             CommandType ct);
    void ButtonClicked(CommandType ct);
    void MessageBoxResultUpgradeCancel(int result);
    void Reset();
    void ButtonReposition();

private:
    // Moves the bar from `from` to `to` in fixed 0.03 s steps of `time`.
    engine::Sequence TweenMov(glm::vec2 from, glm::vec2 to, float time, float delay);
    void Create(Building& pending);
    void ExtendWall(Building& placed);
    void DeleteButtonActive(bool on);
};

}  // namespace HX
