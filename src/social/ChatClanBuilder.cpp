/*
 * Builds the clan chat's entity tree and returns its ChatClan component with the handles to its
 * parts filled in. Build makes the root and that component first, because the chat input and the
 * ask button call back into it by method name. The feed's ListView is then passed to helpers that
 * build the rows, fill their components' fields and register them as templates. The picker is made
 * before the button that opens it, since the button needs it as its target.
 */
#include "social/ChatClanBuilder.h"

#include "battle/entry/EntryPanels.h"
#include "model/ui/CardInfo.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "social/CardRequestRows.h"
#include "social/ChatClan.h"
#include "social/ItemClanEvent.h"

#include <string>
#include <utility>

namespace ChatClanBuilder {

namespace {

using engine::Entity;
using engine::Transform;
using engine::World;
namespace ui = engine::ui;

// A vertical scroll view on `view` over its child "Content", with the recycling list it feeds.
ui::ListView& AddList(Entity& view) {
    // The content comes first because the scroll view is given its RectTransform. The ScrollView
    // and the ListView both sit on the view itself, and callers make their row templates children
    // of the view, beside "Content" and not inside it.
    Entity& content = ui::Child(view, "Content");
    auto& scroll = view.AddComponent<ui::ScrollView>();
    scroll.SetContent(content.GetComponent<ui::RectTransform>());
    scroll.SetHorizontal(false);
    return view.AddComponent<ui::ListView>();
}

// A feed row with its text (chat rows also with the bubble, the index, the nick and role tags).
ItemClanEvent& AddEventRow(World& world, const char* name, Transform* parent, ui::ListView& list, bool chat) {
    Entity& row = ui::Element(world, name, parent);
    auto& item = row.AddComponent<ItemClanEvent>();
    item.Anim = &row.AddComponent<engine::Animator>();
    Transform* r = &row.GetTransform();
    item.mMsgText = &ui::AddLabel(world, "mMsgText", r);
    // A row built with chat false leaves these four handles empty. ItemClanEvent tests each handle
    // before using it, so join and leave rows can share the class with the chat lines.
    if (chat) {
        item.mItemBg = &ui::AddImage(world, "mItemBg", r);
        item.mIndexText = &ui::AddLabel(world, "mIndexText", r);
        item.NickTxt = &ui::AddLabel(world, "NickTxt", r);
        item.MemberTxt = &ui::AddLabel(world, "MemberTxt", r);
    }
    row.SetActive(false);
    // The name is both the entity's name and the template's key. ItemClanEvent::SetItemData
    // searches the row's name for "OtherChat" or "UserChat" to choose the animation, so renaming
    // those rows would also stop it from playing.
    list.AddTemplate(name, row);
    return item;
}

// Builds two templates, the request row and the donation row, each with its own component. The
// buttons and the amount input target the component of their own row, so that component has to be
// added before them.
void AddCardRequestRows(World& world, Transform* parent, ui::ListView& list) {
    Entity& request = ui::Element(world, "RequestCard", parent);
    auto& item = request.AddComponent<RequestCardItem>();
    Transform* r = &request.GetTransform();
    item.Anim = &request.AddComponent<engine::Animator>();
    // The first pair fixes the element type and the braced ones convert to it, so the fields
    // listed must all have the same type. A further label needs only another pair here: the loop
    // creates it under the given name and stores it through the member pointer.
    for (auto [name, field] : {std::pair{"Nicktx", &RequestCardItem::Nicktx}, {"DateTimeTx", &RequestCardItem::DateTimeTx},
                               {"ValueReceived", &RequestCardItem::ValueReceived},
                               {"LblsetQuantityCard", &RequestCardItem::LblsetQuantityCard},
                               {"LblDonateBtn", &RequestCardItem::LblDonateBtn},
                               {"LblTittleRequest", &RequestCardItem::LblTittleRequest}}) {
        item.*field = &ui::AddLabel(world, name, r);
    }
    item.Fill = &ui::AddImage(world, "Fill", r);
    item.CardImg = &ui::AddImage(world, "CardImg", r);
    item.RarityImg = &ui::AddImage(world, "RarityImg", r);
    auto& amount = ui::AddInput(world, "InputFieldSend", r);
    amount.OnValueChanged().AddCall(item, "EditChangeValueSend");
    item.InputFieldSend = &amount;
    item.BtnDonate = &ui::AddButton(world, "BtnDonate", r, item, "SendCardToOther");
    // This field keeps the button's RectTransform and not the button, unlike BtnDonate above.
    item.RectInfoBtn = ui::AddButton(world, "InfoBtn", r, item, "ViewInfo_click").GetComponent<ui::RectTransform>();
    request.SetActive(false);
    list.AddTemplate("RequestCard", request);

    Entity& donate = ui::Element(world, "DonateCard", parent);
    auto& gift = donate.AddComponent<getCardDonated>();
    Transform* d = &donate.GetTransform();
    gift.Anim = &donate.AddComponent<engine::Animator>();
    for (auto [name, field] : {std::pair{"NickSendTx", &getCardDonated::NickSendTx}, {"NickReceiverTx", &getCardDonated::NickReceiverTx},
                               {"QuantityTx", &getCardDonated::QuantityTx}, {"dateTimeTx", &getCardDonated::dateTimeTx},
                               {"lblDonated", &getCardDonated::lblDonated}, {"lblGetBtn", &getCardDonated::lblGetBtn}}) {
        gift.*field = &ui::AddLabel(world, name, d);
    }
    gift.CardImg = &ui::AddImage(world, "CardImg", d);
    gift.RarityImg = &ui::AddImage(world, "RarityImg", d);
    gift.GetBtn = &ui::AddButton(world, "GetBtn", d, gift, "GetClick");
    donate.SetActive(false);
    list.AddTemplate("DonateCard", donate);
}

// The card picker: rows of three card faces, the selection border and the ask button.
listItemDonate& AddCardPicker(World& world, Transform* parent, ChatClan& chat) {
    Entity& panel = ui::Element(world, "PanelRequestCard", parent, false);
    auto& picker = panel.AddComponent<listItemDonate>();
    Transform* p = &panel.GetTransform();
    Entity& view = ui::Element(world, "ListCard", p, true, {600.0f, 900.0f});
    auto& list = AddList(view);
    Entity& row = ui::Child(view, "ItemPrefab1");
    // The slot count comes from listItemDonate, so the template and the picker agree on the row's
    // width. With three to a row the slots are named "Card0", "Card1" and "Card2".
    for (int s = 0; s < listItemDonate::mItemCountPerRow; ++s) {
        Entity& slot = ui::Child(row, "Card" + std::to_string(s));
        auto& face = slot.AddComponent<CardInfo>();
        face.Icon = &slot.AddComponent<ui::Image>();
        // The click goes to the CardInfo of the same slot, so a slot needs no index to tell which
        // face was pressed.
        slot.AddComponent<ui::Button>().OnClick().AddCall(face, "SelectDonate");
    }
    row.SetActive(false);
    list.AddTemplate("ItemPrefab1", row);
    picker.List = &list;
    picker.Panel = &panel;
    picker.BorderSelect = &ui::Element(world, "BorderSelect", p, false);
    // The ask button calls the chat and not the picker, which is why the chat is passed in.
    ui::AddButton(world, "BtnAsk", p, chat, "SendReuqestCard");
    return picker;
}

}  // namespace

ChatClan& Build(World& world, Transform* parent) {
    Entity& chatObject = ui::Element(world, "ChatClan", parent);
    auto& chat = chatObject.AddComponent<ChatClan>();
    Transform* c = &chatObject.GetTransform();
    Entity& feed = ui::Child(chatObject, "ListChat");
    feed.AddComponent<ui::Image>();
    auto& list = AddList(feed);
    Transform* f = &feed.GetTransform();
    // These rows go under the same parent and into the same list as the ones below, so template
    // names must stay distinct across both places.
    EntryPanels::AddFriendlyRows(world, f, list);
    AddEventRow(world, "UserChat", f, list, true);
    AddEventRow(world, "OtherChat", f, list, true);
    for (const char* name : {"JoinGuild", "LeftGuild"}) AddEventRow(world, name, f, list, false);
    // This template is a bare hidden element: no row component is added to it here.
    list.AddTemplate("BattleResult", ui::Element(world, "BattleResult", f, false));
    AddCardRequestRows(world, f, list);
    chat.ListChat = &list;
    chat.Panel = &chatObject;
    // Hidden from the start: AddInput makes a shown input.
    Entity& inputObject = ui::Element(world, "mChatInput", c, false);
    // Since the input is assembled by hand, it also needs its own "Text" label, set as the text
    // component, to show what is typed.
    auto& input = inputObject.AddComponent<ui::InputField>();
    input.SetTextComponent(&ui::AddLabel(world, "Text", &inputObject.GetTransform()));
    input.SetCharacterLimit(200);
    input.OnSubmit().AddCall(chat, "StartSendCHat");
    chat.mChatInput = &input;
    chat.TimeRequestTx = &ui::AddLabel(world, "TimeRequestTx", c);
    listItemDonate& picker = AddCardPicker(world, c, chat);
    // The button targets the picker's Show, so AddCardPicker has to run first. ChatClan gets a
    // handle to the button, while the picker itself is only reached through this call.
    chat.BtnRequestCard = &ui::AddButton(world, "BtnRequestCard", c, picker, "Show");
    Entity& info = ui::Element(world, "InfoRequestCard", c, false);
    // The panel's component sits on the hidden entity itself, and its RectPanel is that same
    // entity's RectTransform. The "Close" button is a child, so it is hidden along with the panel.
    auto& infoPanel = info.AddComponent<InfoRequestCardPanel>();
    infoPanel.TimeRemainTx = &ui::AddLabel(world, "TimeRemainTx", &info.GetTransform());
    infoPanel.RectPanel = info.GetComponent<ui::RectTransform>();
    ui::AddButton(world, "Close", &info.GetTransform(), infoPanel, "Close_click");
    chat.mInfoRequestCard = &infoPanel;
    Entity& offer = ui::Child(chatObject, "OfferPanel");
    chat.OfferPanel = &offer;
    chat.ArenaIdxTx = &ui::AddLabel(world, "ArenaIdxTx", &offer.GetTransform());
    chat.ArenaLabelTx = &ui::AddLabel(world, "ArenaLabelTx", &offer.GetTransform());
    chat.ModeLabelTx = &ui::AddLabel(world, "ModeLabelTx", &offer.GetTransform(), "1 vs 1");
    chat.FriendlyPanel = &ui::Element(world, "FriendlyPanel", c, false);
    return chat;
}

}  // namespace ChatClanBuilder
