#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/storage/Resources.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class Entity;
class Transform;
class World;
}  // namespace engine

// Which attribute a row of the card info screen shows.
enum class eCardAtrib : int {
    eHitPoint = 1,
    eShieldHitPoint = 2,
    eDamagePerSecond = 3,
    eDamage = 4,
    eAreaDamage = 5,
    eDeathDamage = 6,
    eCrownTowerDamage = 7,
    eDeployTime = 8,
    eHitSpeed = 9,
    eTarget = 10,
    eSpeed = 11,
    eRange = 12,
    eTotalSpawn = 13,
    eChangePosition = 14,
};

// One attribute row: its icon and label come with the client; the card info screen fills the values
// for the card it shows.
struct cardAtrib {
    eCardAtrib atrrib = eCardAtrib::eHitPoint;
    std::optional<engine::Sprite> Icon;
    std::string Name;
    float Value1 = 0.0f;
    float Value2 = 0.0f;
    std::string ValueString;
};

// The shared UI component of every scene, kept across scene loads: toasts and message boxes placed
// under the current scene's UI root, card pictures by card id with their caches, rarity frames, and
// the sprites and templates that screens of several areas take from it. Reach it through
// GuiManager::Instance(GetWorld()).
//
// Creation (Awake): sets the instance, builds DictCardAtrib from ListAtribCard, sets the sliding
// panels' speed to 4 and their automatic animation off. First frame: logs TestMove's position,
// survives scene loads, plays "emotion4" on TestAnimator. CreateGuiManager (GuiSetup.h) makes the
// object with its values and registers the templates it loads.
class GuiManager : public engine::Component {
public:
    // Resource paths of the templates it instantiates.
    static constexpr std::string_view ToastTemplate = "MsgFly";
    static constexpr std::string_view MsgBoxTemplate = "msgbox";

    // The World's current instance: the latest one created, null once it is destroyed.
    static GuiManager* Instance();
    static GuiManager* Instance(engine::World& world);

    // Where toasts and boxes go: each scene's root UI sets it when the scene starts.
    engine::Handle<engine::Transform> ParentUI;
    // The login-scene controller and the menu's world UI manager, set by those screens.
    engine::Handle<engine::Component> LoginGUI;
    engine::Handle<engine::Component> WorldGUI;

    // A toast from "MsgFly" with the text, under ParentUI; null (logged) without the template.
    engine::Entity* LoadMsg(std::string_view text);
    // A toast from the caller's template, which must carry msgFly (msgErrorPrefab or the caller's
    // own); null (logged) without a template.
    engine::Entity* LoadMsgError(std::string_view text, const engine::Entity* prefab);
    // A message box from "msgbox" filled by msgbox::SetMsg, under ParentUI. GOSendMsg may be null.
    // Callers may then call SetPrice or SetCountDown on its msgbox. Null (logged) without the
    // template.
    engine::Entity* LoadMsgBox(std::string_view text, std::string_view tittle, engine::Entity* GOSendMsg,
                               std::string_view funcallback, bool OkEnable, bool CloseEnable);

    // Debug controls: switch the time scale between 0 and 1; slide TestMove out.
    void MoveTest();
    void MoveOutTest();

    // Card pictures: "cards/<id>", "cards/<id>a" (greyed) and "cards/<id>b" (join variant). The
    // first two are cached per id once found; none when the sprite does not exist.
    std::optional<engine::Sprite> GetCardSpriteByID(int iID);
    std::optional<engine::Sprite> GetCardSpriteMonoByID(int iID);
    std::optional<engine::Sprite> GetCardSpriteJoinByID(int iID) const;
    // The frame of a rarity text ("common", "Rare", "Epic", "Legendary", "Mono"; exact case), none
    // for any other text and for no text.
    std::optional<engine::Sprite> GetSpriteRarity(std::string_view ratityType) const;
    std::optional<engine::Sprite> GetSpriteRarity(const std::optional<std::string>& ratityType) const;

    // Caches of card pictures by card id; an entry may hold none (the sprite was missing).
    std::map<int, std::optional<engine::Sprite>> ListCardSprite;
    std::map<int, std::optional<engine::Sprite>> ListCardMonoSprite;

    // Rarity frames.
    std::optional<engine::Sprite> RarityCommon, RarityRare, RarityEpic, RarityLegendary, RarityMono;
    // Shared sprites and templates.
    std::optional<engine::Sprite> GoldSprite, GemSprite;
    std::vector<engine::Sprite> STT;  // rank badges by rank position
    engine::Handle<engine::Entity> msgErrorPrefab;
    std::optional<engine::Sprite> BgLevelEnemy, HPEnemy, bgDefeat;
    engine::Handle<engine::Entity> PrefabTime;
    std::optional<engine::Sprite> CardNormalNext, CardLegendNext;
    std::vector<cardAtrib> ListAtribCard;
    std::map<eCardAtrib, cardAtrib> DictCardAtrib;
    engine::Handle<engine::Entity> TestMove;
    engine::Handle<engine::Animator> TestAnimator;

    // The menu hub's current swipe page; none while no menu hub is loaded. Nothing calls it.
    std::optional<int> GetCurScreen() const;

    void Awake() override;
    void Start() override;
    const engine::CallTable* Callables() const override;

private:
    engine::Entity* Place(engine::Entity* made);
    std::optional<engine::Sprite> CachedCardSprite(std::map<int, std::optional<engine::Sprite>>& cache,
                                                   int iID, std::string_view suffix);
};
