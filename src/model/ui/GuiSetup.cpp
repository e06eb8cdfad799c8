/*
 * Turns the JSON values resource into UI templates and the shared GuiManager object.
 * RegisterTemplates stores builder functions that run later, when a toast or box is instantiated;
 * CreateGuiManager calls it first, then makes the object and fills it from the same resource. Bad
 * or absent values cost just the piece they describe: the helpers fall back to an empty section,
 * no sprite or a skipped row, and building goes on.
 */
#include "model/ui/GuiSetup.h"

#include "model/ui/GuiManager.h"
#include "model/ui/GuiManagerMessages.h"
#include "model/ui/msgFly.h"
#include "model/ui/msgbox.h"
#include "platform/anim/Animator.h"
#include "platform/core/JsonFields.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <string>

namespace GuiSetup {
namespace {

using nlohmann::json;

// The values resource, or an empty object (reported) when it is missing or damaged.
json LoadValues(engine::World& world) {
    auto asset = engine::Resources::LoadText(world, ValuesResource);
    if (!asset) {
        world.GetLog().Warning("GuiSetup: no resource '{}'; the shared UI has no sprites", ValuesResource);
        return json::object();
    }
    // With exceptions turned off by the last argument, broken JSON comes back as a discarded
    // value, which the next test catches together with valid JSON of another kind, such as an
    // array.
    json values = json::parse(asset->text, nullptr, false);
    if (values.is_discarded() || !values.is_object()) {
        world.GetLog().Error("GuiSetup: '{}' is not a JSON object; the shared UI has no sprites", ValuesResource);
        return json::object();
    }
    return values;
}

// The result refers into the parent, or to the static empty object, so the parent must outlive it;
// passing a temporary would leave the reference dangling. A key holding something other than an
// object counts as absent.
const json& Section(const json& parent, const char* key) {
    static const json empty = json::object();
    auto it = parent.find(key);
    return it != parent.end() && it->is_object() ? *it : empty;
}

// The sprite named under `key`; none when absent. A name the manifest lacks is reported.
std::optional<engine::Sprite> SpriteOf(engine::World& world, const json& section, const char* key) {
    std::string name = engine::JsonString(section, key);
    // An unnamed sprite is allowed and stays silent; the warning below is for a name that does not
    // load.
    if (name.empty()) return std::nullopt;
    auto sprite = engine::Resources::LoadSprite(world, name);
    if (!sprite) world.GetLog().Warning("GuiSetup: {} names the unknown sprite '{}'", key, name);
    return sprite;
}

using engine::ui::Object;
using engine::ui::Widget;

// Shared by the normal and the error toast, which differ here just in the lifetime passed in.
void BuildToast(engine::World& world, engine::Entity& root, float timeLife) {
    engine::ui::RectOf(root);
    auto& fly = root.AddComponent<msgFly>();
    fly.TimeLife = timeLife;
    fly.TextMsg = &Widget<engine::ui::Label>(world, "TextMsg", &root.GetTransform());
}

// The fields set here are what msgbox works with at run time. Its three buttons and the countdown
// text start inactive, so a fresh box shows none of them until they are switched on.
void BuildMsgBox(engine::World& world, engine::Entity& root, const json& values) {
    engine::ui::RectOf(root);
    auto& box = root.AddComponent<msgbox>();
    box.GoldIcon = SpriteOf(world, values, "GoldIcon");
    box.GemsIcon = SpriteOf(world, values, "GemsIcon");
    box.TextMsg = &Widget<engine::ui::Label>(root, "TextMsg");
    box.Tittle = &Widget<engine::ui::Label>(root, "Tittle");

    auto button = [&](const char* name, const char* method) -> engine::Entity& {
        auto& e = Object(root, name);
        // The click is bound by method name, so the strings passed below must match the names
        // msgbox offers for calls.
        e.AddComponent<engine::ui::Button>().OnClick().AddCall(box, method);
        e.SetActive(false);
        return e;
    };
    box.OkBtn = &button("OkBtn", "Ok_click");
    box.CloseBtn = &button("CloseBtn", "Close_btn");
    // The priced button runs the same Ok_click as the plain one; the two differ in looks, not in
    // the handler.
    auto& priced = button("OkPrice", "Ok_click");
    box.OkPrice = &priced;
    box.ValueOk = &Widget<engine::ui::Label>(priced, "ValueOk");
    box.TittlePrice = &Widget<engine::ui::Label>(priced, "TittlePrice");
    box.IconPrice = &Widget<engine::ui::Image>(priced, "IconPrice");
    auto& cd = Object(root, "CDText");
    box.CDText = &cd.AddComponent<engine::ui::Label>();
    cd.SetActive(false);
}

void FillGuiManager(engine::World& world, GuiManager& gui, const json& values) {
    gui.RarityCommon = SpriteOf(world, values, "RarityCommon");
    gui.RarityRare = SpriteOf(world, values, "RarityRare");
    gui.RarityEpic = SpriteOf(world, values, "RarityEpic");
    gui.RarityLegendary = SpriteOf(world, values, "RarityLegendary");
    gui.RarityMono = SpriteOf(world, values, "RarityMono");
    gui.GoldSprite = SpriteOf(world, values, "GoldSprite");
    gui.GemSprite = SpriteOf(world, values, "GemSprite");
    gui.BgLevelEnemy = SpriteOf(world, values, "BgLevelEnemy");
    gui.HPEnemy = SpriteOf(world, values, "HPEnemy");
    gui.bgDefeat = SpriteOf(world, values, "bgDefeat");
    gui.CardNormalNext = SpriteOf(world, values, "CardNormalNext");
    gui.CardLegendNext = SpriteOf(world, values, "CardLegendNext");

    if (auto it = values.find("STT"); it != values.end() && it->is_array()) {
        for (const auto& name : *it) {
            // The type is tested before get, which throws on a JSON value that is not a string.
            auto sprite = name.is_string() ? engine::Resources::LoadSprite(world, name.get<std::string>())
                                           : std::nullopt;
            // Skipped names leave no gap: of three names with an unknown second one, the third
            // ends up at index 1.
            if (!sprite) {
                world.GetLog().Warning("GuiSetup: a rank badge of STT is not a known sprite; it is left out");
                continue;
            }
            gui.STT.push_back(*sprite);
        }
    }

    // Templates other areas register (the spawn clock belongs to the battle) may come later: a
    // path not registered yet leaves the field for that area to set.
    auto templateOf = [&](const char* key) -> engine::Entity* {
        std::string path = engine::JsonString(values, key);
        if (path.empty() || !world.GetTemplates().Has(path)) return nullptr;
        return world.GetTemplates().Load(path);
    };
    // A path set by RegisterTemplates resolves here because CreateGuiManager calls that first.
    gui.msgErrorPrefab = templateOf("msgErrorPrefab");
    gui.PrefabTime = templateOf("PrefabTime");

    if (auto it = values.find("ListAtribCard"); it != values.end() && it->is_array()) {
        for (const auto& row : *it) {
            if (!row.is_object()) continue;
            auto kind = row.find("atrrib");
            // The order of the tests matters: get<int> throws on text, so the integer test comes
            // before the range. The bounds 1 and 14 are the first and last eCardAtrib values and
            // keep the cast below on a listed one; a new enumerator needs the upper bound raised.
            if (kind == row.end() || !kind->is_number_integer() || kind->get<int>() < 1 || kind->get<int>() > 14) {
                world.GetLog().Warning("GuiSetup: a card attribute row without a known atrrib is left out");
                continue;
            }
            cardAtrib attribute;
            attribute.atrrib = static_cast<eCardAtrib>(kind->get<int>());
            attribute.Icon = SpriteOf(world, row, "Icon");
            attribute.Name = engine::JsonString(row, "Name");
            // Duplicate kinds pass through here in file order; GuiManager::Awake then keeps the
            // first of them in its index.
            gui.ListAtribCard.push_back(std::move(attribute));
        }
    }
}

}  // namespace

void RegisterTemplates(engine::World& world) {
    auto& templates = world.GetTemplates();
    // When all three paths are taken there is nothing to add, so the resource is not read and
    // parsed again. Otherwise each path is tested once more below, since some may already be held.
    if (templates.Has(GuiManager::ToastTemplate) && templates.Has(ErrorToastTemplate) &&
        templates.Has(GuiManager::MsgBoxTemplate)) {
        return;
    }
    const json all = LoadValues(world);
    const json& perTemplate = Section(all, "templates");
    if (!templates.Has(GuiManager::ToastTemplate)) {
        float life = engine::JsonNumber(Section(perTemplate, "MsgFly"), "TimeLife", 2.0f);
        // The lifetime is captured by value because the parsed JSON is gone when the builder runs.
        // The World is captured by reference and must still exist then.
        templates.Register(std::string(GuiManager::ToastTemplate),
                           [&world, life](engine::Entity& root) { BuildToast(world, root, life); });
    }
    if (!templates.Has(ErrorToastTemplate)) {
        float life = engine::JsonNumber(Section(perTemplate, "MsgError"), "TimeLife", 2.0f);
        templates.Register(std::string(ErrorToastTemplate),
                           [&world, life](engine::Entity& root) { BuildToast(world, root, life); });
    }
    if (!templates.Has(GuiManager::MsgBoxTemplate)) {
        // A deep copy, not a reference like perTemplate: the builder keeps it after the parsed
        // document is destroyed.
        json boxValues = Section(perTemplate, "msgbox");
        templates.Register(std::string(GuiManager::MsgBoxTemplate),
                           [&world, boxValues](engine::Entity& root) { BuildMsgBox(world, root, boxValues); });
    }
}

GuiManager& CreateGuiManager(engine::World& world) {
    RegisterTemplates(world);
    const json all = LoadValues(world);
    GuiManager* made = nullptr;
    {
        // Holds back waking until the block closes. If GuiManager woke as soon as it was added,
        // Awake would index an empty ListAtribCard.
        engine::World::BuildScope build(world);
        auto& entity = world.CreateEntity("GuiManager");
        auto& gui = entity.AddComponent<GuiManager>();
        // Must share the entity with GuiManager, which it finds through GetComponent.
        entity.AddComponent<GuiManagerMessages>();
        FillGuiManager(world, gui, Section(all, "GuiManager"));
        auto& test = world.CreateEntity("TestMove", &entity.GetTransform());
        engine::ui::RectOf(test);
        test.AddComponent<engine::ui::PanelSlide>();
        gui.TestMove = &test;
        gui.TestAnimator = &entity.AddComponent<engine::Animator>();
        // The reference ends with the block, while the component lives on in its entity, so its
        // address is carried out.
        made = &gui;
    }
    return *made;
}

}  // namespace GuiSetup
