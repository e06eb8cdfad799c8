/*
 * Runs the command bar as a small state machine polled each frame. Update compares the town's
 * selected building with the visible flag and shows or hides the bar when they disagree. Showing
 * rebuilds the buttons from the building's state, and a click returns through ButtonClicked with
 * the command type captured when the button was made. Because the bar follows the selection, a
 * handler that hides it while the building stays selected gets it back with fresh buttons on a
 * later Update, once no modal dialog is open.
 */
#include "town/ui/UICommand.h"

#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "town/Building.h"
#include "town/HXAudioManager.h"
#include "town/HXGround.h"
#include "town/HXWorkerManager.h"
#include "town/SceneTown.h"
#include "town/TownContext.h"
#include "town/TownNeighbours.h"
#include "kit/HXTween.h"
#include "town/ui/UIDialogInfo.h"
#include "town/ui/UIDialogMessage.h"
#include "town/ui/UIDialogTraining.h"
#include "town/ui/UIDialogUpgradeAsk.h"

#include <glm/common.hpp>

namespace HX {

namespace {

// Held in a slot of the current world instead of a plain static, so the flag belongs to that
// world.
struct UICommandStatics {
    bool Visible = false;
};

using town::TutorStep;

// Gives an empty handle when no child has that name, so a button template may leave parts out.
template <typename T>
engine::Handle<T> ChildOf(engine::Entity& go, std::string_view name) {
    engine::Transform* child = go.GetTransform().Find(name);
    return child != nullptr ? engine::Handle<T>(child->GetEntity().GetComponent<T>()) : engine::Handle<T>();
}

// Any type other than gold and elixir falls through to the gem text, None included.
const char* InsufficientText(PayType type) {
    switch (type) {
    case PayType::Gold: return "InsufficientGold";
    case PayType::Elixir: return "InsufficientElixir";
    default: return "InsufficientGem";
    }
}

}  // namespace

// Finds the parts by child name and fills those that exist. A BuyPrice of 0 means there is no
// price to show: the text is emptied and the pay icon hidden, while 1500 is written as 1,500.
CommandButton::CommandButton(engine::Entity& object, std::string symbol, const std::string& text, PayType type,
                             int buyPrice)
    : go(&object), Symbol(std::move(symbol)), payType(type), BuyPrice(buyPrice) {
    Background = object.GetComponent<engine::ui::Image>();
    Title = ChildOf<engine::ui::Label>(object, "Title");
    Icon = ChildOf<engine::ui::Image>(object, "Icon");
    Price = ChildOf<engine::ui::Label>(object, "Price");
    PriceIcon = ChildOf<engine::ui::Image>(object, "PriceIcon");
    if (auto* title = Title.Get()) title->SetText(text);
    if (auto* icon = Icon.Get()) icon->SetSprite(Symbol);
    if (auto* price = Price.Get()) price->SetText(BuyPrice != 0 ? engine::FormatNumber(BuyPrice, "#,##0") : std::string());
    if (auto* icon = PriceIcon.Get()) {
        std::string path = HDDatabase::GetPayTypeIcon(payType);
        // A pay type without an icon path keeps the sprite the template came with.
        if (!path.empty()) icon->SetSprite(path);
        icon->GetEntity().SetActive(BuyPrice != 0);
    }
}

void CommandButton::Update() {
    HXNumber* counter = SceneTown::Counter(payType);
    auto* price = Price.Get();
    if (counter == nullptr || price == nullptr) return;
    // Compares with the counter's Target. A price equal to it stays white: with a target of 500, a
    // price of 500 is white and 501 is red.
    bool short_ = static_cast<long long>(counter->Target()) < BuyPrice;
    price->SetColor(short_ ? engine::ui::colors::Red : engine::ui::colors::White);
}

UICommand* UICommand::instance(engine::World& world) { return engine::WorldInstance<UICommand>::Of(world); }
UICommand* UICommand::instance() { return engine::WorldInstance<UICommand>::TryCurrent(); }

bool& UICommand::Visible() { return engine::World::Current().Slot<UICommandStatics>().Visible; }

void UICommand::Show(Building& b) {
    if (auto* bar = instance()) bar->_Show(b);
}

void UICommand::Hide() {
    if (auto* bar = instance()) bar->_Hide();
}

// The copy constructor takes over just these two handles, so they are the ones to remap. The
// buttons and the current building belong to the original bar, and a copy starts without them.
void UICommand::OnCopied(const engine::CopyMap& map) {
    prefButton = map.Map(prefButton);
    Info = map.Map(Info);
}

// Registers the bar twice: as the world's UICommand for the static calls, and as the CommandBar
// neighbour for code that knows just that interface.
void UICommand::Awake() {
    auto& world = GetWorld();
    engine::WorldInstance<UICommand>::Set(*this);
    TownNeighbours::Of(world).Command = *this;
}

void UICommand::Start() { Visible() = false; }

// Clears the neighbour entry so that it does not outlive the bar.
void UICommand::OnDestroy() { TownNeighbours::Of(GetWorld()).Command = nullptr; }

bool UICommand::CommandVisible() const { return Visible(); }

void UICommand::CommandShow(Building& b) { Show(b); }

void UICommand::CommandHide() { Hide(); }

void UICommand::DeleteButtonActive(bool on) {
    if (auto* scene = SceneTown::instance(GetWorld())) {
        if (auto* button = scene->DeleteBtn.Get()) button->SetActive(on);
    }
}

void UICommand::Update() {
    auto& s = SceneTown::Statics();
    // While a modal dialog is up the bar is neither opened nor closed. A handler can therefore
    // hide the bar and open a dialog without the still selected building bringing the bar back at
    // once.
    if (!s.isModalShow) {
        Building* selected = s.buildingSelected.Get();
        // The bar opens only from hidden. Moving straight from one selected building to another
        // does not pass through here, as the flag is already true.
        if (selected != nullptr && !Visible()) {
            Show(*selected);
            DeleteButtonActive(true);
        } else if (selected == nullptr && Visible()) {
            Hide();
            DeleteButtonActive(false);
        }
    }
    if (!Visible()) return;
    for (auto& button : Buttons) button->Update();
}

// Builds the bar anew for a building. Reset has to come before the AddButton calls, because
// buttons of the previous showing are still in the list after _Hide.
void UICommand::_Show(Building& b) {
    building = &b;
    Reset();
    Visible() = true;
    auto text = [](std::string_view id) { return text_table::Text(id); };
    if (b.OnceLanded) {
        // A landed building at level 0 has no finished level yet, so it gets no Info button.
        if (b.Level != 0) AddButton("Icons/Info", text("Info"), PayType::None, 0, CommandType::Info);
        if (b.defNext != nullptr) {
            // There are three cases while a next level exists: idle offers Upgrade, a running
            // upgrade offers Cancel and FinishNow, and one already marked completed offers
            // neither.
            if (!b.InUpgrade) {
                PayType type = b.defNext->FirstPriceType();
                AddButton("Icons/UpArrow", text("Upgrade"), type, b.defNext->Price(type), CommandType::Upgrade);
            } else if (!b.UpgradeCompleted) {
                AddButton("Icons/Multiplication", text("Cancel"), PayType::None, 0, CommandType::UpgradeCancel);
                AddButton("Icons/gem", text("FinishNow"), PayType::Gem, b.GetFinishGemCount(), CommandType::UpgradeFinish);
            }
        }
        if (b.Type == 7 && !b.InUpgrade) {
            CommandButton* training = AddButton("Icons/UIP_Item_Sword", text("Tranning"), PayType::Gold, 0, CommandType::Training);
            auto* scene = SceneTown::instance(GetWorld());
            engine::Entity* hand = scene != nullptr ? scene->Hand.Get() : nullptr;
            // At tutorial step 3 the pointing hand becomes a child of the Training button, so it
            // moves along with the button's own tween. Position and scale are set after the parent
            // because they are local to it.
            if (TutorStep() == 3 && hand != nullptr && training != nullptr && training->go) {
                hand->SetActive(true);
                auto& tr = hand->GetTransform();
                tr.SetParent(&training->go->GetTransform());
                tr.SetLocalPosition({-54.0f, -30.0f, 0.0f});
                tr.SetLocalScale(glm::vec3(1.0f));
            }
        }
    } else {
        // A building not landed yet can only be confirmed or dropped, whatever its level.
        AddButton("Icons/CheckedMark", "Ok", PayType::None, 0, CommandType::Create);
        AddButton("Icons/Multiplication", text("Cancel"), PayType::None, 0, CommandType::CreateCancel);
    }
    ButtonReposition();
    if (auto* info = Info.Get()) {
        auto* db = HDDatabase::instance(GetWorld());
        std::string name = db != nullptr ? db->GetBuildingName(b.Type) : std::string();
        info->SetText(text(name) + "  Level " + std::to_string(b.Level));
    }
    // A slide still running from an earlier show or hide would keep writing the same anchored
    // position, so it is stopped before the new one starts.
    StopSequence("TweenMov");
    StartSequence("TweenMov", TweenMov({0.0f, HiddenY}, {0.0f, 0.0f}, 0.2f, 0.0f));
}

// Leaves the buttons in place so that they slide out with the bar; the next _Show destroys them.
// The flag drops at once, before the slide has finished.
void UICommand::_Hide() {
    StopSequence("TweenMov");
    StartSequence("TweenMov", TweenMov({0.0f, 0.0f}, {0.0f, HiddenY}, 0.2f, 0.0f));
    Visible() = false;
}

void UICommand::Reset() {
    if (auto* scene = SceneTown::instance(GetWorld())) {
        // The hand may be a child of the Training button. It is detached first, since destroying
        // the button would take the hand with it.
        if (auto* hand = scene->Hand.Get()) hand->GetTransform().SetParent(nullptr);
    }
    for (auto& button : Buttons) {
        if (auto* object = button->go.Get()) GetWorld().Destroy(*object);
    }
    Buttons.clear();
}

// Makes a button from the template and wires its click. Returns null when there is no template or
// the copy fails; otherwise the bar owns the result, and the pointer holds until the next Reset.
CommandButton* UICommand::AddButton(const std::string& symbol, const std::string& text, PayType payType,
                                    int buyPrice, CommandType ct) {
    engine::Entity* pref = prefButton.Get();
    if (pref == nullptr) {
        GetWorld().GetLog().Error("the command bar has no button template");
        return nullptr;
    }
    engine::Entity* object = GetWorld().Instantiate(*pref, &GetTransform());
    if (object == nullptr) return nullptr;
    object->GetTransform().SetLocalScale(glm::vec3(1.0f));
    object->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    Buttons.push_back(std::make_unique<CommandButton>(*object, symbol, text, payType, buyPrice));
    if (auto* button = object->GetComponent<engine::ui::Button>()) {
        // Drops listeners and calls the new button may carry from the template, so that a click
        // triggers just the command given here.
        button->OnClick().RemoveAllListeners();
        button->OnClick().RemoveAllCalls();
        // A handle is captured instead of this, so a click arriving after the bar is destroyed
        // does nothing.
        engine::Handle<UICommand> self(this);
        button->OnClick().AddListener([self, ct] {
            if (auto* bar = self.Get()) bar->ButtonClicked(ct);
        });
    }
    return Buttons.back().get();
}

void UICommand::ButtonReposition() {
    const float n = static_cast<float>(Buttons.size());
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        engine::Entity* object = Buttons[i]->go.Get();
        if (object == nullptr) continue;
        // Centres the row around x = 0: three buttons stand at -120, 0 and 120, two at -60 and 60.
        float x = (static_cast<float>(i) - (n - 1.0f) / 2.0f) * ButtonSpacing;
        auto* tween = HXTween::position(*object, 0.2f, {x, -100.0f, 0.0f}, {x, 80.0f, 0.0f});
        // Each button starts 0.1 s after the one to its left, which makes them rise one after
        // another.
        tween->delay = static_cast<float>(i) * 0.1f;
    }
}

engine::Sequence UICommand::TweenMov(glm::vec2 from, glm::vec2 to, float time, float delay) {
    if (delay > 0.01f) co_await engine::Seconds{delay};
    auto& rect = engine::ui::RectOf(GetEntity());
    float age = 0.0f;
    // The start position is set before the first wait, so the bar does not stay at its old place
    // for a step.
    rect.SetAnchoredPosition(from);
    while (true) {
        co_await engine::Seconds{0.03f};
        age += 0.03f;
        // For a time of 0.2 the ratio is 0.9 after six steps and 1.05 after the seventh, which
        // ends the loop. The min keeps that last step from passing the target. The time must be
        // above zero, as it is the divisor.
        float ratio = age / time;
        rect.SetAnchoredPosition(glm::mix(from, to, std::min(ratio, 1.0f)));
        if (ratio > 1.0f) {
            rect.SetAnchoredPosition(to);
            co_return;
        }
    }
}

// Carries out a command on the building the bar was last shown for. It is looked up through its
// handle at click time, and a click does nothing beyond its sound if the building or the scene is
// gone.
void UICommand::ButtonClicked(CommandType ct) {
    HXAudioManager::SoundPlay(6);
    Building* b = building.Get();
    SceneTown* scene = SceneTown::instance(GetWorld());
    if (b == nullptr || scene == nullptr) return;
    auto text = [](std::string_view id) { return text_table::Text(id); };
    // A pending building accepts only Ok and Cancel; the return keeps it away from the commands
    // for landed ones.
    if (!b->OnceLanded) {
        if (ct == CommandType::CreateCancel) {
            Hide();
            scene->BuildingDelete();
        } else if (ct == CommandType::Create) {
            Create(*b);
        }
        return;
    }
    switch (ct) {
    case CommandType::Info:
        // Info and Upgrade are ignored until tutorial step 5, while Training stays usable because
        // step 3 points at it.
        if (TutorStep() < 5) return;
        Hide();
        DeleteButtonActive(false);
        UIDialogInfo::Show(*b);
        return;
    case CommandType::Upgrade: {
        if (TutorStep() < 5) return;
        auto* workers = HXWorkerManager::instance(GetWorld());
        // A missing worker manager counts as no free worker, so no upgrade is offered without one.
        if (workers == nullptr || !workers->WorkerAvailable()) {
            UIDialogMessage::Show(text("WorkerBusy"), "Ok", text("NoWorkerAvailable"), nullptr, nullptr);
            return;
        }
        Hide();
        DeleteButtonActive(false);
        UIDialogUpgradeAsk::Show(*b);
        return;
    }
    case CommandType::UpgradeCancel: {
        // The answer comes later through the callback, when the bar may no longer exist, hence the
        // handle.
        engine::Handle<UICommand> self(this);
        UIDialogMessage::Show(text("CancelUpgradeInfo"), "Yes,No", text("CancelUpgradeTittle"), nullptr,
                              [self](int result) {
                                  if (auto* bar = self.Get()) bar->MessageBoxResultUpgradeCancel(result);
                              });
        return;
    }
    case CommandType::UpgradeFinish: {
        // The gem cost is asked again at the click, because the BuyPrice on the button dates from
        // when the bar was shown. Exactly enough gems is accepted.
        int gems = b->GetFinishGemCount();
        auto& s = SceneTown::Statics();
        if (s.Gem.Target() >= gems) {
            s.Gem.ChangeDelta(-gems);
            if (auto* data = DataManager::Instance(GetWorld()); data != nullptr && data->NetControl) {
                // The server gets the same change as the local counter: no gold, and the gem cost
                // as a negative number.
                data->NetControl->SendGoldGems(0, -gems);
            }
            b->UpgradeCompleted = true;
            Hide();
            DeleteButtonActive(false);
        } else {
            UIDialogMessage::Show(text("NeedMoreGemToDo"), "Ok", text("NeedMoreGems"), nullptr, nullptr);
        }
        return;
    }
    case CommandType::Training:
        Hide();
        DeleteButtonActive(false);
        UIDialogTraining::Show(*b);
        return;
    default: return;
    }
}

// Confirms a pending building. The checks that can refuse come first, so a refusal leaves the
// building and the bar as they were; after them the bar hides, the building lands, and the town is
// saved before a worker is assigned.
void UICommand::Create(Building& pending) {
    SceneTown* scene = SceneTown::instance(GetWorld());
    auto* db = HDDatabase::instance(GetWorld());
    auto& log = GetWorld().GetLog();
    // A building that cannot stand here stays pending: nothing is paid, landed or sent.
    if (!pending.Landable || scene == nullptr) return;
    const int level = pending.Level;
    // A building without build time comes at level 1 and is paid before it lands; one that the
    // town cannot pay in full stays pending with Ok and Cancel.
    if (level == 1) {
        auto def = db != nullptr ? db->GetBuildingDef(pending.Type, 1) : nullptr;
        PayType missing = pending.PayforBuild(def.get());
        // PayforBuild answers with the pay type that was short, and None means the price was paid.
        if (missing != PayType::None) {
            UIDialogMessage::Show(text_table::Text(InsufficientText(missing)), "Ok", std::string("Error"), nullptr, nullptr);
            return;
        }
    }
    Hide();
    scene->BuildingLandUnselect();
    log.Info("tao moi {}", level);
    // Level 0 starts its build as an upgrade towards the first level, while a building already at
    // a level has the capacities checked instead.
    if (level != 0) {
        scene->CapacityCheck();
    } else {
        log.Info("tao moi");
        pending.Upgrade();
    }
    auto* workers = HXWorkerManager::instance(GetWorld());
    // Both workers are added before SetWorker runs below, so they already exist when the new
    // building asks for one.
    if (pending.Type == 1 && workers != nullptr) {
        workers->AddWorker();
        workers->AddWorker();
    }
    if (pending.Type == 2) ExtendWall(pending);
    scene->Save();
    if (workers != nullptr) workers->SetWorker(pending);
}

// Offers the next piece after a type 2 building is placed, continuing the line it forms. It gives
// up quietly when the price check fails or the count has reached its maximum, so no piece is added
// that could not be kept.
void UICommand::ExtendWall(Building& placed) {
    auto* db = HDDatabase::instance(GetWorld());
    HXGround* g = placed.ground.Get();
    SceneTown* scene = SceneTown::instance(GetWorld());
    if (db == nullptr || g == nullptr || scene == nullptr) return;
    auto def = db->GetBuildingDef(2, 1);
    if (def == nullptr || !def->PriceInfoCheck(nullptr)) return;
    if (g->GetBuildingCount(2) >= g->GetBuildingCountMax(2)) return;
    Building* wall = g->BuildingAdd(2, 1);
    if (wall == nullptr) return;
    const int x = static_cast<int>(placed.tilePos.x), y = static_cast<int>(placed.tilePos.y);
    struct Side {
        int dx, dy;
    };
    constexpr Side sides[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    Side put{-1, 0};
    for (const Side& side : sides) {
        Building* other = g->GetBuilding(x + side.dx, y + side.dy);
        // The lookup can hit the placed building itself, which must not count as its own
        // neighbour.
        if (other != nullptr && other != &placed && other->Type == 2) {
            // The new piece goes opposite the neighbour: placed at (5, 5) with one at (5, 4), it
            // goes to (5, 6). The first match in the order of sides wins, and without a neighbour
            // it goes to (4, 5).
            put = {-side.dx, -side.dy};
            break;
        }
    }
    wall->Move(x + put.dx, y + put.dy);
    // The target tile was not tested for being free, so the landable state is worked out after the
    // move. Create refuses to land the piece while that state is false.
    wall->CheckLandable();
    scene->BuildingSelect(wall);
}

void UICommand::MessageBoxResultUpgradeCancel(int result) {
    GetWorld().GetLog().Info("cancel upgrade click");
    HXAudioManager::SoundPlay(6);
    // 0 is the first choice of "Yes,No"; any other result keeps the upgrade running.
    if (result != 0) return;
    Building* b = building.Get();
    if (b == nullptr) return;
    b->UpgradeCancel();
    Hide();
    DeleteButtonActive(false);
    // At level 0 the cancelled upgrade was the first build, so nothing remains to keep and the
    // building is deleted.
    if (b->Level == 0) {
        if (auto* scene = SceneTown::instance(GetWorld())) scene->BuildingDelete();
    }
}

}  // namespace HX
