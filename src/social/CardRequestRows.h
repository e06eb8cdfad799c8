#pragma once

#include "model/records/LogUser.h"
#include "model/records/UserRoleKV.h"
#include "model/ui/CardTileHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TimeSpan.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Entity;
namespace ui {
class Button;
class Image;
class InputField;
class Label;
class ListView;
class ListViewItem;
class RectTransform;
}  // namespace ui
}  // namespace engine
class CardInfo;

// The card picker of a clan card request: the player's cards below id 1000, three to a row.
class listItemDonate : public engine::Component, public card_tile::DonatePicker {
public:
    static constexpr int mItemCountPerRow = 3;
    static listItemDonate* Instance();
    static listItemDonate* Instance(engine::World& world);

    listItemDonate() = default;
    listItemDonate(const listItemDonate&) = default;

    engine::Handle<engine::ui::ListView> List;
    engine::Handle<engine::Entity> Panel, BorderSelect;
    std::vector<Zentrik::Common::Ptr<Zentrik::Common::GameLogic::UserRoleKV>> listCard;
    int mListItemTotalCount = 0;
    engine::Handle<CardInfo> CardClick;

    void Show();
    void RefeshList(bool bResetPos);
    void MoveToPosition(int itemIndex);
    void TabIndex(int) {}
    void Pick(CardInfo& tile) override;

    void Start() override;
    const engine::CallTable* Callables() const override;

private:
    engine::ui::ListViewItem* OnGetItemByIndex(engine::ui::ListView& list, int index);
};

// The panel that tells how long a card request stays open.
class InfoRequestCardPanel : public engine::Component {
public:
    InfoRequestCardPanel() = default;
    InfoRequestCardPanel(const InfoRequestCardPanel&) = default;

    engine::Handle<engine::ui::Label> TimeRemainTx;
    engine::Handle<engine::ui::RectTransform> RectPanel;

    void SetInfo(const Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>& eventCLan,
                 engine::ui::RectTransform* RectInfoBtn);
    void Close_click();
    void Hide();
    const engine::CallTable* Callables() const override;
};

// The feed row of a card request, with the donate amount and button.
class RequestCardItem : public engine::Component {
public:
    RequestCardItem() = default;
    RequestCardItem(const RequestCardItem&) = default;

    Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser> cardRequest;
    engine::Handle<engine::ui::Label> Nicktx, DateTimeTx, ValueReceived;
    engine::Handle<engine::ui::Label> LblsetQuantityCard, LblDonateBtn, LblTittleRequest;
    engine::Handle<engine::ui::Image> Fill, CardImg, RarityImg;
    engine::Handle<engine::ui::InputField> InputFieldSend;
    engine::Handle<engine::ui::Button> BtnDonate;
    engine::Handle<engine::ui::RectTransform> RectInfoBtn;
    engine::Handle<engine::Animator> Anim;

    void SetCardRequest(const Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>& logCard, bool bplayAnim);
    void EditChangeValueSend();
    void SendCardToOther();
    void ViewInfo_click();

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

// The feed row of a card donation; its receiver collects it.
class getCardDonated : public engine::Component {
public:
    getCardDonated() = default;
    getCardDonated(const getCardDonated&) = default;

    Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser> LogEvent;
    engine::Handle<engine::ui::Label> NickSendTx, NickReceiverTx, QuantityTx, dateTimeTx, lblDonated, lblGetBtn;
    engine::Handle<engine::ui::Image> CardImg, RarityImg;
    engine::Handle<engine::ui::Button> GetBtn;
    engine::Handle<engine::Animator> Anim;

    void SetLog(const Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>& log, bool bplayAnim);
    void GetClick();

    void Start() override;
    void OnCopied(const engine::CopyMap& map) override;
    const engine::CallTable* Callables() const override;
};

// A countdown's parts as the clan chat writes them: "1d 2 h 5 m " (days and hours only when not 0).
std::string CountdownText(const engine::TimeSpan& span);

// "Reset in : 1d 2 h 5 m " until the end of a request, "End of time" from a minute past it on.
std::string RequestTimeText(const std::string& dateTime);
