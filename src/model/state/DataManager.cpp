/*
 * Sets up the shared client state and derives card, shop and chest data from it. Awake fills the
 * lists and the placeholder player and starts localisation; Start then connects to the game server
 * and draws the shop cards. CalcAttribCard and LoadRarityList read the card database held by
 * SaveData, so they have an effect only once it is loaded. SetupChestTime works from User and
 * GameBaseManager and has to run again when either changes. Problems in settings, the connection
 * or card data are logged, and the state stays usable.
 */
#include "model/state/DataManager.h"

#include "locale/LocaleHooks.h"
#include "model/records/AttribUpRole.h"
#include "model/records/Utilities.h"
#include "model/state/GameServerClient.h"
#include "model/state/GameServerClientFactory.h"
#include "model/state/Helper.h"
#include "model/stores/SaveData.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/realtime/RoomClient.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Zentrik::Common::NewList;
using namespace Zentrik::Common::GameLogic;

namespace {
// 19 + 9 + 12 + 8 = 48 ids, each once. Awake copies them into two lists, and the shop draw relies
// on there being no duplicates to show different cards.
const DataManager::IdList AllCardIds = [] {
    DataManager::IdList ids;
    for (int id = 1; id <= 19; ++id) ids.push_back(id);
    for (int id : {21, 26, 40, 41, 42, 45, 46, 47, 48}) ids.push_back(id);
    for (int id = 50; id <= 61; ++id) ids.push_back(id);
    for (int id = 1001; id <= 1008; ++id) ids.push_back(id);
    return ids;
}();

// Compared by exact name in OnApplicationPause; a battle scene not listed here is not left when
// the application pauses.
constexpr std::string_view PvpBattleScenes[] = {"gameplay1PVP", "gameplay2PVP", "gameplay3PVP", "gameplay4PVP"};
}  // namespace

// These lists exist, empty, from construction on. EventGuild and ListCardInShop are not among
// them: they are made in Awake and Start.
DataManager::DataManager()
    : ListCardUnlock(NewList<UserRoleKV>()),
      ListTopUser(NewList<UserGameKV>()),
      ListTopClan(NewList<Clan>()),
      ListClanSearch(NewList<Clan>()),
      ListFriend(NewList<UserGameKV>()),
      ListConquest(NewList<UserGameKV>()),
      BattlesTivi(NewList<BattleLogNew>()) {}

DataManager* DataManager::Instance(engine::World& world) { return engine::WorldInstance<DataManager>::Of(world); }
DataManager* DataManager::Instance() { return engine::WorldInstance<DataManager>::TryCurrent(); }

engine::Log& DataManager::GetLog() const { return GetWorld().GetLog(); }

const engine::CallTable* DataManager::Callables() const {
    // Built once, on the first call, and shared by all instances, since it holds member pointers
    // and no object. The strings are the names callers use, so renaming a method must not change
    // them.
    static const auto table = engine::CallTable::Of<DataManager>()
                                  .Add("LogOutJRB", &DataManager::LogOutJRB)
                                  .Add("OnConnectedToMaster", &DataManager::OnConnectedToMaster);
    return &table;
}

void DataManager::Awake() {
    auto& world = GetWorld();
    auto challenge = std::make_shared<::ChallengeXml>();
    challenge->dateTimeNext = "";
    SaveData::challengeData() = challenge;

    engine::WorldInstance<DataManager>::Set(*this);
    world.GetTime().SetTargetFrameRate(60);
    EventGuild = NewList<LogUser>();

    ListCardShop = AllCardIds;
    ListAllCardInGame = AllCardIds;
    // The four pools hold eight ids each and do not overlap: card 4 is in the third pool, with 26
    // standing in the first, and card 12 is in none.
    ListHeroUnlockArena1 = {1, 2, 3, 26, 5, 6, 7, 8};
    ListHeroUnlockArena2 = {9, 10, 11, 60, 13, 14, 15, 16};
    ListHeroUnlockArena3 = {17, 18, 19, 21, 4, 40, 41, 42};
    ListHeroUnlockArena4 = {45, 46, 47, 48, 50, 51, 52, 53};

    // The placeholder player stands until the sign-in reply replaces it.
    User = std::make_shared<UserGameKV>();
    // User and ListCardUnlock share one list from here, so the cards added below appear in both.
    User->UserRoles = ListCardUnlock;
    // Cards 1..18, each at the level equal to its id; their battle values are not calculated here.
    for (std::int32_t i = 1; i <= 18; ++i) {
        auto role = std::make_shared<UserRoleKV>();
        role->Base.RoleId = i;
        role->Base.Level = i;
        ListCardUnlock->push_back(std::move(role));
    }
    TabDeck = 1;

    // Only these exact lower-case spellings count: "True" is logged and leaves the sign-in off,
    // while an unset value is off without a message. The log takes at most 64 characters of the
    // value.
    const std::string partner = world.GetSettings().Get(setting::UseSDKJRB);
    if (partner == "true" || partner == "1") {
        UseSDKJRB = true;
    } else if (!partner.empty() && partner != "false" && partner != "0") {
        GetLog().Error("DataManager: the setting {} is '{}', not true or false; the partner sign-in stays off",
                       setting::UseSDKJRB, partner.substr(0, 64));
    }

    SetUpLocale();
}

void DataManager::SetUpLocale() {
    // The table is made before its language is set, so DictionaryTexts is non-null even when
    // loading fails and start-up goes on.
    DictionaryTexts = std::make_shared<DictionaryText>();
    try {
        DictionaryTexts->SetLanguage(DictionaryText::English);
    } catch (const std::exception& e) {
        GetLog().Error("DataManager: the text table could not load: {}", e.what());
    }

    // Registered before the country lookup starts, when the text table is already in place.
    LocaleHooks::Of(GetWorld()).ClientState = *this;

    // A locator set beforehand is kept, then one on this entity is used; only without either is a
    // new one added, together with its CountryData if that is missing.
    if (!countryDetect) countryDetect = GetComponent<CountryDetection>();
    if (!countryDetect) {
        if (GetComponent<CountryData>() == nullptr) GetEntity().AddComponent<CountryData>();
        countryDetect = &GetEntity().AddComponent<CountryDetection>();
    }
    // Run by the locator, so that the lookup never outlives it.
    countryDetect->StartSequence("GetCountryCodeViaIP", countryDetect->GetCountryCodeViaIP());
}

void DataManager::SetTextLanguage(std::string_view lang) {
    // Without a table the request is dropped. An exception from SetLanguage reaches the caller
    // here, unlike in SetUpLocale.
    if (DictionaryTexts) DictionaryTexts->SetLanguage(lang);
}

const DictionaryText* DataManager::TextTable() const { return DictionaryTexts.get(); }

CountryDetection* DataManager::CountryLocator() const { return countryDetect.Get(); }

bool DataManager::InConquestMode() const { return ConquestMode; }

std::string DataManager::OwnCountryName() const { return User ? User->Base.Country.value_or("") : std::string(); }

Zentrik::Common::Guid DataManager::RequestZone() const { return MyZone; }

int DataManager::RequestClanID() const { return User ? User->Base.ClanID : 0; }

void DataManager::Start() {
    GetWorld().DontDestroyOnLoad(GetEntity());
    // A connection that cannot be set up is logged and returns normally, so the shop cards below
    // are drawn without a server too.
    ConnectGameServer();
    ListCardInShop = NewList<UserRoleKV>();
    GetNewListCardAppear();
}

void DataManager::ConnectGameServer() {
    auto& world = GetWorld();
    auto* factory = GameServerClientFactory::Of(world);
    if (factory == nullptr) {
        GetLog().Error("DataManager: no game-server client is registered; the game server is not connected");
        return;
    }
    // The client gets this object as its context and reads the zone and clan id through
    // RequestZone and RequestClanID. It is assigned before the address is checked, so without a
    // host NetControl is non-null but unconnected.
    NetControl = factory->Make(*this);
    if (!NetControl) {
        GetLog().Error("DataManager: the game-server client could not be made; the game server is not connected");
        return;
    }
    std::string address = GameServerClient::GameServerAddress(world.GetSettings());
    if (address.empty()) {
        GetLog().Error("DataManager: setting {} is not set; the game server is not connected",
                       setting::GameServerHost);
        return;
    }
    NetControl->Connect(address, std::string(GameServerClient::ApplicationName));
}

void DataManager::OnApplicationPause(bool paused) {
    // Resuming does nothing; the way out of a battle is taken on the pause itself.
    if (!paused) return;
    auto& world = GetWorld();
    const std::string& scene = world.GetScenes().ActiveSceneName();
    if (std::find(std::begin(PvpBattleScenes), std::end(PvpBattleScenes), scene) == std::end(PvpBattleScenes)) return;
    auto& room = engine::realtime::RoomClient::Of(world);
    if (room.InRoom()) room.LeaveRoom();
    // The room is left before the server link closes. NetControl keeps its object, so a non-null
    // NetControl does not mean a live connection.
    if (NetControl) NetControl->Disconnect();
    world.GetScenes().LoadScene("Login");
}

void DataManager::LogOutJRB() { GetWorld().GetScenes().LoadScene("Login"); }

void DataManager::OnConnectedToMaster() { GetLog().Info("Connected to master room"); }

std::string DataManager::TranslateText(std::string_view TextID) const {
    if (DictionaryTexts) {
        if (const std::string* text = DictionaryTexts->Find(TextID)) return *text;
    }
    GetLog().Warning("TranslateText: no text '{}' in the text table", TextID);
    return std::string(TextID);
}

Ptr<CardBase> DataManager::GetCardBase(std::int32_t iID) const {
    // Before the card database is loaded no card has a definition.
    const auto& container = SaveData::actorBaseContainer();
    if (!container) {
        GetLog().Error("GetCardBase: no card database is loaded; card {} has no definition", iID);
        return nullptr;
    }
    // A linear search where the first match wins. An unknown id gives null without a log entry,
    // and the result is the database's own record, so changing it changes the definition for every
    // user of it.
    for (auto& card : container->actors) {
        if (card && card->id == iID) return card;
    }
    return nullptr;
}

// Card attribute rule: the level-1 values of the definition, then each growth rule once per level
// step below both the card's level and the rule's limit. The record changes only when every rule
// that applies reads; a definition with broken rules is logged and leaves the record as it was.
void DataManager::CalcAttribCard(UserRoleKV& Role) {
    auto card = GetCardBase(Role.Base.RoleId);
    if (!card) return;
    auto rules = AttribUpRole::BuildList(*card);
    if (!rules) {
        GetLog().Error("CalcAttribCard: card {} has fewer growth limits or values than growth names", card->id);
        return;
    }

    // All work is done on this copy, which is written back only at the end, so each early return
    // below leaves the card untouched. Fields not assigned here, such as Mana and MaxEng, keep
    // their old values.
    RoleAttrib a = Role.Attrib;
    a.MaxHP = card->hitPoint;
    a.Damage = card->damage;
    // The cap of 4 seconds applies to the starting value only; growth is not capped again.
    a.HitSpeed = card->hitSpeed > 4.0f ? 4.0f : card->hitSpeed;
    a.Range = card->range;
    a.MoveSpeed = card->moveSpeed;
    a.HPRegen = card->regen;
    a.DelayAttack = card->delayAttack;
    a.SpawnTime = card->spawnTime;
    a.Count = static_cast<float>(card->count);
    a.ShieldHitPoint = card->ShieldHitPoint;
    a.AreaDamage = card->AreaDamage;
    a.DeathDamage = card->DeathDamage;
    a.CrowTowerDamage = card->CrowTowerDamage;
    a.TimeRequest = static_cast<float>(card->timeRequest);

    // No rule applies at a step at or past its limit, so steps past the highest limit change nothing.
    std::int32_t lastStep = Role.Base.Level - 1;
    std::int32_t highestLimit = 0;
    for (auto& rule : *rules) highestLimit = std::max(highestLimit, rule.LimitLvl);
    // For example, level 10 with limits 5 and 8 gives min(9, 7) = 7 steps, and the rule with limit
    // 5 applies in steps 1..4. Without rules the limit stays 0 and the loop does not run.
    lastStep = std::min(lastStep, highestLimit - 1);

    // The increase is cut toward zero before it is added: 55 with 0.5 gives 55 + 27 = 82, then 82
    // + 41 = 123. The sum is clamped as a double because converting an out-of-range value to Int32
    // is undefined.
    auto grow = [](std::int32_t value, float p) {
        float product = std::trunc(static_cast<float>(value) * p);
        double sum = static_cast<double>(value) + static_cast<double>(product);
        sum = std::clamp(sum, double{std::numeric_limits<std::int32_t>::min()},
                         double{std::numeric_limits<std::int32_t>::max()});
        return static_cast<std::int32_t>(sum);
    };
    // Steps are the outer loop because growth compounds: each step builds on the values the
    // previous one left. A level 1 card has no step and keeps the definition's values.
    for (std::int32_t step = 1; step <= lastStep; ++step) {
        for (const AttribUpRole& rule : *rules) {
            const std::string& name = rule.AttribName;
            if (step >= rule.LimitLvl) continue;
            bool whole = name == "hitPoint" || name == "damage" || name == "ShieldHitPoint";
            bool proportional = name == "range" || name == "hitSpeed" || name == "moveSpeed";
            if (name == "count") {
                // The count grows by a fixed whole number per step, not by a proportion.
                auto n = Zentrik::Common::Config::Utilities::ParseInt32(rule.valueUp);
                if (!n) {
                    GetLog().Error("CalcAttribCard: card {} growth of count '{}' is not a whole number", card->id,
                                   rule.valueUp);
                    return;
                }
                a.Count += static_cast<float>(*n);
                continue;
            }
            // Names without a rule here are skipped before their value is parsed, so an unreadable
            // value under such a name does not stop the calculation.
            if (!whole && !proportional) continue;
            auto p = engine::TryParseFloat(rule.valueUp);
            if (!p) {
                GetLog().Error("CalcAttribCard: card {} growth of {} '{}' is not a number", card->id, name, rule.valueUp);
                return;
            }
            // Whole attributes go through grow, while the others keep their fractions: a range of
            // 4 with 0.25 becomes 5, then 6.25.
            if (name == "hitPoint") a.MaxHP = grow(a.MaxHP, *p);
            else if (name == "damage") a.Damage = grow(a.Damage, *p);
            else if (name == "ShieldHitPoint") a.ShieldHitPoint = grow(a.ShieldHitPoint, *p);
            else if (name == "range") a.Range += a.Range * *p;
            else if (name == "hitSpeed") a.HitSpeed += a.HitSpeed * *p;
            else a.MoveSpeed += a.MoveSpeed * *p;
        }
    }
    Role.Attrib = a;
}

void DataManager::LoadRarityList() {
    // The lists are replaced before the database check, so they are non-null after any call, and a
    // repeated call does not add cards twice.
    ListHeroRares = std::make_shared<IdList>();
    ListHeroEpics = std::make_shared<IdList>();
    ListHeroLegends = std::make_shared<IdList>();
    const auto& container = SaveData::actorBaseContainer();
    if (!container) {
        GetLog().Warning("LoadRarityList: the card database is not loaded; the rarity lists stay empty");
        return;
    }
    for (auto& card : container->actors) {
        if (!card) continue;
        // The database may hold cards the game does not offer; only ids in ListAllCardInGame are
        // sorted in.
        if (std::find(ListAllCardInGame.begin(), ListAllCardInGame.end(), card->id) == ListAllCardInGame.end()) continue;
        const std::string rarity = card->RarityDesc.value_or("");
        // The match is exact, so a card with another rarity text, or none, is in no list.
        if (rarity == "Rare") ListHeroRares->push_back(card->id);
        else if (rarity == "Epic") ListHeroEpics->push_back(card->id);
        else if (rarity == "Legendary") ListHeroLegends->push_back(card->id);
    }
}

void DataManager::SetupChestTime() {
    // User must be set; the placeholder from Awake is enough. The chests copy the player's id and
    // arena, so they do not follow later changes.
    const UserBase& player = User->Base;
    // Without the server's table the shop chests are made from a default record.
    const _Base shop = GameBaseManager ? GameBaseManager->Base : _Base{};
    auto make = [&](std::int32_t type, std::int32_t arena) {
        auto chest = std::make_shared<ChestItem>();
        chest->Base.Type = type;
        chest->Base.Arena = arena;
        chest->Base.Slot = 0;
        chest->Base.IdUser = User->Id();
        chest->Base.Price = 0;
        return chest;
    };
    // Arena 3 gives 30 to 40 gold; an arena outside 1..4 gives 0 to 0.
    auto goldByArena = [](ChestItem& chest) {
        std::int32_t arena = chest.Base.Arena;
        bool known = arena >= 1 && arena <= 4;
        chest.Base.GoldValueMin = known ? arena * 10 : 0;
        chest.Base.GoldValueMax = known ? arena * 10 + 10 : 0;
    };
    // Chests that skip this helper keep the record's defaults for the rarity counts and TimeOpen.
    auto contents = [](ChestItem& chest, std::int32_t cards, std::int32_t goldMin, std::int32_t goldMax,
                       std::int32_t common, std::int32_t rare, std::int32_t epic, std::int32_t legendary) {
        chest.Base.CardValue = cards;
        chest.Base.GoldValueMin = goldMin;
        chest.Base.GoldValueMax = goldMax;
        chest.Base.CommonValue = common;
        chest.Base.RareValue = rare;
        chest.Base.EpicValue = epic;
        chest.Base.LegendaryValue = legendary;
        chest.Base.TimeOpen = "";
    };

    // Arena 0 counts as arena 1, because goldByArena would otherwise give no gold; the result is
    // 10 to 20.
    ChestTime = make(7, player.ArenaUnlock == 0 ? 1 : player.ArenaUnlock);
    ChestTime->Base.CardValue = 6;
    goldByArena(*ChestTime);

    ChestTower = make(6, player.ArenaSelect);
    ChestTower->Base.CardValue = 12;
    goldByArena(*ChestTower);

    ChestSpecialPack = make(5, player.ArenaSelect);
    contents(*ChestSpecialPack, shop.CardsSpecial, shop.GoldMinSpecial, shop.GoldMaxSpecial, shop.CommonSpecial,
             shop.RareSpecial, shop.EpicSpecial, shop.LegendarySpecial);

    // The three priced chests, types 2 to 4, pair with the shop's Chest1 to Chest3 values in that
    // order; make sets the price to 0, so it is assigned afterwards.
    ChestGreen = make(2, player.ArenaSelect);
    ChestGreen->Base.Price = shop.GemsChest1_Shop;
    contents(*ChestGreen, shop.CardsChest1_Shop, shop.GoldMinChest1_Shop, shop.GoldMaxChest1_Shop,
             shop.CommonChest1_Shop, shop.RareChest1_Shop, shop.EpicChest1_Shop, shop.LegendaryChest1_Shop);

    ChestPure = make(3, player.ArenaSelect);
    ChestPure->Base.Price = shop.GemsChest2_Shop;
    contents(*ChestPure, shop.CardsChest2_Shop, shop.GoldMinChest2_Shop, shop.GoldMaxChest2_Shop,
             shop.CommonChest2_Shop, shop.RareChest2_Shop, shop.EpicChest2_Shop, shop.LegendaryChest2_Shop);

    ChestGold = make(4, player.ArenaSelect);
    ChestGold->Base.Price = shop.GemsChest3_Shop;
    contents(*ChestGold, shop.CardsChest3_Shop, shop.GoldMinChest3_Shop, shop.GoldMaxChest3_Shop,
             shop.CommonChest3_Shop, shop.RareChest3_Shop, shop.EpicChest3_Shop, shop.LegendaryChest3_Shop);

    // Shares type 6 with ChestTower but uses the unlocked arena, and its gold range is the same in
    // every arena.
    ChestClan = make(6, player.ArenaUnlock);
    ChestClan->Base.CardValue = 12;
    ChestClan->Base.GoldValueMin = 20;
    ChestClan->Base.GoldValueMax = 50;
}

void DataManager::GetNewListCardAppear() {
    // Allows a call before Start has made the list; afterwards the same list object is emptied and
    // refilled.
    if (!ListCardInShop) ListCardInShop = NewList<UserRoleKV>();
    ListCardInShop->clear();
    // Shuffling the whole list and taking its front gives four different cards. ListAllCardInGame
    // is a separate copy and keeps its order.
    Helper::Shuffle(ListCardShop);
    // The second condition covers a shop list of fewer than four ids, which then shows all it has.
    for (std::size_t i = 0; i < 4 && i < ListCardShop.size(); ++i) {
        auto role = std::make_shared<UserRoleKV>();
        role->Base.RoleId = ListCardShop[i];
        ListCardInShop->push_back(std::move(role));
    }
}
