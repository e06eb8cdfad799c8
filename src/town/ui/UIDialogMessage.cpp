/*
 * Runs a message box from a static request to the single callback that reports the answer. _Show
 * stores the callback, builds the buttons and texts and resets the state, and the next Update
 * measures the filled-in text and fits the panel around it. A button click records its index while
 * Escape leaves the result at -1, and both paths end in Close, which passes the result on and
 * hides the box. Initialized and InHiding carry the state between these calls, so one showing goes
 * through _Show, Update and Close in that order.
 */
#include "town/ui/UIDialogMessage.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace HX {

UIDialogMessage* UIDialogMessage::instance(engine::World& world) {
    return engine::WorldInstance<UIDialogMessage>::Of(world);
}
UIDialogMessage* UIDialogMessage::instance() { return engine::WorldInstance<UIDialogMessage>::TryCurrent(); }

// A copied dialog starts with handles to the source's parts, so each one is swapped for its
// counterpart in the copy. A handle added to the class needs a line here as well.
void UIDialogMessage::OnCopied(const engine::CopyMap& map) {
    UIDialogBase::OnCopied(map);
    Title = map.Map(Title);
    Message = map.Map(Message);
    Icon = map.Map(Icon);
    Button = map.Map(Button);
    for (auto* r : {&trDialog, &trTitlebar, &trMessages, &trButtons}) *r = map.Map(*r);
}

void UIDialogMessage::Awake() {
    engine::WorldInstance<UIDialogMessage>::Set(*this);
    SetModal = false;  // the message box never touches the town's modal flag
    GetEntity().SetActive(false);
}

void UIDialogMessage::Show(const std::string& message, std::string_view buttons, std::optional<std::string> title,
                           const engine::Sprite* spr, std::function<void(int)> onFinished) {
    if (auto* box = instance()) {
        box->_Show(message, buttons, std::move(title), spr, std::move(onFinished));
    } else {
        engine::World::Current().GetLog().Warning("no town message box for \"{}\"", message);
    }
}

void UIDialogMessage::Hide() {
    if (auto* box = instance()) box->Close();
}

bool UIDialogMessage::IsShow() {
    auto* box = instance();
    // Turns true at the first Update after _Show, not at the call itself, and is already false
    // while the callback runs.
    return box != nullptr && box->Initialized;
}

void UIDialogMessage::_Show(const std::string& message, std::string_view buttons, std::optional<std::string> title,
                            const engine::Sprite* spr, std::function<void(int)> onFinished) {
    onFinish = std::move(onFinished);
    SetUpButtons(buttons);
    SetUpData(message, title, spr);
    // -1 remains the answer unless a button overwrites it. Clearing both flags makes the next
    // Update do the layout and lets Close run again.
    result = -1;
    Initialized = false;
    InHiding = false;
    ShowProcess();
}

// The template stays and serves as button 0, while the row's other children are destroyed and the
// further buttons are made again as copies of it.
void UIDialogMessage::SetUpButtons(std::string_view texts) {
    auto* templateButton = Button.Get();
    if (templateButton == nullptr) return;
    auto& world = GetWorld();
    engine::Transform* row = templateButton->GetTransform().Parent();
    if (auto* buttons = trButtons.Get(); row == nullptr && buttons != nullptr) row = &buttons->GetTransform();
    if (row != nullptr) {
        for (engine::Transform* child : row->Children()) {
            if (child != &templateButton->GetTransform()) world.DestroyImmediate(child->GetEntity());
        }
    }
    std::vector<std::string> captions;
    std::size_t start = 0;
    // "Yes,No" is cut at index 3 into "Yes" and "No". A text without a comma gives one caption, so
    // ButtonCount is at least 1.
    while (true) {
        auto comma = texts.find(',', start);
        captions.emplace_back(texts.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    ButtonCount = static_cast<int>(captions.size());
    engine::Handle<UIDialogMessage> self(this);
    for (int i = 0; i < ButtonCount; ++i) {
        engine::ui::Button* button = templateButton;
        if (i == 0) {
            // The template outlives a showing, so its earlier listener has to go or one click
            // would be answered twice.
            button->OnClick().RemoveAllListeners();
        } else {
            engine::Entity* copy = world.Instantiate(templateButton->GetEntity(), row);
            button = copy != nullptr ? copy->GetComponent<engine::ui::Button>() : nullptr;
            if (button == nullptr) continue;
            button->OnClick().RemoveAllListeners();
        }
        if (engine::Transform* text = button->GetTransform().Find("Text")) {
            if (auto* label = text->GetEntity().GetComponent<engine::ui::Label>()) label->SetText(captions[static_cast<std::size_t>(i)]);
        }
        // The listener holds a handle instead of a raw pointer, so a click that comes after the
        // box is gone does nothing. A click during closing must not change the result.
        button->OnClick().AddListener([self, i] {
            if (auto* box = self.Get()) {
                if (box->InHiding) return;
                box->result = i;
                Hide();
            }
        });
    }
}

void UIDialogMessage::SetUpData(const std::string& message, const std::optional<std::string>& title,
                                const engine::Sprite* spr) {
    if (auto* text = Message.Get()) text->SetText(message);
    auto* bar = trTitlebar.Get();
    if (title) {
        if (auto* t = Title.Get()) t->SetText(*title);
        if (bar != nullptr) bar->GetEntity().SetActive(true);
    } else {
        if (bar != nullptr) bar->GetEntity().SetActive(false);
        if (auto* t = Title.Get()) t->SetText("");
    }
    if (auto* icon = Icon.Get()) {
        if (spr != nullptr) {
            icon->SetSprite(*spr);
            icon->GetEntity().SetActive(true);
        } else {
            icon->GetEntity().SetActive(false);
            if (auto* text = Message.Get()) {
                auto& rect = engine::ui::RectOf(text->GetEntity());
                // Without an icon the message takes the dialog's width less 20, so a 600 wide
                // dialog gives it 580.
                float width = trDialog ? trDialog->SizeDelta().x - 20.0f : rect.SizeDelta().x;
                rect.SetSizeDelta({width, rect.SizeDelta().y});
                rect.SetAnchoredPosition({0.0f, 0.0f});
            }
        }
    }
}

void UIDialogMessage::SetUpShape() {
    auto* text = Message.Get();
    // The message area is at least 120 high. A text of 150, a title bar of 40, buttons of 60 and a
    // spacing of 10 give 150 + 50 + 70 = 270, plus the borders.
    float h = text != nullptr ? std::max(120.0f, text->PreferredHeight()) : 120.0f;
    if (auto* area = trMessages.Get()) area->SetSizeDelta({area->SizeDelta().x, h});
    bool titled = Title && !Title->Text().empty();
    float extra = 0.0f;
    if (titled && trTitlebar) extra += trTitlebar->SizeDelta().y + Spacing;
    if (trButtons) extra += trButtons->SizeDelta().y + Spacing;
    if (auto* panel = trDialog.Get()) panel->SetSizeDelta({panel->SizeDelta().x, h + extra + Border.top + Border.bottom});
    if (titled && trMessages) trMessages->SetAnchoredPosition({0.0f, 29.0f});
}

void UIDialogMessage::Update() {
    if (GetWorld().GetInput().KeyPressedThisFrame("Escape")) Close();
    // Escape handled just above sets InHiding, which skips the layout for a box that is closing.
    if (!Initialized && !InHiding) {
        Initialized = true;
        SetUpShape();
    }
}

void UIDialogMessage::Close() {
    if (InHiding) return;  // one result a showing
    Initialized = false;
    InHiding = true;
    if (onFinish) {
        // The local owns the function while it runs, so an assignment to onFinish during the call
        // cannot destroy it.
        auto callback = std::move(onFinish);
        onFinish = nullptr;
        callback(result);
    }
    _Hide();
}

}  // namespace HX
