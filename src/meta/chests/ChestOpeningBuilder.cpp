/*
 * Builds the object tree of the chest-opening screen in code and wires it into one abrirbaus
 * component. The JSON layout supplies just the models, the number of reward tiles and the sounds;
 * the panels, labels and images are fixed here. Build creates the component first, because each
 * later part is stored in one of its handles or lists. Unusable layout entries are skipped or
 * replaced by defaults, so the screen is returned in every case.
 */
#include "meta/chests/ChestOpeningBuilder.h"

#include "meta/chests/AnimationChest.h"
#include "meta/chests/CardUnlockactive.h"
#include "meta/chests/abrirbaus.h"
#include "meta/chests/cardreward.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/JsonText.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ChestOpeningBuilder {
namespace {

using engine::Entity;
using nlohmann::json;
namespace ui = engine::ui;

// Upper bound on the layout's tile count, so a wrong number cannot create objects without limit.
constexpr int kMaxTiles = 64;

using engine::ui::Object;
using engine::ui::Widget;

// A chest model: its object, and on a child the holder of its animator, whose controller answers
// the model's own states.
void AddModel(engine::World& world, abrirbaus& screen, Entity& parent, const json& model) {
    auto named = model.find("name");
    // A model without a text name is numbered by the models already added, so a nameless first one
    // becomes "Chest0".
    const std::string name = named != model.end() && named->is_string()
                                 ? named->get<std::string>()
                                 : "Chest" + std::to_string(screen.ChestList.size());
    Entity& object = Object(world, name, &parent.GetTransform(), false);
    Entity& rig = Object(object, "Model");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Name = name;
    if (auto states = model.find("states"); states != model.end() && states->is_array()) {
        for (const auto& state : *states) {
            // Entries that are not text are skipped; the others become states under exactly the
            // name given in the layout.
            if (state.is_string()) controller->States.push_back({state.get<std::string>(), nullptr, 1.0f});
        }
    }
    auto& anim = rig.AddComponent<engine::Animator>();
    anim.SetController(controller);
    rig.AddComponent<AnimationChest>().anima = &anim;
    // The place in ChestList follows the order of the calls, so models must be added in model
    // order.
    screen.ChestList.emplace_back(&object);
}

// Registers the clip under its path, then loads it by that same path. Gives nothing when the entry
// is not an object or has no text path; a missing length alone is no failure and registers as 0.
std::optional<engine::audio::AudioClip> Sound(engine::World& world, const json& sounds, const char* key) {
    auto it = sounds.find(key);
    if (it == sounds.end() || !it->is_object()) return std::nullopt;
    auto path = it->find("path");
    if (path == it->end() || !path->is_string()) return std::nullopt;
    auto length = it->find("length");
    engine::audio::AudioClips::Register(world, path->get<std::string>(),
                                        length != it->end() && length->is_number() ? length->get<float>() : 0.0f);
    return engine::audio::AudioClips::Load(world, path->get<std::string>());
}

}  // namespace

abrirbaus& Build(engine::World& world, Entity& screen) {
    auto& chest = screen.AddComponent<abrirbaus>();
    // The handler is bound by its text name, so renaming the method means changing this string
    // too.
    screen.AddComponent<ui::Button>().OnClick().AddCall(chest, "TabScreen_click");
    screen.AddComponent<ui::PanelSlide>();

    auto asset = engine::Resources::LoadText(world, Resource);
    std::string error;
    // A missing resource gives a null value, which fails the object check below just as malformed
    // text does.
    json layout = asset ? engine::ParseJson(asset->text, &error) : json();
    if (!layout.is_object()) {
        world.GetLog().Error("chest opening layout: '{}' is missing or not a layout {}", Resource, error);
        // An empty object lets the rest run unchanged: the searches find nothing, and value(),
        // which throws on anything but an object, stays usable.
        layout = json::object();
    }

    Entity& models = Object(screen, "ChestModels");
    if (auto it = layout.find("models"); it != layout.end() && it->is_array()) {
        for (const auto& model : *it) {
            // An entry that is not an object adds no model and takes no place in ChestList.
            if (model.is_object()) AddModel(world, chest, models, model);
        }
    }
    chest.bauaberto = &Object(screen, "bauaberto", false);
    Entity& fly = Object(screen, "CardFly", false);
    chest.CardFly = &fly.AddComponent<engine::Animator>();
    chest.SoundCardOpen = &screen.AddComponent<engine::audio::AudioSource>();
    chest.TotalCardOpentx = &Widget<ui::Label>(screen, "TotalCardOpentx");

    Entity& panel = Object(screen, "CardPanel", false);
    auto& voice = panel.AddComponent<engine::audio::AudioSource>();
    voice.SetPlayOnAwake(true);
    chest.CardPanel = &panel;
    chest.card = &Widget<ui::Image>(panel, "card");
    chest.Rarity = &Widget<ui::Image>(panel, "Rarity");
    chest.namehero = &Widget<ui::Label>(panel, "namehero");
    chest.type1 = &Widget<ui::Label>(panel, "type1");
    chest.ganhos = &Widget<ui::Label>(panel, "ganhos");
    Entity& bar = Object(panel, "barra");
    chest.barra = &bar.AddComponent<ui::Slider>();
    chest.xpherotx = &Widget<ui::Label>(bar, "xpherotx");
    chest.TextUnlock = &Object(panel, "TextUnlock", false);

    Entity& unlock = Object(screen, "CardUnlock");
    auto& popup = unlock.AddComponent<CardUnlockactive>();
    popup.HeroesImg = &Object(unlock, "HeroesImg", false).AddComponent<ui::Image>();
    popup.RarityImg = &Widget<ui::Image>(unlock, "RarityImg");
    // Popup and screen point at each other: the popup reaches its screen here, and the screen
    // reaches the popup through unlockCard.
    popup.Screen = &chest;
    chest.unlockCard = &popup;
    chest.EffBgUnlockCard = &Object(screen, "EffBgUnlockCard", false);

    Entity& rewards = Object(screen, "RewardPanel", false);
    chest.RewardPanel = &rewards;
    int tiles = 0;
    if (auto it = layout.find("tiles"); it != layout.end() && it->is_number_integer()) {
        // Without an integer count there are no tiles. Otherwise 100 becomes 64 and -1 becomes 0.
        tiles = std::clamp(it->get<int>(), 0, kMaxTiles);
    }
    for (int i = 0; i < tiles; ++i) {
        Entity& tile = Object(rewards, "Reward" + std::to_string(i), false);
        tile.AddComponent<engine::Animator>();
        auto& info = tile.AddComponent<cardreward>();
        info.Icon = &Widget<ui::Image>(tile, "Icon");
        info.Rarity = &Widget<ui::Image>(tile, "Rarity");
        info.Quantity = &Widget<ui::Label>(tile, "Quantity");
        // Tiles are stored in creation order, so listRewardGo[i] is the object named "Reward" plus
        // i.
        chest.listRewardGo.emplace_back(&tile);
    }

    json sounds = layout.value("sounds", json::object());
    // The default above covers just a missing key; a "sounds" entry of another type comes through
    // as it is and is replaced here.
    if (!sounds.is_object()) sounds = json::object();
    // This clip goes straight into its audio source, and only if it was found. The three card
    // sounds below are kept as optional clips, empty when the layout lacks them.
    if (auto open = Sound(world, sounds, "SoundCardOpen")) chest.SoundCardOpen->SetClip(open);
    chest.SndCardCommon = Sound(world, sounds, "SndCardCommon");
    chest.SndCardRare = Sound(world, sounds, "SndCardRare");
    chest.SndCardGold = Sound(world, sounds, "SndCardGold");
    return chest;
}

}  // namespace ChestOpeningBuilder
