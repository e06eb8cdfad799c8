/*
 * Fills one player's profile panel and handles its buttons. LoadInfoPlayer copies a user record
 * into labels, images and card views, and keeps the record in User and its id in IDUser. The kick,
 * invitation, clan and town handlers later act on that state, so a load has to come first.
 * Requests go out through Net(), and a missing connection simply sends nothing. Tower values and
 * the card total come from the DataManager, with fixed fallbacks when there is none. The profile
 * and inbox tabs share the panel, and a load ends on the profile tab.
 */
#include "social/clan/PlayerProfile.h"

#include "battle/BattleMenu.h"
#include "model/audio/AudioManager.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/TextTable.h"
#include "model/ui/CardInfo.h"
#include "platform/core/Entity.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "social/clan/ClanCommon.h"
#include "social/clan/clanManager.h"
#include "social/mail/MailListCtrl.h"

#include <algorithm>

using namespace clan_common;
using engine::ui::SetActive;
using engine::ui::SetText;

// Several captions may share one text id: LblHitPointKing and LblHitPointQueen both map to
// IDHitPoint. The table is static, so it is built on the first call and the returned reference
// stays valid.
const std::vector<std::pair<const char*, const char*>>& PlayerProfile::CaptionIds() {
    static const std::vector<std::pair<const char*, const char*>> ids{
        {"LblclanBtn", "IDClan"},
        {"Lblcurrentseason", "CurrenSeason"},
        {"Lblstatic", "Statistics"},
        {"LblHightestTropies", "Highesttropies"},
        {"LblDonate", "TotalDonations"},
        {"Lblchallengestatic", "ChallengeStats"},
        {"LblWinchallengestatic", "Win"},
        {"LblCardchallengestatic", "cardwon"},
        {"LblBattleDeck", "IDBattleDeck"},
        {"LblPlayerProfile", "PlayerProfile"},
        {"LblKickBtn", "Kick"},
        {"LblInviteBtn", "InviteBattle"},
        {"LblPlayerLvl", "PlayerLevel"},
        {"LblKing", "Kingtower"},
        {"LblHitPointKing", "IDHitPoint"},
        {"LblHitPointQueen", "IDHitPoint"},
        {"LblDmgKing", "IDdmg"},
        {"LblDmgQueen", "IDdmg"},
        {"LblAtkTimeKing", "IDAtkTime"},
        {"LblAtkTimeQueen", "IDAtkTime"},
        {"LblRangeKing", "IDRange"},
        {"LblRangeQueen", "IDRange"},
        {"LblQueen", "QueenTower"},
        {"LblWin", "Wins"},
        {"LblDestoy", "TowerDestroy"},
        {"LblCardFound", "CardsFound"},
        {"LblFavoribe", "FavoribeCard"},
        {"LblTownBtn", "BuildCity"},
    };
    return ids;
}

// Each step grows the already raised value, and the cast drops the fraction every time, so a
// closed formula would give other numbers. From 70 at level 3: 70 + 7 = 77, then 77 + 7 (7.7 cut)
// = 84. Level 1 or lower returns levelOne unchanged.
int PlayerProfile::TowerValue(int levelOne, int level) {
    int value = levelOne;
    for (int step = 1; step < level; ++step) value += static_cast<int>(static_cast<float>(value) * 0.1f);
    return value;
}

// Captions are translated once here; LoadInfoPlayer does not touch them again.
void PlayerProfile::Start() {
    for (auto& [label, id] : Captions) SetText(label, text_table::TextLogged(id));
}

// Compares ids, not nicks, and is false until LoadInfoPlayer has stored a user.
bool PlayerProfile::OwnProfile() const { return User && User->Id() == OwnId(); }

// A null user leaves the panel exactly as it was, including User and IDUser.
void PlayerProfile::LoadInfoPlayer(const UserPtr& user, int /*battleInvite*/) {
    if (!user) return;
    // Stored before the deck section below, because OwnProfile reads it there; ViewClan needs it
    // later.
    User = user;
    const auto& base = user->Base;
    const std::string nick = base.NickName.value_or("");
    SetActive(MailBtn, nick == OwnNick());
    if (engine::Entity* content = Content.Get()) {
        // Puts the content back at its resting height, so a new profile does not open at the
        // scroll position of the last one. Only y changes.
        glm::vec3 p = content->GetTransform().LocalPosition();
        content->GetTransform().SetLocalPosition({p.x, posYContent, p.z});
    }
    // SendKick sends this id.
    IDUser = user->Id();
    SetText(PlayerName, nick);

    SetActive(ClanBtn1, false);
    // The clan id decides whether the button shows, the clan record only supplies the name. A
    // player with an id but no loaded record gets the button and a blank name.
    if (base.ClanID != 0) {
        SetText(PlayerCLan, user->clan ? user->clan->Base.Name.value_or("") : std::string());
        SetActive(ClanBtn1, true);
    } else {
        SetText(PlayerCLan, "No Clan");
    }

    SetText(WinChallengeTx, std::to_string(base.HonorRank));
    SetText(WinCardChallengeTx, std::to_string(base.SilverWon));
    SetText(VictoryPoint, std::to_string(base.VictoryPoint));
    SetText(PlayerTotalWin, std::to_string(base.TotalWin));
    SetText(PlayerTowerDestroy, std::to_string(base.TowerDestroy));
    SetText(Donatedtx, std::to_string(base.Donate));
    SetText(PlayerLevel, std::to_string(base.Level));
    // The stored record may trail the current points, so the larger one is shown: highest 1200
    // with 1350 points now reads 1350.
    SetText(HighestVictx, std::to_string(std::max(base.HighestVictory, base.VictoryPoint)));

    if (auto* image = ArenaImage.Get()) {
        battle_menu::MenuHub* menu = BattleMenu::Of(GetWorld()).Hub.Get();
        // No menu hub and an arena without a picture both end as nullopt and take the warning
        // branch.
        auto picture = menu != nullptr ? menu->ArenaPicture(base.ArenaUnlock) : std::nullopt;
        if (picture) {
            image->SetSprite(*picture);
        } else {
            GetWorld().GetLog().Warning("player profile: arena {} has no picture", base.ArenaUnlock);
            // Clears the sprite, otherwise the arena of the previously shown player would stay
            // visible.
            image->SetSprite(std::optional<engine::Sprite>());
        }
    }
    SetText(ArenaName, "Arena " + std::to_string(base.ArenaUnlock));

    DataManager* data = Data();
    // A missing role list counts as zero cards, giving for example "0/40" with 40 cards in the
    // game.
    const std::size_t owned = user->UserRoles ? user->UserRoles->size() : 0;
    SetText(PlayerCountCard, std::to_string(owned) + "/" + std::to_string(data != nullptr ? data->ListAllCardInGame.size() : 0));

    if (data != nullptr && data->DateTimeSeason) {
        if (auto end = engine::DateTime::TryParse(*data->DateTimeSeason, engine::DateTimeStyles::AssumeUniversal)) {
            // Both sides of the subtraction are local times; leaving out ToLocalTime would shift
            // the remaining time by the zone offset.
            const engine::TimeSpan left = end->ToLocalTime() - engine::DateTime::Now();
            SetText(dateTimeSeasonTx, engine::Format("{0} : {1}d {2}h {3}m", text_table::TextLogged("EndInSeason"), left.Days(), left.Hours(),
                                                      left.Minutes()));
        } else {
            GetWorld().GetLog().Warning("player profile: season end '{}' is not a date", *data->DateTimeSeason);
        }
    }

    if (user->UserRoles && !user->UserRoles->empty()) {
        const Zentrik::Common::GameLogic::UserRoleKV* favourite = nullptr;
        for (const auto& card : *user->UserRoles) {
            // The strict comparison keeps the first card among equal levels: with levels 3, 5, 5
            // the second card wins. Null entries are skipped.
            if (card && (favourite == nullptr || card->Base.Level > favourite->Base.Level)) favourite = card.get();
        }
        auto definition = favourite != nullptr && data != nullptr ? data->GetCardBase(favourite->Base.RoleId) : nullptr;
        // The card's name serves as a text id here, so the label shows the translated name.
        if (definition) SetText(PlayerFavoribeCard, text_table::TextLogged(definition->name.value_or("")));
    }

    const int level = base.Level;
    // Level-1 values; the literals apply only without a DataManager. Health and damage go through
    // TowerValue below, while range and attack time are shown the same for every level.
    const int kingHealth = data != nullptr ? data->KingHealth : 2200, kingDmg = data != nullptr ? data->KingDmg : 70;
    const int queenHealth = data != nullptr ? data->QueenHealth : 1500, queenDmg = data != nullptr ? data->QueenDmg : 50;
    SetText(KingHealth, std::to_string(TowerValue(kingHealth, level)));
    SetText(KingDmg, std::to_string(TowerValue(kingDmg, level)));
    SetText(KingRange, std::to_string(data != nullptr ? data->KingRange : 6));
    SetText(KingAttackTime, std::to_string(data != nullptr ? data->KingAttackTime : 1));
    SetText(QueenHealth, std::to_string(TowerValue(queenHealth, level)));
    SetText(QueenDmg, std::to_string(TowerValue(queenDmg, level)));
    SetText(QueenRange, std::to_string(data != nullptr ? data->QueenRange : 6));
    SetText(QueenAttackTime, std::to_string(data != nullptr ? data->QueenAttackTime : 1));

    for (std::size_t i = 0; i < ListCard.size() && i < 8; ++i) {
        if (auto* view = ListCard[i].Get()) view->GetEntity().SetActive(false);
    }
    std::vector<Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserRoleKV>> deck;
    // The own deck comes from the DataManager's battle list. For other players it is rebuilt from
    // the slots on their cards.
    if (OwnProfile() && data != nullptr) {
        deck = data->GetListJoinBattle();
    } else if (user->UserRoles) {
        for (const auto& card : *user->UserRoles) {
            // Slots outside 1 to 9 mean the card is not part of the shown deck.
            if (card && card->Base.Slot >= 1 && card->Base.Slot <= 9) deck.push_back(card);
        }
        // Views are filled by position, so the cards must be in slot order first. Cards with equal
        // slots keep their order from the record.
        std::stable_sort(deck.begin(), deck.end(), [](const auto& a, const auto& b) { return a->Base.Slot < b->Base.Slot; });
    }
    // Stops at the shorter of the two lists, so extra cards are dropped and extra views are not
    // filled.
    for (std::size_t i = 0; i < deck.size() && i < ListCard.size(); ++i) {
        CardInfo* view = ListCard[i].Get();
        // A null card or view uses up its position, and the later cards do not move forward.
        if (view == nullptr || !deck[i]) continue;
        view->GetEntity().SetActive(true);
        view->SetCardPlayer(*deck[i]);
    }

    if (data != nullptr) {
        SetText(ElixirTx, text_table::TextLogged("AverageElixir") + ": " + engine::FormatNumber(data->CheckElixirTotal(*user)));
    }
    if (auto* flag = CountryImg.Get()) flag->SetSprite(FlagOf(base.Country.value_or("")));
    SetText(CountryTx, base.Country.value_or(""));
    ShowTabProfile();
    if (auto* icon = ClanIcon.Get()) {
        // Icon number 0 is asked for when the player has no clan record.
        if (clanManager* hub = clanManager::Instance(GetWorld())) icon->SetSprite(hub->IconSprite(user->clan ? user->clan->Base.idIcon : 0));
    }
}

void PlayerProfile::ShowTabProfile() {
    SetActive(TabProfile, true);
    SetActive(TabInbox, false);
}

// The inbox object is switched on before its list is refreshed.
void PlayerProfile::ShowTabInbox() {
    SetActive(TabProfile, false);
    SetActive(TabInbox, true);
    if (auto* inbox = MailCtrl.Get()) inbox->RefeshList(true);
}

// Only plays the menu sound and selects the profile tab; it neither loads a player nor activates
// the panel's entity.
void PlayerProfile::ShowUI() {
    if (AudioManager* audio = AudioManager::instance(GetWorld())) {
        if (auto* sound = audio->OpenMenu.Get()) sound->Play();
    }
    ShowTabProfile();
}

void PlayerProfile::Close_click() { GetEntity().SetActive(false); }

void PlayerProfile::Hide() {
    GetWorld().GetLog().Info("hide");
    GetEntity().SetActive(false);
}

// Kicks the player of the last load. The panel closes whether or not a connection was there to
// send.
void PlayerProfile::SendKick() {
    if (auto* net = Net()) net->SendKick(IDUser);
    Close_click();
}

// Needs an own clan, and does nothing for the own profile. The opponent is named by the text of
// the PlayerName label, so that label must hold the plain nick.
void PlayerProfile::SendInviteBattle() {
    if (OwnClanID() == 0) {
        Toast("RequireJoinClan");
        return;
    }
    const std::string name = PlayerName.Get() != nullptr ? PlayerName->Text() : std::string();
    if (name == OwnNick()) return;
    DataManager* data = Data();
    // Without an own user record the invitation goes out with arena 0.
    const int arena = data != nullptr && data->User ? data->User->Base.ArenaSelect : 0;
    if (auto* net = Net()) net->SendInviteBattle(name, arena, 0, "input loi khieu khick");
    Close_click();
}

// Checks the record kept by the last load. Without a user or a clan it shows a toast and leaves
// the panel open.
void PlayerProfile::ViewClan() {
    if (!User || User->Base.ClanID == 0) {
        Toast("NoClan");
        return;
    }
    Close_click();
    if (auto* net = Net()) net->SendViewClan(User->Base.ClanID);
}

// Another player's nick loads that player's buildings, the own nick loads the own town. Unlike the
// other requests, this one leaves the panel open.
void PlayerProfile::SendConquest_btn() {
    GameServerClient* net = Net();
    if (net == nullptr) return;
    const std::string name = PlayerName.Get() != nullptr ? PlayerName->Text() : std::string();
    if (name != OwnNick()) {
        net->SendLoadBuildingEnemy(name, -1);
    } else {
        net->SendLoadTown();
    }
}

// Maps names to the methods callable by name. A renamed method can keep its string, but changing a
// string breaks whatever calls by it. The table is built once and shared by all instances.
const engine::CallTable* PlayerProfile::Callables() const {
    using P = PlayerProfile;
    static const auto table = engine::CallTable::Of<P>()
                                  .Add("ShowTabProfile", &P::ShowTabProfile)
                                  .Add("ShowTabInbox", &P::ShowTabInbox)
                                  .Add("ShowUI", &P::ShowUI)
                                  .Add("Close_click", &P::Close_click)
                                  .Add("Hide", &P::Hide)
                                  .Add("SendKick", &P::SendKick)
                                  .Add("SendInviteBattle", &P::SendInviteBattle)
                                  .Add("ViewClan", &P::ViewClan)
                                  .Add("SendConquest_btn", &P::SendConquest_btn);
    return &table;
}
