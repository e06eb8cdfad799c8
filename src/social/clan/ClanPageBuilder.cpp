/*
 * Builds the object tree of the clan screens in code and wires it to their components. Build finds
 * the menu's ClanPage, puts the hub under it and hangs the overlays on the root of the same tree.
 * The helpers share one pattern: create an object, add its component, store the child widgets in
 * that component's fields and connect buttons to its methods. Row templates are built inactive and
 * handed to the lists. Order matters, because later steps dereference what earlier ones stored in
 * the hub, and the clan profile takes the settings panel by reference.
 */
#include "social/clan/ClanPageBuilder.h"

#include "meta/hub/gerenciar_menu1.h"
#include "model/ui/CardInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "social/clan/ClanProfile.h"
#include "social/clan/ClanSearch.h"
#include "social/clan/PlayerProfile.h"
#include "social/clan/SettingClan.h"
#include "social/clan/TopRank.h"
#include "social/clan/clanManager.h"
#include "social/facebook/FacebookRows.h"
#include "social/lists/ScrollListFamily.h"
#include "social/mail/MailListCtrl.h"
#include "social/mail/MailRows.h"
#include "social/mail/clanEvent.h"

namespace clan_page {

// Icon numbers start at 1, so 3 gives "Clan/3". The hub's icon list and both icon pickers go
// through this function, which keeps their pictures in step.
std::string IconPath(int n) { return "Clan/" + std::to_string(n); }

namespace {

using engine::Entity;
using engine::Transform;
using engine::World;
namespace ui = engine::ui;

// The height also serves as the default item size of the list views. At 80 a row, a view 480 high
// has room for six rows, spacing aside.
constexpr glm::vec2 kRowSize{600, 80};
constexpr glm::vec2 kViewSize{600, 480};

using engine::ui::AddImage;
using engine::ui::AddImageButton;
using engine::ui::AddLabel;
using engine::ui::Element;

// A scroll view with a viewport and a content area; the content is returned.
ui::RectTransform& AddScroll(World& world, Entity& view) {
    Entity& viewport = Element(world, "Viewport", &view.GetTransform(), true, kViewSize);
    // The content is as wide as the view and starts with no height, since it has no rows yet.
    Entity& content = Element(world, "Content", &viewport.GetTransform(), true, {kViewSize.x, 0});
    // The content's start edge rests on the view's top edge.
    content.GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, kViewSize.y / 2});
    auto& scroll = view.AddComponent<ui::ScrollView>();
    scroll.SetViewport(viewport.GetComponent<ui::RectTransform>());
    scroll.SetContent(content.GetComponent<ui::RectTransform>());
    // The content is exactly as wide as the viewport, so there is nothing to reveal sideways.
    scroll.SetHorizontal(false);
    return *content.GetComponent<ui::RectTransform>();
}

// A recycling list view with its templates as inactive children.
ui::ListView& AddListView(World& world, Entity& view) {
    // The scroll view goes on the object first and the list view joins it there. The returned
    // content is not needed here, unlike in AddFamilyList, which passes it on to its member.
    AddScroll(world, view);
    auto& list = view.AddComponent<ui::ListView>();
    list.SetDefaultItemSize(kRowSize.y);
    return list;
}

// Used for list rows only. The player's own clan card is made by AddClanCard alone, so its stt and
// bg_stt stay unset. The background starts hidden, the label does not.
void Medal(World& world, ClanInfo& card, Transform* parent) {
    card.stt = &AddLabel(world, "stt", parent);
    card.bg_stt = &AddImage(world, "bg_stt", parent, false);
}

// A clan card: icon, name, members, points, flag, place and the rank marker; its button asks for
// the clan.
ClanInfo& AddClanCard(World& world, Entity& object) {
    auto& card = object.AddComponent<ClanInfo>();
    Transform* p = &object.GetTransform();
    card.IconClan = &AddImage(world, "IconClan", p);
    card.NameClan = &AddLabel(world, "NameClan", p);
    card.CountMember = &AddLabel(world, "CountMember", p);
    card.Victory = &AddLabel(world, "Victory", p);
    card.CountryImg = &AddImage(world, "CountryImg", p);
    card.LblclanScore = &AddLabel(world, "LblclanScore", p);
    // The handler is given as text, here and at the other buttons, so the compiler can't check it:
    // renaming a method means changing its string as well.
    AddImageButton(world, "ViewBtn", p, card, "ViewInfo");
    return card;
}

// Serves the search results, the clan ranking and the guild list. The parameters match the
// function pointer that AddFamilyList takes, so keep the signature the same as that of the other
// row makers passed to it.
Entity& ClanRowTemplate(World& world, std::string name, Transform* parent) {
    Entity& row = Element(world, std::move(name), parent, true, kRowSize);
    ClanInfo& card = AddClanCard(world, row);
    Medal(world, card, &row.GetTransform());
    // Both markers start hidden as whole objects while the labels inside them stay active, so
    // activating UpRank or DownRank is enough to show its number too.
    Entity& up = Element(world, "UpRank", &row.GetTransform(), false);
    card.TxtUpRank = &AddLabel(world, "TxtUpRank", &up.GetTransform());
    Entity& down = Element(world, "DownRank", &row.GetTransform(), false);
    card.TxtDownRank = &AddLabel(world, "TxtDownRank", &down.GetTransform());
    card.EqualRank = &Element(world, "EqualRank", &row.GetTransform(), false);
    card.onlineTx = &AddLabel(world, "onlineTx", &row.GetTransform());
    // The finished template is switched off so that it does not show up as a row itself. Its
    // children keep their own active flags, so the parts hidden above stay hidden when a row is
    // switched on.
    row.SetActive(false);
    return row;
}

// Shared by the player ranking and the friend list, so a change to this layout shows in both.
Entity& PlayerRowTemplate(World& world, std::string name, Transform* parent) {
    Entity& row = Element(world, std::move(name), parent, true, kRowSize);
    auto& info = row.AddComponent<InfoUserRank>();
    Transform* p = &row.GetTransform();
    info.Stt = &AddLabel(world, "Stt", p);
    info.BgStt = &AddImage(world, "BgStt", p, false);
    info.Nick = &AddLabel(world, "Nick", p);
    info.ClanName = &AddLabel(world, "ClanName", p);
    info.Lvl = &AddLabel(world, "Lvl", p);
    info.VictoryPoint = &AddLabel(world, "VictoryPoint", p);
    info.ClanIcon = &AddImage(world, "ClanIcon", p);
    info.Country = &AddImage(world, "Country", p);
    AddImageButton(world, "ViewBtn", p, info, "ViewInfoUser");
    row.SetActive(false);
    return row;
}

// A list of the family on its own scroll view, with its default row template.
template <typename Member>
Member& AddFamilyList(World& world, Entity& object, Entity& (*makeRow)(World&, std::string, Transform*)) {
    // AddScroll has to come first: it adds the ScrollView that is fetched from the same object
    // below, and it returns the content that the adapter parameters point to.
    ui::RectTransform& content = AddScroll(world, object);
    auto& member = object.AddComponent<Member>();
    member._AdapterParams.scrollRect = object.GetComponent<ui::ScrollView>();
    member._AdapterParams.content = &content;
    // The template hangs under the list's object and not under the content, so it is not among the
    // content's children.
    member._AdapterParams.ItemPrefab = &makeRow(world, "ItemPrefab", &object.GetTransform());
    return member;
}

Entity& CountryRowTemplate(World& world, std::string name, Transform* parent) {
    Entity& row = Element(world, std::move(name), parent, true, {600, 60});
    auto& item = row.AddComponent<countryItem>();
    item.Name = &AddLabel(world, "Name", &row.GetTransform());
    // The row itself carries the button, so there is no separate view button as in the clan and
    // player rows, and the click goes to the row's own countryItem.
    row.AddComponent<ui::Button>().OnClick().AddCall(item, "SelectCountry");
    row.SetActive(false);
    return row;
}

// The position in the result is the contract: icon n sits at index n - 1 and the no-clan picture
// comes last, at index kClanIcons. Icon 1 is therefore at index 0. Adding an icon means raising
// the count, which also moves the no-clan picture by one.
std::vector<std::optional<engine::Sprite>> ClanIcons(World& world) {
    std::vector<std::optional<engine::Sprite>> icons;
    for (int n = 1; n <= kClanIcons; ++n) icons.push_back(engine::Resources::LoadSprite(world, IconPath(n)));
    icons.push_back(engine::Resources::LoadSprite(world, NoClanPicture));
    return icons;
}

// Cells "1" .. "24", each showing its icon and calling `method` on its own IconClan.
void AddIconPicker(World& world, Entity& panel, const char* method) {
    for (int n = 1; n <= kClanIcons; ++n) {
        // The IconClan on the cell gets no number set here. The object's name is the only place
        // where the cell keeps it as text, so the name has to stay the bare number.
        Entity& cell = Element(world, std::to_string(n), &panel.GetTransform());
        cell.AddComponent<ui::Image>().SetSprite(engine::Resources::LoadSprite(world, IconPath(n)));
        auto& icon = cell.AddComponent<IconClan>();
        // The method differs by screen: the create tab passes "Click" and the settings panel
        // "Setting_Click", so one component type serves both pickers.
        cell.AddComponent<ui::Button>().OnClick().AddCall(icon, method);
    }
}

// Called twice, for the guild page and for the search page. Each call makes its own ClanSearch
// with its own labels, filters and result list, so the two panels share nothing but the hub.
ClanSearch& AddSearchPanel(World& world, std::string name, Transform* parent, clanManager& hub) {
    Entity& panel = Element(world, std::move(name), parent);
    auto& search = panel.AddComponent<ClanSearch>();
    Transform* p = &panel.GetTransform();
    search.ClanName = &Element(world, "ClanName", p).AddComponent<ui::InputField>();
    search.Location = &AddLabel(world, "Location", p);
    search.Result = &AddLabel(world, "Result", p);
    // The two buttons start as a pair that fits the hidden PanelAdv: the one that shows it is
    // visible, the one that closes it is not. Change the starting state of all three together.
    search.ShowAdvBtn = &AddImageButton(world, "ShowAdvBtn", p, search, "ShowAdv_click").GetEntity();
    search.CloseAdvBtn = &AddImageButton(world, "CloseAdvBtn", p, search, "Close_click", false).GetEntity();
    AddImageButton(world, "SearchBtn", p, search, "Search_click");
    // This click goes to the hub and not to the panel, because there is a single country list,
    // owned by the hub, for both search panels and the create tab.
    AddImageButton(world, "LocationBtn", p, hub, "OpenLocationList");
    Entity& adv = Element(world, "PanelAdv", p, false);
    search.PanelAdv = &adv;
    Transform* a = &adv.GetTransform();
    search.MinMember = &AddLabel(world, "MinMember", a);
    search.ClanPoint = &AddLabel(world, "ClanPoint", a);
    search.OnlyClanCanJoin = &AddLabel(world, "OnlyClanCanJoin", a);
    // Each text is both the object's name and the method called on the panel.
    for (const char* method : {"NextMinMember", "BackMinMember", "NextClanPoint", "BackClanPoint", "OnOffOnlyJoin"}) {
        AddImageButton(world, method, a, search, method);
    }
    search.lblSearchBtn = &AddLabel(world, "lblSearchBtn", p);
    search.lblTitleSearch = &AddLabel(world, "lblTitleSearch", p);
    search.lblAdvSearch = &AddLabel(world, "lblAdvSearch", p);
    search.lblDesc = &AddLabel(world, "lblDesc", p);
    // These three captions belong to the filters and are parented to PanelAdv, so they appear and
    // vanish with it, while the location captions below stay on the main panel.
    search.LblMember = &AddLabel(world, "LblMember", a);
    search.LblClanPoint = &AddLabel(world, "LblClanPoint", a);
    search.LblOnlyJoin = &AddLabel(world, "LblOnlyJoin", a);
    search.LblLocation = &AddLabel(world, "LblLocation", p);
    search.LblSelLocation = &AddLabel(world, "LblSelLocation", p);
    // The menu's labelling also writes these captions (the first panel's), as plain text.
    for (auto* caption : {&search.LblMember, &search.LblClanPoint, &search.LblOnlyJoin, &search.LblLocation, &search.LblSelLocation}) {
        (*caption)->SetRichText(false);
    }
    // The result list starts hidden, as there is nothing to show before a search.
    Entity& listObject = Element(world, "List", p, false, kViewSize);
    search.List = &listObject;
    ui::ListView& view = AddListView(world, listObject);
    // The template is registered under the same text as its object's name. A list asking for a row
    // by name has to use exactly this text.
    view.AddTemplate("ClanPrefab", ClanRowTemplate(world, "ClanPrefab", &listObject.GetTransform()));
    auto& results = listObject.AddComponent<clanListSearch>();
    results.List = &view;
    results.Panel = &listObject;
    search.clanList = &results;
    return search;
}

void BuildCreateTab(World& world, Entity& page, clanManager& hub) {
    Transform* p = &page.GetTransform();
    hub.ClanName = &Element(world, "ClanName", p).AddComponent<ui::InputField>();
    hub.Desc = &Element(world, "Desc", p).AddComponent<ui::InputField>();
    hub.TypeTxt = &AddLabel(world, "TypeTxt", p);
    hub.RequireTxt = &AddLabel(world, "RequireTxt", p);
    hub.LocationTxt = &AddLabel(world, "LocationTxt", p);
    hub.Icon = &AddImage(world, "Icon", p);
    // IconSprite is asked while the tab is being built, so the hub must be ready by then: Build
    // fills ListImageClan before it calls this function. The picture shown is the one for the
    // hub's starting IDIcon.
    hub.Icon->SetSprite(hub.IconSprite(hub.IDIcon, false));
    for (const char* method : {"NextType_click", "BackType_click", "RequireNext_click", "RequireBack_click", "OpenIcons_click",
                               "CreateClan_click", "OpenLocationList"}) {
        AddImageButton(world, method, p, hub, method);
    }
    // The picker covers its own close button and all icon cells, so switching this one object
    // shows or hides the lot.
    Entity& icons = Element(world, "ListIcon", p, false);
    AddImageButton(world, "CloseIcons", &icons.GetTransform(), hub, "CloseIcons_click");
    AddIconPicker(world, icons, "Click");
    hub.ListIcon = &icons;
}

// The settings are one overlay with three sub-panels, of which only MainPanel starts active. The
// overlay itself is inactive, so nothing is visible until it is switched on.
SettingClan& BuildSettings(World& world, Transform* top) {
    Entity& panel = Element(world, "SettingClan", top, false);
    auto& settings = panel.AddComponent<SettingClan>();
    Transform* p = &panel.GetTransform();
    settings.MainPanel = &Element(world, "MainPanel", p);
    settings.SettingPanel = &Element(world, "SettingPanel", p, false);
    settings.InvitePanel = &Element(world, "InvitePanel", p, false);
    Transform* s = &settings.SettingPanel->GetTransform();
    settings.Icon = &AddImage(world, "Icon", s);
    settings.Desc_Input = &Element(world, "Desc_Input", s).AddComponent<ui::InputField>();
    settings.Type = &AddLabel(world, "Type", s);
    settings.RequireVic = &AddLabel(world, "RequireVic", s);
    for (const char* method : {"NextType_click", "BackType_click", "RequireNext_click", "RequireBack_click", "OpenIcon_click",
                               "SendUpdateClan", "BackToSetting_click"}) {
        AddImageButton(world, method, s, settings, method);
    }
    Entity& icons = Element(world, "IconsPanel", s, false);
    // The cells lie inside SettingPanel, so they can only be seen while that sub-panel is active,
    // whatever the state of IconsPanel.
    AddIconPicker(world, icons, "Setting_Click");
    settings.IconsPanel = &icons;
    Transform* i = &settings.InvitePanel->GetTransform();
    settings.InviteNick = &Element(world, "InviteNick", i).AddComponent<ui::InputField>();
    AddImageButton(world, "SendInvite", i, settings, "SendInviteBattle");
    // SettingPanel has a button with the same name and handler, so both sub-panels lead back the
    // same way. The two objects differ only by their parent.
    AddImageButton(world, "BackToSetting_click", i, settings, "BackToSetting_click");
    Transform* m = &settings.MainPanel->GetTransform();
    for (const char* method : {"Setting_click", "Invite_click", "QuitSetting_click"}) AddImageButton(world, method, m, settings, method);
    return settings;
}

Entity& MemberRowTemplate(World& world, Transform* parent) {
    Entity& row = Element(world, "User", parent, true, kRowSize);
    auto& member = row.AddComponent<memberclan>();
    Transform* p = &row.GetTransform();
    member.MemberName = &AddLabel(world, "MemberName", p);
    member.MemberLeader = &AddLabel(world, "MemberLeader", p);
    member.MemberLevel = &AddLabel(world, "MemberLevel", p);
    member.MemberVictoryPoint = &AddLabel(world, "MemberVictoryPoint", p);
    member.IndexTxt = &AddLabel(world, "IndexTxt", p);
    member.DonatedTxt = &AddLabel(world, "DonatedTxt", p);
    // The kick button starts hidden, so a row offers it only after something has switched it on.
    // The info button is visible from the start.
    member.KickBtn = &AddImageButton(world, "KickBtn", p, member, "KickUser_click", false).GetEntity();
    AddImageButton(world, "InfoBtn", p, member, "OpenInfo");
    row.SetActive(false);
    return row;
}

Entity& ChestRowTemplate(World& world, Transform* parent) {
    Entity& row = Element(world, "ItemPrefab1", parent, true, kRowSize);
    auto& member = row.AddComponent<MemGuildChest>();
    Transform* p = &row.GetTransform();
    member.NickTxt = &AddLabel(world, "NickTxt", p);
    member.SttTxt = &AddLabel(world, "SttTxt", p);
    member.MemberTxt = &AddLabel(world, "MemberTxt", p);
    // The score background starts hidden, like the place backgrounds of the ranking rows.
    member.BgScore = &AddImage(world, "BgScore", p, false);
    row.SetActive(false);
    return row;
}

// Takes the settings panel by reference, so BuildSettings must have run before. The profile itself
// is built inactive, with its visible parts gathered under UIRootMain.
ClanProfile& BuildClanProfile(World& world, Transform* top, SettingClan& settings) {
    Entity& panel = Element(world, "ClanProfile", top, false);
    panel.AddComponent<ui::PanelSlide>();
    auto& profile = panel.AddComponent<ClanProfile>();
    Transform* p = &panel.GetTransform();
    Entity& root = Element(world, "UIRootMain", p);
    profile.UIRootMain = &root;
    Transform* r = &root.GetTransform();
    profile.ClanIcon = &AddImage(world, "ClanIcon", r);
    // Each pair ties a label field to an object name, and the loop makes one label per pair. A new
    // label on this screen needs the field in ClanProfile and one more pair here; without the pair
    // the field is never filled by this function.
    for (auto [field, name] : std::initializer_list<std::pair<engine::Handle<ui::Label> ClanProfile::*, const char*>>{
             {&ClanProfile::ClanName, "ClanName"},     {&ClanProfile::ClanDesc, "ClanDesc"},
             {&ClanProfile::ClanScore, "ClanScore"},   {&ClanProfile::ClanType, "ClanType"},
             {&ClanProfile::ClanRequireVictoy, "ClanRequireVictoy"}, {&ClanProfile::ClanLocation, "ClanLocation"},
             {&ClanProfile::DonateTx, "DonateTx"},     {&ClanProfile::lblScore, "lblScore"},
             {&ClanProfile::lblDonate, "lblDonate"},   {&ClanProfile::lblType, "lblType"},
             {&ClanProfile::lblRequire, "lblRequire"}, {&ClanProfile::lblLocation, "lblLocation"},
             {&ClanProfile::lblJoin, "lblJoin"},       {&ClanProfile::lblLeave, "lblLeave"},
             {&ClanProfile::lblTitle, "lblTitle"}}) {
        profile.*field = &AddLabel(world, name, r);
    }
    // Join, leave and settings all start hidden, so no action is offered before the profile has
    // decided which ones fit the clan shown.
    profile.JoinBtn = &AddImageButton(world, "JoinBtn", r, profile, "JoinClan_click", false).GetEntity();
    profile.LeaveBtn = &AddImageButton(world, "LeaveBtn", r, profile, "LeaveClan_click", false).GetEntity();
    profile.SettingBtn = &AddImageButton(world, "SettingBtn", r, profile, "Setting_open", false).GetEntity();
    profile.MessageBtn = &Element(world, "MessageBtn", r, false);
    AddImageButton(world, "CloseBtn", r, profile, "Close");
    // The listeners below hold a handle and not a reference, because a stored listener can outlive
    // the profile. A click after the profile is gone finds null and does nothing.
    engine::Handle<ClanProfile> handle(&profile);
    // A lambda is used here since TabSel needs the tab number as an argument: 1 is the info tab, 2
    // the chest tab.
    Element(world, "TabInfoBtn", r).AddComponent<ui::Button>().OnClick().AddListener([handle] {
        if (auto* pr = handle.Get()) pr->TabSel(1);
    });
    Element(world, "TabChestBtn", r).AddComponent<ui::Button>().OnClick().AddListener([handle] {
        if (auto* pr = handle.Get()) pr->TabSel(2);
    });

    Entity& info = Element(world, "TabInfo", r);
    profile.TabInfo = &info;
    Entity& members = Element(world, "ListMember", &info.GetTransform(), true, kViewSize);
    ui::ListView& memberView = AddListView(world, members);
    memberView.AddTemplate("User", MemberRowTemplate(world, &members.GetTransform()));
    auto& memberList = members.AddComponent<ListCtrlMemClan>();
    memberList.List = &memberView;
    memberList.Panel = &members;

    // Starts hidden while TabInfo starts visible, which is the state of tab 1. A different opening
    // tab means swapping both flags.
    Entity& chest = Element(world, "TabCHest", r, false);
    profile.TabCHest = &chest;
    Transform* c = &chest.GetTransform();
    profile.CrownChesttx = &AddLabel(world, "CrownChesttx", c);
    profile.FillChest = &AddImage(world, "FillChest", c);
    // The filled type lets the image be drawn in part, by a fill amount, which a plain image would
    // not do.
    profile.FillChest->SetType(ui::ImageType::Filled);
    profile.TimeChestTx = &AddLabel(world, "TimeChestTx", c);
    Entity& chestButton = AddImageButton(world, "ChestImg", c, profile, "OpenChestClan_click").GetEntity();
    // The chest picture is the button's own image, and the animator goes on the same object, so
    // picture, click and animation belong to one entity.
    profile.ChestImg = chestButton.GetComponent<ui::Image>();
    profile.animatorChest = &chestButton.AddComponent<engine::Animator>();
    Entity& ranking = Element(world, "ListChest", c, true, kViewSize);
    ui::ListView& chestView = AddListView(world, ranking);
    chestView.AddTemplate("ItemPrefab1", ChestRowTemplate(world, &ranking.GetTransform()));
    auto& chestList = ranking.AddComponent<ListCtrlGuildChest>();
    chestList.List = &chestView;
    chestList.Panel = &ranking;
    profile.SettingScript = &settings;
    return profile;
}

PlayerProfile& BuildPlayerProfile(World& world, Transform* top) {
    Entity& panel = Element(world, "PlayerProfile", top, false);
    auto& profile = panel.AddComponent<PlayerProfile>();
    Transform* p = &panel.GetTransform();
    Entity& content = Element(world, "Content", p);
    profile.Content = &content;
    Transform* c = &content.GetTransform();
    // The two tabs lie side by side under Content, with the profile visible and the inbox hidden
    // at the start.
    profile.TabProfile = &Element(world, "TabProfile", c);
    profile.TabInbox = &Element(world, "TabInbox", c, false);
    Transform* t = &profile.TabProfile->GetTransform();
    // Works like the label table of the clan profile: one pair per field, all of them parented to
    // the profile tab, so they vanish together when the inbox is shown.
    for (auto [field, name] : std::initializer_list<std::pair<engine::Handle<ui::Label> PlayerProfile::*, const char*>>{
             {&PlayerProfile::PlayerName, "PlayerName"},           {&PlayerProfile::PlayerCLan, "PlayerCLan"},
             {&PlayerProfile::VictoryPoint, "VictoryPoint"},       {&PlayerProfile::ArenaName, "ArenaName"},
             {&PlayerProfile::PlayerTotalWin, "PlayerTotalWin"},   {&PlayerProfile::PlayerTowerDestroy, "PlayerTowerDestroy"},
             {&PlayerProfile::WinChallengeTx, "WinChallengeTx"},   {&PlayerProfile::WinCardChallengeTx, "WinCardChallengeTx"},
             {&PlayerProfile::PlayerCountCard, "PlayerCountCard"}, {&PlayerProfile::PlayerFavoribeCard, "PlayerFavoribeCard"},
             {&PlayerProfile::Donatedtx, "Donatedtx"},             {&PlayerProfile::HighestVictx, "HighestVictx"},
             {&PlayerProfile::PlayerLevel, "PlayerLevel"},         {&PlayerProfile::KingHealth, "KingHealth"},
             {&PlayerProfile::KingDmg, "KingDmg"},                 {&PlayerProfile::KingRange, "KingRange"},
             {&PlayerProfile::KingAttackTime, "KingAttackTime"},   {&PlayerProfile::QueenHealth, "QueenHealth"},
             {&PlayerProfile::QueenDmg, "QueenDmg"},               {&PlayerProfile::QueenRange, "QueenRange"},
             {&PlayerProfile::QueenAttackTime, "QueenAttackTime"}, {&PlayerProfile::ElixirTx, "ElixirTx"},
             {&PlayerProfile::CountryTx, "CountryTx"},             {&PlayerProfile::dateTimeSeasonTx, "dateTimeSeasonTx"}}) {
        profile.*field = &AddLabel(world, name, t);
    }
    profile.ArenaImage = &AddImage(world, "ArenaImage", t);
    profile.ClanIcon = &AddImage(world, "ClanIcon", t);
    profile.CountryImg = &AddImage(world, "CountryImg", t);
    Entity& deck = Element(world, "ListCard", t);
    for (int i = 0; i < PlayerProfile::kDeckViews; ++i) {
        // Names count from 1 while the list counts from 0, so ListCard[0] is the object "Card1".
        // The tiles start hidden, so a deck with fewer cards than kDeckViews need not show empty
        // ones.
        Entity& tile = Element(world, "Card" + std::to_string(i + 1), &deck.GetTransform(), false);
        tile.AddComponent<ui::Image>();
        auto& card = tile.AddComponent<CardInfo>();
        card.Name = &AddLabel(world, "Name", &tile.GetTransform());
        card.LvlTxt = &AddLabel(world, "LvlTxt", &tile.GetTransform());
        profile.ListCard.emplace_back(&card);
    }
    profile.MailBtn = &AddImageButton(world, "MailBtn", t, profile, "ShowTabInbox", false).GetEntity();
    // Both clan buttons call ViewClan. ClanBtn1 starts hidden and ClanBtn visible, and each has
    // its own field so that they can be switched separately.
    profile.ClanBtn1 = &AddImageButton(world, "ClanBtn1", t, profile, "ViewClan", false).GetEntity();
    profile.ClanBtn = &AddImageButton(world, "ClanBtn", t, profile, "ViewClan").GetEntity();
    profile.KickBtn = &AddImageButton(world, "KickBtn", t, profile, "SendKick").GetEntity();
    profile.InvitBattleBtn = &AddImageButton(world, "InvitBattleBtn", t, profile, "SendInviteBattle").GetEntity();
    profile.TownBtn = &AddImageButton(world, "TownBtn", t, profile, "SendConquest_btn").GetEntity();
    // These two buttons hang on the panel and not on a tab, so they stay within reach while the
    // inbox covers the profile tab's place. Otherwise there would be no way back from the inbox
    // through them.
    AddImageButton(world, "CloseBtn", p, profile, "Close_click");
    AddImageButton(world, "TabProfileBtn", p, profile, "ShowTabProfile");
    // Each caption is kept together with its text id, so the texts can be set later from the list
    // without a field for every label.
    for (const auto& [name, id] : PlayerProfile::CaptionIds()) profile.Captions.emplace_back(&AddLabel(world, name, t), id);
    // The inbox is built inside the hidden TabInbox, so it stays out of sight until that tab is
    // activated.
    profile.MailCtrl = &social::mail::BuildInbox(world, *profile.TabInbox);
    return profile;
}

// Adds to a window that the menu layout already made, so unlike the profile builders it creates no
// panel and leaves the window's active state alone.
void BuildRankings(World& world, Entity& window) {
    auto& rank = window.AddComponent<TopRank>();
    Transform* w = &window.GetTransform();
    // The fields for these buttons hold their images and not the buttons, which is what is needed
    // to change how a tab or filter looks when selected.
    rank.ButtonPlayerImg = AddImageButton(world, "ButtonPlayer", w, rank, "TabPlayer_click").GetComponent<ui::Image>();
    rank.ButtonClansImg = AddImageButton(world, "ButtonClans", w, rank, "TabClan_click").GetComponent<ui::Image>();
    AddImageButton(world, "ButtonFriends", w, rank, "TabFriend_click");
    rank.ButtonGlobal = AddImageButton(world, "ButtonGlobal", w, rank, "Global_filter").GetComponent<ui::Image>();
    rank.ButtonLocal = AddImageButton(world, "ButtonLocal", w, rank, "Local_filter").GetComponent<ui::Image>();
    AddImageButton(world, "CloseBtn", w, rank, "Close");
    rank.LblClanBtn = &AddLabel(world, "LblClanBtn", w);

    // Only the player list starts active; the clan and friend lists are built hidden. The three
    // lie over the same area, so a tab change has to hide one as it shows another.
    Entity& players = Element(world, "ListTopUser", w, true, kViewSize);
    ui::ListView& playerView = AddListView(world, players);
    playerView.AddTemplate("UserPrefab", PlayerRowTemplate(world, "UserPrefab", &players.GetTransform()));
    auto& top = players.AddComponent<ListTop>();
    top.List = &playerView;
    top.Panel = &players;
    rank.ListTopUser = &players;

    Entity& clans = Element(world, "ListTopClan", w, false, kViewSize);
    ui::ListView& clanView = AddListView(world, clans);
    clanView.AddTemplate("ClanPrefab", ClanRowTemplate(world, "ClanPrefab", &clans.GetTransform()));
    auto& topClans = clans.AddComponent<listtopclan>();
    topClans.List = &clanView;
    topClans.Panel = &clans;
    rank.ListTopClan = &clans;

    Entity& friends = Element(world, "ListTopFriend", w, false, kViewSize);
    // Two components share this object: ListTopFriend, and the FriendList that AddFamilyList puts
    // on it along with the scroll view.
    friends.AddComponent<ListTopFriend>();
    rank.Friends = &AddFamilyList<FriendList>(world, friends, PlayerRowTemplate);
    rank.ListTopFriend = &friends;
}

// The Facebook buttons of the friends tab and the invite dialog: the name filter, the select-all
// indicator, the send button (connected when the hub starts), the rows under a scroll view's
// content and their template.
void BuildInviteDialog(World& world, clanManager& hub, Entity& friendsPage, Transform* top) {
    Transform* f = &friendsPage.GetTransform();
    hub.FBBtn = &AddImageButton(world, "FBBtn", f, hub, "InitFB").GetEntity();
    AddImageButton(world, "InviteFriendBtn", f, hub, "InviteFriend_Click");
    AddImageButton(world, "LogoutFBBtn", f, hub, "LogoutFB");

    // The dialog goes under the root and not under the friends page, so hiding that page does not
    // hide the dialog.
    Entity& panel = Element(world, "InvitePanel", top, false);
    hub.InvitePanel = &panel;
    Transform* p = &panel.GetTransform();
    hub.inpInvSearcher = &Element(world, "InpInvSearcher", p).AddComponent<ui::InputField>();
    // The filter runs on each change of the text, without a search button.
    hub.inpInvSearcher->OnValueChanged().AddCall(hub, "OnValueChangeInvSearcher");
    // The index is the state: 0 for none selected, 1 for some, 2 for all. The file names follow
    // the same order, so reordering one side would show the wrong indicator.
    for (auto [i, name] : {std::pair{0, "Clan/SelectNone"}, std::pair{1, "Clan/SelectSome"}, std::pair{2, "Clan/SelectAll"}}) {
        hub.stateSprites[static_cast<std::size_t>(i)] = engine::Resources::LoadSprite(world, name);
    }
    Entity& selectAll = Element(world, "BtnSlctAll", p);
    // The indicator starts on "none", so the sprites must be loaded before this point.
    selectAll.AddComponent<ui::Image>().SetSprite(hub.stateSprites[0]);
    hub.btnSlctAll = &selectAll;
    Entity& send = Element(world, "BtnInviteDialog", p);
    send.AddComponent<ui::Image>();
    hub.btnInviteDialog = &send.AddComponent<ui::Button>();
    // The close button switches off the panel directly, without the hub. The handle makes a click
    // on a destroyed panel harmless.
    engine::Handle<Entity> panelHandle(&panel);
    Element(world, "CloseBtn", p).AddComponent<ui::Button>().OnClick().AddListener([panelHandle] {
        if (auto* e = panelHandle.Get()) e->SetActive(false);
    });
    Entity& view = Element(world, "ListInvite", p, true, kViewSize);
    // The hub keeps the scroll content here, not the view, because the invite rows have to be
    // children of the content in order to scroll.
    hub.inviteParent = &AddScroll(world, view).GetEntity();

    // Created inactive from the start, so no later SetActive is needed. It lies beside the list,
    // outside the content, and is therefore not counted among the invite rows.
    Entity& row = Element(world, "ItemInvite", p, false, kRowSize);
    auto& item = row.AddComponent<ListItemInvite>();
    Entity& toggle = Element(world, "Toggle", &row.GetTransform());
    toggle.AddComponent<ui::Image>();
    item.tglBtn = &toggle.AddComponent<ui::Toggle>();
    item.txtName = &AddLabel(world, "Name", &row.GetTransform());
    item.imgPic = &AddImage(world, "Pic", &row.GetTransform());
    hub.itemInvitePref = &row;
}

// The default row of the clan page list (entries of kinds without their own template).
Entity& PlainRowTemplate(World& world, std::string name, Transform* parent) {
    // Taller than the common row, 140 against 80, and left without labels or a component of its
    // own.
    Entity& row = Element(world, std::move(name), parent, true, {600, 140});
    row.SetActive(false);
    return row;
}

// The clan page list of the player's own log entries, with the hub's chat, kick and invitation rows.
void BuildClanPageList(World& world, clanManager& hub) {
    // The special templates are parented to the hub's object and not to the list, while the plain
    // default row is a child of the list as in any family list.
    Transform* h = &hub.GetEntity().GetTransform();
    // Dereferences hub.ListEvent, which Build has to set beforehand.
    auto& list = AddFamilyList<clanEvent>(world, *hub.ListEvent, PlainRowTemplate);
    list.ChatPrefab = &social::mail::BuildMailRowTemplate(world, h, "ChatEvent");
    list.KickPrefab = &social::mail::BuildMailRowTemplate(world, h, "KickEvent", false);
    list.InvitePrefab = &social::mail::BuildInviteRowTemplate(world, h, "InviteEvent");
}

}  // namespace

void Build(World& world, const MenuHubBuilder::Built& built) {
    Entity* page = built.Find("ClanPage");
    // Stays null when there is no page, so the test below covers both failures. Otherwise the
    // climb ends at the topmost ancestor; a page without a parent would be its own root.
    Entity* canvas = nullptr;
    if (page != nullptr) {
        Transform* t = &page->GetTransform();
        while (t->Parent() != nullptr) t = t->Parent();
        canvas = &t->GetEntity();
    }
    if (page == nullptr || canvas == nullptr) {
        world.GetLog().Error("clan page: the menu layout has no ClanPage; the clan screens are left out");
        // Leaves before anything is created, so ClanPageHub keeps its earlier value and code that
        // uses it must allow for that.
        return;
    }
    Transform* top = &canvas->GetTransform();
    Entity& hubObject = Element(world, "clanManager", &page->GetTransform());
    auto& hub = hubObject.AddComponent<clanManager>();
    // The pictures come first because the create tab asks the hub for an icon while it is being
    // built.
    hub.ListImageClan = ClanIcons(world);
    hub.ImgSelectedTab = engine::Resources::LoadSprite(world, "Clan/TabSelected");
    hub.ImgUnSelectTab = engine::Resources::LoadSprite(world, "Clan/TabUnselected");
    Transform* h = &hubObject.GetTransform();

    hub.BtnClan = &AddImageButton(world, "BtnClan", h, hub, "OpenGuildTab_click").GetEntity();
    hub.BtnMyGuild = &AddImageButton(world, "BtnMyGuild", h, hub, "OpenClanTab_click").GetEntity();
    hub.BtnCreateClan = &AddImageButton(world, "BtnCreateClan", h, hub, "OpenCreateTab_click").GetEntity();
    hub.BtnSearchClan = &AddImageButton(world, "BtnSearchClan", h, hub, "OpenSearchTab_click").GetEntity();
    hub.BtnFriendClan = &AddImageButton(world, "BtnFriendClan", h, hub, "OpenFriendTab_click").GetEntity();

    // This page, the own-clan page and the create, search and friends pages all start inactive, so
    // none of them shows until the hub opens a tab.
    Entity& guilds = Element(world, "PageGuilds", h, false);
    hub.PageGuilds = &guilds;
    hub.LocationGuildTxt = &AddLabel(world, "LocationGuildTxt", &guilds.GetTransform());
    hub.NoGuildSearchPanel = &AddSearchPanel(world, "NoGuildSearch", &guilds.GetTransform(), hub);
    Entity& guildList = Element(world, "ListGuild", &guilds.GetTransform(), true, kViewSize);
    hub.ListGuild = &AddFamilyList<clanList>(world, guildList, ClanRowTemplate);

    Entity& own = Element(world, "PageClan", h, false);
    hub.PageClan = &own;
    Entity& card = Element(world, "MyClanCard", &own.GetTransform());
    AddClanCard(world, card);
    hub.MyClanInfo = &Element(world, "MyClanInfo", &card.GetTransform(), false);
    hub.NoClan = &Element(world, "NoClan", &own.GetTransform(), false);
    // Only this card gets a NoClan object; the clan cards in list rows leave the field unset, so
    // ClanInfo has to cope with both cases.
    card.GetComponent<ClanInfo>()->NoClan = hub.NoClan;
    hub.ListEvent = &Element(world, "ListEvent", &own.GetTransform(), false);
    hub.ScrollEvent = &Element(world, "ScrollEvent", &own.GetTransform());
    Entity& chat = Element(world, "Chat", &own.GetTransform());
    hub.Chat = &chat;
    // The input field starts hidden beside a visible chat button, which calls ShowInputChat on the
    // hub.
    hub.inputChat = &Element(world, "InputField", &chat.GetTransform(), false).AddComponent<ui::InputField>();
    AddImageButton(world, "ChatBtn", &chat.GetTransform(), hub, "ShowInputChat");
    hub.ChestClanTimetx = &AddLabel(world, "ChestClanTimetx", &own.GetTransform());
    Entity& chestButton = AddImageButton(world, "ChestClanBtn", &own.GetTransform(), hub, "OpenChestClan_click").GetEntity();
    hub.animatorChestClan = &chestButton.AddComponent<engine::Animator>();

    Entity& create = Element(world, "PageCreate", h, false);
    hub.PageCreate = &create;
    BuildCreateTab(world, create, hub);

    Entity& search = Element(world, "PageSearch", h, false);
    hub.PageSearch = &search;
    hub.InGuildSearchPanel = &AddSearchPanel(world, "InGuildSearch", &search.GetTransform(), hub);

    hub.PageFriends = &Element(world, "PageFriends", h, false);

    Entity& countries = Element(world, "CountryList", top, false);
    Entity& countryView = Element(world, "countryList", &countries.GetTransform(), true, kViewSize);
    auto& countryMember = AddFamilyList<countryList>(world, countryView, CountryRowTemplate);
    // The list is given the outer window, which also holds the close button, so that hiding it
    // takes the whole overlay away and not just the rows.
    countryMember.parent = &countries;
    AddImageButton(world, "CloseBtn", &countries.GetTransform(), countryMember, "Close");
    // The hub keeps the window and the list separately: one to show or hide, the other to work
    // with the rows.
    hub.CountryList = &countries;
    hub.CountryListView = &countryMember;

    Entity& friendPanel = Element(world, "ViewFriendPanel", top, false);
    for (const char* method : {"CloseFriendView", "ViewProfileFriend", "ViewKingdom", "ViewClanFriend", "FriendlyBattleFriend"}) {
        AddImageButton(world, method, &friendPanel.GetTransform(), hub, method);
    }
    hub.ViewFriendPanel = &friendPanel;

    // Built before the clan profile, which stores a link to it.
    SettingClan& settings = BuildSettings(world, top);
    hub.SettingPanel = &settings;
    hub.goClanProfile = &BuildClanProfile(world, top, settings);
    hub.goPlayerProfile = &BuildPlayerProfile(world, top);

    // A missing RankPanel costs only the rankings: the error is logged, hub.Friends is left as it
    // was, and the rest of the clan screens are still built.
    if (Entity* rank = built.Find("RankPanel")) {
        BuildRankings(world, *rank);
        // The friend list was built on an inactive object, so the search has to include inactive
        // children; without the true it would not be found.
        hub.Friends = rank->GetComponentInChildren<FriendList>(true);
    } else {
        world.GetLog().Error("clan page: the menu layout has no RankPanel; the rankings are left out");
    }
    // Needs hub.PageFriends, set above, because the Facebook buttons are placed on that page.
    BuildInviteDialog(world, hub, *hub.PageFriends, top);
    built.Hub->ClanPageHub = &hubObject;
    // Runs after the pages exist, since it fills the ListEvent object made with the own-clan page.
    BuildClanPageList(world, hub);
}

}  // namespace clan_page
