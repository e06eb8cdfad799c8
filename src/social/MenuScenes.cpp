/*
 * Registers the menu scenes by name and holds the functions that build them. BuildMenu makes the
 * hub first, hands it to the page builders, and then adds the lobby, training, friendly room and
 * clan chat parts under the same canvas. The small helpers at the top create an element with a
 * RectTransform and add a label or button to it. Buttons reach their component by a method name,
 * so a component is added before the buttons that call it. Panels are joined by handles: the lobby
 * and training panels are stored in the hub, the chat's parts in ChatClan.
 */
#include "meta/legacy/LegacyScenes.h"
#include "meta/rewards/Admob.h"
#include "meta/rewards/JournalCanvas.h"
#include "social/MenuScenes.h"

#include "battle/entry/BattleEntry.h"
#include "battle/replay/LoadBattleReplay.h"
#include "battle/entry/LoadBattleScene.h"
#include "battle/entry/Load_battleInvite.h"
#include "battle/entry/modotreino.h"
#include "battle/entry/procurarusuarios.h"
#include "meta/chests/ChestOpenScene.h"
#include "meta/deck/DeckPage.h"
#include "meta/hub/MenuHubBuilder.h"
#include "meta/shop/ShopPage.h"
#include "meta/arena/ArenaPage.h"
#include "meta/hub/gerenciar_menu1.h"
#include "meta/hub/load_menu1.h"
#include "locale/TranslateMenuScene.h"
#include "model/ui/ClientState.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/realtime/RoomView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneLoader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/InputField.h"
#include "model/ui/CardInfo.h"
#include "social/CardRequestRows.h"
#include "social/ChatClan.h"
#include "social/ItemClanEvent.h"
#include "social/clan/ClanPageBuilder.h"
#include "social/history/LogWindowBuilder.h"
#include "social/replays/ReplaysPage.h"

namespace {

using engine::Entity;
using engine::Transform;
using engine::World;
namespace ui = engine::ui;

// Base of the helpers below: it makes an entity of 200 by 40 under the parent, or at the root of
// the scene when the parent is null. The active flag is applied before the caller adds its own
// components, so those of a hidden element are added while it is already inactive.
Entity& Element(World& world, std::string name, Transform* parent, bool active = true) {
    Entity& entity = world.CreateEntity(std::move(name), parent);
    entity.AddComponent<ui::RectTransform>(glm::vec2{200, 40});
    entity.SetActive(active);
    return entity;
}

ui::Label& AddLabel(World& world, std::string name, Transform* parent, std::string text = {}) {
    return Element(world, std::move(name), parent).AddComponent<ui::Label>(std::move(text));
}

// Returns the entity and not the Button, so callers pick the component they want to keep:
// BtnDonate takes the Button, while RectInfoBtn takes the RectTransform. The method is passed as
// text, so a misspelt name is not caught by the compiler.
Entity& AddButton(World& world, std::string name, Transform* parent, engine::Component& target, std::string method) {
    Entity& entity = Element(world, std::move(name), parent);
    entity.AddComponent<ui::Button>().OnClick().AddCall(target, std::move(method));
    return entity;
}

// The client state is ensured before load_menu1 is added, as BuildMenu also does before the hub.
// The load_menu1 component sits on an entity of its own at the root, beside the canvas and not
// under it.
void BuildLoadMenu(World& world) {
    clientstate::EnsureClientState(world);
    Entity& canvas = Element(world, "Canvas", nullptr);
    AddLabel(world, "Loading", &canvas.GetTransform());
    world.CreateEntity("load_menu").AddComponent<load_menu1>();
}

void BuildLobbyPanel(World& world, Transform* top, gerenciar_menu1& hub) {
    // The panel starts hidden, so its children do not show, whatever their own flags, until it is
    // activated. The hub gets a handle to the component for that, at the end of this function.
    Entity& panel = Element(world, "PvPPanel", top, false);
    // The view id comes from a constant in battle_entry, and the friendly room uses a different
    // constant, so that each RoomView has its own identity in the scene.
    panel.AddComponent<engine::realtime::RoomView>().SetSceneViewId(battle_entry::kLobbyViewId);
    auto& lobby = panel.AddComponent<procurarusuarios>();
    Transform* p = &panel.GetTransform();
    lobby.arenas = &Element(world, "arenas", p).AddComponent<ui::Image>();
    lobby.tempotx = &AddLabel(world, "tempotx", p);
    lobby.SearchOpp = &AddLabel(world, "SearchOpp", p);
    lobby.TimeWait = &AddLabel(world, "TimeWait", p);
    Entity& multi = Element(world, "MultiPlanel", p, false);
    lobby.MultiPlanel = &multi;
    for (int i = 0; i < 3; ++i) {
        // The middle pair of slots goes under MultiPlanel and the outer two directly under the
        // panel. So "PlayerSlot1" and "EnemySlot1" show only when both the slot and MultiPlanel
        // are active, while slots 0 and 2 need only themselves and the panel. The lists are still
        // filled in order 0, 1, 2, so an index matches the slot's number.
        Transform* parent = i == 1 ? &multi.GetTransform() : p;
        lobby.listPlayerIcon.emplace_back(&Element(world, "PlayerSlot" + std::to_string(i), parent, false).AddComponent<ui::Image>());
        lobby.listEnemyIcon.emplace_back(&Element(world, "EnemySlot" + std::to_string(i), parent, false).AddComponent<ui::Image>());
    }
    // The close button hangs under an element of its own, so switching ClosePanel off removes the
    // button without touching the rest of the lobby.
    Entity& close = Element(world, "ClosePanel", p);
    AddButton(world, "BtnClose", &close.GetTransform(), lobby, "Close");
    lobby.ClosePanel = &close;
    lobby.GoFightStart = &Element(world, "GoFightStart", p, false);
    hub.PvPPanel = &lobby;
}

// Same pattern as the lobby panel but without a RoomView: a hidden panel with its texts, a close
// button under its own element, and a hidden FightGo. The hub keeps the modotreino component as
// its handle to the panel.
void BuildTrainingPanel(World& world, Transform* top, gerenciar_menu1& hub) {
    Entity& panel = Element(world, "TrainingPanel", top, false);
    auto& training = panel.AddComponent<modotreino>();
    Transform* p = &panel.GetTransform();
    training.tempotx = &AddLabel(world, "tempotx", p);
    training.Prepare = &AddLabel(world, "Prepare", p);
    training.TimeWait = &AddLabel(world, "TimeWait", p);
    Entity& close = Element(world, "ClosePanel", p);
    AddButton(world, "BtnClose", &close.GetTransform(), training, "Close");
    training.ClosePanel = &close;
    training.FightGo = &Element(world, "FightGo", p, false);
    hub.TrainingPanel = &training;
}

// Builds one friendly offer row, with the row's component type as the template argument. Row must
// have a JoinBtn field that takes a Button and a method callable as "JoinRoom". The component sits
// on the row, while the animator and the join button sit on the child "msgroot". The row is
// returned so that the caller can add what only one kind needs.
template <typename Row>
Row& AddFriendlyRow(World& world, const char* name, Transform* parent, ui::ListView& list) {
    Entity& row = Element(world, name, parent);
    Entity& root = Element(world, "msgroot", &row.GetTransform());
    root.AddComponent<engine::Animator>();
    auto& item = row.AddComponent<Row>();
    Entity& join = AddButton(world, "JoinBtn", &root.GetTransform(), item, "JoinRoom");
    item.JoinBtn = join.GetComponent<ui::Button>();
    // The prototype is switched off so that it does not show in the feed as a row of its own.
    row.SetActive(false);
    list.AddTemplate(name, row);
    return item;
}

// A feed row with its text (chat rows also with the bubble, the index, the nick and role tags).
ItemClanEvent& AddEventRow(World& world, const char* name, Transform* parent, ui::ListView& list, bool chat) {
    Entity& row = Element(world, name, parent);
    auto& item = row.AddComponent<ItemClanEvent>();
    item.Anim = &row.AddComponent<engine::Animator>();
    Transform* r = &row.GetTransform();
    item.mMsgText = &AddLabel(world, "mMsgText", r);
    // The bubble is created before the texts, and all of them are siblings under the row. Rows
    // built with chat false keep these handles empty, which ItemClanEvent allows for by testing
    // them.
    if (chat) {
        item.mItemBg = &Element(world, "mItemBg", r).AddComponent<ui::Image>();
        item.mIndexText = &AddLabel(world, "mIndexText", r);
        item.NickTxt = &AddLabel(world, "NickTxt", r);
        item.MemberTxt = &AddLabel(world, "MemberTxt", r);
    }
    row.SetActive(false);
    // The key given to the list is also the entity's name, and ItemClanEvent::SetItemData searches
    // that name to choose between the two chat animations.
    list.AddTemplate(name, row);
    return item;
}

void BuildCardRequestRows(World& world, Transform* parent, ui::ListView& list) {
    Entity& request = Element(world, "RequestCard", parent);
    auto& item = request.AddComponent<RequestCardItem>();
    Transform* r = &request.GetTransform();
    item.Anim = &request.AddComponent<engine::Animator>();
    // Each pair ties a label's entity name to the field that will hold it. The member pointers
    // must all be of one type, because the list takes its element type from the first pair.
    for (auto [name, field] : {std::pair{"Nicktx", &RequestCardItem::Nicktx}, {"DateTimeTx", &RequestCardItem::DateTimeTx},
                               {"ValueReceived", &RequestCardItem::ValueReceived},
                               {"LblsetQuantityCard", &RequestCardItem::LblsetQuantityCard},
                               {"LblDonateBtn", &RequestCardItem::LblDonateBtn},
                               {"LblTittleRequest", &RequestCardItem::LblTittleRequest}}) {
        item.*field = &AddLabel(world, name, r);
    }
    item.Fill = &Element(world, "Fill", r).AddComponent<ui::Image>();
    item.CardImg = &Element(world, "CardImg", r).AddComponent<ui::Image>();
    item.RarityImg = &Element(world, "RarityImg", r).AddComponent<ui::Image>();
    // The input needs a separate label to draw its text, so it is made in two steps: the element
    // with its InputField, then a child "Text" handed to it. Changes to the value are reported to
    // this row's own item.
    Entity& amount = Element(world, "InputFieldSend", r);
    auto& field = amount.AddComponent<ui::InputField>();
    field.SetTextComponent(&AddLabel(world, "Text", &amount.GetTransform()));
    field.OnValueChanged().AddCall(item, "EditChangeValueSend");
    item.InputFieldSend = &field;
    item.BtnDonate = AddButton(world, "BtnDonate", r, item, "SendCardToOther").GetComponent<ui::Button>();
    item.RectInfoBtn = AddButton(world, "InfoBtn", r, item, "ViewInfo_click").GetComponent<ui::RectTransform>();
    request.SetActive(false);
    list.AddTemplate("RequestCard", request);

    // The donation row is a second, independent template with its own component, and its "GetBtn"
    // calls that component. Both rows use child names such as "CardImg", which do not clash
    // because each sits under its own row.
    Entity& donate = Element(world, "DonateCard", parent);
    auto& gift = donate.AddComponent<getCardDonated>();
    Transform* d = &donate.GetTransform();
    gift.Anim = &donate.AddComponent<engine::Animator>();
    for (auto [name, field] : {std::pair{"NickSendTx", &getCardDonated::NickSendTx}, {"NickReceiverTx", &getCardDonated::NickReceiverTx},
                               {"QuantityTx", &getCardDonated::QuantityTx}, {"dateTimeTx", &getCardDonated::dateTimeTx},
                               {"lblDonated", &getCardDonated::lblDonated}, {"lblGetBtn", &getCardDonated::lblGetBtn}}) {
        gift.*field = &AddLabel(world, name, d);
    }
    gift.CardImg = &Element(world, "CardImg", d).AddComponent<ui::Image>();
    gift.RarityImg = &Element(world, "RarityImg", d).AddComponent<ui::Image>();
    gift.GetBtn = AddButton(world, "GetBtn", d, gift, "GetClick").GetComponent<ui::Button>();
    donate.SetActive(false);
    list.AddTemplate("DonateCard", donate);
}

// The card picker: rows of three card faces, the selection border and the ask button.
listItemDonate& BuildCardPicker(World& world, Transform* parent, ChatClan& chat) {
    Entity& panel = Element(world, "PanelRequestCard", parent, false);
    auto& picker = panel.AddComponent<listItemDonate>();
    Transform* p = &panel.GetTransform();
    Entity& view = Element(world, "ListCard", p);
    // The element starts at the default 200 by 40, so the list's size is set here.
    view.GetComponent<ui::RectTransform>()->SetSizeDelta({600.0f, 900.0f});
    Entity& content = Element(world, "Content", &view.GetTransform());
    auto& scroll = view.AddComponent<ui::ScrollView>();
    scroll.SetContent(content.GetComponent<ui::RectTransform>());
    scroll.SetHorizontal(false);
    auto& list = view.AddComponent<ui::ListView>();
    Entity& row = Element(world, "ItemPrefab1", &view.GetTransform());
    // Each slot carries its own CardInfo, Image and Button, and the click targets the CardInfo
    // beside it. Changing mItemCountPerRow changes the number of slots built here with it.
    for (int s = 0; s < listItemDonate::mItemCountPerRow; ++s) {
        Entity& slot = Element(world, "Card" + std::to_string(s), &row.GetTransform());
        auto& face = slot.AddComponent<CardInfo>();
        face.Icon = &slot.AddComponent<ui::Image>();
        slot.AddComponent<ui::Button>().OnClick().AddCall(face, "SelectDonate");
    }
    row.SetActive(false);
    list.AddTemplate("ItemPrefab1", row);
    picker.List = &list;
    picker.Panel = &panel;
    // Hidden at first, and a child of the panel and not of a row, so there is one border for the
    // whole picker.
    picker.BorderSelect = &Element(world, "BorderSelect", p, false);
    AddButton(world, "BtnAsk", p, chat, "SendReuqestCard");
    return picker;
}

// Builds the chat from the root down. ChatClan is added first because the input's submit and the
// picker's ask button call it. The feed's rows are all registered on one ListView, and the picker
// comes before the button whose click opens it.
void BuildClanChat(World& world, Transform* top) {
    Entity& chatObject = Element(world, "ChatClan", top);
    auto& chat = chatObject.AddComponent<ChatClan>();
    Entity& feed = Element(world, "ListChat", &chatObject.GetTransform());
    feed.AddComponent<ui::Image>();
    Entity& content = Element(world, "Content", &feed.GetTransform());
    auto& scroll = feed.AddComponent<ui::ScrollView>();
    scroll.SetContent(content.GetComponent<ui::RectTransform>());
    scroll.SetHorizontal(false);
    auto& list = feed.AddComponent<ui::ListView>();
    auto& one = AddFriendlyRow<BattleFriendlyItem>(world, "Battle1", &feed.GetTransform(), list);
    // Of the two offer rows, only "Battle1" gets this label, so it is added here and not in the
    // shared helper. It hangs on the row itself and not on "msgroot", so it is outside the
    // animator's entity.
    one.NickOwnerTx = &AddLabel(world, "NickOwnerTx", &one.GetTransform());
    AddFriendlyRow<Friendly2v2>(world, "Battle2", &feed.GetTransform(), list);
    AddEventRow(world, "UserChat", &feed.GetTransform(), list, true);
    AddEventRow(world, "OtherChat", &feed.GetTransform(), list, true);
    for (const char* name : {"JoinGuild", "LeftGuild"}) AddEventRow(world, name, &feed.GetTransform(), list, false);
    list.AddTemplate("BattleResult", Element(world, "BattleResult", &feed.GetTransform(), false));
    BuildCardRequestRows(world, &feed.GetTransform(), list);
    chat.ListChat = &list;
    chat.Panel = &chatObject;
    // Made inactive, so the chat opens without its input.
    Entity& input = Element(world, "mChatInput", &chatObject.GetTransform(), false);
    auto& field = input.AddComponent<ui::InputField>();
    field.SetTextComponent(&AddLabel(world, "Text", &input.GetTransform()));
    field.SetCharacterLimit(200);
    field.OnSubmit().AddCall(chat, "StartSendCHat");
    chat.mChatInput = &field;
    Transform* c = &chatObject.GetTransform();
    chat.TimeRequestTx = &AddLabel(world, "TimeRequestTx", c);
    listItemDonate& picker = BuildCardPicker(world, c, chat);
    // The handler belongs to the picker, but the chat keeps the button.
    chat.BtnRequestCard = AddButton(world, "BtnRequestCard", c, picker, "Show").GetComponent<ui::Button>();
    Entity& info = Element(world, "InfoRequestCard", c, false);
    auto& infoPanel = info.AddComponent<InfoRequestCardPanel>();
    infoPanel.TimeRemainTx = &AddLabel(world, "TimeRemainTx", &info.GetTransform());
    infoPanel.RectPanel = info.GetComponent<ui::RectTransform>();
    AddButton(world, "Close", &info.GetTransform(), infoPanel, "Close_click");
    chat.mInfoRequestCard = &infoPanel;
    Entity& offer = Element(world, "OfferPanel", &chatObject.GetTransform());
    chat.OfferPanel = &offer;
    chat.ArenaIdxTx = &AddLabel(world, "ArenaIdxTx", &offer.GetTransform());
    chat.ArenaLabelTx = &AddLabel(world, "ArenaLabelTx", &offer.GetTransform());
    chat.ModeLabelTx = &AddLabel(world, "ModeLabelTx", &offer.GetTransform(), "1 vs 1");
    chat.FriendlyPanel = &Element(world, "FriendlyPanel", &chatObject.GetTransform(), false);
}

// "procurar_user2", the older offline search: a bare scene whose one button returns to "menu".
class BackToMenu : public engine::Component {
public:
    BackToMenu() = default;
    BackToMenu(const BackToMenu&) = default;
    void Back() { GetWorld().GetScenes().LoadScene(menuscenes::MenuScene); }
    // Maps the text "Back", which the button passes to AddCall, to the method. The table is a
    // function static: it is built on the first call and shared by every instance, so the returned
    // pointer stays valid.
    const engine::CallTable* Callables() const override {
        static const auto table = engine::CallTable::Of<BackToMenu>().Add("Back", &BackToMenu::Back);
        return &table;
    }
};

void BuildOfflineSearch(World& world) {
    Entity& canvas = Element(world, "Canvas", nullptr);
    auto& back = canvas.AddComponent<BackToMenu>();
    AddButton(world, "BackBtn", &canvas.GetTransform(), back, "Back");
}

void BuildMenu(World& world) {
    clientstate::EnsureClientState(world);
    Entity& canvas = Element(world, "Canvas", nullptr);
    Transform* top = &canvas.GetTransform();
    // Has to run before the page builders, which all take its result, and before the lobby and
    // training panels, which store themselves in the hub it returns.
    MenuHubBuilder::Built built = MenuHubBuilder::Build(world, top);
    gerenciar_menu1& hub = *built.Hub;
    deck_page::Build(world, built);
    shop_page::Build(world, built);
    clan_page::Build(world, built);
    log_window::Build(world, built);
    arena_page::Build(world, built);
    replays_page::Build(world, built);
    BuildLobbyPanel(world, top, hub);
    BuildTrainingPanel(world, top, hub);
    // Unlike the lobby and training panels this one starts active and is not stored in the hub.
    Entity& friendly = Element(world, "FriendlyRoom", top);
    friendly.AddComponent<engine::realtime::RoomView>().SetSceneViewId(battle_entry::kFriendlyViewId);
    friendly.AddComponent<Load_battleInvite>();
    BuildClanChat(world, top);
    // Last, once every panel stands: the fixed labels take the panels' objects of their names.
    TranslateMenuScene::AddToScene(canvas);
    // Kept across scenes: made by the first menu of a run.
    Plaudo::JournalCanvas::EnsureBuilt(world);
    // Called on each build of the menu, as the journal canvas above is.
    Admob::EnsureBuilt(world);
}

}  // namespace

// Only stores the builders under their scene names; the menu's entities are created when a scene
// is loaded. BackToMenu loads by the same MenuScene constant that is registered here, so the two
// cannot drift apart. The constants are string views, and each is turned into a std::string for
// the registration.
void RegisterMenuScenes(World& world) {
    world.GetScenes().RegisterScene(std::string(menuscenes::LoadMenuScene), BuildLoadMenu);
    world.GetScenes().RegisterScene(std::string(menuscenes::MenuScene), BuildMenu);
    world.GetScenes().RegisterScene(std::string(menuscenes::OfflineSearchScene), BuildOfflineSearch);
    // These functions add scenes of their own, so a single call to RegisterMenuScenes covers them
    // as well.
    RegisterLoadBattleScene(world);
    RegisterLoadBattleReplayScene(world);
    legacyscenes::RegisterLegacyScenes(world);
    chestopenscene::Register(world);
}
