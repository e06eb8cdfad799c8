// The menu's pages: the page buttons with their tutorial and clan guards, the jumps within the shop
// page, the display that every fixed step refreshes, and the deck list's scrolling.
#include "meta/hub/MenuPageSnap.h"
#include "meta/hub/gerenciar_menu1.h"
#include "model/audio/AudioManager.h"
#include "model/records/UserConfig.h"
#include "model/state/DataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiMath.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace {

// These numbers double as indexes into kPageButtons and are compared by order in FixedUpdate, so
// renumbering a page means changing both places.
constexpr int kShop = 0, kDeck = 1, kBattle = 2, kClan = 3, kTivi = 4;

struct PageButtonStates {
    engine::Handle<engine::Animator> gerenciar_menu1::* Animator;
    const char* Current;
    const char* Other;
};
// Row order must follow the page numbers, since UpdatePageButtons compares a row's index with the
// current page: row 3 plays "ClanOver" when page 3 is shown and "ClanNormal" otherwise.
constexpr std::array<PageButtonStates, 5> kPageButtons{{
    {&gerenciar_menu1::ShopAnimator, "ShopOver", "Shopnormal"},
    {&gerenciar_menu1::DeckAnimator, "Deck", "DeckNormal"},
    {&gerenciar_menu1::MainAnimator, "BattleOver", "BattleNormal"},
    {&gerenciar_menu1::ClanAnimator, "ClanOver", "ClanNormal"},
    {&gerenciar_menu1::TiviAnimator, "TiviOver", "TiviNormal"},
}};

using engine::ui::SetActive;

}  // namespace

// ---- page model ----

int gerenciar_menu1::GetPageCur() const {
    auto* snap = snapper.Get();
    // Without a snapper the hub counts as standing on the Battle page.
    return snap != nullptr ? snap->CurrentPage() : kBattle;
}

int gerenciar_menu1::CurScreen() const {
    auto* strip = HorScreen.Get();
    auto* snap = strip != nullptr ? strip->GetComponent<MenuPageSnap>() : nullptr;
    return snap != nullptr ? snap->CurrentPage() : kBattle;
}

void gerenciar_menu1::LockDragScreens(bool _bLock) {
    if (auto* snap = snapper.Get()) snap->SetEnabled(!_bLock);
    if (auto* scroll = ScrollRectScreens.Get()) scroll->SetEnabled(!_bLock);
}

// A friendly battle item held by the chat blocks every page; otherwise the tutorial step decides.
// Step 3 allows Battle only, step 5 allows Deck only, and step 6 or more allows all five.
bool gerenciar_menu1::PageButtonAllowed(int page) const {
    if (auto* chat = BattleMenu::Of(GetWorld()).Chat.Get()) {
        if (chat->mBattleFriendlyItem() != nullptr || chat->mBattleFriendlyItem2() != nullptr) return false;
    }
    DataManager* data = DataManager::Instance(GetWorld());
    // Without user data the tutorial counts as finished, which leaves the pages open.
    int step = data != nullptr && data->User ? data->User->Base.TutorStep : 6;
    switch (page) {
        case kDeck: return step >= 5;
        case kBattle: return step != 5;
        default: return step > 5;
    }
}

void gerenciar_menu1::GotoPage(int page) {
    AudioManager::Play(&AudioManager::soundClick1);
    if (!PageButtonAllowed(page)) return;
    // The reset waits for the guard, so a refused click leaves the lists where they were scrolled.
    ResetInitPosScrolls();
    if (auto* snap = snapper.Get()) snap->GoToPage(page);
}

void gerenciar_menu1::GotoPageShop() { GotoPage(kShop); }

void gerenciar_menu1::GotoPageBattleDeck() {
    GotoPage(kDeck);
    DataManager* data = DataManager::Instance(GetWorld());
    // GotoPage does not report a refusal, so the guard is asked again before the list is moved.
    if (!PageButtonAllowed(kDeck) || data == nullptr || !data->User || data->User->Base.TutorStep != 5) return;
    if (auto* content = ContentDeck.Get()) {
        glm::vec3 at = content->GetTransform().LocalPosition();
        // This has to come after GotoPage, whose reset puts scroll contents back to height 0 and
        // would undo the 18 units if this content is among them.
        content->GetTransform().SetLocalPosition({at.x, 18.0f, at.z});
    }
}

void gerenciar_menu1::GotoPageMain() { GotoPage(kBattle); }
void gerenciar_menu1::GotoPageClan() { GotoPage(kClan); }
void gerenciar_menu1::GotoPageTivi() { GotoPage(kTivi); }

void gerenciar_menu1::ResetInitPosScrolls() {
    for (auto& handle : ScrollVertScreens) {
        auto* scroll = handle.Get();
        auto* content = scroll != nullptr ? scroll->Content() : nullptr;
        if (content == nullptr) continue;
        glm::vec3 at = content->GetTransform().LocalPosition();
        content->GetTransform().SetLocalPosition({at.x, 0.0f, at.z});
    }
}

// ---- jumps within the shop page ----

void gerenciar_menu1::GotoGold() { GotoShopHeight(kShopGoldY); }
void gerenciar_menu1::GotoGem() { GotoShopHeight(kShopGemY); }

void gerenciar_menu1::GotoShopHeight(float y) {
    // When the shop is already shown GotoPage is skipped, so its scroll reset does not run and the
    // slide starts from the current height.
    if (GetPageCur() != kShop) GotoPageShop();
    // The content slides even when the page change was refused.
    auto* content = contentShop.Get();
    glm::vec3 at = content != nullptr ? content->GetTransform().LocalPosition() : glm::vec3(0.0f);
    // Kept in the object because the sequence reads it each frame; a later jump therefore
    // redirects a slide that is still running.
    posGotoShop = {at.x, y, at.z};
    StartSequence("SmoothGotoShop", SmoothGotoShop());
}

// Eases the shop content towards posGotoShop after a wait of half a second, and ends once the
// height is within 1 unit or the content is gone. The last bit is not snapped: with a target of
// 500 the content may rest at 499.2.
engine::Sequence gerenciar_menu1::SmoothGotoShop() {
    co_await engine::Seconds{0.5f};
    // SmoothDamp carries its speed from one frame to the next in this variable, so it must live
    // outside the loop.
    float velocity = 0.0f;
    for (;;) {
        auto* content = contentShop.Get();
        if (content == nullptr) co_return;
        float y = content->GetTransform().LocalPosition().y;
        if (std::abs(y - posGotoShop.y) <= 1.0f) co_return;
        float next = engine::ui::SmoothDamp(y, posGotoShop.y, velocity, 0.5f, GetWorld().GetTime().DeltaTime());
        content->GetTransform().SetLocalPosition({posGotoShop.x, next, posGotoShop.z});
        co_await engine::NextFrame{};
    }
}

// ---- deck list scrolling and the older panels ----

void gerenciar_menu1::SnapTo(engine::ui::RectTransform& target) {
    auto* view = scrollDeck.Get();
    auto* content = ContentDeck.Get();
    if (view == nullptr || content == nullptr) return;
    const engine::Transform& frame = view->GetTransform();
    // Both points are taken in the view's frame, so their difference does not depend on the
    // current scroll. Content at y 50 and a target at y -250 give an anchored y of 300, and asking
    // again after the content has moved gives 300 once more.
    glm::vec3 contentAt = frame.InverseTransformPoint(content->GetTransform().Position());
    glm::vec3 targetAt = frame.InverseTransformPoint(target.GetTransform().Position());
    content->SetAnchoredPosition(glm::vec2(contentAt) - glm::vec2(targetAt));
}

void gerenciar_menu1::CenterToItem() {
    if (auto* view = scrollDeck.Get()) view->SetVerticalNormalizedPosition(0.5f);
}

// The older full-screen panels: one shown, the other three hidden.
void gerenciar_menu1::ShowOlderPanel(engine::Handle<engine::Entity> gerenciar_menu1::* shown) {
    for (auto panel : {&gerenciar_menu1::telabatle, &gerenciar_menu1::teladeck, &gerenciar_menu1::telaloja,
                       &gerenciar_menu1::arenas_tela}) {
        SetActive(this->*panel, panel == shown);
    }
}

void gerenciar_menu1::menu_battle() {
    ShowOlderPanel(&gerenciar_menu1::telabatle);
    AudioManager::Play(&AudioManager::soundClick);
}

void gerenciar_menu1::menu_store() {
    ShowOlderPanel(&gerenciar_menu1::telaloja);
    AudioManager::Play(&AudioManager::soundClick);
}

void gerenciar_menu1::menu_deck() {
    AudioManager::Play(&AudioManager::soundClick);
    // With the deck panel already open only the click is heard; the cards are not loaded again.
    if (auto* deck = teladeck.Get(); deck != nullptr && deck->ActiveSelf()) return;
    ShowOlderPanel(&gerenciar_menu1::teladeck);
    LoadCardJoinBattle();
}

// ---- the display of every fixed step ----

void gerenciar_menu1::FixedUpdate() {
    UpdateCardReplace();
    int page = GetPageCur();
    UpdatePageButtons(page);
    // Relies on the page order: shop, deck and battle show the player info, clan and Tivi hide it.
    SetActive(InfoPlayer, page <= kBattle);
    // Runs before the label is written, so in the step where the time runs out contador is already
    // 2 and the label shows the "Get" text instead of a negative time.
    UpdateFreeChestClock();
    if (page == kShop) TimeCardAppearInShop();
    if (auto* label = TimeChestFree.Get()) {
        if (contador == 0) {
            label->SetText(fmt::format("{:02} : {:02}", minutes, seconds));
        } else if (DataManager* data = DataManager::Instance(GetWorld())) {
            label->SetText(data->TranslateText("Get"));
        }
    }
    UpdateHeader();
    UpdateDeckSlots();
}

void gerenciar_menu1::UpdatePageButtons(int page) {
    for (int i = 0; i < static_cast<int>(kPageButtons.size()); ++i) {
        const auto& button = kPageButtons[static_cast<std::size_t>(i)];
        auto* anim = (this->*button.Animator).Get();
        if (anim == nullptr) continue;
        const char* state = i == page ? button.Current : button.Other;
        // The test keeps Play from being called again at each fixed step while the button is
        // already in its state.
        if (!anim->IsInState(state)) anim->Play(state);
    }
    // The flag lets the entrance animation run once instead of at each step spent on the Battle
    // page.
    if (page == kBattle && !playAnimMain) {
        PlayMainPageAnim("MainShow");
        playAnimMain = true;
    }
}

void gerenciar_menu1::UpdateFreeChestClock() {
    if (contador != 0) return;
    engine::TimeSpan left = DatetimeOpenFreeChest - engine::DateTime::Now();
    // Only the minutes and seconds components: a clock an hour or more away shows its minutes.
    minutes = left.Minutes();
    seconds = left.Seconds();
    // A moment already past gives negative parts. That ends the countdown: the ready chest is
    // shown, and contador at 2 makes later steps return at the top.
    if (minutes < 0 || seconds < 0) {
        SetActive(chestfreeliberado, true);
        contador = 2;
    }
}

void gerenciar_menu1::UpdateHeader() {
    DataManager* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User) return;
    const auto& base = data->User->Base;
    if (auto* label = TotalCardCollect.Get()) {
        std::size_t owned = data->User->UserRoles ? data->User->UserRoles->size() : 0;
        label->SetText(std::to_string(owned) + "/54");
    }
    if (auto* label = goldtx.Get()) label->SetText(std::to_string(base.Gold));
    if (auto* label = gematx.Get()) label->SetText(std::to_string(base.Gems));
    if (auto* label = leveltx.Get()) label->SetText(std::to_string(base.Level));
    // A level past the end of the table has no threshold: the label shows the experience alone and
    // the bar stands full.
    const auto& table = Zentrik::Common::Config::UserConfig::Instance().LEVELS_EXP;
    // The table is indexed by the level itself: with ten entries, level 9 has a threshold, while
    // level 10 or a negative level has none.
    bool known = base.Level >= 0 && static_cast<std::size_t>(base.Level) < table.size();
    if (auto* label = xptx.Get()) {
        label->SetText(known ? fmt::format("{}/{}", base.Exp, table[static_cast<std::size_t>(base.Level)])
                             : std::to_string(base.Exp));
    }
    if (auto* bar = barraxp.Get()) {
        float exp = static_cast<float>(base.Exp);
        // The floor of 1 keeps the range from collapsing when the experience is 0. The maximum
        // goes in before the value because the next line reads it back to fill the bar.
        bar->SetMaxValue(known ? static_cast<float>(table[static_cast<std::size_t>(base.Level)]) : std::max(exp, 1.0f));
        bar->SetValueWithoutNotify(known ? exp : bar->MaxValue());
    }
}

void gerenciar_menu1::UpdateDeckSlots() {
    for (std::size_t n = 0; n < card.size(); ++n) {
        auto* slot = card[n].Get();
        if (slot == nullptr || !slot->ActiveSelf()) continue;
        // The arrays share the index n, so entry n of each must belong to the same slot. State 2
        // swaps the upgrade bar for the info button and the light.
        bool open = pos[n] == 2;
        SetActive(button_info[n], open);
        SetActive(luz[n], open);
        SetActive(barraevolu[n], !open);
    }
}
