/*
 * Drives the troop training dialog and its tiles on top of a building's queue, queUnitGen. _Show
 * keeps the building and Reset builds the card and queue tiles from it; a card click takes the
 * gold and goes through the dialog's UnitGenAdd to the building, which owns the queue. Queue tiles
 * share their entries with the building and read them again on each Update, so a changed count or
 * time needs no call to the tile. CountClick, together with the tutorial step, decides where the
 * pointing hand goes and when Hide may close the dialog.
 */
#include "town/ui/UIDialogTraining.h"

#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "model/ui/GuiManager.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "town/Building.h"
#include "town/HDDatabase.h"
#include "town/SceneTown.h"
#include "town/TownContext.h"
#include "town/TownNeighbours.h"
#include "kit/HXNumber.h"
#include "town/ui/UIDialogMessage.h"

#include <algorithm>
#include <limits>

namespace HX {

namespace {

using Role = Zentrik::Common::GameLogic::UserRoleKV;

using town::TutorStep;

// The result holds plain pointers into the user's role list, so it is meant for use at once and
// not for keeping. Without data, a user or a role list it is empty.
std::vector<const Role*> OwnedCards() {
    std::vector<const Role*> out;
    auto* data = DataManager::Instance();
    if (data == nullptr || !data->User || !data->User->UserRoles) return out;
    for (const auto& role : *data->User->UserRoles) {
        if (role) out.push_back(role.get());
    }
    return out;
}

// Null means that the player does not own the card, and the callers use it as their test for that.
const Role* OwnedCard(int id) {
    for (const Role* role : OwnedCards()) {
        if (role->Base.RoleId == id) return role;
    }
    return nullptr;
}

// The owned cards in a deck, by slot (equal slots keep their order).
std::vector<const Role*> DeckCards() {
    std::vector<const Role*> deck;
    for (const Role* role : OwnedCards()) {
        // Slot 0 marks an owned card that is in no deck.
        if (role->Base.Slot != 0) deck.push_back(role);
    }
    std::stable_sort(deck.begin(), deck.end(), [](const Role* a, const Role* b) { return a->Base.Slot < b->Base.Slot; });
    return deck;
}

void SetCardPicture(engine::ui::Image* image, int id) {
    auto* gui = GuiManager::Instance();
    if (image != nullptr && gui != nullptr) image->SetSprite(gui->GetCardSpriteByID(id));
}

// The channels are written as parts of 255 because the colour takes fractions; the last one, 100 /
// 255, is about 0.39 and makes the icon translucent.
constexpr glm::vec4 Dimmed{255.0f / 255.0f, 255.0f / 255.0f, 225.0f / 255.0f, 100.0f / 255.0f};

// Nothing here turns a tile back on. That works because the lists are rebuilt from fresh tiles
// instead of having old ones updated.
void Disable(engine::Entity& tile, engine::ui::Image* icon) {
    if (icon != nullptr) icon->SetColor(Dimmed);
    if (auto* button = tile.GetComponent<engine::ui::Button>()) button->SetInteractable(false);
}

// A tile from its template under a list, at an anchored position.
engine::Entity* AddTile(engine::World& world, engine::Entity& pref, engine::ui::RectTransform& list, glm::vec2 at) {
    engine::Entity* tile = world.Instantiate(pref, &list.GetTransform());
    if (tile == nullptr) return nullptr;
    // The scale is set after the tile has its parent, so it is 1 relative to the list whatever the
    // template had.
    tile->GetTransform().SetLocalScale(glm::vec3(1.0f));
    engine::ui::RectOf(*tile).SetAnchoredPosition(at);
    return tile;
}

// Takes a key of the text table, not the text itself, and shows it with one button and no
// callback.
void Message(std::string_view id) {
    UIDialogMessage::Show(text_table::Text(id), "Ok", std::string("Error"), nullptr, nullptr);
}

}  // namespace

// --- card tile ---

void UIUnitItem::OnCopied(const engine::CopyMap& map) {
    uiTraining = map.Map(uiTraining);
    UnitIcon = map.Map(UnitIcon);
    Joined = map.Map(Joined);
    Price = map.Map(Price);
    Level = map.Map(Level);
}

// Fills the tile for a card whether it is owned or not. A card that is not owned is shown at level
// 1, dimmed and not clickable. All cards read army type 0, so their prices differ only by level.
void UIUnitItem::Init(UIDialogTraining& dialog, int id) {
    uiTraining = &dialog;
    unitID = id;
    auto* db = HDDatabase::instance(GetWorld());
    at = db != nullptr ? db->GetArmyType(0) : nullptr;
    int level = 1;
    const Role* role = OwnedCard(id);
    // The mark is switched off first, so a card that is not owned never shows the template's
    // state.
    if (auto* joined = Joined.Get()) joined->SetActive(false);
    if (role != nullptr) {
        level = role->Base.Level;
        if (auto* joined = Joined.Get()) joined->SetActive(role->Base.Slot != 0);
    }
    GetWorld().GetLog().Info("{} card lock {}", id, role == nullptr ? "True" : "False");
    // Kept for ClickTrain, which takes its price from here and ignores clicks while it is null.
    ad = at != nullptr ? at->GetDefine(level) : nullptr;
    if (role == nullptr) Disable(GetEntity(), UnitIcon.Get());
    SetCardPicture(UnitIcon.Get(), id);
    // The pattern groups thousands, so 1500 reads 1,500. Without a definition for the level the
    // price is left blank.
    if (auto* price = Price.Get()) price->SetText(ad != nullptr ? engine::FormatNumber(ad->TrainingCost, "#,##0") : std::string());
    if (auto* label = Level.Get()) label->SetText(std::to_string(level));
}

// All checks come before the first change, so a refused click costs no gold and does not count for
// the tutorial.
void UIUnitItem::ClickTrain() {
    UIDialogTraining* dialog = uiTraining.Get();
    Building* camp = dialog != nullptr ? dialog->building.Get() : nullptr;
    if (ad == nullptr || camp == nullptr) return;
    auto& gold = SceneTown::Statics().Gold;
    if (gold.Target() < ad->TrainingCost) {
        Message("requireResource");
        return;
    }
    // The limit on entries holds only for a card that is not queued yet: with the queue full of
    // entries, one more of a queued card still passes. The limit on the total of troops holds for
    // both.
    const bool queued = std::any_of(camp->queUnitGen.begin(), camp->queUnitGen.end(),
                                    [&](const auto& e) { return e && e->unitID == unitID; });
    if ((!queued && static_cast<int>(camp->queUnitGen.size()) >= UIDialogTraining::QueueEntriesMax) ||
        camp->QueuedTroops() >= camp->TrainingCapacity()) {
        Message("LimitMax");
        return;
    }
    gold.ChangeDelta(-ad->TrainingCost);
    GetWorld().GetLog().Info("OnPointerDown");
    mouseDown = true;
    timeMouseDown = fInc = fCurrent = 0.0f;
    dialog->UnitGenAdd(unitID);
    // Counts accepted clicks during step 3 and stops at 15, the value at which Update sends the
    // hand to the instant button.
    if (TutorStep() == 3 && dialog->CountClick <= 14) ++dialog->CountClick;
}

void UIUnitItem::OnButtonInfo() {
    if (auto* dialog = uiTraining.Get()) dialog->UnitInfo(unitID);
}

void UIUnitItem::OnMouseUp() {
    mouseDown = false;
    timeMouseDown = fInc = fCurrent = 0.0f;
}

// The table gives the methods names they can be called by. It is built at the first call and
// shared by all tiles, so it must hold nothing that belongs to one tile.
const engine::CallTable* UIUnitItem::Callables() const {
    static const engine::CallTable table = engine::CallTable::Of<UIUnitItem>()
                                               .Add("ClickTrain", &UIUnitItem::ClickTrain)
                                               .Add("OnButtonInfo", &UIUnitItem::OnButtonInfo)
                                               .Add("OnMouseUp", &UIUnitItem::OnMouseUp);
    return &table;
}

// --- queue tile ---

void UIUnitQueItem::OnCopied(const engine::CopyMap& map) {
    uiTraining = map.Map(uiTraining);
    UnitIcon = map.Map(UnitIcon);
    Progress = map.Map(Progress);
    Count = map.Map(Count);
    TimeLeft = map.Map(TimeLeft);
}

// The tile becomes a co-owner of the entry, so Update can still read it after the building has
// dropped it from the queue.
void UIUnitQueItem::Init(UIDialogTraining& dialog, std::shared_ptr<GenQueItem> entry) {
    Initialized = true;
    uiTraining = &dialog;
    item = std::move(entry);
    if (item) SetCardPicture(UnitIcon.Get(), item->unitID);
}

void UIUnitQueItem::Update() {
    if (!Initialized || !item) return;
    // An entry without an army type counts as taking 10 seconds.
    float total = item->at != nullptr ? static_cast<float>(item->at->TrainingTime) : 10.0f;
    // With a total of 20 and 5 seconds left the bar stands at 15 / 20 = 0.75. A total of 0 gives a
    // full bar instead of a division by zero.
    if (auto* bar = Progress.Get()) bar->SetFillAmount(total > 0.0f ? (total - item->timeLeft) / total : 1.0f);
    if (auto* t = TimeLeft.Get()) t->SetText(HXNumber::SecToString(static_cast<long long>(item->timeLeft)));
    if (auto* t = Count.Get()) t->SetText(std::to_string(item->Count) + "x");
}

// Asks for one unit less, not for the whole entry to go. The entry itself is passed on, and the
// dialog takes the card's id from it.
void UIUnitQueItem::OnButtonClicked() {
    if (auto* dialog = uiTraining.Get(); dialog != nullptr && item) dialog->UnitGenRemove(*item);
}

const engine::CallTable* UIUnitQueItem::Callables() const {
    static const engine::CallTable table =
        engine::CallTable::Of<UIUnitQueItem>().Add("OnButtonClicked", &UIUnitQueItem::OnButtonClicked);
    return &table;
}

// --- trained tile ---

void uiUnitTrained::OnCopied(const engine::CopyMap& map) {
    Level = map.Map(Level);
    Amount = map.Map(Amount);
    Icon = map.Map(Icon);
    Joined = map.Map(Joined);
}

// Energy serves as the amount here: 12 shows as x12, and at 0 or less the tile is dimmed. An id
// the player does not own leaves the tile as the template made it.
void uiUnitTrained::Init(int unitID) {
    const Role* role = OwnedCard(unitID);
    if (role == nullptr) return;
    if (auto* joined = Joined.Get()) joined->SetActive(role->Base.Slot > 0);
    GetWorld().GetLog().Info("{} card lock {}", unitID, role->Base.Energy <= 0 ? "True" : "False");
    if (role->Base.Energy <= 0) Disable(GetEntity(), Icon.Get());
    SetCardPicture(Icon.Get(), unitID);
    if (auto* t = Level.Get()) t->SetText(std::to_string(role->Base.Level));
    if (auto* t = Amount.Get()) t->SetText("x" + std::to_string(role->Base.Energy));
}

// --- unit page ---

UIDialogUnitInfo* UIDialogUnitInfo::instance(engine::World& world) {
    return engine::WorldInstance<UIDialogUnitInfo>::Of(world);
}
UIDialogUnitInfo* UIDialogUnitInfo::instance() { return engine::WorldInstance<UIDialogUnitInfo>::TryCurrent(); }

void UIDialogUnitInfo::Show(int id) {
    if (auto* page = instance()) page->_Show(id);
}

void UIDialogUnitInfo::Awake() { engine::WorldInstance<UIDialogUnitInfo>::Set(*this); }

void UIDialogUnitInfo::OnCopied(const engine::CopyMap& map) {
    scriptUITraining = map.Map(scriptUITraining);
    Dialog = map.Map(Dialog);
    textTitle = map.Map(textTitle);
}

// The id -1 means no unit: the panel is moved 720 down instead of being switched off, and any
// other id brings it back to 0.
void UIDialogUnitInfo::_Show(int id) {
    unitID = id;
    Reset();
    if (auto* panel = Dialog.Get()) engine::ui::RectOf(panel->GetEntity()).SetAnchoredPosition({0.0f, unitID == -1 ? -720.0f : 0.0f});
}

void UIDialogUnitInfo::Reset() {
    // For -1 the last title and army type stay as they are, as there is nothing to look up.
    if (unitID == -1) return;
    auto* db = HDDatabase::instance(GetWorld());
    at = db != nullptr ? db->GetArmyType(0) : nullptr;
    if (at != nullptr) {
        if (auto* t = textTitle.Get()) t->SetText(at->Name);
    }
}

void UIDialogUnitInfo::OnButtonBack() {
    if (auto* dialog = scriptUITraining.Get()) dialog->UnitInfo(-1);
}

void UIDialogUnitInfo::OnButtonExit() {
    if (auto* dialog = scriptUITraining.Get()) dialog->_Hide();
}

const engine::CallTable* UIDialogUnitInfo::Callables() const {
    static const engine::CallTable table = engine::CallTable::Of<UIDialogUnitInfo>()
                                               .Add("OnButtonBack", &UIDialogUnitInfo::OnButtonBack)
                                               .Add("OnButtonExit", &UIDialogUnitInfo::OnButtonExit);
    return &table;
}

// --- the dialog ---

UIDialogTraining::UIDialogTraining(const UIDialogTraining& other)
    : UIDialogBase(other),
      TrainingInfo(other.TrainingInfo),
      CapacityInfo(other.CapacityInfo),
      TimeLeft(other.TimeLeft),
      GemCount(other.GemCount),
      Progresslabel(other.Progresslabel),
      Armylabel(other.Armylabel),
      TrainedTittle(other.TrainedTittle),
      prefUnitItem(other.prefUnitItem),
      prefUnitQueItem(other.prefUnitQueItem),
      prefUnitTrained(other.prefUnitTrained),
      rtUnitList(other.rtUnitList),
      rtUnitQueList(other.rtUnitQueList),
      rtUnitArmyList(other.rtUnitArmyList),
      scriptUnitInfo(other.scriptUnitInfo),
      ProgressPanel(other.ProgressPanel),
      ArmyPanel(other.ArmyPanel),
      InstantBtn(other.InstantBtn),
      CloseBtn(other.CloseBtn),
      BackHomeBtn(other.BackHomeBtn) {}

// The copy constructor takes over only the base and the layout handles, so the building and the
// queue tiles do not carry over from the source. The same handles are mapped here, and a new one
// has to be added in both places.
void UIDialogTraining::OnCopied(const engine::CopyMap& map) {
    UIDialogBase::OnCopied(map);
    for (auto* h : {&TrainingInfo, &CapacityInfo, &TimeLeft, &GemCount, &Progresslabel, &Armylabel, &TrainedTittle}) *h = map.Map(*h);
    for (auto* h : {&prefUnitItem, &prefUnitQueItem, &prefUnitTrained, &ProgressPanel, &ArmyPanel}) *h = map.Map(*h);
    for (auto* h : {&rtUnitList, &rtUnitQueList, &rtUnitArmyList}) *h = map.Map(*h);
    for (auto* h : {&InstantBtn, &CloseBtn, &BackHomeBtn}) *h = map.Map(*h);
    scriptUnitInfo = map.Map(scriptUnitInfo);
}

UIDialogTraining* UIDialogTraining::instance(engine::World& world) {
    return engine::WorldInstance<UIDialogTraining>::Of(world);
}
UIDialogTraining* UIDialogTraining::instance() { return engine::WorldInstance<UIDialogTraining>::TryCurrent(); }

void UIDialogTraining::Show(Building& b) {
    if (auto* dialog = instance()) dialog->_Show(b);
}

// One gem for each full minute and never less than one. The added second moves the step: 118
// seconds give 119 / 60 = 1, while 119 give 120 / 60 = 2.
int UIDialogTraining::InstantGems(int secondsLeft) {
    int t = secondsLeft + 1;
    return t < 60 ? 1 : t / 60;
}

// Registers the dialog both as the world's instance and with its town neighbours, sets the
// captions that do not change later, and then switches it off until it is shown.
void UIDialogTraining::Awake() {
    auto& world = GetWorld();
    engine::WorldInstance<UIDialogTraining>::Set(*this);
    TownNeighbours::Of(world).Training = *this;
    if (auto* t = Progresslabel.Get()) t->SetText(text_table::Text("Progress"));
    if (auto* t = Armylabel.Get()) t->SetText(text_table::Text("Army"));
    if (auto* t = TrainedTittle.Get()) t->SetText(text_table::Text("Trained"));
    GetEntity().SetActive(false);
}

void UIDialogTraining::_Show(Building& b) {
    // The building has to be set before Reset, which reads the queue through it.
    building = &b;
    Reset();
    ShowProcess();
}

// Places the tile at the given index, 100 to the left for each step, so index 3 lands at x = -300.
// Null means that the template, the list or the tile's component is missing, and then nothing is
// added to queItems.
UIUnitQueItem* UIDialogTraining::AddQueueTile(std::shared_ptr<GenQueItem> entry, std::size_t index) {
    engine::Entity* pref = prefUnitQueItem.Get();
    auto* list = rtUnitQueList.Get();
    if (pref == nullptr || list == nullptr) return nullptr;
    engine::Entity* tile = AddTile(GetWorld(), *pref, *list, {static_cast<float>(index) * -100.0f, 0.0f});
    if (tile == nullptr) return nullptr;
    auto* queue = tile->GetComponent<UIUnitQueItem>();
    if (queue == nullptr) return nullptr;
    queue->Init(*this, std::move(entry));
    queItems.emplace_back(queue);
    return queue;
}

// Rebuilds both lists from the current state. The queue handles are cleared before their tiles are
// destroyed, so queItems holds only tiles made below.
void UIDialogTraining::Reset() {
    auto& world = GetWorld();
    auto& log = world.GetLog();
    queItems.clear();
    auto* db = HDDatabase::instance(GetWorld());
    bt = db != nullptr ? db->GetBuildingType(7) : nullptr;
    // Supplies the maximum in the text that Update writes; while it is null the maximum shows as
    // 0.
    bd = bt != nullptr ? bt->GetDefine(1) : nullptr;
    for (auto* list : {rtUnitQueList.Get(), rtUnitList.Get()}) {
        if (list == nullptr) continue;
        for (engine::Transform* child : list->GetTransform().Children()) world.Destroy(child->GetEntity());
    }
    if (Building* camp = building.Get()) {
        for (std::size_t i = 0; i < camp->queUnitGen.size(); ++i) {
            const auto& entry = camp->queUnitGen[i];
            if (!entry) continue;
            // The position comes from the number of tiles and not from i, so a null entry leaves
            // no gap in the row.
            AddQueueTile(entry, queItems.size());
            log.Info("queItems.Add {}unitID:{}", queItems.size(), entry->unitID);
        }
    }
    // Deck cards come first, by slot, and the rest follow in the order of the game's card list.
    // ExcludedCard is left out of both parts.
    std::vector<int> order;
    auto deck = DeckCards();
    for (const Role* role : deck) {
        if (role->Base.RoleId != ExcludedCard) order.push_back(role->Base.RoleId);
    }
    auto* data = DataManager::Instance(GetWorld());
    const auto* all = data != nullptr ? &data->ListAllCardInGame : nullptr;
    if (all != nullptr) {
        for (int id : *all) {
            if (id == ExcludedCard) continue;
            // Deck cards are already in the order, and without this test they would get a second
            // tile.
            bool inDeck = std::any_of(deck.begin(), deck.end(), [id](const Role* r) { return r->Base.RoleId == id; });
            if (!inDeck) order.push_back(id);
        }
    }
    log.Info("khoi tao ds hero {}", all != nullptr ? all->size() : 0);
    engine::Entity* pref = prefUnitItem.Get();
    auto* list = rtUnitList.Get();
    if (pref == nullptr || list == nullptr) return;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Two rows, filled column by column.
        glm::vec2 at{static_cast<float>(k / 2) * 160.0f, static_cast<float>(k % 2) * -160.0f};
        // For example k = 5 is column 2, row 1, which is (320, -160).
        engine::Entity* tile = AddTile(world, *pref, *list, at);
        if (auto* item = tile != nullptr ? tile->GetComponent<UIUnitItem>() : nullptr) item->Init(*this, order[k]);
    }
    const int n = static_cast<int>(order.size());
    // The number of columns is rounded up, so 7 cards need 4 columns and a width of 640.
    list->SetSizeDelta({static_cast<float>((n + 1) / 2 * 160), 310.0f});
}

// Adds up the time of all entries, as the queue is priced as a whole. The sum is kept in 64 bits
// and capped, so that a large total does not wrap in the cast to int.
int UIDialogTraining::QueueSecondsLeft() const {
    long long sum = 0;
    if (Building* camp = building.Get()) {
        for (const auto& entry : camp->queUnitGen) {
            if (entry) sum += entry->GetGenLeftTime();
        }
    }
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

// Moves the scene's one hand under the given parent. Position and scale are set last because both
// are relative to the new parent. Without a scene, hand or parent nothing moves.
void UIDialogTraining::PlaceHand(engine::Transform* parent, glm::vec3 local) {
    auto* scene = SceneTown::instance(GetWorld());
    engine::Entity* hand = scene != nullptr ? scene->Hand.Get() : nullptr;
    if (hand == nullptr || parent == nullptr) return;
    hand->SetActive(true);
    auto& tr = hand->GetTransform();
    tr.SetParent(nullptr);
    tr.SetParent(parent);
    tr.SetLocalPosition(local);
    tr.SetLocalScale(glm::vec3(1.0f));
}

void UIDialogTraining::Update() {
    // While the message box is showing, Escape is left to it and this dialog stays open.
    if (GetWorld().GetInput().KeyPressedThisFrame("Escape") && !UIDialogMessage::IsShow()) {
        _Hide();
        return;
    }
    int troops = 0;
    if (Building* camp = building.Get()) {
        for (const auto& entry : camp->queUnitGen) {
            // Counts units and not entries: entries of 4 and 3 give 7.
            if (entry) troops += entry->Count;
        }
    }
    if (auto* t = TrainingInfo.Get()) {
        t->SetText("Train Troops " + std::to_string(troops) + "/" + std::to_string(bd != nullptr ? bd->TrainingQueueMax : 0));
    }
    if (auto* t = CapacityInfo.Get()) t->SetText("");
    // The same figure feeds the time text and the gem price, so the two agree within a frame.
    const int left = QueueSecondsLeft();
    if (auto* t = TimeLeft.Get()) t->SetText(HXNumber::SecToString(left));
    // The guided step of a new player always succeeds, whatever gems they hold.
    if (auto* t = GemCount.Get()) t->SetText(std::to_string(TutorStep() == 3 ? 0 : InstantGems(left)));
    if (TutorStep() != 3) return;
    // At 15 the hand is put on the instant button in each frame. Once OnButtonInstant has set 16,
    // this method leaves the hand alone.
    if (CountClick >= 15) {
        if (CountClick == 15) PlaceHand(InstantBtn.Get(), {-47.0f, -30.0f, 0.0f});
        return;
    }
    // The hand changes cards every five clicks: tile 2 from 5 to 9 and tile 3 from 10 to 14. Below
    // 5 indexCard keeps the value it had.
    if (CountClick >= 10) indexCard = 3;
    else if (CountClick >= 5) indexCard = 2;
    auto* list = rtUnitList.Get();
    if (list == nullptr) return;
    std::vector<engine::Transform*> tiles;
    for (engine::Transform* child : list->GetTransform().Children()) {
        // Tiles destroyed by Reset may still be among the children, and counting them would shift
        // the tile that indexCard points at.
        if (!child->GetEntity().IsDestroyed()) tiles.push_back(child);
    }
    // With too few tiles the hand stays where it is.
    if (indexCard < static_cast<int>(tiles.size())) PlaceHand(tiles[static_cast<std::size_t>(indexCard)], {53.0f, -60.0f, 0.0f});
}

// The tutorial can refuse the call: step 3 never closes here, and step 4 waits for CountClick to
// reach 16. ClickTrain stops at 15, so that value comes from OnButtonInstant.
void UIDialogTraining::Hide() {
    const int step = TutorStep();
    if (step == 3) return;
    if (step == 4) {
        if (CountClick < 16) return;
        PlaceHand(BackHomeBtn.Get(), {-47.0f, -30.0f, 0.0f});
        // Passing null clears the selected building, so the town is left without a selection when
        // the dialog goes.
        if (auto* scene = SceneTown::instance(GetWorld())) scene->BuildingSelect(nullptr);
        GetWorld().GetLog().Info("hide training");
    }
    if (auto* scene = SceneTown::instance(GetWorld())) scene->Save();
    _Hide();
    GetWorld().GetLog().Info("save trani");
}

void UIDialogTraining::OnButtonOk() { _Hide(); }

void UIDialogTraining::ShowProgressPanel() {
    if (auto* o = ArmyPanel.Get()) o->SetActive(false);
    if (auto* o = ProgressPanel.Get()) o->SetActive(true);
}

// Builds the list anew at each opening, so amounts, levels and deck marks are those of that moment
// and do not change while the panel stays open.
void UIDialogTraining::ShowArmyPanel() {
    auto& world = GetWorld();
    if (auto* o = ArmyPanel.Get()) o->SetActive(true);
    if (auto* o = ProgressPanel.Get()) o->SetActive(false);
    auto* list = rtUnitArmyList.Get();
    engine::Entity* pref = prefUnitTrained.Get();
    if (list == nullptr || pref == nullptr) return;
    for (engine::Transform* child : list->GetTransform().Children()) world.Destroy(child->GetEntity());
    // Deck cards come first by slot, then the other owned cards in the order of the user's list.
    // Cards the player does not own have no tile here.
    std::vector<const Role*> cards = DeckCards();
    for (const Role* role : OwnedCards()) {
        if (role->Base.Slot == 0) cards.push_back(role);
    }
    for (std::size_t k = 0; k < cards.size(); ++k) {
        // Four a row.
        glm::vec2 at{static_cast<float>(k % 4) * 160.0f, static_cast<float>(k / 4) * -160.0f};
        // For example k = 5 is column 1, row 1, which is (160, -160).
        engine::Entity* tile = AddTile(world, *pref, *list, at);
        if (auto* trained = tile != nullptr ? tile->GetComponent<uiUnitTrained>() : nullptr) trained->Init(cards[k]->Base.RoleId);
    }
    // The division is a whole-number one, so the height grows by 310 for each full eight cards,
    // which is two rows: 7 cards give 310, 8 give 620 and 20 give 930.
    list->SetSizeDelta({160.0f, static_cast<float>(cards.size() / 8) * 310.0f + 310.0f});
}

// The building changes the queue first and returns the entry concerned. A new tile is made only
// when none shows this card; an existing one picks up the new count in its own Update.
void UIDialogTraining::UnitGenAdd(int unitID) {
    auto& log = GetWorld().GetLog();
    Building* camp = building.Get();
    if (camp == nullptr) return;
    log.Info("UnitCreate {}", unitID);
    GenQueItem& entry = camp->UnitGenAdd(unitID, 1);
    int index = -1;
    for (std::size_t i = 0; i < queItems.size(); ++i) {
        auto* tile = queItems[i].Get();
        // A handle whose tile is gone gives null and is passed over.
        if (tile != nullptr && tile->item && tile->item->unitID == unitID) {
            index = static_cast<int>(i);
            break;
        }
    }
    log.Info("UnitCreate idx:{}", index);
    if (index != -1) return;
    // The building returns a reference, but the tile needs shared ownership, so the owning pointer
    // is looked up by address.
    for (const auto& shared : camp->queUnitGen) {
        if (shared.get() == &entry) {
            AddQueueTile(shared, queItems.size());
            log.Info("queItems.Add {}unitID:{}", queItems.size(), unitID);
            break;
        }
    }
}

// Takes one unit from the building's queue and leaves the tiles alone; a tile goes away through
// ItemRemove.
void UIDialogTraining::UnitGenRemove(GenQueItem& entry) {
    if (Building* camp = building.Get()) camp->UnitGenRemove(entry.unitID, 1);
}

// Takes out the first tile that shows the card and closes the gap it leaves. A card without a tile
// changes nothing.
void UIDialogTraining::ItemRemove(int unitID) {
    auto& log = GetWorld().GetLog();
    log.Info("ItemRemove {}", unitID);
    log.Info("queItems.Count {}", queItems.size());
    // Dead handles have to go first, because the search and the loop below use the remaining ones
    // without testing them.
    std::erase_if(queItems, [](const auto& h) { return !h; });
    auto found = std::find_if(queItems.begin(), queItems.end(),
                              [&](const auto& h) { return h->item && h->item->unitID == unitID; });
    if (found == queItems.end()) return;
    const auto index = static_cast<std::size_t>(found - queItems.begin());
    for (std::size_t j = index + 1; j < queItems.size(); ++j) {
        // Each later tile moves up one place: the one at index 3 goes from -300 to -200.
        engine::ui::RectOf(queItems[j]->GetEntity()).SetAnchoredPosition({static_cast<float>(j - 1) * -100.0f, 0.0f});
    }
    log.Info("queItems.RemoveAt {}unitID:{}", index, unitID);
    // The entity is reached through the handle, so it is destroyed before the handle is erased.
    GetWorld().Destroy(queItems[index]->GetEntity());
    queItems.erase(queItems.begin() + static_cast<std::ptrdiff_t>(index));
}

void UIDialogTraining::TrainingItemRemove(int unitID) { ItemRemove(unitID); }

// Pays to finish the whole queue at once. An empty queue returns before anything is charged, and
// too few gems bring up a message and leave the queue as it was.
void UIDialogTraining::OnButtonInstant() {
    GetWorld().GetLog().Info("OnButtonInstant ");
    Building* camp = building.Get();
    if (camp == nullptr || camp->queUnitGen.empty()) return;
    auto* label = GemCount.Get();
    // The price is read back from the label, so the player pays the figure on the screen, which is
    // 0 during step 3. Update therefore has to keep writing it as a bare number.
    const int price = label != nullptr ? engine::TryParseInt(label->Text()).value_or(0) : 0;
    auto& gem = SceneTown::Statics().Gem;
    if (gem.Target() < price) {
        Message("NeedMoreGems");
        return;
    }
    gem.ChangeDelta(-price);
    auto* data = DataManager::Instance(GetWorld());
    // The server keeps the gems: a spending it does not hear of comes back with the next load.
    if (price > 0 && data != nullptr && data->NetControl) data->NetControl->SendGoldGems(0, -price);
    for (const auto& entry : camp->queUnitGen) {
        // This only raises a flag on each entry; the entries and their tiles are still there when
        // the method returns.
        if (entry) entry->FinishTraining = true;
    }
    if (TutorStep() != 3 || data == nullptr || !data->User) return;
    // 16 lies past the 15 that Update reacts to, so the hand stays on the close button, and it
    // meets the condition Hide sets for step 4.
    CountClick = 16;
    PlaceHand(CloseBtn.Get(), {-47.0f, -30.0f, 0.0f});
    // The step is changed in the user's record at once and then sent, so the tutorial goes on
    // locally even without a connection.
    data->User->Base.TutorStep = 4;
    if (data->NetControl) data->NetControl->SendUpdateTutorial(4);
}

void UIDialogTraining::UnitInfo(int unitID) { GetWorld().GetLog().Info("UnitInfo {}", unitID); }

void UIDialogTraining::UnitCreated(int unitID) {
    GetWorld().GetLog().Info("UnitCreated {}", unitID);
    GetWorld().GetLog().Info("UnitCreated done");
}

// Lists the methods that can be called by name. Show, Update and the queue methods are not among
// them and are reached from code only.
const engine::CallTable* UIDialogTraining::Callables() const {
    static const engine::CallTable table = engine::CallTable::Of<UIDialogTraining>()
                                               .Add("Hide", &UIDialogTraining::Hide)
                                               .Add("OnButtonOk", &UIDialogTraining::OnButtonOk)
                                               .Add("ShowProgressPanel", &UIDialogTraining::ShowProgressPanel)
                                               .Add("ShowArmyPanel", &UIDialogTraining::ShowArmyPanel)
                                               .Add("OnButtonInstant", &UIDialogTraining::OnButtonInstant);
    return &table;
}

}  // namespace HX
