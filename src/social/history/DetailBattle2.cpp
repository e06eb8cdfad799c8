/*
 * Fills the 2v2 detail panel from one battle record. SetInfo shows the panel, then walks the
 * participants once, sorting each into a team by its team name and giving it the next free slot
 * there; nick, clan, icon and deck all follow from that slot number. The clan texts, icons and
 * cards are drawn by the helpers in battle_rows, which the 1v1 row shares.
 */
#include "social/history/DetailBattle2.h"

#include "model/ui/CardInfo.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "social/clan/ClanCommon.h"
#include "social/history/BattleLogMgr.h"

using engine::ui::SetText;

namespace {

template <typename T>
void MapAll(std::vector<engine::Handle<T>>& list, const engine::CopyMap& map) {
    for (auto& h : list) h = map.Map(h);
}

}  // namespace

// The defaulted copy constructor takes over the handles as they are, so each one has to be passed
// through the map to point at the copy's own widgets. A new handle field must be added here too,
// or a copied panel would go on writing to the original's widgets.
void DetailBattle2::OnCopied(const engine::CopyMap& map) {
    for (auto* list : {&NickPlayerTeam, &NickEnemyTeam, &ClanPlayerTeam, &ClanEnemyTeam}) MapAll(*list, map);
    MapAll(IconClanPlayerTeam, map);
    MapAll(IconClanEnemyTeam, map);
    for (auto* list : {&ListCardP1, &ListCardP2, &ListCardE1, &ListCardE2}) MapAll(*list, map);
    ScoreBlueTeam = map.Map(ScoreBlueTeam);
    ScoreRedTeam = map.Map(ScoreRedTeam);
}

void DetailBattle2::SetInfo(const Zentrik::Common::GameLogic::BattleLogNew& battlelog) {
    GetEntity().SetActive(true);
    if (auto* slide = GetComponent<engine::ui::PanelSlide>()) slide->MoveIn();
    // Bundles references to one team's fields with a running member count, so a single loop body
    // serves both teams and writes straight into the component's vectors.
    struct Team {
        std::vector<engine::Handle<engine::ui::Label>>&nicks, &clans;
        std::vector<engine::Handle<engine::ui::Image>>& icons;
        std::vector<engine::Handle<CardInfo>>&first, &second;
        std::size_t count = 0;
    };
    Team player{NickPlayerTeam, ClanPlayerTeam, IconClanPlayerTeam, ListCardP1, ListCardP2};
    Team enemy{NickEnemyTeam, ClanEnemyTeam, IconClanEnemyTeam, ListCardE1, ListCardE2};
    if (battlelog.listPlayers) {
        for (const auto& user : *battlelog.listPlayers) {
            if (!user) continue;
            const std::string name = user->Base.Team.value_or("");
            // The match is exact. A participant with no team, or with another team name, is
            // skipped and takes up no slot.
            Team* team = name == "Player" ? &player : name == "Enemy" ? &enemy : nullptr;
            if (team == nullptr) continue;
            // Slots are counted per team, not by position in the record: participants Player,
            // Enemy, Player get k = 0, 0, 1. The count rises before the limit check, so with two
            // slots a third member gets k = 2 and is logged and skipped, as is each one after it.
            const std::size_t k = team->count++;
            if (k >= team->nicks.size()) {
                GetWorld().GetLog().Warning("battle {}: more {} members than the detail panel's {} slots; the rest are left out",
                                            battlelog.Id(), name, team->nicks.size());
                continue;
            }
            SetText(team->nicks[k], user->Base.NickName.value_or(""));
            if (k < team->clans.size()) SetText(team->clans[k], battle_rows::ClanName(*user));
            if (k < team->icons.size()) battle_rows::ShowClanIcon(team->icons[k], user.get());
            // Only the first two members have card views, one vector each, so the deck is chosen
            // by slot number.
            if (k == 0) battle_rows::FillCards(team->first, *user, "battle detail");
            if (k == 1) battle_rows::FillCards(team->second, *user, "battle detail");
        }
    }
    SetText(ScoreBlueTeam, std::to_string(battlelog.Base.PlayerTeamScore));
    SetText(ScoreRedTeam, std::to_string(battlelog.Base.EnemyTeamScore));
}

void DetailBattle2::Close() { GetEntity().SetActive(false); }

const engine::CallTable* DetailBattle2::Callables() const {
    static const auto table = engine::CallTable::Of<DetailBattle2>().Add("Close", &DetailBattle2::Close);
    return &table;
}
