/*
 * Edits the own clan's settings and sends clan invitations. Init copies the clan record into
 * IDIcon, IndexType, RequireVictory and the input field; the arrow handlers and the icon picker
 * then change only these working values. SendUpdateClan sends them in one request, and until then
 * nothing leaves the panel. The picker cells of IconClan write the chosen icon either here or into
 * the clan hub's own fields.
 */
#include "social/clan/SettingClan.h"

#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/clanManager.h"

#include <charconv>

using namespace clan_common;
using engine::ui::SetActive;
using engine::ui::SetText;

namespace {

// Accepts a name only if the whole of it is a number: "12" gives 12, while "12a" or "icon" gives
// nullopt. The check of end is what rejects trailing characters.
std::optional<int> IconNumber(const std::string& name) {
    int value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
}

// Yields a blank label text while no clan hub exists.
std::string TypeName(int index) {
    clanManager* hub = clanManager::Instance();
    return hub != nullptr ? hub->TypeName(index) : std::string();
}

}  // namespace

SettingClan* SettingClan::Instance(engine::World& world) { return engine::WorldInstance<SettingClan>::Of(world); }
SettingClan* SettingClan::Instance() { return engine::WorldInstance<SettingClan>::Current(); }

// Registration happens in Start, so Instance cannot be relied on to find this panel earlier.
void SettingClan::Start() { engine::WorldInstance<SettingClan>::Set(*this); }

void SettingClan::Show() {
    GetEntity().SetActive(true);
    Init();
}

// Overwrites the working values, so edits not yet sent are lost. Without an own clan record it
// returns early and keeps what is there.
void SettingClan::Init() {
    DataManager* data = Data();
    const auto* clan = data != nullptr && data->User ? data->User->clan.get() : nullptr;
    if (clan == nullptr) return;
    IndexType = clan->Base.Status;
    SetText(Type, TypeName(IndexType));
    RequireVictory = clan->Base.RequireVictory;
    SetText(RequireVic, std::to_string(RequireVictory));
    if (auto* desc = Desc_Input.Get()) desc->SetText(clan->Base.Desc.value_or(""));
    IDIcon = clan->Base.idIcon;
    // The picture needs the hub, but IDIcon is set regardless, so a later update still sends the
    // clan's present icon.
    if (auto* image = Icon.Get()) {
        if (clanManager* hub = clanManager::Instance(GetWorld())) image->SetSprite(hub->IconSprite(IDIcon, false));
    }
    GetWorld().GetLog().Info("load init clan");
}

// Switches the panels before loading; exactly one of the three is active after this and the next
// two handlers.
void SettingClan::Setting_click() {
    SetActive(SettingPanel, true);
    SetActive(InvitePanel, false);
    SetActive(MainPanel, false);
    GetWorld().GetLog().Info("Setting_click");
    Init();
}

void SettingClan::Invite_click() {
    SetActive(SettingPanel, false);
    SetActive(InvitePanel, true);
    SetActive(MainPanel, false);
}

// Goes by the panels it switches: it shows MainPanel and hides the settings and invitation panels.
void SettingClan::BackToSetting_click() {
    SetActive(SettingPanel, false);
    SetActive(InvitePanel, false);
    SetActive(MainPanel, true);
}

void SettingClan::QuitSetting_click() { GetEntity().SetActive(false); }
void SettingClan::OpenIcon_click() { SetActive(IconsPanel, true); }

// The type index runs from 0 to 2 and stops at the ends instead of wrapping: next on 2 stays 2,
// back on 0 stays 0.
void SettingClan::NextType_click() {
    IndexType = std::min(IndexType + 1, 2);
    SetText(Type, TypeName(IndexType));
}

void SettingClan::BackType_click() {
    IndexType = std::max(IndexType - 1, 0);
    SetText(Type, TypeName(IndexType));
}

// Moves in steps of 200 within 0 to 3000, cut at the limits. A clan value off the grid shifts onto
// it there: 2900 goes to 3000, and from there back to 2800.
void SettingClan::RequireNext_click() {
    RequireVictory = std::min(RequireVictory + 200, 3000);
    SetText(RequireVic, std::to_string(RequireVictory));
}

// The lower limit works the same way: 150 goes to 0, not to -50.
void SettingClan::RequireBack_click() {
    RequireVictory = std::max(RequireVictory - 200, 0);
    SetText(RequireVic, std::to_string(RequireVictory));
}

// The description is read from the input field only now; the other values were kept up to date by
// the handlers. The local clan record is not changed here, and the panel closes even without a
// connection.
void SettingClan::SendUpdateClan() {
    GetWorld().GetLog().Info("send update clan");
    const std::string desc = Desc_Input.Get() != nullptr ? Desc_Input->Text() : std::string();
    if (auto* net = Net()) net->SendUpdateClan(IDIcon, desc, IndexType, RequireVictory);
    QuitSetting_click();
}

// Sends an invitation into the clan, not to a battle, for the nick typed in InviteNick. The panel
// stays open, so another nick can follow.
void SettingClan::SendInviteBattle() {
    if (auto* net = Net()) net->SendInviteClan(InviteNick.Get() != nullptr ? InviteNick->Text() : std::string());
}

// These strings are the names the handlers are called by, so they must stay equal to the ones used
// by the callers.
const engine::CallTable* SettingClan::Callables() const {
    using S = SettingClan;
    static const auto table = engine::CallTable::Of<S>()
                                  .Add("Setting_click", &S::Setting_click)
                                  .Add("Invite_click", &S::Invite_click)
                                  .Add("BackToSetting_click", &S::BackToSetting_click)
                                  .Add("QuitSetting_click", &S::QuitSetting_click)
                                  .Add("OpenIcon_click", &S::OpenIcon_click)
                                  .Add("NextType_click", &S::NextType_click)
                                  .Add("BackType_click", &S::BackType_click)
                                  .Add("RequireNext_click", &S::RequireNext_click)
                                  .Add("RequireBack_click", &S::RequireBack_click)
                                  .Add("SendUpdateClan", &S::SendUpdateClan)
                                  .Add("SendInviteBattle", &S::SendInviteBattle);
    return &table;
}

// ---- picker cells ----

void IconClan::Click() {
    const std::string& name = GetEntity().Name();
    GetWorld().GetLog().Info("select {}", name);
    clanManager* hub = clanManager::Instance(GetWorld());
    if (hub == nullptr) return;
    SettingClan* settings = hub->SettingPanel.Get();
    // The same cell serves two places. An active settings panel receives the icon; otherwise it
    // goes to the hub's own Icon and IDIcon.
    const bool toSettings = settings != nullptr && settings->GetEntity().ActiveSelf();
    auto* cell = GetEntity().GetComponent<engine::ui::Image>();
    std::optional<engine::Sprite> sprite = cell != nullptr ? cell->GetSprite() : std::nullopt;
    auto number = IconNumber(name);
    if (toSettings) {
        if (auto* image = settings->Icon.Get()) image->SetSprite(sprite);
        // A cell name that is not a number changes the picture but leaves the id alone.
        if (number) settings->IDIcon = *number;
    } else {
        if (auto* image = hub->Icon.Get()) image->SetSprite(sprite);
        if (number) hub->IDIcon = *number;
    }
    hub->CloseIcons_click();
}

// Writes to the registered SettingClan without consulting the hub, and closes that panel's own
// icon picker.
void IconClan::Setting_Click() {
    const std::string& name = GetEntity().Name();
    GetWorld().GetLog().Info("select {}", name);
    SettingClan* settings = SettingClan::Instance(GetWorld());
    if (settings == nullptr) return;
    auto* cell = GetEntity().GetComponent<engine::ui::Image>();
    // A cell without an image clears the settings icon.
    if (auto* image = settings->Icon.Get()) image->SetSprite(cell != nullptr ? cell->GetSprite() : std::nullopt);
    if (auto number = IconNumber(name)) settings->IDIcon = *number;
    SetActive(settings->IconsPanel, false);
}

const engine::CallTable* IconClan::Callables() const {
    static const auto table =
        engine::CallTable::Of<IconClan>().Add("Click", &IconClan::Click).Add("Setting_Click", &IconClan::Setting_Click);
    return &table;
}
