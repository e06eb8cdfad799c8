/*
 * Holds the town's catalogue of building types, army types, shop packs and level thresholds, and
 * answers lookups into it. Awake fills the tables in order: shop packs and the level curve, then
 * the building types parsed from XML text, then the built-in armies. The attribute readers throw
 * FormatError and LoadXml turns it into a returned message, so a bad text ends in a log line while
 * the types read before it are kept. Lookups by index or level answer a number outside their table
 * with null, zero or an empty name, and callers have to expect that.
 */
#include "town/HDDatabase.h"

#include "model/state/DataManager.h"
#include "model/stores/XmlNumbers.h"
#include "platform/storage/XmlText.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/core/WorldInstance.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"
#include "kit/HXUtil.h"

#include <cmath>
#include <stdexcept>

namespace HX {

namespace {

// The reward is the square root of the build time, cut to a whole number: 3600 gives 60 and 10
// gives 3. A time of zero or less gives none.
int RewardExpOf(int buildTime) { return buildTime > 0 ? static_cast<int>(std::sqrt(static_cast<double>(buildTime))) : 0; }

// A value the reader could not take: the message names the element and the attribute.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Where(const pugi::xml_node& node, const char* attribute) {
    return std::string(node.name()) + "@" + attribute;
}

// An absent attribute and an unreadable one both throw, with different texts, so a required field
// does not silently keep its default.
int IntAttr(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute attr = node.attribute(name);
    auto value = attr ? xmltext::ParseInt(attr.value()) : std::nullopt;
    if (!value) throw FormatError(Where(node, name) + (attr ? " is not an integer" : " is missing"));
    return *value;
}

float FloatAttr(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute attr = node.attribute(name);
    auto value = attr ? xmltext::ParseFloat(attr.value()) : std::nullopt;
    if (!value) throw FormatError(Where(node, name) + (attr ? " is not a number" : " is missing"));
    return *value;
}

// Integers separated by ","; every piece must be one (an empty text is malformed too).
std::vector<int> IntList(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) throw FormatError(Where(node, name) + " is missing");
    std::vector<int> out;
    std::string_view text = attr.value();
    while (true) {
        // For "1,2,3" the passes take 1, 2 and 3; the last finds no comma, and substr with npos
        // takes the whole rest. The piece is read before the end test, so a text without a comma
        // still gives its one value.
        auto comma = text.find(',');
        auto value = xmltext::ParseInt(text.substr(0, comma));
        if (!value) throw FormatError(Where(node, name) + " holds a piece that is not an integer");
        out.push_back(*value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

// Reads one level of a building type. The numbers on the element itself are required, the Capacity
// and Production children are not; without them the definition keeps its defaults for those
// fields.
std::shared_ptr<BuildingDef> ReadDef(const pugi::xml_node& node) {
    auto def = std::make_shared<BuildingDef>();
    def->HitPoint = IntAttr(node, "HitPoint");
    std::vector<int> price = IntList(node, "BuildPrice");
    // Gold, elixir and gem are taken by position, so fewer than three pieces would be read past
    // the end; further pieces are ignored.
    if (price.size() < 3) throw FormatError(Where(node, "BuildPrice") + " needs three pieces");
    def->BuildGoldPrice = price[0];
    def->BuildElixirPrice = price[1];
    def->BuildGemPrice = price[2];
    def->BuildTime = IntAttr(node, "BuildTime");
    // Derived, not read, so it has to follow BuildTime.
    def->RewardExp = RewardExpOf(def->BuildTime);
    def->TownHallLevelRequired = IntAttr(node, "TownHallLevelRequired");
    def->DamagePerSecond = FloatAttr(node, "DamagePerSecond");
    def->DamagePerShot = FloatAttr(node, "DamagePerShot");
    def->Range = FloatAttr(node, "Range");
    def->AttackSpeed = FloatAttr(node, "AtkSpeed");
    def->eDamageType = DamageType::None;
    def->eTagetType = static_cast<TargetMove>(IntAttr(node, "TargetType"));
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "Capacity") {
            def->Capacity[0] = IntAttr(child, "Gold");
            def->Capacity[1] = IntAttr(child, "Elixir");
            // The card store has no attribute of its own: it holds what elixir holds.
            def->Capacity[3] = def->Capacity[1];
        } else if (name == "Production") {
            std::string_view type = child.attribute("Type").value();
            // The text is compared with the name of each pay type; an unknown one matches nothing
            // and leaves eProductionType as it was, while the rate is still read.
            for (int t = 0; t < PayTypeCount; ++t) {
                if (type == PayTypeName(static_cast<PayType>(t))) {
                    def->eProductionType = static_cast<PayType>(t);
                    break;
                }
            }
            // The attribute holds the rate per second, unlike the argument of SetProduction, which
            // is per hour.
            def->ProductionRate = FloatAttr(child, "ProductionRate");
        }
    }
    return def;
}

// The definitions are added in document order, and that order sets their levels: the first
// BuildingDef is level 1. Name is set before them because Add builds the template path from it.
std::shared_ptr<BuildingType> ReadType(const pugi::xml_node& node) {
    auto type = std::make_shared<BuildingType>();
    type->ID = IntAttr(node, "ID");
    type->Name = node.attribute("Name").value();
    type->Info = node.attribute("Info").value();
    type->TileX = IntAttr(node, "TileX");
    type->TileZ = IntAttr(node, "TileZ");
    type->LevelMax = IntAttr(node, "LevelMax");
    type->Category = IntAttr(node, "Category");
    type->MaxCount = IntList(node, "MaxCount");
    for (pugi::xml_node child : node.children("BuildingDef")) type->Add(ReadDef(child));
    return type;
}

// Asks for the current world without requiring one, so definitions can be added while there is
// none; they then get no template path.
std::string TemplateIfKnown(const std::string& path) {
    auto* world = engine::World::TryCurrent();
    return world != nullptr && world->GetTemplates().Has(path) ? path : std::string();
}

}  // namespace

// --- BuildingDef ---------------------------------------------------------------------------------

BuildingDef::BuildingDef(int hitPoint, int goldPrice, int elixirPrice, int gemPrice, int buildTime,
                         int townHallLevelRequired)
    : HitPoint(hitPoint),
      BuildGoldPrice(goldPrice),
      BuildElixirPrice(elixirPrice),
      BuildGemPrice(gemPrice),
      BuildTime(buildTime),
      RewardExp(RewardExpOf(buildTime)),
      TownHallLevelRequired(townHallLevelRequired) {}

// Gold comes before elixir and elixir before gem, so a price with several parts reports the first
// of these that is not zero.
PayType BuildingDef::FirstPriceType() const {
    if (BuildGoldPrice != 0) return PayType::Gold;
    if (BuildElixirPrice != 0) return PayType::Elixir;
    if (BuildGemPrice != 0) return PayType::Gem;
    return PayType::None;
}

int BuildingDef::Price(PayType type) const {
    switch (type) {
    case PayType::Gold: return BuildGoldPrice;
    case PayType::Elixir: return BuildElixirPrice;
    case PayType::Gem: return BuildGemPrice;
    default: return 0;
    }
}

void BuildingDef::SetTower(float damagePerSecond, float damagePerShot, float range, float attackSpeed,
                           DamageType damageType, TargetMove targetType) {
    DamagePerSecond = damagePerSecond;
    DamagePerShot = damagePerShot;
    Range = range;
    AttackSpeed = attackSpeed;
    eDamageType = damageType;
    eTagetType = targetType;
}

void BuildingDef::SetCapacity(int gold, int elixir) {
    Capacity[0] = gold;
    Capacity[1] = elixir;
}

// Kept per second: 7200 per hour is stored as 2.
void BuildingDef::SetProduction(PayType type, float ratePerHour) {
    eProductionType = type;
    ProductionRate = ratePerHour / 3600.0f;
}

// --- BuildingType --------------------------------------------------------------------------------

BuildingType::BuildingType(int id, std::string name, std::string info, int tileX, int tileZ, int levelMax,
                           int category, std::string_view maxCount)
    : ID(id), Name(std::move(name)), Info(std::move(info)), TileX(tileX), TileZ(tileZ), LevelMax(levelMax),
      Category(category) {
    while (true) {
        auto comma = maxCount.find(',');
        MaxCount.push_back(engine::ParseInt(maxCount.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        maxCount.remove_prefix(comma + 1);
    }
}

// Levels start at 1 and the list at 0, so level 1 is Defs[0]. Level 0, which Building::Read
// accepts, gives null here, and callers must test for it.
std::shared_ptr<BuildingDef> BuildingType::GetDefine(int level) const {
    if (level <= 0 || level > static_cast<int>(Defs.size())) return nullptr;
    return Defs[static_cast<std::size_t>(level - 1)];
}

// Entry i of MaxCount is the number allowed at town level i + 1. With 1,1,2,3 and one already
// built, the first entry above 1 is the third, so the answer is 3; with three built no entry is
// above and the answer is -1.
int BuildingType::GetMoreBuildTownLevel(int currentCount) const {
    for (std::size_t i = 0; i < MaxCount.size(); ++i) {
        if (MaxCount[i] > currentCount) return static_cast<int>(i) + 1;
    }
    return -1;
}

void BuildingType::Add(std::shared_ptr<BuildingDef> def) {
    // Pushed first so that Defs.size() is already this definition's level: the first one added
    // gets the path ending in _1. The pointer must not be null, since it is used right after.
    Defs.push_back(std::move(def));
    Defs.back()->Template = TemplateIfKnown("Prefabs/Building/" + Name + "_" + std::to_string(Defs.size()));
}

// --- ArmyType ------------------------------------------------------------------------------------

std::shared_ptr<ArmyDef> ArmyType::GetDefine(int level) const {
    if (level <= 0 || level > static_cast<int>(Defs.size())) return nullptr;
    return Defs[static_cast<std::size_t>(level - 1)];
}

void ArmyType::Add(std::shared_ptr<ArmyDef> def) {
    // Numbered like BuildingType::Add, so Name must be set before the first call and the levels
    // added in rising order.
    Defs.push_back(std::move(def));
    Defs.back()->Template = TemplateIfKnown("Prefabs/Army/" + Name + "_" + std::to_string(Defs.size()));
}

// --- HDDatabase ----------------------------------------------------------------------------------

HDDatabase* HDDatabase::instance(engine::World& world) { return engine::WorldInstance<HDDatabase>::Of(world); }
HDDatabase* HDDatabase::instance() { return engine::WorldInstance<HDDatabase>::TryCurrent(); }

// The instance is registered before anything is filled in. A failed load is logged and Awake goes
// on, so later code can meet an empty or partly filled building list.
void HDDatabase::Awake() {
    engine::WorldInstance<HDDatabase>::Set(*this);
    AddInApps();
    BuildLevelCurve();

    auto* data = DataManager::Instance(GetWorld());
    std::string text;
    if (!databaseOnline) {
        auto asset = engine::Resources::LoadText(GetWorld(), BuiltInResource);
        if (!asset) GetWorld().GetLog().Error("the town database resource \"Database\" is missing");
        else text = asset->text;
        // The built-in text is stored in the same member that the online branch reads from.
        if (data != nullptr) data->DatabaseTown = text;
    } else if (data != nullptr && data->DatabaseTown) {
        text = *data->DatabaseTown;
    }
    if (auto error = LoadXml(text)) GetWorld().GetLog().Error("town database: {}", *error);
    // The army types do not come from the text: they are there whatever it holds.
    AddArmies();
}

void HDDatabase::AddInApps() {
    static constexpr int amounts[] = {500, 1200, 2500, 6500, 14000};
    static constexpr const char* prices[] = {"20", "40", "70", "150", "300"};
    auto* data = DataManager::Instance(GetWorld());
    auto name = [&](const std::string& id) { return data != nullptr ? data->TranslateText(id) : id; };
    // Cleared first so that a second call does not list the packs twice. Pointers given out by
    // GetInAppItem and GetInAppGoldItem do not survive this.
    InApps.clear();
    InAppsGold.clear();
    for (int i = 0; i < 5; ++i) {
        InApps.push_back({name("ExilirPack" + std::to_string(i + 1)), amounts[i], prices[i], 1});
    }
    for (int i = 0; i < 5; ++i) {
        InAppsGold.push_back({name("GoldTPack" + std::to_string(i + 1)), amounts[i], prices[i], 2});
    }
}

void HDDatabase::BuildLevelCurve() {
    // LevelExp is what one level takes, LevelExpTotal what is needed to reach it: 50 * i and 25 *
    // i * (i - 1), so the totals for levels 1 to 4 are 0, 50, 150 and 300. The extra term in
    // LevelExp starts at level 200, where 450 * 200 - 89550 = 450 makes it 10450.
    for (int i = 0; i <= MAX_LEVEL; ++i) {
        LevelExp[static_cast<std::size_t>(i)] = 50 * i + std::max(0, 450 * i - 89550);
        LevelExpTotal[static_cast<std::size_t>(i)] = 25 * i * (i - 1);
    }
}

// Barbarian has to be pushed first: it becomes army type 0, whose training time GenQueItem uses
// for each troop of whatever card.
void HDDatabase::AddArmies() {
    auto def = [](int dps, int hp, int cost, int research, int lab, int time) {
        auto d = std::make_shared<ArmyDef>();
        d->DamagePerSecond = dps;
        d->HitPoint = hp;
        d->TrainingCost = cost;
        d->ResearchCost = research;
        d->LaboratoryLevelRequired = lab;
        d->ResearchTime = time;
        return d;
    };
    auto barbarian = std::make_shared<ArmyType>();
    barbarian->Name = "Barbarian";
    barbarian->LevelMax = 7;
    barbarian->Add(def(8, 45, 25, 0, 0, 0));
    barbarian->Add(def(11, 54, 40, 50000, 1, 21600));
    barbarian->Add(def(14, 65, 60, 150000, 3, 86400));
    barbarian->Add(def(18, 78, 100, 500000, 5, 259200));
    barbarian->Add(def(23, 95, 150, 1500000, 6, 432000));
    barbarian->Add(def(26, 110, 200, 4500000, 7, 864000));
    // Levels 7 to 19 share the same values. GetDefine goes by the size of the list, so it finds a
    // definition up to level 19 whatever LevelMax says.
    for (int level = 7; level <= 19; ++level) barbarian->Add(def(30, 125, 250, 6000000, 8, 1209600));
    auto archer = std::make_shared<ArmyType>();
    archer->Name = "Archer";
    archer->LevelMax = 1;
    archer->Add(def(8, 45, 25, 0, 0, 0));
    Armies.push_back(std::move(barbarian));
    Armies.push_back(std::move(archer));
}

// Types are appended one at a time as they are read. On a format error the finished ones stay in
// Buildings, the one being read is dropped whole, and the message says how many the list holds.
std::optional<std::string> HDDatabase::LoadXml(std::string_view text) {
    pugi::xml_document doc;
    if (auto failure = xmltext::Parse(text, doc)) return "not well-formed XML: " + *failure;
    try {
        for (pugi::xml_node child : doc.document_element().children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = child.name();
            if (name == "ConfigVersion") {
                ConfigVersion = IntAttr(child, "value");
            } else if (name == "Building") {
                for (pugi::xml_node type : child.children("BuildingType")) Buildings.push_back(ReadType(type));
            }
        }
    } catch (const FormatError& e) {
        return std::string("after ") + std::to_string(Buildings.size()) + " building types: " + e.what();
    }
    return std::nullopt;
}

// The type is a position in Buildings, not the ID attribute, so the order of the types in the text
// matters to saved towns, which store this number.
std::shared_ptr<BuildingType> HDDatabase::GetBuildingType(int type) const {
    if (type < 0 || type >= static_cast<int>(Buildings.size())) return nullptr;
    return Buildings[static_cast<std::size_t>(type)];
}

std::string HDDatabase::GetBuildingName(int type) const {
    auto bt = GetBuildingType(type);
    return bt != nullptr ? bt->Name : std::string();
}

std::shared_ptr<BuildingDef> HDDatabase::GetBuildingDef(int type, int level) const {
    if (level <= 0) return nullptr;
    auto bt = GetBuildingType(type);
    return bt != nullptr ? bt->GetDefine(level) : nullptr;
}

std::shared_ptr<ArmyType> HDDatabase::GetArmyType(int type) const {
    if (type < 0 || type >= GetArmyTypeCount()) return nullptr;
    return Armies[static_cast<std::size_t>(type)];
}

std::shared_ptr<ArmyDef> HDDatabase::GetArmyDef(int type, int level) const {
    if (level <= 0) return nullptr;
    auto at = GetArmyType(type);
    return at != nullptr ? at->GetDefine(level) : nullptr;
}

const InAppItem* HDDatabase::GetInAppItem(int i) const {
    return i >= 0 && i < GetInAppItemCount() ? &InApps[static_cast<std::size_t>(i)] : nullptr;
}

const InAppItem* HDDatabase::GetInAppGoldItem(int i) const {
    return i >= 0 && i < GetInAppGoldItemCount() ? &InAppsGold[static_cast<std::size_t>(i)] : nullptr;
}

int HDDatabase::GetLevel(int expTotal) const {
    // Totals beyond the table (or below it) stay on its last (or first) level, so callers can
    // always index the tables with the result.
    for (int i = 1; i < MAX_LEVEL; ++i) {
        // Each level runs from its own total up to but not including the next: 120 lies between 50
        // and 150, so it is level 2, and exactly 150 is level 3.
        if (LevelExpTotal[static_cast<std::size_t>(i)] <= expTotal && expTotal < LevelExpTotal[static_cast<std::size_t>(i) + 1]) {
            return i;
        }
    }
    return expTotal < 0 ? 1 : MAX_LEVEL - 1;
}

int HDDatabase::GetLevelExp(int level) const {
    return level >= 0 && level <= MAX_LEVEL ? LevelExp[static_cast<std::size_t>(level)] : 0;
}

int HDDatabase::GetLevelExpTotal(int level) const {
    return level >= 0 && level <= MAX_LEVEL ? LevelExpTotal[static_cast<std::size_t>(level)] : 0;
}

std::string HDDatabase::GetPayTypeIcon(PayType payType) {
    switch (payType) {
    case PayType::Gold: return "Icons/UIP_Item_GoldCoin";
    case PayType::Elixir: return "Icons/Elixir";
    case PayType::Gem: return "Icons/Gem";
    case PayType::Card: return "Cards/verde111";
    default: return {};
    }
}

// The pointer leads into audioClip and holds only until that vector is changed.
const engine::audio::AudioClip* HDDatabase::GetAudio(int id) const {
    return id >= 0 && id < static_cast<int>(audioClip.size()) ? &audioClip[static_cast<std::size_t>(id)] : nullptr;
}

void HDDatabase::Save(pugi::xml_document& doc) const {
    pugi::xml_node root = doc.append_child("Database");
    root.append_child("ConfigVersion").append_attribute("value") = ConfigVersion;
    pugi::xml_node building = root.append_child("Building");
    for (const auto& bt : Buildings) {
        pugi::xml_node type = building.append_child("BuildingType");
        type.append_attribute("ID") = bt->ID;
        type.append_attribute("Name") = bt->Name.c_str();
        type.append_attribute("Info") = bt->Info.c_str();
        type.append_attribute("TileX") = bt->TileX;
        type.append_attribute("TileZ") = bt->TileZ;
        type.append_attribute("LevelMax") = bt->LevelMax;
        type.append_attribute("Category") = bt->Category;
        std::string maxCount;
        // Commas go between the pieces only, since IntList refuses an empty piece.
        for (std::size_t i = 0; i < bt->MaxCount.size(); ++i) {
            if (i > 0) maxCount += ",";
            maxCount += std::to_string(bt->MaxCount[i]);
        }
        type.append_attribute("MaxCount") = maxCount.c_str();
        for (const auto& def : bt->Defs) {
            pugi::xml_node level = type.append_child("BuildingDef");
            level.append_attribute("HitPoint") = def->HitPoint;
            std::string price = std::to_string(def->BuildGoldPrice) + "," + std::to_string(def->BuildElixirPrice) + "," +
                                std::to_string(def->BuildGemPrice);
            level.append_attribute("BuildPrice") = price.c_str();
            level.append_attribute("BuildTime") = def->BuildTime;
            level.append_attribute("TownHallLevelRequired") = def->TownHallLevelRequired;
            level.append_attribute("DamagePerSecond") = engine::FormatNumber(def->DamagePerSecond).c_str();
            level.append_attribute("DamagePerShot") = engine::FormatNumber(def->DamagePerShot).c_str();
            // Only gold and elixir are written; ReadDef sets the card store from elixir again.
            if (def->Capacity[0] != 0 || def->Capacity[1] != 0) {
                pugi::xml_node capacity = level.append_child("Capacity");
                capacity.append_attribute("Gold") = def->Capacity[0];
                capacity.append_attribute("Elixir") = def->Capacity[1];
            }
            if (def->eProductionType != PayType::None) {
                pugi::xml_node production = level.append_child("Production");
                production.append_attribute("Type") = PayTypeName(def->eProductionType);
                production.append_attribute("ProductionRate") = engine::FormatNumber(def->ProductionRate).c_str();
            }
        }
    }
}

// Builds the whole document in memory before it touches the file. False means there was no path or
// the write failed; only the failed write is logged.
bool HDDatabase::Save() const {
    pugi::xml_document doc;
    Save(doc);
    auto path = HXUtil::pathForDocumentsFile(dbFilename);
    if (!path) return false;
    if (auto error = engine::WriteFileAtomically(*path, xmltext::ToCompactString(doc))) {
        GetWorld().GetLog().Error("could not write {}: {}", dbFilename, *error);
        return false;
    }
    return true;
}

}  // namespace HX
