#pragma once

#include "model/state/ReplyScreens.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"
#include "kit/HXNumber.h"
#include "kit/TownTypes.h"

#include <pugixml.hpp>

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Entity;
class Transform;
namespace ui {
class Label;
}
}  // namespace engine

namespace HX {
class Building;
class HXGround;
struct SavedBuilding;
}  // namespace HX

class SceneTown;
class LogBattleTownMgr;

namespace HX {
// The kinds the building shop opens in.
enum class ShopType { Normal = 0, InAppElixir = 1, House = 2, InAppGold = 3 };
}  // namespace HX

// What every town screen reads without a reference (the game keeps it static): the modal flag,
// the selection and the resource counters. One per World.
struct SceneTownStatics {
    bool isModalShow = false;
    engine::Handle<HX::Building> buildingSelected;
    HX::HXNumber Exp, Gold, Elixir, Gem, Shield;
    int Level = 0;
    int ExpTotal = 0;
};

// The controller of the town scene: the resource counters, the start of the town (its saved
// state, the first buildings of a new town), selection, landing and deleting buildings,
// experience, storage capacities, and the saved town state.
// It also drives the camera (the opening fly-in, wheel and pinch zoom, panning), turns touches into
// picking and dragging buildings, opens the shops and leaves the scene.
class SceneTown : public engine::Component, public screens::Town {
public:
    static constexpr double PlaceholderGoldMax = 200000;
    static constexpr double PlaceholderElixirMax = 300000;

    SceneTown() = default;
    SceneTown(const SceneTown&) = default;

    static SceneTown* instance();
    static SceneTown* instance(engine::World& world);
    static SceneTownStatics& Statics();
    // The counter of a pay type (gold, elixir or gems); null for the others.
    static HX::HXNumber* Counter(HX::PayType type);

    engine::Handle<engine::ui::Label> textLevel;
    engine::Handle<engine::Entity> goCamera, goCameraRoot;
    engine::Handle<HX::HXGround> ground;
    engine::Handle<engine::ui::Label> HouseInfo;
    engine::Handle<engine::Entity> DeleteBtn;
    engine::Handle<engine::Transform> RootUI;
    engine::Handle<engine::Entity> Arrow, Hand;
    engine::Handle<LogBattleTownMgr> LogBattle;  // the raid log window
    bool TestOffline = false;
    bool UseEncryption = false;
    std::string configFilename = "Config.dat";
    int ConfigVersion = 1;
    float zoomMax = 128, zoomMin = 16, zoomCurrent = 64, zoomSpeed = 4;
    float perspectiveZoomSpeed = 0.0001f;
    bool camPanningUse = true;
    bool InFade = false;
    float FadeAge = 0.0f;
    glm::vec3 PosDesPan{0.0f};
    bool bInTouch = false, Dragged = false, bTemporarySelect = false;
    float ClickAfter = 0.0f;
    glm::vec3 mousePosOld{0.0f}, mousePosLast{0.0f};
    engine::Handle<HX::Building> MouseClickedBuilding;
    int fingerID = -1;
    bool mouseUI = false;
    bool touchzoom = false;
    bool bFirstRun = false;
    bool InLoading = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCopied(const engine::CopyMap& map) override;

    void BuildingSelect(HX::Building* building);
    void BuildingLandUnselect();
    void BuildingDelete();
    void Delete_Click();
    void DeleteAction(int result);
    void CancelCreate(HX::Building& building);
    void GainExp(int exp);
    void CapacityCheck();
    // Writes, stores and sends the own town; nothing while loading or in conquest mode.
    void Save();
    // Reads the town to show. False when the text could not be read whole: InLoading then stays
    // set, so nothing in this scene overwrites the stored state.
    bool Load();
    static std::string AsString(const pugi::xml_document& document);
    static HX::Building* BuildingFromObject(engine::Entity* object);
    void Pick();
    void Spawn(int i);
    bool IsPointerOverUIObject() const;
    void OpenLogBattle();
    void ShowRaidLog(eFilterBattleTown filter) override;
    void BackMainMenu();
    // Back to the menu, whatever the tutorial step.
    void LeaveForMenu();
    void BackTown();
    void MessageBoxResult(int result);
    void OnPointerEnter();
    void OnPointerExit() {}
    void OnButtonAttack();
    void OnButtonShop();
    void OnButtonGemShop();
    void OnButtonGoldBShop();
    void OnButtonHouse();
    void OnButtonOption();
    // The text of the saved town as Save builds it (ciphered when asked); nullopt when the cipher
    // is on without a valid key.
    std::optional<std::string> BuildState(pugi::xml_document& document) const;

    const engine::CallTable* Callables() const override;

private:
    void StartWorkersAndPointer();
    // Steps 6 to 10 of the frame: false when the town ignores the pointer this frame.
    bool PointerHandling();
    void Press(const glm::vec2& pointer);
    void Release();
    void CameraMotion(float dt);
    // The hit of the ray from the main camera through the pointer.
    std::optional<engine::RaycastHit> PointerHit() const;
    std::optional<glm::vec3> PointerOnGround() const;
    void PlaceCamera();
    bool LoadText(std::string_view text);
    // Reads every building of a saved town and holds each type's count to the town database's
    // limit at the town hall's level; what is wrong, or nothing.
    std::optional<std::string> ReadBuildings(const pugi::xml_node& root, std::vector<HX::SavedBuilding>& out) const;
    void AdvanceCounters();
};
