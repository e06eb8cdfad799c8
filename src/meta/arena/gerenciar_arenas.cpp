/*
 * Fills and scrolls the arena page and applies the choice of an arena to the user record, the hub,
 * the chests, the shop and the server. Show sets the names, works out the scroll target in
 * posInit, fills the card tiles and starts SmoothPos, which moves the hub's content towards that
 * target over several frames. Update runs apart from this and derives the pictures and highlights
 * from the user record, so a changed arena shows without a call to Show. Singletons and handles
 * are tested for null, so a missing widget skips its own step.
 */
#include "meta/arena/gerenciar_arenas.h"

#include "meta/hub/gerenciar_menu1.h"
#include "meta/shop/ShopMgr.h"
#include "model/state/DataManager.h"
#include "model/ui/CardInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiMath.h"

#include <algorithm>
#include <string>

namespace {

using Zentrik::Common::GameLogic::UserGameKV;

using engine::ui::SetActive;

// Borrowed pointer into DataManager's user record, or null before there is one. The callers here
// fetch it anew on each call instead of storing it.
UserGameKV* Player() {
    DataManager* data = DataManager::Instance();
    return data != nullptr && data->User ? data->User.get() : nullptr;
}

// Takes a zero-based index, so arena 1 is index 0; an index past 3 gives null and SetupCardFound
// skips it.
const DataManager::IdList* ArenaCards(DataManager& data, std::size_t arena) {
    switch (arena) {
        case 0: return &data.ListHeroUnlockArena1;
        case 1: return &data.ListHeroUnlockArena2;
        case 2: return &data.ListHeroUnlockArena3;
        case 3: return &data.ListHeroUnlockArena4;
        default: return nullptr;
    }
}

}  // namespace

// The steps between the offsets are uneven (42, 48, 56), so they are listed instead of computed
// from the arena number.
std::optional<float> gerenciar_arenas::ScrollTarget(int arenaUnlock) {
    switch (arenaUnlock) {
        case 1: return 0.0f;
        case 2: return 42.0f;
        case 3: return 90.0f;
        case 4: return 146.0f;
        default: return std::nullopt;
    }
}

void gerenciar_arenas::Show() {
    GetEntity().SetActive(true);
    DataManager* data = DataManager::Instance(GetWorld());
    for (std::size_t k = 0; k < ArenaNameTx.size(); ++k) {
        if (auto* label = ArenaNameTx[k].Get(); label != nullptr && data != nullptr) {
            label->SetText(data->TranslateText("ArenaName" + std::to_string(k + 1)));
        }
    }
    gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
    // Starts from the content's present position so that x and z stay as they are; only y is
    // replaced below. For ArenaUnlock 3 the target y becomes 90, while a number outside 1 to 4
    // keeps the present y and SmoothPos then has nothing to move.
    if (hub != nullptr && hub->ContentArena.Get() != nullptr) posInit = hub->ContentArena->GetTransform().LocalPosition();
    if (UserGameKV* user = Player()) {
        if (auto y = ScrollTarget(user->Base.ArenaUnlock)) posInit.y = *y;
    }
    SetupCardFound();
    StartSequence("SmoothPos", SmoothPos());
}

// Hides the tiles first, then shows one per listed card. Tiles left from an earlier, longer list
// therefore stay hidden, and without a DataManager the page shows no cards at all.
void gerenciar_arenas::SetupCardFound() {
    for (auto& list : ListCardFoundArena) {
        for (auto& tile : list) SetActive(tile, false);
    }
    DataManager* data = DataManager::Instance(GetWorld());
    UserGameKV* user = Player();
    if (data == nullptr) return;
    for (std::size_t k = 0; k < ListCardFoundArena.size(); ++k) {
        const DataManager::IdList* cards = ArenaCards(*data, k);
        if (cards == nullptr) continue;
        auto& tiles = ListCardFoundArena[k];
        // The shorter of the two lists sets the limit: 8 cards with 6 tiles fill 6, and 6 cards
        // with 8 tiles leave 2 hidden.
        for (std::size_t i = 0; i < cards->size() && i < tiles.size(); ++i) {
            engine::Entity* tile = tiles[i].Get();
            if (tile == nullptr) continue;
            const std::int32_t c = (*cards)[i];
            tile->SetActive(true);
            auto* info = tile->GetComponent<CardInfo>();
            if (info == nullptr) continue;
            // Without a user or a role list no card counts as owned, so each one gets the disabled
            // look.
            bool owned = false;
            if (user != nullptr && user->UserRoles) {
                owned = std::any_of(user->UserRoles->begin(), user->UserRoles->end(),
                                    [c](const auto& role) { return role && role->Base.RoleId == c; });
            }
            if (owned) {
                info->SetCard(c, 0);
            } else {
                info->SetCardDisable(c);
            }
        }
    }
}

engine::Sequence gerenciar_arenas::SmoothPos() {
    co_await engine::Seconds{kScrollDelaySeconds};
    // Kept outside the loop because SmoothDamp carries the speed from one frame to the next
    // through it; resetting it per frame would break the easing.
    float velocity = 0.0f;
    gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld());
    if (hub == nullptr) co_return;
    // The list only ever glides upwards; content at or above the target stays where it is.
    while (engine::Entity* content = hub->ContentArena.Get()) {
        float y = content->GetTransform().LocalPosition().y;
        if (!(y < posInit.y)) break;
        float s = engine::ui::SmoothDamp(y, posInit.y, velocity, kScrollSmoothSeconds, GetWorld().GetTime().DeltaTime());
        content->GetTransform().SetLocalPosition({posInit.x, s, posInit.z});
        // Compares the position from before this frame's step. With a target of 90, the glide ends
        // in the frame that began above 89.5, after one last step; smoothing alone would approach
        // the target ever more slowly.
        if (y > posInit.y - kScrollCloseEnough) break;
        co_await engine::NextFrame{};
        // The hub may have gone while the sequence waited for the frame, so the pointer is fetched
        // again before the loop uses it.
        hub = gerenciar_menu1::Instance(GetWorld());
        if (hub == nullptr) break;
    }
}

void gerenciar_arenas::Update() {
    UserGameKV* user = Player();
    if (user == nullptr) return;
    nova_arena = user->Base.ArenaUnlock - 1;
    const std::array<std::pair<engine::Handle<engine::Entity>*, engine::Handle<engine::Entity>*>, 3> pictures{
        {{&aren1, &aren1pb}, {&aren2, &aren2pb}, {&aren3, &aren3pb}}};
    // ArenaUnlock 3 gives nova_arena 2, so the pairs for n = 0 and 1 (arenas 2 and 3) switch to
    // their unlocked picture, and the pair of arena 4 is not touched.
    for (int n = 0; n < 3; ++n) {
        if (nova_arena > n) {
            SetActive(*pictures[static_cast<std::size_t>(n)].first, true);
            SetActive(*pictures[static_cast<std::size_t>(n)].second, false);
        }
    }
    selecionada = user->Base.ArenaSelect;
    // Arena numbers start at 1 and the array at 0: ArenaSelect 2 lights brilho[1], and 0 lights
    // none.
    for (std::size_t k = 0; k < brilho.size(); ++k) SetActive(brilho[k], selecionada == static_cast<int>(k) + 1);
}

void gerenciar_arenas::selectarena() {
    DataManager* data = DataManager::Instance(GetWorld());
    UserGameKV* user = Player();
    if (data == nullptr || user == nullptr) return;
    // Copied first, since the label, picture, chests and server message below all take their
    // number from ArenaSelect.
    user->Base.ArenaSelect = user->Base.ArenaUnlock;
    const int arena = user->Base.ArenaSelect;
    if (gerenciar_menu1* hub = gerenciar_menu1::Instance(GetWorld())) {
        if (auto* label = hub->namearena.Get()) label->SetText(data->TranslateText("ArenaName" + std::to_string(arena)));
        if (auto* image = hub->arenas.Get()) {
            if (auto picture = hub->ArenaPicture(arena)) image->SetSprite(*picture);
        }
    }
    // The chests receive the new arena before LoadChestShop runs, so the shop is loaded with them
    // already updated.
    for (auto* chest : {&data->ChestGreen, &data->ChestPure, &data->ChestGold, &data->ChestTower}) {
        if (*chest) (*chest)->Base.Arena = arena;
    }
    if (ShopMgr* shop = ShopMgr::Instance(GetWorld())) shop->LoadChestShop();
    if (data->NetControl) data->NetControl->SendSelectArena(arena);
    if (auto* sound = clik.Get()) sound->Play();
    SetActive(tela, false);
    SetActive(tela2, true);
}

const engine::CallTable* gerenciar_arenas::Callables() const {
    using G = gerenciar_arenas;
    // Built once, on the first call, and shared by all instances, so the returned pointer stays
    // valid. The four numbered buttons are listed by name, and each leads to selectarena.
    static const auto table = engine::CallTable::Of<G>()
                                  .Add("Show", &G::Show)
                                  .Add("SetupCardFound", &G::SetupCardFound)
                                  .Add("SmoothPos", &G::SmoothPos)
                                  .Add("selectarena1", &G::selectarena1)
                                  .Add("selectarena2", &G::selectarena2)
                                  .Add("selectarena3", &G::selectarena3)
                                  .Add("selectarena4", &G::selectarena4);
    return &table;
}
