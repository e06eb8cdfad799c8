#pragma once

#include "platform/core/ScreenRef.h"
#include "platform/core/World.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}
class BattleFriendlyItem;
class Friendly2v2;

// What the battle-entry panels (the ranked lobby, training, the friendly rooms) need of the menu
// around them. The menu hub and the clan chat implement these and register themselves in the
// World's BattleMenu while they exist; a panel whose menu part is absent skips that call.
namespace battle_menu {

// The menu hub (gerenciar_menu1) as the battle-entry panels use it.
class MenuHub {
public:
    virtual ~MenuHub() = default;
    // True once the room layer is on its master server; the lobby does nothing while it is false.
    virtual bool InLobby() const = 0;
    virtual void SetInLobby(bool inLobby) = 0;
    // Set while the menu enters the lobby or training; cleared when their room is left.
    virtual bool waitForJoinMatch() const = 0;
    virtual void SetwaitForJoinMatch(bool wait) = 0;
    // Plays a state of the main page's animator `MainPageAnim` ("MainOut", "MainShow").
    virtual void PlayMainPageAnim(std::string_view state) = 0;
    // Hides the tutorial hints `TutorialBattle` and `TranningPvP`.
    virtual void HideBattleHints() = 0;
    // Enables horizontal scrolling of the main page's scroll view `ScrollMain`.
    virtual void EnableMainScroll() = 0;
    // The arena picture `aren[arena]`; none outside the array.
    virtual std::optional<std::string> ArenaPicture(int arena) const = 0;
    // Shows or hides the waiting overlay `WaitLoadingPanel`.
    virtual void ShowWaitLoadingPanel(bool show) = 0;
    virtual void LockDragScreens(bool lock) = 0;
    // The page the menu shows; 3 is the clan page.
    virtual int GetPageCur() const = 0;
};

inline constexpr int kClanPage = 3;

// The clan chat (ChatClan) as the friendly rooms use it.
class ClanChat {
public:
    virtual ~ClanChat() = default;
    // Slides the friendly-battle panel out and closes the registered own offer rows.
    virtual void ProcessCloseCancelRoom() = 0;
    virtual void RefeshList(bool bResetPos) = 0;
    // Ids of the feed entries already shown once.
    virtual std::vector<int>& indexinList() = 0;
    // The rows of the own offer of each kind (`mBattleFriendlyItem`, `mBattleFriendlyItem2`); a row
    // registers and clears itself.
    virtual void SetOwnFriendlyItem(BattleFriendlyItem* row) = 0;
    virtual void SetOwnFriendly2v2(Friendly2v2* row) = 0;
    virtual BattleFriendlyItem* mBattleFriendlyItem() const = 0;
    virtual Friendly2v2* mBattleFriendlyItem2() const = 0;
};

}  // namespace battle_menu

struct BattleMenu {
    engine::ScreenRef<battle_menu::MenuHub> Hub;
    engine::ScreenRef<battle_menu::ClanChat> Chat;

    static BattleMenu& Of(engine::World& world) { return world.Slot<BattleMenu>(); }
};
