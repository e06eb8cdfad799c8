#pragma once

#include "model/records/AttribUpRole.h"
#include "model/records/UserRoleKV.h"
#include "model/ui/GuiManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Entity;
namespace ui {
class Image;
class Label;
class Slider;
}  // namespace ui
}  // namespace engine

// The card information panel (the hub's `telaequip`): picture, rarity, name with level, type,
// target, skill icon and description, the attribute rows, the copies bar and the upgrade button
// with its gold price. Its upgrade press runs the checks and opens the level-up panel.
class dados_hero : public engine::Component {
public:
    using UserRoleKV = Zentrik::Common::GameLogic::UserRoleKV;
    static constexpr float kUpgradeDelay = 0.2f;
    static constexpr float kTypeShowDelay = 1.0f;

    // One row slot: the icon (its parent object is the whole row; its child "flash" the highlight),
    // the attribute's name and the value.
    struct ItemAtrib {
        engine::Handle<engine::ui::Image> Icon;
        engine::Handle<engine::ui::Label> Labeltx;
        engine::Handle<engine::ui::Label> Valuetx;
    };

    dados_hero() = default;
    dados_hero(const dados_hero&) = default;

    std::int32_t hitpoint = 0;
    std::int32_t damage = 0;
    float range = 0.0f;
    std::int32_t regeneration = 0;
    std::int32_t count = 0;
    engine::Handle<engine::ui::Image> Rarity, card;
    // Labels of the fixed layout.
    engine::Handle<engine::ui::Label> hitpoint_tx, damage_tx, target_tx, speed_tx, range_tx, hitspeed_tx, count_tx,
        AttackTime_tx, SpawnTime_tx, ShieldHP_tx, DamagePerSecondHP_tx, AreaDmg_tx, DeathDmg_tx, CrownTowerDmg_tx,
        RequestTime;
    engine::Handle<engine::ui::Label> type_tx;
    engine::Handle<engine::ui::Slider> barra;
    std::int32_t xp1 = 0;
    engine::Handle<engine::ui::Label> xp1tx;
    std::int32_t maxp = 0;
    bool hasNeed = false;  // the shown level has an entry in the copies table
    std::int32_t improve = 0;
    engine::Handle<engine::ui::Label> preco1, PriceDisable, nivelhero;
    std::int32_t nivel = 0;
    engine::Handle<engine::Entity> BtnUpdateEnable, BtnUpgradeDisable;
    engine::Handle<engine::Entity> Camera3d, ImgRender, CardUpperGroup, TypeCardGo;
    engine::Handle<engine::ui::Label> DescCardTxt, DescCardMeshTxt;
    std::string TextDesc;
    engine::Handle<engine::ui::Label> LblRarity, LblRarityValue, LblType, LblTargetValue, LblSpecialSkill,
        LblLearnSkill, LblUpDisable, LblUp;
    UserRoleKV RoleUp;
    std::vector<cardAtrib> listAtrib;
    std::vector<ItemAtrib> ListAtribGo;
    engine::Handle<engine::Animator> CharMoveAnim;
    engine::Handle<engine::ui::Image> IconSkill;
    std::int32_t stateInfo = 0;

    // Fills and shows the panel for a card record (the player's own, or a level-1 view of a card
    // the player does not own).
    void ShowInfo(const UserRoleKV& role);
    // From the 3D view to the card details.
    void NextState();
    // The enabled upgrade button.
    void evoluir1();
    // The disabled upgrade button.
    void WarningShow();
    void CLose();
    void Hide();
    void ShowDesc() {}
    void CloseDesc() {}

    const engine::CallTable* Callables() const override;

private:
    void BuildRows();
    void ShowRows(const std::vector<AttribUpRole>& rules);
    engine::Sequence ShowTypeLater();
    engine::Sequence OpenLevelUp();

    engine::SequenceHandle upgrade_;
};
