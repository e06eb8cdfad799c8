#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Entity;
namespace ui {
class Image;
class InputField;
class Label;
}  // namespace ui
}  // namespace engine

// The clan settings panel of the leader: description, icon, type and required victories, and the
// clan invitation by nick. It reloads from the own clan record on every Show and Setting_click.
class SettingClan : public engine::Component {
public:
    static SettingClan* Instance();
    static SettingClan* Instance(engine::World& world);

    SettingClan() = default;
    SettingClan(const SettingClan&) = default;

    engine::Handle<engine::Entity> SettingPanel, InvitePanel, MainPanel, IconsPanel;
    engine::Handle<engine::ui::Image> Icon;
    int IDIcon = 1;
    engine::Handle<engine::ui::InputField> Desc_Input, InviteNick;
    engine::Handle<engine::ui::Label> Type, RequireVic;
    int IndexType = 0;
    int RequireVictory = 0;

    void Start() override;
    const engine::CallTable* Callables() const override;

    void Show();
    void Init();
    void Setting_click();
    void Invite_click();
    void BackToSetting_click();
    void QuitSetting_click();
    void OpenIcon_click();
    void NextType_click();
    void BackType_click();
    void RequireNext_click();
    void RequireBack_click();
    void SendUpdateClan();
    void SendInviteBattle();
};

// An icon picker cell, named with its icon number; its image shows that icon.
class IconClan : public engine::Component {
public:
    IconClan() = default;
    IconClan(const IconClan&) = default;
    void Click();
    void Setting_Click();
    const engine::CallTable* Callables() const override;
};
