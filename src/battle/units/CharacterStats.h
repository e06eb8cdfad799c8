#pragma once

#include "battle/deploy/UnitSpawnHooks.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/realtime/RoomClient.h"
#include "platform/storage/Resources.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Label;
}  // namespace engine::ui

namespace engine {
class Entity;
}  // namespace engine

class AICard;
class CharacterControl;
class gerenciar_mobs;

// Target kind of a unit's ultimate.
enum class targetDes : int { _Enemy = 0, _Ally = 1, _MySelf = 2, Floor = 3, Front = 4 };
// Where an attack object starts.
enum class launchPos : int { _floor = 0, _skill1 = 1, _skill2 = 2, player = 3 };

// One battle unit's combat values, team and owner, HP bar and level badge and the icon of its
// ultimate. Damage enters a unit here ("ApplayDamage", a call to every client of which only the
// owner changes HP) and a unit's death is decided here. The owner streams HP, MaxHP, Lvl, HitSpeed
// and MoveSpeed; the other clients take them.
class CharacterStats : public engine::Component, public engine::realtime::RoomObserved, public UnitSpawnHooks {
public:
    using ObjectRef = engine::Handle<engine::Entity>;

    CharacterStats() = default;
    CharacterStats(const CharacterStats&) = default;

    // ---- template and card values ----
    std::int32_t IDHero = 0;
    std::int32_t HP = 0, MaxHP = 0;
    std::int32_t Damage = 0;
    float HitSpeed = 1.0f;
    float MoveSpeed = 1.0f;
    float TimeAttack = 1.0f;
    float TimeLife = 0.0f;
    float Range = 1.0f;
    std::int32_t ShieldHitPoint = 0;
    std::int32_t DeathDamage = 0;
    float RadiusSearchEmeny = 5.0f;
    std::string MyTeam;
    float SpawnTime = 2.0f;
    std::int32_t Lvl = 1;
    bool isMover = true;
    std::int32_t HpLostWhenActiveSkill = 0;
    ObjectRef PosStartSkill_1, PosStartSkill_2;
    std::string ResourceSkill_1, ResourceSkill_2;
    ObjectRef EffectActive, PosEffectActive;
    std::int32_t PhanTramDmgTuyetKy2 = 0;
    float manaRequire = 0.0f;
    float timeDoubleMove = 0.0f;
    launchPos LauchPos1 = launchPos::_floor, LauchPos2 = launchPos::_floor;
    targetDes Targetdes2 = targetDes::_Enemy;
    float RangerSkill = 0.0f;
    std::vector<std::string> ListTagTarget;
    float timedReActiveSkill = 0.0f;
    std::vector<engine::audio::AudioClip> SoundHit;
    std::array<std::optional<engine::audio::AudioClip>, 2> SoundLaunch;
    std::optional<engine::audio::AudioClip> RunSnd, DieSnd;
    std::optional<engine::Sprite> IconSkill;
    // HUD: the HP bar (a filled image), HP and level numbers, the level badge, badge backgrounds,
    // the bar's image and the damage flash behind it.
    ObjectRef barradesaude, hphero, levelhero, LvlInit, bgLvlBase, bgLevelEnemy1, HPImage, HPFLash;
    engine::Handle<AICard> AICardScript;
    engine::Handle<CharacterControl> ControlScript;
    float HitSpeedAdd = 1.0f;
    ObjectRef EffectSpawnPrefab, EffectDiePrefab;
    bool hasDieAnim = false;
    bool hasDieSkill = false;
    ObjectRef DieSkillPrefab;
    // The unit's floating-text template (AddFloatingText).
    ObjectRef FloatingText;

    // ---- runtime ----
    ObjectRef skillIconGo;
    bool bActiveIconSkill = false;
    bool bActivedSkill = false;

    // ---- operations ----
    // Sends "ApplayDamage" to all once the unit's AI has started; negative damage heals.
    void DealDamage(std::int32_t damage, const glm::vec3& dirdamge, const std::string& Attacker, bool bshowDmgSkill);
    // A floating text of the unit's template at `pos`, turned as the unit is, gone after 1 s; null
    // when the unit has no template.
    engine::Entity* AddFloatingText(const glm::vec3& pos, const std::string& text);
    // Remote-call handler: feedback on every client, HP and death on the owner.
    void ApplayDamage(std::int32_t damage, const glm::vec3& dirdamge, const std::string& attacker, bool bshowDmgSkill);
    // Sends "SetPlayerDataNet" to all, buffered.
    void SetTeam(const std::string& name, const std::string& team, std::int32_t idUser) override;
    void SetPosSpawn(const glm::vec3& pos) override;
    // Remote-call handler: name, team, owner and tag.
    void SetPlayerDataNet(const std::string& name, const std::string& team, std::int32_t idUser);
    bool CheckMana() const;
    bool CheckManaBot() const;
    void UseManaBot(float fValue);
    void LoadGUI();
    void ShowUI(bool bshow);
    void HideUI();
    void LoadSkillIcon();
    void UpdateIconSkill();
    // Room notification on every client once the unit is created: the team and owner of its
    // unit data stand until "SetPlayerDataNet" names the unit, so its first frame already knows
    // its side.
    void OnRoomInstantiate();
    // Animation event of death clips.
    void DieFinish();
    engine::Sequence HideIconSkill();
    engine::Sequence LoadGUIDelayed(float seconds);

    // Whether the unit's owner is this client's user.
    bool OwnedByLocalUser() const;
    // Whether this client owns the unit's object (the master; everyone offline).
    bool IsMine() const;
    // The bot player that owns this unit, or null.
    gerenciar_mobs* OwnerBot() const;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    const engine::CallTable* Callables() const override;
    void OnRoomSerialize(engine::realtime::RoomStream& stream, const engine::realtime::RoomMessageInfo& info) override;
    void OnCopied(const engine::CopyMap& map) override;

private:
    // Whether damage asked for by a participant who is not the master may land, judged on the
    // master's own copy of the attacker: alive and past its spawn delay, of that participant's
    // seat, within what it can deal, within its reach of this unit and no more often than its
    // attack time allows (the targets of an ultimate the master saw it start are let through).
    bool GuestHitMayLand(std::int32_t damage, const std::string& attacker);
    void Die();
    engine::Sequence HideFlash();
    bool started_ = false;
    // The HUD's bar image and number labels, found once and kept while each stays the first of
    // its kind on its object: the fixed step refreshes them.
    engine::Handle<engine::ui::Image> barImage_;
    engine::Handle<engine::ui::Label> hpLabel_, levelLabel_;
    // This client owned the unit and asked for its removal at its death (for the death skill).
    bool removedByOwner_ = false;
};
