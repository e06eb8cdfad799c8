/*
 * Wires the conquest part of the menu layout to its components. Build() finds the panel, the row
 * list and the opponent panel by name, adds the components that drive them, binds their buttons to
 * methods by name and leaves handles in the hub. Components are added without looking for earlier
 * ones, so it should run once per layout.
 */
#include "meta/conquest/ConquestPage.h"

#include "locale/TranslateMenuScene.h"
#include "meta/conquest/PanelOpenOpp.h"
#include "meta/conquest/UserConquest.h"
#include "meta/hub/gerenciar_menu1.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace conquest_page {
namespace {

using engine::Entity;
namespace ui = engine::ui;

template <typename T>
engine::Handle<T> Part(Entity& parent, std::string_view name) {
    // A child that is absent, or lacks the component, gives an empty handle; callers test the
    // handle and not the child.
    Entity* child = parent.Find(name);
    return engine::Handle<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

// The row's button, or one made for it.
ui::Button& ButtonOf(Entity& object) {
    auto* button = object.GetComponent<ui::Button>();
    return button != nullptr ? *button : object.AddComponent<ui::Button>();
}

// Makes a UserConquest of each child of the list and appends it to the hub's ListConquest in child
// order.
void BuildRows(engine::World& world, Entity& list, gerenciar_menu1& hub) {
    for (engine::Transform* t : list.GetTransform().Children()) {
        Entity& object = t->GetEntity();
        auto& row = object.AddComponent<UserConquest>();
        row.Nick = Part<ui::Label>(object, "Nick");
        row.Lvl = Part<ui::Label>(object, "Lvl");
        row.DefaultIcon = Part<ui::Image>(object, "DefaultIcon");
        row.KillIcon = Part<ui::Image>(object, "KillIcon");
        // Only a warning: an incomplete row is still bound and listed, so code using it must
        // expect empty handles.
        if (!row.Nick || !row.Lvl || !row.DefaultIcon || !row.KillIcon) {
            world.GetLog().Warning("conquest panel: the row '{}' lacks a nick, level or icon", object.Name());
        }
        // The method is bound by its name as a string, so renaming it in UserConquest has to be
        // matched here.
        ButtonOf(object).OnClick().AddCall(row, "CreateAI_Conquest");
        hub.ListConquest.emplace_back(&row);
    }
}

void BuildOpponentPanel(engine::World& world, Entity& object, gerenciar_menu1& hub) {
    auto& panel = object.AddComponent<PanelOpenOpp>();
    // Registers the panel as this world's instance, so other code can reach it without going
    // through the hub.
    engine::WorldInstance<PanelOpenOpp>::Set(panel);
    panel.NickOpp = Part<ui::Label>(object, "NickOpp");
    // Pairs each button's name with the panel method it calls. A button that isn't found is logged
    // and skipped, and the others are still bound.
    for (auto [name, method] : {std::pair{"PreviewOppBtn", "PreviewOpp_click"}, std::pair{"FightBtn", "Fight_click"},
                                std::pair{"CloseOppBtn", "Close"}}) {
        Entity* button = object.Find(name);
        if (button == nullptr) {
            world.GetLog().Warning("conquest panel: the opponent panel has no '{}'", name);
            continue;
        }
        ButtonOf(*button).OnClick().AddCall(panel, method);
        // The fight button's transform is also kept in the panel, besides its click.
        if (std::string_view(name) == "FightBtn") panel.FightBtn = &button->GetTransform();
    }
    hub.PanelOppConquest = &panel;
}

}  // namespace

void Build(engine::World& world, const MenuHubBuilder::Built& built) {
    gerenciar_menu1* hub = built.Hub;
    if (hub == nullptr) return;
    Entity* panel = built.Find("ConquestPanel");
    Entity* list = built.Find("ListConquest");
    Entity* opponent = built.Find("PanelOppConquest");
    if (panel == nullptr || list == nullptr || opponent == nullptr) {
        // Logged without returning: the parts that were found are still built, which is why list
        // and opponent are tested again below.
        world.GetLog().Error("conquest panel: the menu layout lacks ConquestPanel, ListConquest or PanelOppConquest");
    }
    hub->ConquestPanel = panel;
    // The captions are labels of the menu's translation step: plain or rich as that step has them.
    for (const char* name : {"conquestBtn", "conquestTittle", "conquestDesc", "conquestRefresh"}) {
        Entity* object = built.Find(name);
        auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
        if (label == nullptr) continue;
        // A caption with no entry of its name keeps the rich text setting it has.
        for (const auto& entry : TranslateMenuScene::Labels()) {
            if (entry.name == name) label->SetRichText(entry.rich);
        }
    }
    if (list != nullptr) BuildRows(world, *list, *hub);
    if (opponent != nullptr) BuildOpponentPanel(world, *opponent, *hub);
}

}  // namespace conquest_page
