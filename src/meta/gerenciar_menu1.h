#pragma once

#include "battle/BattleMenu.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Entity;
namespace ui {
class ScrollView;
}
}  // namespace engine
class procurarusuarios;
class modotreino;

// The menu hub of the scene "menu", in the form the battle-entry panels need: the lobby flag, the
// entries into the ranked lobby, training and the skill test, and what those panels touch on the
// main page. The menu scene's start clears the battle flags of the client state and connects the
// room layer to its master server.
class gerenciar_menu1 : public engine::Component, public battle_menu::MenuHub {
public:
    static constexpr float kEnterDelaySeconds = 0.8f;
    static gerenciar_menu1* Instance();

    gerenciar_menu1() = default;
    gerenciar_menu1(const gerenciar_menu1&) = default;

    // Scene values.
    engine::Handle<engine::Animator> MainPageAnim;
    engine::Handle<engine::Entity> TutorialBattle, TranningPvP, WaitLoadingPanel;
    engine::Handle<engine::ui::ScrollView> ScrollMain;
    std::vector<std::string> aren;  // arena pictures by arena number
    engine::Handle<procurarusuarios> PvPPanel;
    engine::Handle<modotreino> TrainingPanel;

    bool inLobby = true;
    bool waitingForJoin = false;
    bool dragLocked = false;
    int pageCur = 2;

    void JoinPlayMode(int iplayemode);
    void TrainingClick();
    void TestSkillClick();
    void OnConnectedToMaster();

    // battle_menu::MenuHub
    bool InLobby() const override { return inLobby; }
    void SetInLobby(bool value) override { inLobby = value; }
    bool waitForJoinMatch() const override { return waitingForJoin; }
    void SetwaitForJoinMatch(bool value) override { waitingForJoin = value; }
    void PlayMainPageAnim(std::string_view state) override;
    void HideBattleHints() override;
    void EnableMainScroll() override;
    std::optional<std::string> ArenaPicture(int arena) const override;
    void ShowWaitLoadingPanel(bool show) override;
    void LockDragScreens(bool lock) override { dragLocked = lock; }
    int GetPageCur() const override { return pageCur; }

    void Awake() override;
    void Start() override;
    const engine::CallTable* Callables() const override;

private:
    engine::Sequence EnterLobby(int mode);
    engine::Sequence EnterTraining();
};
