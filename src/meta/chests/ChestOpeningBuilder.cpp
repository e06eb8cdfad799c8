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

constexpr int kMaxTiles = 64;

Entity& Child(engine::World& world, const std::string& name, Entity& parent, bool active = true) {
    Entity& e = world.CreateEntity(name, &parent.GetTransform());
    ui::RectOf(e);
    e.SetActive(active);
    return e;
}

ui::Label* AddLabel(engine::World& world, const char* name, Entity& parent) {
    return &Child(world, name, parent).AddComponent<ui::Label>();
}

// A chest model: its object, and on a child the holder of its animator, whose controller answers
// the model's own states.
void AddModel(engine::World& world, abrirbaus& screen, Entity& parent, const json& model) {
    auto named = model.find("name");
    const std::string name = named != model.end() && named->is_string()
                                 ? named->get<std::string>()
                                 : "Chest" + std::to_string(screen.ChestList.size());
    Entity& object = Child(world, name, parent, false);
    Entity& rig = Child(world, "Model", object);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->Name = name;
    if (auto states = model.find("states"); states != model.end() && states->is_array()) {
        for (const auto& state : *states) {
            if (state.is_string()) controller->States.push_back({state.get<std::string>(), nullptr, 1.0f});
        }
    }
    auto& anim = rig.AddComponent<engine::Animator>();
    anim.SetController(controller);
    rig.AddComponent<AnimationChest>().anima = &anim;
    screen.ChestList.emplace_back(&object);
}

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
    screen.AddComponent<ui::Button>().OnClick().AddCall(chest, "TabScreen_click");
    screen.AddComponent<ui::PanelSlide>();

    auto asset = engine::Resources::LoadText(world, Resource);
    std::string error;
    json layout = asset ? engine::ParseJson(asset->text, &error) : json();
    if (!layout.is_object()) {
        world.GetLog().Error("chest opening layout: '{}' is missing or not a layout {}", Resource, error);
        layout = json::object();
    }

    Entity& models = Child(world, "ChestModels", screen);
    if (auto it = layout.find("models"); it != layout.end() && it->is_array()) {
        for (const auto& model : *it) {
            if (model.is_object()) AddModel(world, chest, models, model);
        }
    }
    chest.bauaberto = &Child(world, "bauaberto", screen, false);
    Entity& fly = Child(world, "CardFly", screen, false);
    chest.CardFly = &fly.AddComponent<engine::Animator>();
    chest.SoundCardOpen = &screen.AddComponent<engine::audio::AudioSource>();
    chest.TotalCardOpentx = AddLabel(world, "TotalCardOpentx", screen);

    Entity& panel = Child(world, "CardPanel", screen, false);
    auto& voice = panel.AddComponent<engine::audio::AudioSource>();
    voice.SetPlayOnAwake(true);
    chest.CardPanel = &panel;
    chest.card = &Child(world, "card", panel).AddComponent<ui::Image>();
    chest.Rarity = &Child(world, "Rarity", panel).AddComponent<ui::Image>();
    chest.namehero = AddLabel(world, "namehero", panel);
    chest.type1 = AddLabel(world, "type1", panel);
    chest.ganhos = AddLabel(world, "ganhos", panel);
    Entity& bar = Child(world, "barra", panel);
    chest.barra = &bar.AddComponent<ui::Slider>();
    chest.xpherotx = AddLabel(world, "xpherotx", bar);
    chest.TextUnlock = &Child(world, "TextUnlock", panel, false);

    Entity& unlock = Child(world, "CardUnlock", screen);
    auto& popup = unlock.AddComponent<CardUnlockactive>();
    popup.HeroesImg = &Child(world, "HeroesImg", unlock, false).AddComponent<ui::Image>();
    popup.RarityImg = &Child(world, "RarityImg", unlock).AddComponent<ui::Image>();
    popup.Screen = &chest;
    chest.unlockCard = &popup;
    chest.EffBgUnlockCard = &Child(world, "EffBgUnlockCard", screen, false);

    Entity& rewards = Child(world, "RewardPanel", screen, false);
    chest.RewardPanel = &rewards;
    int tiles = 0;
    if (auto it = layout.find("tiles"); it != layout.end() && it->is_number_integer()) {
        tiles = std::clamp(it->get<int>(), 0, kMaxTiles);
    }
    for (int i = 0; i < tiles; ++i) {
        Entity& tile = Child(world, "Reward" + std::to_string(i), rewards, false);
        tile.AddComponent<engine::Animator>();
        auto& info = tile.AddComponent<cardreward>();
        info.Icon = &Child(world, "Icon", tile).AddComponent<ui::Image>();
        info.Rarity = &Child(world, "Rarity", tile).AddComponent<ui::Image>();
        info.Quantity = AddLabel(world, "Quantity", tile);
        chest.listRewardGo.emplace_back(&tile);
    }

    json sounds = layout.value("sounds", json::object());
    if (!sounds.is_object()) sounds = json::object();
    if (auto open = Sound(world, sounds, "SoundCardOpen")) chest.SoundCardOpen->SetClip(open);
    chest.SndCardCommon = Sound(world, sounds, "SndCardCommon");
    chest.SndCardRare = Sound(world, sounds, "SndCardRare");
    chest.SndCardGold = Sound(world, sounds, "SndCardGold");
    return chest;
}

}  // namespace ChestOpeningBuilder
