#pragma once

#include "model/records/LogUser.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// The friendly rooms of the menu: an unlisted room named after its owner, sides picked as in the
// ranked lobby; when it is full the owner reports the participants (game type 2), closes the room
// and withdraws the offer, and the game server's room event starts the loading scene. Its room
// handlers and "InitTeamInfo" act only while the menu shows the clan page; the failed-join handler
// always does. Remote calls go through the network view on its own object.
class Load_battleInvite : public engine::Component {
public:
    static constexpr std::string_view kRoomPrefix = "FriendlyMatch";
    static Load_battleInvite* Instance();
    static Load_battleInvite* Instance(engine::World& world);

    Load_battleInvite() = default;
    Load_battleInvite(const Load_battleInvite&) = default;

    int Mode = 0;
    int ModePvP = 0, ArenaPvP = 0;

    void StartRoomFriendly(int iMode, int iArenaSel, std::string strNick);
    void InitTeamInfo(std::string team, std::string nick, int lvl, int Victorys, int idUser);
    void LoadGame();
    void Back();

    void OnJoinedRoom();
    void OnJoinRoomFailed();
    void OnLeftRoom();

    void Start() override;
    const engine::CallTable* Callables() const override;

private:
    bool OnClanPage() const;
};

// What the two friendly feed rows share: the offer shown, the join button, the open and close clips
// of the child "msgroot" (its animator's states "UserChat 1" and "CloseFriendly").
class FriendlyRow : public engine::Component {
public:
    static constexpr std::string_view kOpenClip = "UserChat 1";
    static constexpr std::string_view kCloseClip = "CloseFriendly";
    static constexpr float kCloseSeconds = 0.8f;

    FriendlyRow() = default;
    FriendlyRow(const FriendlyRow&) = default;

    Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser> logBattle;
    engine::Handle<engine::ui::Button> JoinBtn;
    engine::Handle<engine::Animator> Anim;
    bool closeCalled = false;

    void SetBattle(Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser> _log, bool bPlayAnim);
    void JoinRoom();
    void Close();
    void OnCopied(const engine::CopyMap& map) override;

protected:
    virtual void RegisterOwn(bool self) = 0;
    virtual void OnSetBattle() {}
    virtual bool ShowsWaitPanel() const { return false; }

private:
    engine::Sequence RemoveAfterClose();
};

// The one-a-side offer row.
class BattleFriendlyItem : public FriendlyRow {
public:
    BattleFriendlyItem() = default;
    BattleFriendlyItem(const BattleFriendlyItem&) = default;

    engine::Handle<engine::ui::Label> NickOwnerTx;
    const engine::CallTable* Callables() const override;
    void OnCopied(const engine::CopyMap& map) override;

protected:
    void RegisterOwn(bool self) override;
    void OnSetBattle() override;
    bool ShowsWaitPanel() const override { return true; }
};

// The two-a-side offer row.
class Friendly2v2 : public FriendlyRow {
public:
    Friendly2v2() = default;
    Friendly2v2(const Friendly2v2&) = default;

    // Has no behaviour.
    void SetListPlayer() {}
    const engine::CallTable* Callables() const override;

    // The two teams' name texts of the row; the row has them but nothing fills them.
    std::vector<engine::Handle<engine::ui::Label>> lstBlueTeamtx, lstRedTeamtx;

protected:
    void RegisterOwn(bool self) override;
};
