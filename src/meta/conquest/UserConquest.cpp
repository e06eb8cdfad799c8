/*
 * Shows one opponent in a conquest row and hands that opponent to the hub's PanelOpenOpp on a tap.
 * The beaten state is not stored in a field: loadConquest expresses it through the kill icon, and
 * Beaten reads it back from there.
 */
#include "meta/conquest/UserConquest.h"

#include "meta/conquest/PanelOpenOpp.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"

void UserConquest::loadConquest(const UserPtr& user) {
    if (!user) return;
    const std::string nick = user->Base.NickName.value_or("");
    engine::ui::SetText(Nick, nick);
    engine::ui::SetText(Lvl, "lvl " + std::to_string(user->Base.Level));
    User = user;
    // Rows are filled again with other opponents, so the unbeaten look is restored before the list
    // of beaten nicks is searched.
    if (auto* icon = DefaultIcon.Get()) icon->SetEnabled(true);
    if (auto* icon = KillIcon.Get()) icon->GetEntity().SetActive(false);
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->ListKillConquest) return;
    for (const std::string& beaten : *data->ListKillConquest) {
        // Opponents are matched by exact nick; a nick listed twice just sets the same icons again.
        if (beaten != nick) continue;
        if (auto* icon = KillIcon.Get()) icon->GetEntity().SetActive(true);
        if (auto* icon = DefaultIcon.Get()) icon->SetEnabled(false);
    }
}

bool UserConquest::Beaten() const {
    auto* icon = KillIcon.Get();
    // A row without a kill icon counts as not beaten and stays open to taps.
    return icon != nullptr && icon->GetEntity().ActiveSelf();
}

void UserConquest::CreateAI_Conquest() {
    if (Beaten() || !User) return;
    gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
    PanelOpenOpp* panel = hub != nullptr ? hub->PanelOppConquest.Get() : nullptr;
    if (panel == nullptr) {
        GetWorld().GetLog().Warning("conquest row: the menu has no opponent panel");
        return;
    }
    panel->SetUser(User);
}

const engine::CallTable* UserConquest::Callables() const {
    static const auto table = engine::CallTable::Of<UserConquest>().Add("CreateAI_Conquest", &UserConquest::CreateAI_Conquest);
    return &table;
}
