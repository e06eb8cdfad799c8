/*
 * Builds the shop and handles its purchases. _Show empties the tabs, creates cards for the
 * requested shop type, and slides the dialog in; CategorySelected then shows the tab whose toggle
 * is on. A card holds either a building type or a resource pack, and Clicked branches on which one
 * is set. Buying a building puts it on the ground and selects it for placing, while a pack trades
 * gems for gold or elixir. HXTween animates the opening and closing, so hiding finishes some time
 * after _Hide returns.
 */
#include "town/ui/UIShop.h"

#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Build.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "town/Building.h"
#include "town/HDDatabase.h"
#include "town/HXGround.h"
#include "town/HXWorkerManager.h"
#include "town/TownContext.h"
#include "kit/HXNumber.h"
#include "kit/HXTween.h"
#include "town/ui/UIDialogMessage.h"

namespace HX {

namespace {

// Turns 0-255 channels into the 0-1 range with full opacity; 150 becomes about 0.59.
constexpr glm::vec4 Rgba(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
constexpr glm::vec4 BorderOn = Rgba(0, 150, 186);
constexpr glm::vec4 Greyed = Rgba(133, 119, 108);

void Box(const std::string& message, const std::string& title) {
    UIDialogMessage::Show(message, "Ok", title, nullptr, nullptr);
}

using engine::ui::SetText;

}  // namespace

// --- card ---

void UIShopItem::OnCopied(const engine::CopyMap& map) {
    for (auto* h : {&Border, &Icon, &PriceIcon}) *h = map.Map(*h);
    for (auto* h : {&Name, &Info, &DisabledInfo, &Price, &BuildTimeInfo, &BuildTime, &BuildCountInfo, &BuildCount, &DescText}) {
        *h = map.Map(*h);
    }
    for (auto* h : {&goDisabled, &Behind, &Front}) *h = map.Map(*h);
}

// Makes this a building card and drops any pack, since Clicked expects one of the two. A null type
// leaves both empty, and a press then does nothing unless the description is showing.
void UIShopItem::Init(std::shared_ptr<BuildingType> type) {
    bt = std::move(type);
    ia.reset();
    if (bt == nullptr) return;
    auto& log = GetWorld().GetLog();
    log.Info("init item {}", bt->Name);
    SetText(Name, text_table::Text(bt->Name));
    SetText(Info, bt->Info);
    HXGround* g = HXGround::instance(GetWorld());
    // Without a ground both numbers are 0, so the test below marks the card as unavailable.
    int max = g != nullptr ? g->GetBuildingCountMax(bt->ID) : 0;
    log.Info("init item CountMax{}", max);
    int count = g != nullptr ? g->GetBuildingCount(bt->ID) : 0;
    if (count >= max) {
        CountAvailable = false;
        // With 2 built of 2 allowed, this asks at which town level a further one is permitted. A
        // result of -1 means there is no such level, and the card shows the final-limit text
        // instead of naming a level.
        int level = bt->GetMoreBuildTownLevel(count);
        SetText(DisabledInfo, level == -1 ? text_table::Text("LimitMax") : engine::FormatText(text_table::Text("BuildMore"), {level}));
        if (auto* o = goDisabled.Get()) o->SetActive(true);
    }
    // The shop sells the first level, so price and build time come from the definition of level 1.
    bd = bt->GetDefine(1);
    if (bd != nullptr) {
        bd->PriceInfoApply(PriceIcon.Get(), Price.Get());
        SetText(BuildTime, HXNumber::SecToString(bd->BuildTime));
    }
    SetText(BuildTimeInfo, "Build time:");
    SetText(BuildCountInfo, "Built:");
    SetText(BuildCount, std::to_string(count) + "/" + std::to_string(max));
    if (auto* b = Border.Get()) b->SetColor(CountAvailable ? BorderOn : Greyed);
    if (auto* icon = Icon.Get()) {
        icon->SetColor(CountAvailable ? engine::ui::colors::White : Greyed);
        icon->SetSprite("Icons/Building/" + bt->Name);
    }
    SetText(DescText, text_table::Text("InfoBuilding" + std::to_string(bt->ID)));
}

void UIShopItem::Init(const InAppItem& pack) {
    bt = nullptr;
    // The card keeps its own copy of the pack, so it does not depend on the caller's object
    // staying alive.
    ia = std::make_shared<const InAppItem>(pack);
    SetText(Name, pack.Name);
    SetText(Info, engine::FormatNumber(pack.Gem, "#,##0"));
    SetText(Price, pack.Price);
    // Build time and count mean nothing for a pack, so their labels are blanked.
    for (auto* h : {&BuildTimeInfo, &BuildTime, &BuildCountInfo, &BuildCount}) SetText(*h, "");
    if (auto* b = Border.Get()) b->SetColor(BorderOn);
    if (auto* icon = Icon.Get()) icon->SetColor(engine::ui::colors::White);
}

void UIShopItem::Update() {
    // Refreshed each frame, so that a press on the card judges the price by the current resources.
    if (bt != nullptr && bd != nullptr) PriceAvailable = bd->PriceInfoCheck(Price.Get());
}

void UIShopItem::Clicked() {
    // While the description is showing, a press just turns the card back and buys nothing.
    if (ShowDesc) {
        ItemRotateSide();
        GetWorld().GetLog().Info("quay lai");
        return;
    }
    if (bt != nullptr) {
        // The checks run in a fixed order: building limit, price, free worker. The player sees the
        // first one that fails, and the shop stays open after each of these refusals.
        if (!CountAvailable) {
            Box(text_table::Text("RequiredUpgradeHall"), text_table::Text("LimitMax"));
        } else if (!PriceAvailable) {
            Box(text_table::Text("requireResource"), "Error");
        } else if (auto* workers = HXWorkerManager::instance(GetWorld()); workers == nullptr || !workers->WorkerAvailable()) {
            Box(text_table::Text("WorkerBusy"), "Error");
        } else if (HXGround* g = HXGround::instance(GetWorld())) {
            // A type with a build time of 0 starts finished at level 1; otherwise it starts at
            // level 0. A missing definition also gives level 0.
            const int level = bd != nullptr && bd->BuildTime == 0 ? 1 : 0;
            if (Building* b = g->BuildingAdd(bt->ID, level)) {
                // The building starts at the origin, moves from there to a vacant tile, and only
                // then is checked for landing, because that check concerns its final position.
                // Selecting it makes it the pending building, which _Show deletes if the shop is
                // opened again before it has landed.
                b->Move(glm::vec3(0.0f));
                g->MoveToVacantTilePos(*b);
                b->CheckLandable();
                if (auto* scene = SceneTown::instance(GetWorld())) scene->BuildingSelect(b);
                UIShop::Hide();
            }
        }
        return;
    }
    if (ia == nullptr) return;
    const auto parsed = engine::TryParseInt(ia->Price);
    // A failed parse also yields 0 here, so parsed has to be tested as well; otherwise unreadable
    // text would count as a price of zero.
    const int price = parsed.value_or(0);
    auto* data = DataManager::Instance(GetWorld());
    // Without user data the balance counts as 0, so any pack with a positive price is refused.
    const long long gems = data != nullptr && data->User ? data->User->Base.Gems : 0;
    if (!parsed || price < 0) {
        // A pack without a readable price is never given away.
        GetWorld().GetLog().Error("the gem pack {} has no readable price: {}", ia->Name, ia->Price);
    } else if (gems < price) {
        Box(text_table::Text("NeedMoreGems"), "Error");
    } else {
        auto& s = SceneTown::Statics();
        (ia->Type == 1 ? s.Elixir : s.Gold).ChangeDelta(ia->Gem);
        s.Gem.ChangeDelta(-price);
        if (data != nullptr && data->NetControl) data->NetControl->SendGoldGems(0, -price);
        if (auto* scene = SceneTown::instance(GetWorld())) scene->Save();
    }
    // Unlike a refused building, a pack press closes the shop whatever the outcome.
    UIShop::Hide();
}

// Starts the turning animation but leaves ShowDesc alone; the visible side changes when CBShowDesc
// is called. The animator is enabled first because Reset switches it off.
void UIShopItem::ItemRotateSide() {
    auto* animator = GetComponent<engine::Animator>();
    if (animator == nullptr) return;
    animator->SetEnabled(true);
    GetEntity().SetActive(false);
    GetEntity().SetActive(true);
    animator->Play("ItemBuildingShop");
}

void UIShopItem::CBShowDesc() {
    ShowDesc = !ShowDesc;
    if (auto* o = Behind.Get()) o->SetActive(ShowDesc);
    if (auto* o = Front.Get()) o->SetActive(!ShowDesc);
}

// Puts the card front side up without playing the animation. The animator is disabled first so
// that it does not go on driving the card.
void UIShopItem::Reset() {
    ShowDesc = false;
    if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetEnabled(false);
        if (auto* o = Behind.Get()) o->SetActive(false);
        if (auto* o = Front.Get()) o->SetActive(true);
    }
    GetWorld().GetLog().Info(" on reset");
}

// The handlers are registered under their names as strings, so renaming a method here means
// keeping the string or changing whoever calls it by that name.
const engine::CallTable* UIShopItem::Callables() const {
    static const engine::CallTable table = engine::CallTable::Of<UIShopItem>()
                                               .Add("Clicked", &UIShopItem::Clicked)
                                               .Add("ItemRotateSide", &UIShopItem::ItemRotateSide)
                                               .Add("CBShowDesc", &UIShopItem::CBShowDesc)
                                               .Add("Reset", &UIShopItem::Reset);
    return &table;
}

// --- shop ---

UIShop* UIShop::instance(engine::World& world) { return engine::WorldInstance<UIShop>::Of(world); }
UIShop* UIShop::instance() { return engine::WorldInstance<UIShop>::TryCurrent(); }

void UIShop::Show(ShopType type) {
    if (auto* shop = instance()) shop->_Show(type);
}

void UIShop::Hide() {
    if (auto* shop = instance()) shop->_Hide();
}

void UIShop::OnCopied(const engine::CopyMap& map) {
    for (auto* h : {&prefBuilding, &prefElixir, &prefGold, &TransferPanel}) *h = map.Map(*h);
    rtDialog = map.Map(rtDialog);
    for (auto& h : toggleButtons) h = map.Map(h);
    for (auto& h : contents) h = map.Map(h);
    for (auto* h : {&EconomyLabel, &DefenseLabel, &DecorationsLabel}) *h = map.Map(*h);
}

void UIShop::Awake() {
    engine::WorldInstance<UIShop>::Set(*this);
    GetEntity().SetActive(false);
}

void UIShop::Start() {
    SetText(EconomyLabel, text_table::Text("Economy"));
    SetText(DefenseLabel, text_table::Text("defense"));
    SetText(DecorationsLabel, text_table::Text("Deco"));
}

void UIShop::Update() {
    if (GetWorld().GetInput().KeyPressedThisFrame("Escape") && !UIDialogMessage::IsShow()) _Hide();
}

void UIShop::SetLabel(int id, const std::string& label) {
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (id < 0 || static_cast<std::size_t>(id) >= toggleButtons.size()) return;
    auto* toggle = toggleButtons[static_cast<std::size_t>(id)].Get();
    if (toggle == nullptr) return;
    if (auto* child = toggle->GetTransform().Find("Label")) {
        if (auto* text = child->GetEntity().GetComponent<engine::ui::Label>()) text->SetText(label);
    }
}

// Creates one card at position i of tab id. The index is not checked here, so callers must make
// sure that id lies within contents. The result is null if the tab, the new entity or its
// UIShopItem component is missing.
UIShopItem* UIShop::AddShopItem(engine::Entity& pref, int id, int i) {
    engine::Entity* content = contents[static_cast<std::size_t>(id)].Get();
    if (content == nullptr) return nullptr;
    engine::Entity* card = GetWorld().Instantiate(pref, &content->GetTransform());
    if (card == nullptr) return nullptr;
    card->GetTransform().SetLocalScale(glm::vec3(1.0f));
    engine::ui::RectOf(*card).SetAnchoredPosition({static_cast<float>(i) * CardWidth + 160.0f, 220.0f});
    if (auto* group = card->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0.0f);
    // Cards appear one after another: card 0 waits 0.2 seconds and card 3 waits 0.5. Fade and
    // scale share the delay, so each card pops as it becomes visible. Its alpha is set to 0 above
    // to hide it until then.
    const float delay = static_cast<float>(i) * 0.1f + 0.2f;
    HXTween::alpha(*card, 0.1f, 0.0f, 1.0f)->delay = delay;
    auto* grow = HXTween::scale(*card, 0.2f, glm::vec3(1.0f), glm::vec3(1.1f));
    grow->delay = delay;
    grow->loopStyle = HXTweenLoop::pingpong;
    return card->GetComponent<UIShopItem>();
}

void UIShop::FillContents(int id, const std::string& label, const std::vector<int>& types) {
    SetLabel(id, label);
    auto* db = HDDatabase::instance(GetWorld());
    engine::Entity* pref = prefBuilding.Get();
    if (db == nullptr || pref == nullptr || static_cast<std::size_t>(id) >= contents.size()) return;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (auto* item = AddShopItem(*pref, id, static_cast<int>(i))) item->Init(db->GetBuildingType(types[i]));
    }
    if (auto* content = contents[static_cast<std::size_t>(id)].Get()) {
        // The content is made as wide as its row of cards, so six types give six card widths.
        engine::ui::RectOf(*content).SetSizeDelta({static_cast<float>(types.size()) * CardWidth, 440.0f});
    }
}

void UIShop::FillPacks(int id, const std::string& label, bool gold) {
    SetLabel(id, label);
    auto* db = HDDatabase::instance(GetWorld());
    engine::Entity* pref = (gold ? prefGold : prefElixir).Get();
    if (db == nullptr || pref == nullptr || static_cast<std::size_t>(id) >= contents.size()) return;
    const int n = gold ? db->GetInAppGoldItemCount() : db->GetInAppItemCount();
    for (int i = 0; i < n; ++i) {
        const InAppItem* pack = gold ? db->GetInAppGoldItem(i) : db->GetInAppItem(i);
        // A missing pack leaves a gap in the row, because positions and the content width follow
        // the index and not the number of cards made.
        if (pack == nullptr) continue;
        if (auto* item = AddShopItem(*pref, id, i)) item->Init(*pack);
    }
    if (auto* content = contents[static_cast<std::size_t>(id)].Get()) {
        engine::ui::RectOf(*content).SetSizeDelta({static_cast<float>(n) * CardWidth, 440.0f});
    }
}

void UIShop::_Show(ShopType type) {
    auto& s = SceneTown::Statics();
    // A selected building that has never landed is an unfinished purchase; it is removed before
    // the shop offers another.
    if (Building* pending = s.buildingSelected.Get(); pending != nullptr && !pending->OnceLanded) {
        if (auto* scene = SceneTown::instance(GetWorld())) scene->BuildingDelete();
    }
    auto& self = GetEntity();
    GetTransform().SetLocalPosition(glm::vec3(0.0f));
    self.SetActive(true);
    // The backdrop starts transparent and is faded to half opacity by the tween at the end.
    if (auto* backdrop = GetComponent<engine::ui::Image>()) backdrop->SetColor(engine::ui::colors::Clear);
    s.isModalShow = true;
    eType = type;
    // Cards from the last opening are destroyed in all tabs, including those the requested type
    // does not refill, so that nothing shows up twice or under the wrong type.
    for (auto& handle : contents) {
        if (auto* content = handle.Get()) {
            for (engine::Transform* child : content->GetTransform().Children()) GetWorld().Destroy(child->GetEntity());
        }
    }
    switch (type) {
    case ShopType::Normal:
        // The first argument is the tab index and the list holds building type IDs in display
        // order. The three other shop types fill tab 0 alone.
        FillContents(0, text_table::Text("Economy"), {1, 3, 4, 5, 6, 11});
        FillContents(1, text_table::Text("defense"), {2, 7, 9, 10, 12, 13});
        FillContents(2, text_table::Text("Deco"), {14, 15, 16, 17});
        break;
    case ShopType::InAppElixir: FillPacks(0, "InApp", false); break;
    case ShopType::House: FillContents(0, "House", {1}); break;
    case ShopType::InAppGold: FillPacks(0, "InApp", true); break;
    }
    if (auto* rt = rtDialog.Get()) {
        glm::vec2 to = type == ShopType::Normal ? glm::vec2(0.0f, 0.0f) : glm::vec2(0.0f, -50.0f);
        HXTween::anchoredPosition(rt->GetEntity(), 0.3f, {0.0f, -500.0f}, to)->method = HXTweenMethod::easeOut;
    }
    // One tab is on at a time, the first one now.
    for (std::size_t i = 0; i < toggleButtons.size(); ++i) {
        // Set silently, so that CategorySelected does not run while the toggles are half updated;
        // it is called once below, when they agree.
        if (auto* toggle = toggleButtons[i].Get()) toggle->SetIsOnWithoutNotify(i == 0);
    }
    CategorySelected(0);
    // Puts the dialog at the tween's starting point right away, so it is not seen at its old place
    // before the slide begins.
    if (auto* rt = rtDialog.Get()) rt->SetAnchoredPosition({0.0f, -500.0f});
    HXTween::alpha(self, 0.3f, 0.0f, 0.5f)->method = HXTweenMethod::easeOut;
}

void UIShop::_Hide() {
    auto& self = GetEntity();
    if (auto* rt = rtDialog.Get()) {
        // Starts from the current position, so closing during the opening slide does not make the
        // dialog jump.
        HXTween::anchoredPosition(rt->GetEntity(), 0.3f, rt->AnchoredPosition(), {0.0f, -500.0f})->method = HXTweenMethod::easeOut;
    }
    HXTween::alpha(self, 0.3f, 0.5f, 0.0f)->method = HXTweenMethod::easeOut;
    // The entity is switched off after 0.4 seconds, once the 0.3-second slide and fade are over.
    // The modal flag below is cleared immediately, without waiting for them.
    HXTween::enable(self, 0.01f, false)->delay = 0.4f;
    SceneTown::Statics().isModalShow = false;
}

// Shows the tabs according to their toggles; value is merely logged, so the toggles must be right
// before this is called. A tab without a toggle stays hidden. Cards of a shown tab are turned
// front side up, so no description stays open from an earlier visit.
void UIShop::CategorySelected(int value) {
    auto& log = GetWorld().GetLog();
    log.Info("UIShop::CategorySelected{}", value);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        engine::Entity* content = contents[i].Get();
        if (content == nullptr) continue;
        auto* toggle = i < toggleButtons.size() ? toggleButtons[i].Get() : nullptr;
        bool on = toggle != nullptr && toggle->IsOn();
        content->SetActive(on);
        if (!on) continue;
        for (engine::Transform* child : content->GetTransform().Children()) {
            if (auto* item = child->GetEntity().GetComponent<UIShopItem>()) item->Reset();
        }
        log.Info("{}", content->Name());
    }
}

void UIShop::OpenTransferResource() {
    if (auto* panel = TransferPanel.Get()) panel->SetActive(true);
}

const engine::CallTable* UIShop::Callables() const {
    static const engine::CallTable table = engine::CallTable::Of<UIShop>()
                                               .Add("CategorySelected", &UIShop::CategorySelected)
                                               .Add("OpenTransferResource", &UIShop::OpenTransferResource)
                                               .Add("Transfer_Click", &UIShop::Transfer_Click);
    return &table;
}

}  // namespace HX
