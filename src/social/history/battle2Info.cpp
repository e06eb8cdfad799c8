/*
 * Fills one 2v2 row from a battle record and answers its buttons. SetInfo keeps the record, and
 * both click handlers work from it, so they do nothing until a record has been set. Replay goes to
 * the game server by battle id; the details go to the DetailBattle2 found through the hub's
 * InfoBattlePvP2.
 */
#include "social/history/battle2Info.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/state/GameServerClient.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"
#include "social/clan/ClanCommon.h"
#include "social/history/DetailBattle2.h"

using engine::ui::SetActive;
using engine::ui::SetText;

// A row copied from the template starts with handles to the template's labels. Mapping them to the
// copy's own labels keeps SetInfo from writing into the template. The record is plain data and
// needs no mapping.
void battle2Info::OnCopied(const engine::CopyMap& map) {
    for (auto* list : {&NickPlayerTeam, &NickEnemyTeam}) {
        for (auto& label : *list) label = map.Map(label);
    }
    for (auto* label : {&ScoreBlueTeam, &ScoreRedTeam, &ViewTx, &DateTimeTx}) *label = map.Map(*label);
    BtnShare = map.Map(BtnShare);
    ResultPanel = map.Map(ResultPanel);
}

void battle2Info::SetInfo(BattleLogPtr logB, bool bShowShare, bool bShowResult) {
    battleLog = std::move(logB);
    if (!battleLog) return;
    const auto& base = battleLog->Base;
    std::size_t players = 0, enemies = 0;
    if (battleLog->listPlayers) {
        for (const auto& user : *battleLog->listPlayers) {
            if (!user) continue;
            const std::string team = user->Base.Team.value_or("");
            auto* slots = team == "Player" ? &NickPlayerTeam : team == "Enemy" ? &NickEnemyTeam : nullptr;
            if (slots == nullptr) continue;
            // Each team counts its own slots, so the order of members in the record doesn't
            // matter: Player, Enemy, Player fills player slots 0 and 1 and enemy slot 0. With two
            // slots, a third Player arrives with k = 2 and is logged. Members of other or missing
            // teams use no slot.
            std::size_t& k = team == "Player" ? players : enemies;
            if (k < slots->size()) {
                SetText((*slots)[k], user->Base.NickName.value_or(""));
            } else {
                GetWorld().GetLog().Warning("battle {}: more {} members than the row's {} nick slots; the rest are left out",
                                            battleLog->Id(), team, slots->size());
            }
            ++k;
        }
    }
    SetText(ScoreBlueTeam, std::to_string(base.PlayerTeamScore));
    SetText(ScoreRedTeam, std::to_string(base.EnemyTeamScore));
    SetText(ViewTx, std::to_string(base.Views) + " Views");
    SetText(DateTimeTx, base.dateTime.value_or(""));
    SetActive(BtnShare, bShowShare);
    SetActive(ResultPanel, bShowResult);
}

void battle2Info::Replay_Battle() {
    if (!battleLog) return;
    if (GameServerClient* net = clan_common::Net()) net->SendRequestReplayBattle(battleLog->Id());
}

void battle2Info::BtnInfoBattle_click() {
    if (!battleLog) return;
    gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
    engine::Entity* panel = hub != nullptr ? hub->InfoBattlePvP2.Get() : nullptr;
    DetailBattle2* detail = panel != nullptr ? panel->GetComponent<DetailBattle2>() : nullptr;
    if (detail == nullptr) {
        GetWorld().GetLog().Warning("battle {}: the menu has no battle detail panel", battleLog->Id());
        return;
    }
    detail->SetInfo(*battleLog);
}

const engine::CallTable* battle2Info::Callables() const {
    // Built on the first call and shared by all rows; the strings are the names button calls refer
    // to.
    static const auto table = engine::CallTable::Of<battle2Info>()
                                  .Add("Replay_Battle", &battle2Info::Replay_Battle)
                                  .Add("BtnInfoBattle_click", &battle2Info::BtnInfoBattle_click);
    return &table;
}
