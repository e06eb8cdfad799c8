#pragma once

#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/sdk/Facebook.h"
#include "platform/storage/Resources.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Entity;
namespace ui {
class Button;
class Image;
class InputField;
class Label;
}  // namespace ui
}  // namespace engine
class ClanProfile;
class ClanSearch;
class PlayerProfile;
class SettingClan;
class countryList;
class FriendList;
class clanList;
class ListItemInvite;

// The clan page of the menu (swipe page 3): five tabs (guilds 1, create 2, search 3, friends 4, my
// clan 5), the own clan's card, the chat key, the clan-chest timer, the clan chest, the profile
// views, the location list and the friend action panel. It is also where the other clan screens
// find the clan icons, the type names and their panels. The game-server link calls it through
// screens::ClanHub whether or not the page is on screen.
class clanManager : public engine::Component, public screens::ClanHub, public screens::Profile {
public:
    using UserPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV>;
    static constexpr int kNoClanPicture = 24;

    static clanManager* Instance();
    static clanManager* Instance(engine::World& world);

    clanManager() = default;
    clanManager(const clanManager&) = default;

    // ---- tabs ----
    engine::Handle<engine::Entity> PageGuilds, PageClan, PageCreate, PageSearch, PageFriends;
    engine::Handle<engine::Entity> BtnClan, BtnMyGuild, BtnCreateClan, BtnSearchClan, BtnFriendClan;
    std::optional<engine::Sprite> ImgSelectedTab, ImgUnSelectTab;
    int TabClan = 0;  // Tab_clan: 0 until the first tab opens

    // ---- own clan, events, chat ----
    engine::Handle<engine::Entity> MyClanInfo, NoClan, ListEvent, Chat, ScrollEvent;
    engine::Handle<engine::ui::InputField> inputChat;
    engine::Handle<engine::ui::Label> ChestClanTimetx;
    engine::Handle<engine::Animator> animatorChestClan;

    // ---- shared with the other clan screens ----
    // Icon n (from 1) is sprite n - 1; sprite 24 is the no-clan picture.
    std::vector<std::optional<engine::Sprite>> ListImageClan;
    std::array<std::string, 3> ListType{"Open", "Invite only", "Closed"};

    // ---- create tab ----
    int IDIcon = 1;
    int IndexType = 0;
    int RequireVictory = 0;
    engine::Handle<engine::ui::Label> TypeTxt, RequireTxt, LocationTxt, LocationGuildTxt;
    engine::Handle<engine::ui::InputField> ClanName, Desc;
    engine::Handle<engine::Entity> ListIcon;
    engine::Handle<engine::ui::Image> Icon;

    // ---- panels ----
    engine::Handle<ClanProfile> goClanProfile;
    engine::Handle<PlayerProfile> goPlayerProfile;
    engine::Handle<SettingClan> SettingPanel;
    engine::Handle<engine::Entity> CountryList;
    engine::Handle<countryList> CountryListView;
    engine::Handle<engine::Entity> ViewFriendPanel;
    UserPtr UserFriendView;
    engine::Handle<clanList> ListGuild;
    engine::Handle<FriendList> Friends;
    engine::Handle<ClanSearch> NoGuildSearchPanel, InGuildSearchPanel;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

    // ---- tabs ----
    void OpenGuildTab_click();
    void OpenClanTab_click();
    void OpenCreateTab_click();
    void OpenSearchTab_click();
    void OpenFriendTab_click();

    // ---- screens::ClanHub ----
    void CheckShowBtn() override;
    void LoadMyClan() override;
    void LoadEventClan() override;
    void LoadClanProfile(const screens::ClanPtr& clan) override;
    void LoadListFriend() override;
    int Tab_clan() const override { return TabClan; }
    screens::ClanSearch* NoGuildSearch() override;
    screens::ClanSearch* InGuildSearch() override;
    bool ClanProfileActive() const override;
    void ClanProfileShowUI() override;
    void ClanProfileClose() override;

    void LoadPlayerProfile(const UserPtr& user);
    void ShowPlayerProfile(const UserPtr& user, int battleInvite) override;
    // The menu's own-profile button: the signed-in player's profile.
    void ViewOwnProfile();
    void LoadGuilds();

    // ---- clan chest, chat, location ----
    void OpenChestClan_click();
    void ShowInputChat();
    void OpenLocationList();
    void CloseCountryList();
    // A picked country: the list closes; the search panel takes it on the search tab, and the
    // create and guilds labels always.
    void PickLocation(const std::string& countryName);

    // ---- friend action panel ----
    void CloseFriendView();
    void ViewProfileFriend();
    void ViewKingdom();
    void ViewClanFriend();
    void FriendlyBattleFriend();

    // ---- create tab ----
    void InitCreate();
    void NextType_click();
    void BackType_click();
    void RequireNext_click();
    void RequireBack_click();
    void OpenIcons_click();
    void CloseIcons_click();
    void CreateClan_click();

    // The sprite of a clan icon number. Outside the icon list (and 0, when zeroIsNoClan is false)
    // the no-clan picture stands in, logged.
    std::optional<engine::Sprite> IconSprite(int idIcon, bool zeroIsNoClan = true) const;
    // The name of a clan type; empty, logged, outside the three.
    std::string TypeName(int status) const;

    // ---- Facebook: friends who play, and invitations (2 gems a friend) ----
    static constexpr int kGemsPerInvite = 2;
    // One application request carries at most this many friends.
    static constexpr std::size_t kInvitesPerRequest = 200;
    // A picture that comes without a texture is downloaded again this many times at most.
    static constexpr int kPictureRetries = 3;
    std::vector<std::string> readPermission{"public_profile", "email", "user_friends", "user_games_activity"};
    std::string getInvitableFriendsString = "me/invitable_friends?limit=150";
    std::string MyIDFB;
    bool InviteCLICK = false;  // set by the invite button, never cleared
    engine::Handle<engine::Entity> FBBtn, InvitePanel, inviteParent, itemInvitePref, btnSlctAll;
    std::vector<engine::Handle<ListItemInvite>> listInvites;
    engine::Handle<engine::ui::InputField> inpInvSearcher;
    engine::Handle<engine::ui::Button> btnInviteDialog;
    std::array<std::optional<engine::Sprite>, 3> stateSprites;  // none, partial, all selected
    int tglStateSlctAll = 0;

    void InviteFriend_Click();
    void LogoutFB();
    void OnValueChangeInvSearcher();
    void ChangeToggleState(int state);
    void SendInvites();
    void InitFB();
    void InitCallback();
    void LoginFB();
    void LoginCallback(const engine::sdk::FacebookLoginResult& result);
    void GetFriendsInfo();
    void LoadInvitableFriends();
    void ClearInvite();
    void CallBackLoadInvitableFriends(const engine::sdk::FacebookGraphResult& result);
    void CreateListItemInvite(const std::string& id, const std::string& name, const std::string& address);
    void CallInvites(std::vector<std::string>& ids, int c);
    // `sentIds`: the friends the answered request went to.
    void HandleInviteResult(const std::optional<engine::sdk::FacebookAppRequestResult>& result,
                            const std::vector<std::string>& sentIds);
    void PicCallBackInvitable(std::optional<engine::Sprite> texture, std::size_t i);

private:
    void ConnectInviteDialog();
    void StartInvitePicture(std::size_t i);
    void MapFacebook(const engine::CopyMap& map);
    // The Facebook buttons' calls by name, looked in after the hub's own.
    static const engine::CallTable& FacebookCalls();

private:
    void OpenTab(int tab, engine::Handle<engine::Entity> clanManager::* page,
                 engine::Handle<engine::Entity> clanManager::* button);
    void SendChatKey();
    void UpdateChestTimer();
    bool InBattleRoom() const;

    std::string unreadableChestTime_;  // the chest time last found unreadable, logged once
};
