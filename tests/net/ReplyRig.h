/*
 * Sends payloads through the real connection into the client's handlers and leaves the results to
 * be read in three places: the model in DataManager, the lines in ScreenCalls and the messages in
 * FakeGui. The fakes put themselves behind the interfaces that ReplyScreens and GuiMessages hand
 * out when they awake, so a test must load the scene that holds the screen it wants called.
 * ReplyRig's constructor installs the client and connects it. After that Event, Reply and Reply13
 * follow their payload with a numbered marker event and pump frames until the marker shows in the
 * log, by which time the payload has been handled.
 */
#pragma once

// An end-to-end rig for the game-server client's replies and events: the scripted game server, a
// client World with a client-state object whose game-server client comes from the link's factory,
// a recording GuiManager, placeholder scenes, and recording stand-ins for every screen the handlers
// call. Every screen call is written to one list as "Screen.Call(args)".

#include "NetRig.h"
#include "client/InstallClient.h"
#include "model/records/GameObjList.h"
#include "model/records/Serialization.h"
#include "model/state/DataManager.h"
#include "model/state/GuiMessages.h"
#include "model/state/ReplyScreens.h"
#include "net/NetSettings.h"
#include "platform/realtime/RoomClient.h"
#include "net/WorldmapNet.h"
#include "platform/storage/Preferences.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace replytest {

using namespace Zentrik::Common::GameLogic;
using Zentrik::Common::NewList;
using Zentrik::Common::Ptr;
using engine::realtime::ByteArray;
using engine::realtime::EventData;
using engine::realtime::ParameterDictionary;
using engine::realtime::Value;

// The screen calls of a World, in order.
struct ScreenCalls {
    // Kept in a slot of the World, so two rigs never mix their lines. Nothing here empties it; a
    // test clears it through ReplyRig::Calls.
    std::vector<std::string> Lines;
    static void Note(engine::World& world, std::string line) { world.Slot<ScreenCalls>().Lines.push_back(std::move(line)); }
};

// One message box as the client asked for it, kept so that a test can check its buttons and the
// function it would call.
struct Box {
    std::string Text, Title, Func;
    // The entity pointers in this struct are borrowed from the World and do not keep their
    // entities alive.
    engine::Entity* Target = nullptr;
    bool Ok = false, Close = false;
    // The entity returned to the caller, by which SetCountDown finds this record again.
    engine::Entity* Object = nullptr;
    // Remains -1 while no countdown was set, so a countdown of 0 can still be told from none.
    int CountDown = -1;
    engine::Entity* CountDownTarget = nullptr;
    std::string CountDownFunc;
};

// Collects messages by kind instead of drawing them. ReplyRig keeps its entity across scene loads,
// so messages from before and after a scene change end up in the same lists.
class FakeGui final : public engine::Component, public GuiMessages {
public:
    std::vector<std::string> Toasts, Errors;
    std::vector<Box> Boxes;
    void Awake() override { GuiMessages::Register(GetWorld(), *this); }
    void LoadMsg(const std::string& text) override { Toasts.push_back(text); }
    void LoadMsgError(const std::string& text) override { Errors.push_back(text); }
    engine::Entity* LoadMsgBox(const std::string& text, const std::string& tittle, engine::Entity* target,
                               const std::string& func, bool ok, bool close) override {
        // A real entity is needed because the caller gets a pointer to it and may pass it back to
        // SetCountDown.
        auto& box = GetWorld().CreateEntity("msgbox");
        Box made;
        made.Text = text;
        made.Title = tittle;
        made.Func = func;
        made.Target = target;
        made.Ok = ok;
        made.Close = close;
        made.Object = &box;
        Boxes.push_back(made);
        return &box;
    }
    void SetCountDown(engine::Entity& box, int time, engine::Entity* target, const std::string& func) override {
        for (auto& b : Boxes) {
            // Only the box made for this entity is changed. An entity that LoadMsgBox did not make
            // matches nothing and is ignored, and a second call for the same box replaces the
            // first countdown.
            if (b.Object != &box) continue;
            b.CountDown = time;
            b.CountDownTarget = target;
            b.CountDownFunc = func;
        }
    }
};

// Uses GetWorld(), so it works only inside members of a component. It is undefined after the last
// fake to keep it out of the tests that include this header.
#define REPLYTEST_NOTE(...) ScreenCalls::Note(GetWorld(), fmt::format(__VA_ARGS__))

// One component stands in for both sign-in screens, the plain and the social one.
class FakeLogin final : public engine::Component, public screens::Login, public screens::SocialLogin {
public:
    // Set by the test. It is the answer of SocialSignIn and also picks the prefix that
    // SendLoginRegister writes.
    bool Social = false;
    void Awake() override {
        ReplyScreens::Of(GetWorld()).Login = *this;
        ReplyScreens::Of(GetWorld()).Social = *this;
    }
    void HideLoading() override { REPLYTEST_NOTE("Login.HideLoading"); }
    void SendAutoLogin() override { REPLYTEST_NOTE("Login.SendAutoLogin"); }
    void SaveAcc(const std::string& user, const std::string& pass) override {
        REPLYTEST_NOTE("Login.SaveAcc({},{})", user, pass);
    }
    void LoadScene() override { REPLYTEST_NOTE("Login.LoadScene"); }
    void ShowNickJRB() override { REPLYTEST_NOTE("Login.ShowNickJRB"); }
    void ShowNickFacebook() override { REPLYTEST_NOTE("Login.ShowNickFacebook"); }
    void SendLoginRegister() override {
        // A single override serves both screens, so the flag and not the caller decides the name:
        // with Social set the line is "Social.SendLoginRegister".
        ScreenCalls::Note(GetWorld(), Social ? "Social.SendLoginRegister" : "Login.SendLoginRegister");
    }
    bool SocialSignIn() const override { return Social; }
    std::string IDUser() const override { return "g-1001"; }
    void ShowNickNamePanel() override { REPLYTEST_NOTE("Social.ShowNickNamePanel"); }
};

class FakeClanSearch final : public engine::Component, public screens::ClanSearch {
public:
    // The menu scene holds two of these, and the label is what tells their lines apart. It is set
    // right after creation; a call before that would be noted without a name.
    std::string Label;
    void LoadListClan() override { REPLYTEST_NOTE("{}.LoadListClan", Label); }
};

// Plays all the screens of the menu scene at once. Void calls are written down, while the getters
// answer from the fields below or with fixed values that a handler can branch on.
class FakeMenu final : public engine::Component,
                       public screens::MenuHub,
                       public screens::HeroShop,
                       public screens::ClanHub,
                       public screens::ClanChat,
                       public screens::Ranking,
                       public screens::BattleHistory {
public:
    // Tab, ProfileOpen and Shown are the answers of Tab_clan, ClanProfileActive and indexinList; a
    // test sets them before it sends the reply.
    int Tab = 0;
    bool ProfileOpen = false;
    std::vector<int> Shown;
    // Both are filled in by the menu scene's builder and are null for a FakeMenu created any other
    // way.
    FakeClanSearch* NoGuild = nullptr;
    FakeClanSearch* InGuild = nullptr;

    void Awake() override {
        auto& s = ReplyScreens::Of(GetWorld());
        s.MenuHub = *this;
        s.HeroShop = *this;
        s.ClanHub = *this;
        s.ClanChat = *this;
        s.Ranking = *this;
        s.BattleHistory = *this;
    }
    const engine::CallTable* Callables() const override {
        // Lets OpenBattleInvite be called by its name as text. The table is a function-local
        // static, built once and shared, so the returned pointer stays valid.
        static const auto table = engine::CallTable::Of<FakeMenu>().Add("OpenBattleInvite", &FakeMenu::OpenBattleInvite);
        return &table;
    }
    void OpenBattleInvite() { REPLYTEST_NOTE("Menu.OpenBattleInvite"); }

    void UpdateChest(int id, int status, const std::string& time) override {
        REPLYTEST_NOTE("Menu.UpdateChest({},{},{})", id, status, time);
    }
    void OpenChestTower(int index) override { REPLYTEST_NOTE("Menu.OpenChestTower({})", index); }
    void UpdateChestTower() override { REPLYTEST_NOTE("Menu.UpdateChestTower"); }
    void GoldGetShow(float, const glm::vec3& pos, int total) override {
        // The float is left out and only x is written; with the two start positions below, x is
        // enough to tell which one the handler passed.
        REPLYTEST_NOTE("Menu.GoldGetShow({},{})", pos.x, total);
    }
    void GemsGetEnable(float, const glm::vec3& pos, int total) override {
        REPLYTEST_NOTE("Menu.GemsGetEnable({},{})", pos.x, total);
    }
    // Gold starts at x = 1 and gems at x = 2, so a line with the wrong x shows that the positions
    // were mixed up.
    glm::vec3 posGoldInit() const override { return {1, 0, 0}; }
    glm::vec3 posGemInit() const override { return {2, 0, 0}; }
    void LoadListConquest() override { REPLYTEST_NOTE("Menu.LoadListConquest"); }
    void ShowEffectUp() override { REPLYTEST_NOTE("Menu.ShowEffectUp"); }
    void ShowFriendlyIcon() override { REPLYTEST_NOTE("Menu.ShowFriendlyIcon"); }
    int CurScreen() const override { return 2; }
    void Refresh() override { REPLYTEST_NOTE("Shop.Refresh"); }
    void CheckShowBtn() override { REPLYTEST_NOTE("Clan.CheckShowBtn"); }
    void LoadMyClan() override { REPLYTEST_NOTE("Clan.LoadMyClan"); }
    void LoadEventClan() override { REPLYTEST_NOTE("Clan.LoadEventClan"); }
    // Reads the clan's id, so a handler that passes no clan would crash here and not leave a line.
    void LoadClanProfile(const screens::ClanPtr& clan) override { REPLYTEST_NOTE("Clan.LoadClanProfile({})", clan->Id()); }
    void LoadListFriend() override { REPLYTEST_NOTE("Clan.LoadListFriend"); }
    int Tab_clan() const override { return Tab; }
    screens::ClanSearch* NoGuildSearch() override { return NoGuild; }
    screens::ClanSearch* InGuildSearch() override { return InGuild; }
    bool ClanProfileActive() const override { return ProfileOpen; }
    void ClanProfileShowUI() override { REPLYTEST_NOTE("Clan.ProfileShowUI"); }
    void ClanProfileClose() override { REPLYTEST_NOTE("Clan.ProfileClose"); }
    void LoadClanLogFromXml(const std::string& content) override { REPLYTEST_NOTE("Chat.LoadClanLogFromXml({})", content); }
    void RefeshList(bool reset) override { REPLYTEST_NOTE("Chat.RefeshList({})", reset); }
    void MoveToPosition(int index) override { REPLYTEST_NOTE("Chat.MoveToPosition({})", index); }
    void UpdateCardReceive(int a, int b, int c, int d) override {
        REPLYTEST_NOTE("Chat.UpdateCardReceive({},{},{},{})", a, b, c, d);
    }
    // Returned by reference: what a handler adds or removes stays in Shown for the test to read.
    std::vector<int>& indexinList() override { return Shown; }
    void TabPlayer_click() override { REPLYTEST_NOTE("Rank.TabPlayer_click"); }
    void LoadUI() override { REPLYTEST_NOTE("History.LoadUI"); }
};

class FakeTown final : public engine::Component, public screens::Town {
public:
    void Awake() override { ReplyScreens::Of(GetWorld()).Town = *this; }
    // The filter is written as its number, so the expected line contains the enum's integer value.
    void ShowRaidLog(eFilterBattleTown filter) override { REPLYTEST_NOTE("Town.ShowRaidLog({})", static_cast<int>(filter)); }
};

class FakeBattle final : public engine::Component, public screens::Match, public screens::Lobby {
public:
    void Awake() override {
        ReplyScreens::Of(GetWorld()).Match = *this;
        ReplyScreens::Of(GetWorld()).Lobby = *this;
    }
    void SetPointVictory(int points, int gold) override { REPLYTEST_NOTE("Match.SetPointVictory({},{})", points, gold); }
    void LoadGame() override { REPLYTEST_NOTE("Lobby.LoadGame"); }
};

#undef REPLYTEST_NOTE

// Player, its cards and its own entry in the clan all use this id; they have to agree for the
// client to find itself among the members.
inline constexpr int kOwnId = 501;
inline constexpr int kClanId = 31;
// The id of the first zone in the list that ReplyRig's constructor lets the server send.
inline constexpr const char* kZoneText = "00112233-4455-6677-8899-aabbccddeeff";

// Value remembers the type it was made from. These short helpers fix that type at the call, so a
// number goes out as 32 bits and not as whatever the literal happened to be.
inline Value I(int v) { return Value(static_cast<std::int32_t>(v)); }
inline Value T(std::string v) { return Value(std::move(v)); }
inline Value B(ByteArray v) { return Value(std::move(v)); }
// Serializes one record into the bytes that travel as a single parameter.
template <typename R>
Value Packed(Ptr<R> record) {
    return Value(Zentrik::Common::Serialization::Save(record, true));
}
// Saves a list of one record type with SaveArray. R cannot be deduced from a braced list, so
// callers name it, as in PackedArray<BattleLogNew>({...}).
template <typename R>
Value PackedArray(std::vector<Ptr<R>> records) {
    auto list = NewList<R>();
    for (auto& r : records) list->push_back(r);
    return Value(Zentrik::Common::Serialization::SaveArray(list, true));
}
// Wraps the records in a GameObjList and saves that as one record. The result differs from
// PackedArray's, so use the one that the handler under test reads.
template <typename R>
Value PackedList(std::vector<Ptr<R>> records) {
    auto list = std::make_shared<GameObjList>();
    for (auto& r : records) list->Add(r);
    return Value(Zentrik::Common::Serialization::Save(list, true));
}

// Derives the other fields from the id and level so that a mix-up shows: Card(26, 3, 4) has record
// id 260, role id 26, Exp 9 and MaxHP 626. The record id and the role id are never equal for the
// ids used here.
inline Ptr<UserRoleKV> Card(int id, int level, int slot) {
    auto role = std::make_shared<UserRoleKV>();
    role->SetId(id * 10);
    role->Base.UserId = kOwnId;
    role->Base.RoleId = id;
    role->Base.Level = level;
    role->Base.Exp = level * 3;
    role->Base.MaxExp = 40;
    role->Base.Slot = slot;
    role->Attrib.MaxHP = 600 + id;
    return role;
}

// ClanID is kClanId whatever clan the member is later put into; for another clan, change it on the
// returned record.
inline Ptr<UserGameKV> Member(int id, std::string nick) {
    auto m = std::make_shared<UserGameKV>();
    m->SetId(id);
    m->Base.NickName = std::move(nick);
    m->Base.ClanID = kClanId;
    return m;
}

// CountMember is taken from the list passed in, so the count and the members agree unless a test
// changes one of them. The name contains the id: clan 31 is "Owls 31".
inline Ptr<Clan> MakeClan(int id, int victory, std::vector<Ptr<UserGameKV>> members) {
    auto clan = std::make_shared<Clan>();
    clan->SetId(id);
    clan->Base.Name = "Owls " + std::to_string(id);
    clan->Base.VictoryPoint = victory;
    clan->Base.CountMember = static_cast<int>(members.size());
    for (auto& m : members) clan->MemberUsers->push_back(m);
    return clan;
}

// The signed-in player as the server sends it: profile, currencies, nine owned cards (the deck and
// the king-tower hero), a clan with two members, two chests.
inline Ptr<UserGameKV> Player(std::int64_t gold = 1200, std::int64_t gems = 45, int level = 4) {
    // A new record on each call, so a test can change its player without affecting another. Gold,
    // gems and level are parameters because those are what replies tend to change.
    auto user = std::make_shared<UserGameKV>();
    user->SetId(kOwnId);
    user->_name = "acc";
    auto& b = user->Base;
    b.NickName = "Lan Anh";
    b.Avatar = 3;
    b.Gold = gold;
    b.Gems = gems;
    b.Level = level;
    b.Exp = 210;
    b.MaxExp = 720;
    b.ArenaUnlock = 2;
    b.ArenaSelect = 2;
    b.ClanID = kClanId;
    b.TowerPoint = 4;
    b.VictoryPoint = 640;
    b.TutorStep = 7;
    b.Country = "Viet Nam";
    b.Team = "Player";
    b.Chest5 = 1;
    int slot = 1;
    // Slots follow the order of the list: card 1 gets slot 1, card 26 slot 4 and card 8 slot 8,
    // with 1001 added in slot 9. Card 7 has level 2 and the other seven level 3. kDecks describes
    // the same deck, so change both together.
    for (int id : {1, 2, 3, 26, 5, 6, 7, 8}) user->UserRoles->push_back(Card(id, id == 7 ? 2 : 3, slot++));
    user->UserRoles->push_back(Card(1001, 1, 9));
    // The player also appears among the members, as a separate record with the same id; changing
    // one does not change the other.
    user->clan = MakeClan(kClanId, 900, {Member(kOwnId, "Lan Anh"), Member(77, "Minh")});
    // Makes chests 901 and 902, each with type and slot equal to i. The zero before the minute is
    // part of the text, so the time is well formed only while i has one digit.
    for (int i = 1; i <= 2; ++i) {
        auto chest = std::make_shared<ChestItem>();
        chest->SetId(900 + i);
        chest->Base.Type = i;
        chest->Base.Slot = i;
        chest->Base.TimeOpen = "2024-05-01 10:0" + std::to_string(i) + ":00";
        user->ListChest->push_back(chest);
    }
    return user;
}

// Fills in only a few fields; the others keep the defaults of GameBase, so a test that relies on
// another table value has to set it.
inline Ptr<GameBase> Tables() {
    auto tables = std::make_shared<GameBase>();
    tables->Base.MaxLvlRole = 13;
    tables->Base.RoleExp = "2;4;10;20;50";
    tables->Base.MaxLvlUser = 13;
    tables->Base.UserExp = "20;50;100;200";
    tables->Base.GemsChest1_Shop = 60;
    return tables;
}

// The date is passed on as plain text and not checked, so short marks such as "d5" will do to
// recognise a battle.
inline Ptr<BattleLogNew> Battle(int id, std::string date, std::vector<Ptr<UserGameKV>> players = {}) {
    auto battle = std::make_shared<BattleLogNew>();
    battle->SetId(id);
    battle->Base.Arena = 2;
    battle->Base.dateTime = std::move(date);
    for (auto& p : players) battle->listPlayers->push_back(p);
    return battle;
}

// The content has a letter outside ASCII, so text damaged on the way through serialization would
// be noticed.
inline Ptr<LogUser> Entry(int id, int kind, int user, int receiver = 0) {
    auto entry = std::make_shared<LogUser>();
    entry->SetId(id);
    entry->Base.idLog = kind;
    entry->Base.idUser = user;
    entry->Base.idUserReceive = receiver;
    entry->Base.content = "xin chào";
    return entry;
}

// Has to match the cards in Player: slot4 is 26 there too, and slot9 is the hero 1001.
inline const char* kDecks =
    "<Decks><Deck><DeckID>1</DeckID><slot1>1</slot1><slot2>2</slot2><slot3>3</slot3><slot4>26</slot4>"
    "<slot5>5</slot5><slot6>6</slot6><slot7>7</slot7><slot8>8</slot8><slot9>1001</slot9></Deck></Decks>";
inline const char* kChallenge =
    "<?xml version=\"1.0\"?><ChallengeCollection><totalWin>5</totalWin><totalLosses>2</totalLosses>"
    "</ChallengeCollection>";

// Takes finished Values, so the caller chooses each wire type with I, T, B or one of the Packed
// helpers.
inline ParameterDictionary Params(std::initializer_list<std::pair<std::uint8_t, Value>> entries) {
    ParameterDictionary p;
    for (const auto& [k, v] : entries) p.Set(k, v);
    return p;
}

inline ParameterDictionary SignInReply() {
    // The whole state a sign-in delivers, one parameter for each part. The battles arrive as 5, 9,
    // 7, which is neither ascending nor descending, so a test can see whether the client sorts
    // them.
    return Params({{19, Packed(Player())},
                   {29, Packed(Tables())},
                   {1, PackedArray<BattleLogNew>({Battle(5, "d5"), Battle(9, "d9"), Battle(7, "d7")})},
                   {67, T("<Achievements/>")},
                   {68, T(kChallenge)},
                   {69, T(kDecks)},
                   {70, T("2024-06-01")}});
}

// A client that went through connection and zone list, sitting in the scene "Login".
class ReplyRig {
public:
    ReplyRig() {
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's folder.
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() / fmt::format("game-replies-{}{}", seed(), seed());
        std::filesystem::create_directories(folder_);
        auto& world = net.world;
        // Set before InstallClient, so whatever the client reads or writes from then on uses the
        // temporary folder and not the user's own data.
        world.GetSettings().Set(std::string(engine::setting::DataFolder), folder_.string());
        world.GetSettings().Set(std::string(setting::SocialAccountPassword), "sx");
        // The client, with fakes in place of the screens the replies reach.
        InstallClient(world);
        auto& scenes = world.GetScenes();
        // Registering only stores the builder. The fake screens come into being when their scene
        // loads, so before Load("menu") there is no FakeMenu to call.
        scenes.RegisterScene("Login", [](engine::World& w) { w.CreateEntity("LoginManager").AddComponent<FakeLogin>(); });
        scenes.RegisterScene("menu", [](engine::World& w) {
            auto& menu = w.CreateEntity("gerenciar_menu1").AddComponent<FakeMenu>();
            menu.NoGuild = &w.CreateEntity("NoGuildSearch").AddComponent<FakeClanSearch>();
            menu.NoGuild->Label = "NoGuildSearch";
            menu.InGuild = &w.CreateEntity("InGuildSearch").AddComponent<FakeClanSearch>();
            menu.InGuild->Label = "InGuildSearch";
            // FakeClanSearch does not register itself because there are two of them; the builder
            // chooses the one inside the guild as the current search screen.
            ReplyScreens::Of(w).ClanSearch = *menu.InGuild;
        });
        scenes.RegisterScene("BuildCity", [](engine::World& w) { w.CreateEntity("SceneTown").AddComponent<FakeTown>(); });
        scenes.RegisterScene("gameplay1PVP", [](engine::World& w) { w.CreateEntity("gerenciar_jogo1").AddComponent<FakeBattle>(); });
        // Scenes that handlers may switch to but whose content no test looks at; they load as
        // empty scenes.
        for (const char* name : {"load_menu", "loadingcity", "load_battlereplay", "LoadRoomFriendly", "load_battle"}) {
            scenes.RegisterScene(name, [](engine::World&) {});
        }
        Load("Login");

        auto& guiObject = world.CreateEntity("GuiManager");
        gui = &guiObject.AddComponent<FakeGui>();
        // Without this the Load calls in a test would destroy the GuiManager, and `gui` would be
        // left pointing at nothing.
        world.DontDestroyOnLoad(guiObject);
        data = &world.CreateEntity("DataManager").AddComponent<DataManager>();
        // Client() below dereferences the NetControl of the DataManager, so the component has to
        // be created and given a frame before it is used.
        net.Frame();

        ParameterDictionary zones;
        // Each zone is an id mapped to one text of five lines: the name, two addresses and two
        // numbers.
        engine::realtime::Dictionary map{{Value(std::string(kZoneText)), Value(std::string("Asia\n10.0.0.1:4530\n10.0.0.1:5055\n500\n12"))},
                                         {Value(std::string("ffffffff-0000-0000-0000-000000000001")), Value(std::string("EU\na\nb\n5\n1"))}};
        zones.Set(32, Value(map));
        // Must be registered before Connect: the client asks for the zones by itself once it is
        // connected, and nothing here sends that request.
        net.server.OnOperation(4, test_support::ScriptedGameServer::Reply(zones));
        Client().Connect(net.server.Address(), nettest::kApplication);
        // A constructor cannot use ASSERT_TRUE, so a time-out is only stored; tests should assert
        // `connected` before anything else.
        connected = net.Until([&] { return !data->MyZone.IsEmpty(); });
    }
    ~ReplyRig() {
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not end the test program from a destructor.
        std::filesystem::remove_all(folder_, ec);
    }

    // The cast is to a reference, so a NetControl of another type throws std::bad_cast at once
    // instead of yielding a null pointer.
    WorldmapNet& Client() { return dynamic_cast<WorldmapNet&>(*data->NetControl); }
    std::vector<std::string>& Calls() { return net.world.Slot<ScreenCalls>().Lines; }
    engine::Preferences& Prefs() { return engine::Preferences::Of(net.world); }

    // Steps two frames before it returns, so callers can use the fakes of the new scene straight
    // away. Lines already in Calls are kept.
    void Load(const char* scene) {
        net.world.GetScenes().LoadScene(scene);
        net.Frame();
        net.Frame();
    }

    // Pushes an event and waits until the client has handled it (an event 33 after it is a marker
    // in the log, since the server sends in order).
    void Event(std::uint8_t code, ParameterDictionary parameters) {
        // Does nothing unless the test has set `room`; an event that is meant for a battle needs
        // the client in that room before it arrives.
        EnterRoom();
        net.server.PushEvent({code, std::move(parameters)});
        Marker();
    }
    // A reply of operation 13 to a request with that sub-code; returns once it was handled (the
    // server sends a marker event right after the reply).
    void Reply13(std::uint8_t sub, ParameterDictionary parameters, std::int16_t returnCode = 0) {
        // Overwrites whatever the test put under key 0, since the reply has to carry the same
        // sub-code as the request.
        parameters.Set(0, Value(static_cast<std::uint8_t>(sub)));
        auto answer = test_support::ScriptedGameServer::Reply(std::move(parameters), returnCode);
        // Must come before the answer is moved to the server, because the marker is attached to
        // the answer itself.
        int n = NextMarker(answer);
        net.server.OnSubCode(sub, std::move(answer));
        ParameterDictionary request;
        request.Set(0, Value(static_cast<std::uint8_t>(sub)));
        // The request has only its sub-code; that is all the server needs to pick the answer
        // registered above.
        Client().SendOperation(13, std::move(request), true);
        WaitMarker(n);
    }
    // A reply to an operation other than 13.
    void Reply(std::uint8_t op, ParameterDictionary parameters, std::int16_t returnCode = 0) {
        // A return code other than 0 goes to the client unchanged, which is how a test reaches a
        // handler's failure path.
        auto answer = test_support::ScriptedGameServer::Reply(std::move(parameters), returnCode);
        int n = NextMarker(answer);
        net.server.OnOperation(op, std::move(answer));
        Client().SendOperation(op, true);
        WaitMarker(n);
    }
    // Adds the marker behind any events already in the answer, so add those first. The number goes
    // out negated, giving -1 for the first marker, which keeps it apart from positive ids in a
    // test's own events 33.
    int NextMarker(test_support::ScriptedAnswer& answer) {
        int n = ++markers_;
        answer.Events.push_back({33, Params({{1, I(-n)}})});
        return n;
    }
    void WaitMarker(int n) {
        // The whole line: "chest clan event -1" is also the start of "... -12".
        const std::string line = fmt::format("info: chest clan event {}", -n);
        // Searches the whole log, which works because a rig never uses a number twice. On a
        // time-out the ASSERT leaves only this method: the test is marked failed but goes on.
        ASSERT_TRUE(net.Until([&] { return std::find(net.log.begin(), net.log.end(), line) != net.log.end(); }))
            << "marker " << n << " never arrived";
    }
    // For a payload that is not an answer, the marker is pushed as an event of its own; NextMarker
    // serves the replies.
    void Marker() {
        int n = ++markers_;
        net.server.PushEvent({33, Params({{1, I(-n)}})});
        WaitMarker(n);
    }

    // Returns false if the success line does not appear within the cap. The log is not cleared, so
    // call this once per rig: a second call would be satisfied by the first one's line.
    bool SignIn() {
        net.server.OnOperation(5, test_support::ScriptedGameServer::Reply(SignInReply()));
        Client().SendSignIn("acc", "pw");
        return net.Until([&] { return net.LogCount("OnSignIn Ok") > 0; });
    }

    bool Called(std::string_view call) const {
        // The slot can only be reached through a non-const World, hence the cast; nothing is
        // changed. A call matches as a whole line, arguments included: "Chat.RefeshList" alone
        // does not find "Chat.RefeshList(true)".
        auto& lines = const_cast<ReplyRig*>(this)->Calls();
        return std::find(lines.begin(), lines.end(), call) != lines.end();
    }

    // Owns the server and the World. `gui` and `data` point to components inside that World and
    // must not be used after it is gone.
    nettest::NetRig net;
    FakeGui* gui = nullptr;
    DataManager* data = nullptr;
    // Name of the battle room that Event enters first; while it is empty, events are pushed
    // without any room.
    std::optional<std::string> room;
    bool connected = false;

private:
    // Puts the World's room layer into the battle room `room` names (an offline room of that name).
    void EnterRoom() {
        if (!room) return;
        auto& layer = engine::realtime::RoomClient::Of(net.world);
        // Already there, so several events in a row share one room.
        if (layer.CurrentRoomName() == room) return;
        // Offline mode lets the room exist without a room server. The order is fixed: wait until
        // the layer is ready, create the room, then wait until its name is reported, so that the
        // event finds the client inside.
        layer.SetOfflineMode(true);
        ASSERT_TRUE(net.Until([&] { return layer.IsConnectedAndReady(); }));
        ASSERT_TRUE(layer.CreateRoom(*room, {}));
        ASSERT_TRUE(net.Until([&] { return layer.CurrentRoomName() == room; }));
    }

    std::filesystem::path folder_;
    // Counts up over the life of the rig and is never reset, so an old marker line cannot satisfy
    // a later wait.
    int markers_ = 0;
};

}  // namespace replytest
