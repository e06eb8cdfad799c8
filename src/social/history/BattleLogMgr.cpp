/*
 * Fills the list row of a 1v1 battle and handles its buttons. SetInfo reads the battle record,
 * decides which player stands on the left, and writes names, clans, trophies, crowns and cards for
 * both sides. It also stores the battle's id, which the replay and share actions use later, so it
 * has to run before them. Rows are used again for other battles, so values left from the previous
 * one must be overwritten or hidden. The helpers in battle_rows take plain users and handles and
 * do not depend on this row type.
 */
#include "social/history/BattleLogMgr.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/GuiMessages.h"
#include "model/state/TextTable.h"
#include "model/ui/CardInfo.h"
#include "model/ui/msgbox.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/clanManager.h"

using engine::ui::SetActive;
using engine::ui::SetText;
using Zentrik::Common::GameLogic::BattleBase;
using Zentrik::Common::GameLogic::UserGameKV;

namespace battle_rows {

std::string ClanName(const UserGameKV& user) { return user.clan ? user.clan->Base.Name.value_or("") : std::string(); }

// Without a user the icon is cleared; a user without a clan gets the hub's sprite for icon 0. When
// there is no hub, the image keeps what it showed before.
void ShowClanIcon(const engine::Handle<engine::ui::Image>& icon, const UserGameKV* user) {
    auto* image = icon.Get();
    if (image == nullptr) return;
    if (user == nullptr) {
        image->SetSprite(std::nullopt);
        return;
    }
    if (clanManager* hub = clanManager::Instance()) image->SetSprite(hub->IconSprite(user->clan ? user->clan->Base.idIcon : 0));
}

// Shows the user's cards in the views from the first one on. Views beyond the last card are not
// touched, so the caller hides them all beforehand.
void FillCards(const std::vector<engine::Handle<CardInfo>>& views, const UserGameKV& user, std::string_view what) {
    if (!user.UserRoles) return;
    std::size_t k = 0;
    for (const auto& card : *user.UserRoles) {
        // Empty entries do not use up a view: the cards A, empty, B land in views 0 and 1.
        if (!card) continue;
        // Checked only when another card is waiting, so a user with exactly as many cards as views
        // causes no warning.
        if (k >= views.size()) {
            engine::World::Current().GetLog().Warning("{}: {} has {} cards, the row shows {}; the rest are left out", what,
                                                      user.Base.NickName.value_or(""), user.UserRoles->size(), views.size());
            return;
        }
        if (CardInfo* view = views[k].Get()) {
            view->GetEntity().SetActive(true);
            view->SetCardPlayer(*card);
        }
        // Counts on even when the view is missing, so the card meant for that place is skipped
        // rather than moved to the next.
        ++k;
    }
}

}  // namespace battle_rows

namespace {

// The returned pointer belongs to the battle's player list and is valid only as long as the battle
// is. A player without a team never matches the names asked for here.
const UserGameKV* FirstOfTeam(const BattleLogMgr::BattleLogNew& battle, std::string_view team) {
    if (!battle.listPlayers) return nullptr;
    for (const auto& user : *battle.listPlayers) {
        if (user && user->Base.Team.value_or("") == team) return user.get();
    }
    return nullptr;
}

void HideCards(const std::vector<engine::Handle<CardInfo>>& views) {
    for (const auto& view : views) {
        if (auto* v = view.Get()) v->GetEntity().SetActive(false);
    }
}

}  // namespace

void BattleLogMgr::OnCopied(const engine::CopyMap& map) {
    // A copied row starts with the handles of its source, so every label, card view, image and
    // button is passed through the map. A new handle field has to be added here as well.
    for (auto* label : {&PlayerKill, &EnemyKill, &PlayerNick, &EnemyNick, &PlayerClan, &EnemyClan, &PlayerVic, &EnemyVic,
                        &Result, &DateTime, &TotalTime, &Views}) {
        *label = map.Map(*label);
    }
    for (auto* list : {&ListPlayerCards, &ListEnemyCards}) {
        for (auto& view : *list) view = map.Map(view);
    }
    IconClanPlayer1 = map.Map(IconClanPlayer1);
    IconClanPlayer2 = map.Map(IconClanPlayer2);
    BtnShare = map.Map(BtnShare);
    ResultGroup = map.Map(ResultGroup);
}

void BattleLogMgr::SetInfo(const BattleLogNew& battle, bool bShowShare, bool showResult) {
    const BattleBase& base = battle.Base;
    SetActive(ResultGroup, showResult);
    // The button needs both the caller's wish and a record whose share value is not 1.
    SetActive(BtnShare, bShowShare && base.share != 1);
    IDBattle = battle.Id();

    const UserGameKV* me = nullptr;
    // The own player is looked up only when the result is shown. Otherwise `me` stays null and the
    // record's "Player" side stays on the left.
    if (showResult && battle.listPlayers) {
        const int own = clan_common::OwnId();
        for (const auto& user : *battle.listPlayers) {
            if (user && user->Id() == own) {
                me = user.get();
                break;
            }
        }
    }
    const UserGameKV* left = FirstOfTeam(battle, "Player");
    const UserGameKV* right = FirstOfTeam(battle, "Enemy");
    // Checked before the sides may be swapped, so that the message names the side as the record
    // has it.
    if (left == nullptr || right == nullptr) {
        GetWorld().GetLog().Warning("battle {}: the record lacks its {} side; that side stays empty", battle.Id(),
                                    left == nullptr ? "Player" : "Enemy");
    }
    // Both lists are hidden before any card is filled, or a battle with fewer cards would still
    // show some from the row's last use.
    HideCards(ListPlayerCards);
    HideCards(ListEnemyCards);

    int leftCrowns = base.PlayerTeamScore;
    int rightCrowns = base.EnemyTeamScore;
    // Puts the own player on the left. If the record has 1 for "Player" and 3 for "Enemy" and the
    // own player is on "Enemy", the row shows 3 on the left and 1 on the right. Crowns and users
    // must be swapped together, or the scores would stand beside the wrong names.
    if (me != nullptr && me->Base.Team.value_or("") != "Player") {
        std::swap(leftCrowns, rightCrowns);
        std::swap(left, right);
    }
    SetText(PlayerKill, std::to_string(leftCrowns));
    SetText(EnemyKill, std::to_string(rightCrowns));
    // Writes one side. A missing user gives empty texts and no icon, which also clears what the
    // row showed before.
    auto side = [](const UserGameKV* user, const engine::Handle<engine::ui::Label>& nick,
                   const engine::Handle<engine::ui::Label>& clan, const engine::Handle<engine::ui::Label>& trophies,
                   const engine::Handle<engine::ui::Image>& icon) {
        SetText(nick, user != nullptr ? user->Base.NickName.value_or("") : std::string());
        SetText(clan, user != nullptr ? battle_rows::ClanName(*user) : std::string());
        SetText(trophies, user != nullptr ? std::to_string(user->Base.VictoryPoint) : std::string());
        battle_rows::ShowClanIcon(icon, user);
    };
    side(left, PlayerNick, PlayerClan, PlayerVic, IconClanPlayer1);
    side(right, EnemyNick, EnemyClan, EnemyVic, IconClanPlayer2);
    if (left != nullptr) battle_rows::FillCards(ListPlayerCards, *left, "battle row");
    if (right != nullptr) battle_rows::FillCards(ListEnemyCards, *right, "battle row");

    SetText(Views, std::to_string(base.Views) + " Views");
    switch (base.result) {
        case 0: SetText(Result, "defeat"); break;
        case 1: SetText(Result, "win"); break;
        case 2: SetText(Result, "draw"); break;
        default: break;  // the row keeps the text of its previous use
    }
    DataManager* data = DataManager::Instance(GetWorld());
    // Without the data manager the date is emptied, not left from the previous battle.
    SetText(DateTime, data != nullptr ? data->ParseUTCTimeToLastTimeAgo(base.dateTime.value_or("")) : std::string());
    SetText(TotalTime, "Total time: " + base.totalTime.value_or(""));
}

void BattleLogMgr::Replay_Battle() {
    if (GameServerClient* net = clan_common::Net()) net->SendRequestReplayBattle(IDBattle);
}

void BattleLogMgr::Share() {
    gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
    // Stored on the hub before the box opens, because the box is given the hub's entity and the
    // method name "SendShareBattle", with no battle id of its own.
    if (hub != nullptr) hub->IDBattleShare = IDBattle;
    GuiMessages* gui = GuiMessages::Of(GetWorld());
    if (gui == nullptr) {
        GetWorld().GetLog().Warning("battle {}: no message box to confirm the share", IDBattle);
        return;
    }
    // The hub may be missing; the box is then loaded without a target for its answer.
    engine::Entity* box = gui->LoadMsgBox(text_table::TextLogged("ShareTiviMsg"), "Share match",
                                          hub != nullptr ? &hub->GetEntity() : nullptr, "SendShareBattle", true, true);
    if (box == nullptr) return;
    // The price can be set only after the box exists, and only if it carries a msgbox component.
    if (auto* message = box->GetComponent<msgbox>()) message->SetPrice(kSharePrice, "Gold", "Share");
}

const engine::CallTable* BattleLogMgr::Callables() const {
    // One table serves all rows. The strings are what callers look up, so they must stay the same
    // when a method is renamed.
    static const auto table = engine::CallTable::Of<BattleLogMgr>()
                                  .Add("Replay_Battle", &BattleLogMgr::Replay_Battle)
                                  .Add("Share", &BattleLogMgr::Share)
                                  .Add("Close", &BattleLogMgr::Close);
    return &table;
}
