#pragma once

#include "model/records/Clan.h"
#include "model/records/UserGameKV.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class Animator;
class Entity;
namespace ui {
class Image;
class Label;
class ListView;
class ListViewItem;
}  // namespace ui
}  // namespace engine
class SettingClan;

using ClanRecordPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::Clan>;
using UserRecordPtr = Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserGameKV>;

// The clan summary card: the own-clan card of the hub and the rows of the clan lists and the clan
// ranking. Tapping it asks the game server for the clan.
class ClanInfo : public engine::Component {
public:
    ClanInfo() = default;
    ClanInfo(const ClanInfo&) = default;

    engine::Handle<engine::ui::Image> IconClan, bg_stt, bgPoint, CountryImg;
    engine::Handle<engine::ui::Label> NameClan, CountMember, Victory, stt, TxtUpRank, TxtDownRank, onlineTx,
        LblclanScore, LblRequestBtn;
    engine::Handle<engine::Entity> NoClan, EqualRank;
    int IDClan = 0;

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

    void SetInfo(const Zentrik::Common::GameLogic::Clan& clan);
    void SetStt(int index);
    void ViewInfo();
};

// A member row of the clan profile.
class memberclan : public engine::Component {
public:
    memberclan() = default;
    memberclan(const memberclan&) = default;

    engine::Handle<engine::ui::Label> MemberName, MemberLeader, MemberLevel, MemberVictoryPoint, IndexTxt, DonatedTxt;
    engine::Handle<engine::Entity> KickBtn;
    UserRecordPtr User;

    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;

    void LoadInfo(const UserRecordPtr& user, int role, int place);
    void KickUser_click();
    void OpenInfo();
};

// A row of the clan-chest member list.
class MemGuildChest : public engine::Component {
public:
    MemGuildChest() = default;
    MemGuildChest(const MemGuildChest&) = default;

    engine::Handle<engine::ui::Label> NickTxt, SttTxt, MemberTxt;
    engine::Handle<engine::ui::Image> BgScore;

    void OnCopied(const engine::CopyMap& map) override;
    void SetInfo(const UserRecordPtr& user, int role, int place);
};

// The two member lists of the clan profile on the recycling list view: the members ("User" rows)
// and the members ranked for the clan chest ("ItemPrefab1" rows).
class ClanMemberListBase : public engine::Component {
public:
    ClanMemberListBase() = default;
    ClanMemberListBase(const ClanMemberListBase&) = default;

    engine::Handle<engine::ui::ListView> List;
    engine::Handle<engine::Entity> Panel;
    ClanRecordPtr ClanView;

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
    void RefeshList();
    void MoveToPosition(int itemIndex);
    void Close_click();
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& list, int index);

protected:
    virtual const char* RowTemplate() const = 0;
    virtual void Fill(engine::ui::ListViewItem& row, const UserRecordPtr& member, int role, int place) = 0;
};

class ListCtrlMemClan : public ClanMemberListBase {
public:
    static ListCtrlMemClan* Instance();
    static ListCtrlMemClan* Instance(engine::World& world);
    ListCtrlMemClan() = default;
    ListCtrlMemClan(const ListCtrlMemClan&) = default;
    void Awake() override;

protected:
    const char* RowTemplate() const override { return "User"; }
    void Fill(engine::ui::ListViewItem& row, const UserRecordPtr& member, int role, int place) override;
};

class ListCtrlGuildChest : public ClanMemberListBase {
public:
    static ListCtrlGuildChest* Instance();
    static ListCtrlGuildChest* Instance(engine::World& world);
    ListCtrlGuildChest() = default;
    ListCtrlGuildChest(const ListCtrlGuildChest&) = default;
    void Awake() override;

protected:
    const char* RowTemplate() const override { return "ItemPrefab1"; }
    void Fill(engine::ui::ListViewItem& row, const UserRecordPtr& member, int role, int place) override;
};

// A scene-wide member list holder that nothing fills or reads.
class MemberGuildChestData : public engine::Component {
public:
    MemberGuildChestData() = default;
    MemberGuildChestData(const MemberGuildChestData&) = default;
    // The scene's holder, found on first use; null when the scene has none.
    static MemberGuildChestData* Instance();
    static MemberGuildChestData* Instance(engine::World& world);
    std::vector<UserRecordPtr> mList;
    const std::vector<UserRecordPtr>& GetList() const { return mList; }
    UserRecordPtr GetByIndex(int index) const;
    int TotalItemCount() const { return static_cast<int>(mList.size()); }
};

// The clan profile panel: the header, the info tab with the members, the chest tab with the crowns,
// the chest timer and the chest ranking, and join, leave, clan chest and (for the leader) settings.
class ClanProfile : public engine::Component {
public:
    ClanProfile() = default;
    ClanProfile(const ClanProfile&) = default;

    engine::Handle<engine::ui::Image> ClanIcon, FillChest, ChestImg;
    engine::Handle<engine::ui::Label> ClanName, ClanDesc, ClanScore, ClanType, ClanRequireVictoy, ClanLocation, DonateTx,
        CrownChesttx, TimeChestTx;
    engine::Handle<engine::ui::Label> lblScore, lblDonate, lblType, lblRequire, lblLocation, lblJoin, lblLeave, lblTitle;
    engine::Handle<engine::Animator> animatorChest;
    engine::Handle<engine::Entity> JoinBtn, LeaveBtn, SettingBtn, MessageBtn, TabInfo, TabCHest, UIRootMain;
    engine::Handle<SettingClan> SettingScript;
    int IDClan = 0;
    ClanRecordPtr Clansel;

    void Start() override;
    const engine::CallTable* Callables() const override;

    void LoadClan(const ClanRecordPtr& clan);
    void TabSel(int iTab);
    void ShowUI();
    void OpenChestClan_click();
    void JoinClan_click();
    void LeaveClan_click();
    void Setting_open();
    void Close();
    void Hide();
    const ClanRecordPtr& GetClan() const { return Clansel; }

private:
    bool OwnClan() const;
    void ResetChestAnimation();
};
