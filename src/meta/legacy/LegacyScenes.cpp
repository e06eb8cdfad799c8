/*
 * Builds a set of small scenes in code and registers each under the name it is loaded by. A
 * builder receives the world, creates a canvas, hangs components and pictures under it, and fills
 * the components' fields with pointers to objects of the same scene. Buttons reach their targets
 * by method name, so the strings here must match the names those components offer for calls.
 * Registration has to come before the first load of one of these scenes.
 */
#include "meta/legacy/LegacyScenes.h"

#include "meta/legacy/cardliberado.h"
#include "meta/legacy/ger_chest.h"
#include "meta/legacy/gerenciar_persongem.h"
#include "meta/legacy/gerenciarloja.h"
#include "meta/legacy/liberar_hero.h"
#include "meta/legacy/lodageral.h"
#include "meta/legacy/newhero.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CallTable.h"
#include "platform/core/Entity.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

#include <initializer_list>
#include <string>

namespace legacyscenes {

namespace {

using engine::Entity;
using engine::World;

// The bare screens' way back.
class voltar_menu : public engine::Component {
public:
    voltar_menu() = default;
    voltar_menu(const voltar_menu&) = default;
    void voltar() { GetWorld().GetScenes().LoadScene("menu"); }
    const engine::CallTable* Callables() const override {
        // The table maps the name used by the button to the method. Being static, it is built on
        // the first request and shared by all instances, so handing out its address is valid after
        // the call returns.
        static const auto table = engine::CallTable::Of<voltar_menu>().Add("voltar", &voltar_menu::voltar);
        return &table;
    }
};

// Starts a scene with its canvas and a "voltar" button that loads "menu". The component is added
// first because the button's call needs it as its target.
Entity& Canvas(World& world) {
    Entity& canvas = world.CreateEntity("Canvas");
    auto& back = canvas.AddComponent<voltar_menu>();
    world.CreateEntity("voltar", &canvas.GetTransform()).AddComponent<engine::ui::Button>().OnClick().AddCall(back,
                                                                                                              "voltar");
    return canvas;
}

engine::ui::Image& Picture(World& world, Entity& canvas, const char* name) {
    return world.CreateEntity(name, &canvas.GetTransform()).AddComponent<engine::ui::Image>();
}

// Creates the object switched off, so it stays unseen until a component that holds the pointer
// activates it.
Entity& Hidden(World& world, Entity& parent, const char* name) {
    Entity& e = world.CreateEntity(name, &parent.GetTransform());
    e.SetActive(false);
    return e;
}

// Both variants put two components on the same canvas, each with its own picture: "card" for the
// first and "next" for the second.
void BuildHero(World& world, bool legendary) {
    Entity& canvas = Canvas(world);
    if (legendary) {
        canvas.AddComponent<newhero2>().card = &Picture(world, canvas, "card");
        canvas.AddComponent<herolegendary>().card = &Picture(world, canvas, "next");
    } else {
        canvas.AddComponent<newhero>().card = &Picture(world, canvas, "card");
        canvas.AddComponent<hero_certo>().card = &Picture(world, canvas, "next");
    }
}

void BuildArena(World& world) {
    Entity& canvas = Canvas(world);
    auto& reveal = canvas.AddComponent<ger_arena>();
    reveal.card = &Picture(world, canvas, "card");
    // Sprites are appended in ascending order, so the index in cards equals the arena number:
    // cards[3] holds "arenas/3". The ten entries run from 0 to 9.
    for (int arena = 0; arena <= 9; ++arena) {
        reveal.cards.push_back(engine::Resources::LoadSprite("arenas/" + std::to_string(arena)));
    }
}

// A button under `parent` named after the method it calls on `target`.
void Bind(World& world, Entity& parent, engine::Component& target, std::initializer_list<const char*> methods) {
    // One string serves as both the button's object name and the name of the method called, so
    // renaming a method on the target means changing it here too.
    for (const char* method : methods) {
        world.CreateEntity(method, &parent.GetTransform()).AddComponent<engine::ui::Button>().OnClick().AddCall(target,
                                                                                                                method);
    }
}

// Builds one tile with its own card, bar, label and two hidden marks, then binds its open and
// close buttons. The sound is passed in because the tiles do not own one; both click fields point
// at that same source.
void UnlockTile(World& world, Entity& canvas, engine::audio::AudioSource& sound, const char* name, int kind, int goal,
                int slot) {
    Entity& tileObject = world.CreateEntity(name, &canvas.GetTransform());
    auto& tile = tileObject.AddComponent<cardliberado>();
    tile.tipo = kind;
    tile.meta = goal;
    tile.numberslot = slot;
    tile.card = &world.CreateEntity("card", &tileObject.GetTransform());
    tile.brilho = &Hidden(world, tileObject, "brilho");
    tile.aviso1 = &Hidden(world, tileObject, "aviso1");
    tile.barra = &world.CreateEntity("barra", &tileObject.GetTransform()).AddComponent<engine::ui::Slider>();
    tile.aqui = &world.CreateEntity("aqui", &tileObject.GetTransform()).AddComponent<engine::ui::Label>();
    tile.click = &sound;
    tile.click2 = &sound;
    Bind(world, tileObject, tile, {"abrir", "fechar"});
}

void BuildOther(World& world) {
    Entity& canvas = Canvas(world);
    canvas.AddComponent<ger_data>();
    // One audio source serves the shop and both unlock tiles, so it is created before any of them.
    auto& sound = canvas.AddComponent<engine::audio::AudioSource>();

    Entity& slot = world.CreateEntity("bau1", &canvas.GetTransform());
    auto& chest = slot.AddComponent<ger_chest>();
    chest.slot = 1;
    chest.bauaparece = &world.CreateEntity("bauaparece", &slot.GetTransform());
    chest.avisoabre = &Hidden(world, slot, "avisoabre");
    chest.chestfreeliberado = &Hidden(world, slot, "chestfreeliberado");
    Bind(world, slot, chest, {"chestfree", "comprar", "toquebau", "tempo"});

    Entity& shopObject = world.CreateEntity("loja", &canvas.GetTransform());
    auto& shop = shopObject.AddComponent<gerenciarloja>();
    shop.alerta = &Hidden(world, shopObject, "alerta");
    shop.click = &sound;
    Bind(world, shopObject, shop,
         {"compra1", "compra2", "compra3", "compra4", "compra5", "compra6", "scret", "fecharalerta"});

    UnlockTile(world, canvas, sound, "cardliberado1", 1, 1000, 1);
    UnlockTile(world, canvas, sound, "cardliberado4", 4, 300, 4);
    canvas.AddComponent<liberar_hero>().estrela1 = &Hidden(world, canvas, "estrela1");

    Entity& tileObject = world.CreateEntity("persongem2", &canvas.GetTransform());
    auto& tile = tileObject.AddComponent<gerenciar_persongem>();
    auto& picture = Picture(world, tileObject, "hero1");
    picture.SetSprite("cards/2");
    tile.hero1 = &picture;
    tile.Rarity = &Picture(world, tileObject, "Rarity");
    // The slider's object is also the parent of the "barra" picture, so it is kept in a reference
    // and used for both fields.
    Entity& copies = world.CreateEntity("barraxp", &tileObject.GetTransform());
    tile.barraxp = &copies.AddComponent<engine::ui::Slider>();
    tile.barra = &Picture(world, copies, "barra");
    tile.valornivel = &world.CreateEntity("valornivel", &tileObject.GetTransform()).AddComponent<engine::ui::Label>();
    tileObject.AddComponent<grupoestrategico>();
    Bind(world, tileObject, tile, {"ShowCardSelect"});

    Entity& pair = world.CreateEntity("arenas2", &canvas.GetTransform());
    auto& pictures = pair.AddComponent<gernciar_arenas>();
    pictures.valorhero = "2";
    pictures.card1 = &world.CreateEntity("card1", &pair.GetTransform());
    // The pair starts with card1 shown and card1pb hidden.
    pictures.card1pb = &Hidden(world, pair, "card1pb");
}

// This canvas is created directly instead of through Canvas, so the scene has no button back to
// the menu.
void BuildFirstRun(World& world) { world.CreateEntity("Canvas").AddComponent<lodageral>(); }

}  // namespace

void RegisterLegacyScenes(World& world) {
    auto& scenes = world.GetScenes();
    // The two hero scenes share one builder; each lambda fixes the flag that picks the component
    // pair.
    scenes.RegisterScene("hero", [](World& w) { BuildHero(w, false); });
    scenes.RegisterScene("hero2", [](World& w) { BuildHero(w, true); });
    scenes.RegisterScene("arena1", BuildArena);
    // These three scenes hold nothing but the canvas and its way back, so the lambda needs no
    // capture of the name.
    for (const char* bare : {"bauouro", "baumadeira", "bauespecial"}) {
        scenes.RegisterScene(bare, [](World& w) { Canvas(w); });
    }
    scenes.RegisterScene(std::string(OtherScene), BuildOther);
    scenes.RegisterScene(std::string(FirstRunScene), BuildFirstRun);
}

}  // namespace legacyscenes
