/*
 * Writes a building to XML, reads it back, runs its troop training queue and fills the bars of its
 * info dialog. Read checks a saved element against the catalogue and yields a plain SavedBuilding;
 * Load then applies that to a building whose type and definition are already set, cutting values
 * the definition does not allow. Load rebuilds queUnitGen, and UnitGenUpdate spends frame time on
 * its front entry, which calls UnitCreated for each finished troop. UnitCreated indexes
 * GenUnitCount, so that list must be sized before training runs, as Load does. The dialog methods
 * change nothing in the building.
 */
#include "model/records/CountAdd.h"
#include "model/state/DataManager.h"
#include "model/state/TextTable.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "town/Building.h"
#include "town/HXGround.h"
#include "town/SceneTown.h"
#include "town/TownContext.h"
#include "town/TownNeighbours.h"
#include "town/ui/ProgressInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <strings.h>

namespace HX {

namespace {

using town::InConquest;

std::string Bool(bool value) { return value ? "True" : "False"; }

// Thrown by Int, Float and Flag and caught inside Read, which returns the text; the three helpers
// therefore belong inside its try block.
struct ReadError {
    std::string what;
};

int Int(const pugi::xml_node& node, const char* name) {
    auto value = engine::TryParseInt(node.attribute(name).value());
    if (!value) throw ReadError{std::string(node.name()) + "@" + name + " is missing or not an integer"};
    return *value;
}

// Infinity and NaN are refused here because NaN would pass the range checks in Read and Load: both
// value < 0 and value > limit are false for it.
float Float(const pugi::xml_node& node, const char* name) {
    auto value = engine::TryParseFloat(node.attribute(name).value());
    if (!value || !std::isfinite(*value)) throw ReadError{std::string(node.name()) + "@" + name + " is missing or not a number"};
    return *value;
}

bool Flag(const pugi::xml_node& node, const char* name) {
    const char* text = node.attribute(name).value();
    if (strcasecmp(text, "True") == 0) return true;
    if (strcasecmp(text, "False") == 0) return false;
    throw ReadError{std::string(node.name()) + "@" + name + " is not True or False"};
}

}  // namespace

void Building::Save(pugi::xml_node root) const {
    pugi::xml_node e = root.append_child("Building");
    e.append_attribute("Type") = std::to_string(Type).c_str();
    e.append_attribute("Level") = std::to_string(Level).c_str();
    e.append_attribute("TilePosX") = engine::FormatNumber(tilePos.x).c_str();
    e.append_attribute("TilePosY") = engine::FormatNumber(tilePos.y).c_str();
    e.append_attribute("InUpgrade") = Bool(InUpgrade).c_str();
    e.append_attribute("UpgradeCompleted") = Bool(UpgradeCompleted).c_str();
    e.append_attribute("UpgradeTimeLeft") = engine::FormatNumber(UpgradeTimeLeft).c_str();
    e.append_attribute("Production") = engine::FormatNumber(Production).c_str();
    auto& log = GetWorld().GetLog();
    // Only type 7 writes its queue and only type 8 its troop counts, while Read takes both kinds
    // of child from any type.
    if (Type == 7) {
        // Entries are written front first and Load adds them in document order, so the entry in
        // training stays at the front.
        for (const auto& item : queUnitGen) {
            pugi::xml_node q = e.append_child("GenQue");
            q.append_attribute("unitID") = std::to_string(item->unitID).c_str();
            q.append_attribute("Count") = std::to_string(item->Count).c_str();
            q.append_attribute("timeLeft") = engine::FormatNumber(item->timeLeft).c_str();
            log.Info("SAVE traning {}", item->unitID);
        }
    }
    if (Type == 8) {
        for (int i = 0; i < 10; ++i) {
            pugi::xml_node u = e.append_child("Unit");
            u.append_attribute("Type") = std::to_string(i).c_str();
            u.append_attribute("Count") = std::to_string(GenUnitCount[static_cast<std::size_t>(i)]).c_str();
        }
    }
}

// Fills out from the element without touching a Building. No value returned means success; a text
// gives the reason for refusal, and out may then be half filled and is not to be used. Load relies
// on the checks made here, since it indexes by Unit type without testing it again.
std::optional<std::string> Building::Read(const pugi::xml_node& e, const HDDatabase& db, SavedBuilding& out) {
    try {
        out = SavedBuilding{};
        out.Type = Int(e, "Type");
        out.Level = Int(e, "Level");
        auto bt = db.GetBuildingType(out.Type);
        // Saved towns come from the server and from other players: only types and levels the
        // catalogue knows are built.
        if (bt == nullptr || out.Type >= HXGround::TypeLists) return "building type " + std::to_string(out.Type) + " is not in the database";
        // Level 0 is accepted although it has no definition. Both upper limits count: with
        // LevelMax 10 but only 8 definitions, level 9 is refused, as GetDefine would find nothing
        // for it.
        if (out.Level < 0 || out.Level > bt->LevelMax || out.Level > static_cast<int>(bt->Defs.size())) {
            return "building level " + std::to_string(out.Level) + " is outside 0.." + std::to_string(bt->LevelMax);
        }
        out.TilePosX = Float(e, "TilePosX");
        out.TilePosY = Float(e, "TilePosY");
        out.InUpgrade = Flag(e, "InUpgrade");
        out.UpgradeCompleted = Flag(e, "UpgradeCompleted");
        out.UpgradeTimeLeft = Float(e, "UpgradeTimeLeft");
        out.Production = Float(e, "Production");
        // The upper bound also keeps Load's cast of the position to int, for the object name,
        // within range.
        if (out.TilePosX < 0.0f || out.TilePosY < 0.0f || out.TilePosX > 100000.0f || out.TilePosY > 100000.0f) {
            return "building tile position is off the ground";
        }
        for (pugi::xml_node child : e.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = child.name();
            if (name == "Unit") {
                SavedBuilding::Unit unit{Int(child, "Type"), Int(child, "Count")};
                if (unit.Type < 0 || unit.Type >= UnitKinds) return "Unit index " + std::to_string(unit.Type) + " is outside 0..59";
                // Load passes this count to std::clamp as the upper bound with 0 as the lower, so
                // a negative one would break the precondition of clamp.
                if (unit.Count < 0) return "Unit count " + std::to_string(unit.Count) + " is negative";
                out.Units.push_back(unit);
            } else if (name == "GenQue") {
                SavedBuilding::Queue queue{Int(child, "unitID"), Int(child, "Count"), Float(child, "timeLeft")};
                if (queue.Count < 0) return "GenQue count " + std::to_string(queue.Count) + " is negative";
                out.Queues.push_back(queue);
            }
        }
    } catch (const ReadError& error) {
        return error.what;
    }
    return std::nullopt;
}

// Applies a SavedBuilding that Read accepted. Type and Level are not copied: the building must
// already have them, along with def and UpgradeTimeTotal, because the limits below come from
// those. Values out of range are cut and logged, not refused.
void Building::Load(const SavedBuilding& saved) {
    auto& log = GetWorld().GetLog();
    tilePos = {saved.TilePosX, saved.TilePosY};
    InUpgrade = saved.InUpgrade;
    UpgradeCompleted = saved.UpgradeCompleted;
    UpgradeTimeLeft = saved.UpgradeTimeLeft;
    // A running upgrade has between nothing and the whole of its build time left.
    if (InUpgrading() && (UpgradeTimeLeft < 0.0f || UpgradeTimeLeft > UpgradeTimeTotal)) {
        // With 60 s of build time, 90 s left becomes 60 and -5 becomes 0. The inner max keeps the
        // upper bound from falling below the lower one, which std::clamp does not allow.
        UpgradeTimeLeft = std::clamp(UpgradeTimeLeft, 0.0f, std::max(0.0f, UpgradeTimeTotal));
        log.Warning("Load upgrade {}: {} s left cut to {}, the upgrade takes {}", Type, saved.UpgradeTimeLeft,
                    UpgradeTimeLeft, UpgradeTimeTotal);
    }
    // What waits to be collected is what the level produces, up to its capacity; none for a non-producer.
    Production = saved.Production;
    const bool producer = def != nullptr && def->eProductionType != PayType::None;
    const float productionCap =
        producer ? static_cast<float>(def->Capacity[static_cast<std::size_t>(def->eProductionType)]) : 0.0f;
    if (Production < 0.0f || Production > productionCap) {
        Production = std::clamp(Production, 0.0f, std::max(0.0f, productionCap));
        log.Warning("Load production {}: {} cut to {}, the building holds {}", Type, saved.Production, Production,
                    productionCap);
    }
    // tilePos is already set, so the ground is given the saved position before CheckLandable and
    // Land run.
    if (auto* g = ground.Get()) g->Move(&GetEntity(), tilePos, tileSize);
    CheckLandable();
    Land(true, false);
    // Sized to all kinds and zeroed, so loading again does not add to old counts and UnitCreated
    // can index each kind it accepts.
    GenUnitCount.assign(UnitKinds, 0);
    queUnitGen.clear();
    log.Info("Load info build {}", Type);
    // The trained units of all kinds together are no more than its level's troop capacity.
    const int troops = def != nullptr ? def->TroopCapacity : BuildingDef().TroopCapacity;
    long long held = 0;
    bool cut = false;
    for (const auto& unit : saved.Units) {
        int& counter = GenUnitCount[static_cast<std::size_t>(unit.Type)];
        held -= counter;  // a kind given twice: the later count stands
        // Each kind gets what room is left, in document order. With a capacity of 50 and saved
        // counts of 30 and 40, the first keeps 30, the second is cut to 20 and held ends at 50.
        counter = static_cast<int>(std::clamp<long long>(troops - held, 0, unit.Count));
        cut = cut || counter < unit.Count;
        held += counter;
    }
    if (cut) log.Warning("Load units {}: the trained units cut to {}, the building holds {}", Type, held, troops);
    // A saved queue holds no more than the camp trains; more would train at once on the next frame.
    const int capacity = TrainingCapacity();
    for (const auto& queue : saved.Queues) {
        // QueuedTroops covers the entries already added in this loop. With a capacity of 20,
        // queues of 15 and 10 load as 15 and 5, and a further one gets 0 and is skipped.
        int count = std::min(queue.Count, capacity - QueuedTroops());
        if (count < queue.Count) {
            log.Warning("Load traning {}: {} troops cut to {}, the camp holds {}", queue.unitID, queue.Count, count, capacity);
        }
        if (count <= 0) continue;
        // A card saved twice comes back here as the same entry with the counts added, and the
        // later timeLeft replaces the earlier one.
        GenQueItem& item = UnitGenAdd(queue.unitID, count);
        // The troop in training has between nothing and its whole training time left.
        const float trainingTime =
            static_cast<float>(std::max(0, item.at != nullptr ? item.at->TrainingTime : ArmyType().TrainingTime));
        item.timeLeft = std::clamp(queue.timeLeft, 0.0f, trainingTime);
        if (item.timeLeft != queue.timeLeft) {
            log.Warning("Load traning {}: {} s left cut to {}, a troop trains in {}", queue.unitID, queue.timeLeft,
                        item.timeLeft, trainingTime);
        }
        log.Info("Load traning {}", queue.unitID);
    }
    if (InConquest() && Level == 0) {
        GetEntity().SetActive(false);
        log.Info("an building");
    }
    // Shots and troops find their target by object name: each building of the attacked town gets
    // its own, from its type and cell.
    if (InConquest() && bt != nullptr) {
        // The casts drop the fraction, so the name holds whole cells: a type named Wall at 12, 8
        // is called Wall_12_8.
        GetEntity().SetName(fmt::format("{}_{}_{}", bt->Name, static_cast<int>(tilePos.x), static_cast<int>(tilePos.y)));
    }
}

// --- the training queue ----------------------------------------------------------------------

GenQueItem& Building::UnitGenAdd(int unitID, int Count) {
    // The queue keeps one entry per unitID. Adding to a card already queued raises its count and
    // leaves its place and its timeLeft alone. The capacity is not checked here; Load limits the
    // count before it calls.
    for (auto& item : queUnitGen) {
        if (item->unitID == unitID) {
            // Added as long long so that two large counts end at the int maximum instead of
            // overflowing.
            item->Count = static_cast<int>(std::clamp<long long>(static_cast<long long>(item->Count) + Count, 0,
                                                                 std::numeric_limits<int>::max()));
            return *item;
        }
    }
    queUnitGen.push_back(std::make_shared<GenQueItem>(*this, unitID, Count));
    return *queUnitGen.back();
}

// The limit is read from the type's level 1 definition, whatever level this building has. Without
// a database, a type or that definition, the default of a fresh BuildingDef applies.
int Building::TrainingCapacity() const {
    auto* db = HDDatabase::instance(GetWorld());
    auto bt = db != nullptr ? db->GetBuildingType(Type) : nullptr;
    auto bd = bt != nullptr ? bt->GetDefine(1) : nullptr;
    return bd != nullptr ? bd->TrainingQueueMax : BuildingDef().TrainingQueueMax;
}

int Building::QueuedTroops() const {
    long long troops = 0;
    for (const auto& item : queUnitGen) {
        if (item) troops += std::max(0, item->Count);
    }
    return static_cast<int>(std::min<long long>(troops, std::numeric_limits<int>::max()));
}

// An entry that falls to 0 stays in the queue until UnitGenUpdate takes it out and tells the
// dialog. An unknown unitID changes nothing.
void Building::UnitGenRemove(int unitID, int Count) {
    for (auto& item : queUnitGen) {
        if (item->unitID == unitID) {
            item->Count = std::max(0, item->Count - Count);
            return;
        }
    }
}

// Spends one time step on the queue. An entry that finishes hands its unused time to the one
// behind it, so a long frame loses no training: with 5 s left on the last troop and a step of 12
// s, the next entry gets 7 s.
void Building::UnitGenUpdate(float deltaTime) {
    auto& neighbours = TownNeighbours::Of(GetWorld());
    auto remove = [&](std::size_t index) {
        int id = queUnitGen[index]->unitID;
        queUnitGen.erase(queUnitGen.begin() + static_cast<std::ptrdiff_t>(index));
        if (auto* dialog = neighbours.Training.Get()) dialog->TrainingItemRemove(id);
    };
    // An entry with nothing left to train is done (one that trains nothing would hold the queue).
    for (std::size_t i = 0; i < queUnitGen.size(); ++i) {
        if (queUnitGen[i]->Count < 1) {
            remove(i);
            // The erase shifts later entries down, so the scan stops after one; other empty
            // entries go on later calls or when they reach the front.
            break;
        }
    }
    while (!queUnitGen.empty()) {
        // Holding a shared_ptr keeps the entry alive while Update runs, even if a call made from
        // it changes the queue; for the same reason the front is compared with head before it is
        // removed.
        auto head = queUnitGen.front();
        deltaTime = head->Update(deltaTime);
        if (head->Count < 1 && !queUnitGen.empty() && queUnitGen.front() == head) remove(0);
        // An entry still training returns 0 and ends the loop here. A rest under 0.01 s, or a
        // negative one after an instant finish, is dropped.
        if (deltaTime < 0.01f) break;
    }
}

// Called by GenQueItem::Update once for each finished troop. Counts it in the building, then in
// the matching role's Energy, and reports it through NetControl. In conquest none of this happens.
void Building::UnitCreated(int unitID) {
    if (InConquest()) return;
    auto& log = GetWorld().GetLog();
    if (unitID >= 0 && unitID < UnitKinds) {
        int& count = GenUnitCount[static_cast<std::size_t>(unitID)];
        ++count;
        log.Info("Building::UnitCreated {} UnitCount:{}", unitID, count);
    } else {
        log.Warning("Building::UnitCreated {}: a card id outside 0..59 is not counted", unitID);
    }
    auto* data = DataManager::Instance(GetWorld());
    if (data == nullptr || !data->User || !data->User->UserRoles) return;
    for (auto& role : *data->User->UserRoles) {
        if (role && role->Base.RoleId == unitID) {
            auto energy = Zentrik::Common::AddCount(role->Base.Energy, 1, "trained troops of card " + std::to_string(unitID));
            // An empty result leaves Energy as it was and sends nothing, so a troop is reported
            // only after it was added.
            if (!energy) return;
            role->Base.Energy = *energy;
            if (data->NetControl) data->NetControl->SendCreateTroopTranning(unitID, 1);
            return;
        }
    }
}

// --- the dialog bars -------------------------------------------------------------------------

namespace {

std::string T(std::string_view id) { return text_table::Text(id); }

std::string N(double value) { return engine::FormatNumber(value, "#,##0"); }

// A zero divisor gives an empty bar instead of infinity or NaN.
float Fill(double value, double of) { return of != 0.0 ? static_cast<float>(value / of) : 0.0f; }

void SetBar(ProgressInfo& bar, const std::string& icon, const std::string& text, float middle, float front) {
    if (auto* image = bar.imageIcon.Get(); image != nullptr && !icon.empty()) image->SetSprite(icon);
    if (auto* label = bar.textInfo.Get()) label->SetText(text);
    if (auto* image = bar.imageMiddle.Get()) image->SetFillAmount(middle);
    if (auto* image = bar.imageFront.Get()) image->SetFillAmount(front);
}

// The lowest type index with a non-zero capacity wins, so a building that stores both gold and
// elixir shows gold.
PayType FirstStorage(const BuildingDef& def) {
    for (int t = 0; t < PayTypeCount; ++t) {
        if (def.Capacity[static_cast<std::size_t>(t)] != 0) return static_cast<PayType>(t);
    }
    return PayType::None;
}

int Cap(const BuildingDef* def, PayType type) {
    return def != nullptr && type != PayType::None ? def->Capacity[static_cast<std::size_t>(type)] : 0;
}

}  // namespace

// Two members named Capacity meet here: the building's own holds what is stored now, the
// definition's holds the limit. With 500 stored of 1000, the bar reads 500/1,000 and its front is
// half filled.
void Building::UIFillProgress(ProgressInfo& bar, BDInfo kind) const {
    if (def == nullptr) return;
    const PayType pt = def->eProductionType;
    auto stored = [&](PayType type) { return static_cast<double>(Capacity[static_cast<std::size_t>(type)]); };
    auto storage = [&](PayType type) {
        SetBar(bar, HDDatabase::GetPayTypeIcon(type), T("Capacity") + N(stored(type)) + "/" + N(Cap(def.get(), type)), 0.0f,
               Fill(stored(type), Cap(def.get(), type)));
    };
    switch (kind) {
    case BDInfo::CapacityGold: storage(PayType::Gold); break;
    case BDInfo::CapacityElixir: storage(PayType::Elixir); break;
    case BDInfo::Capacity:
        SetBar(bar, HDDatabase::GetPayTypeIcon(pt), T("Capacity") + N(Production) + "/" + N(Cap(def.get(), pt)), 0.0f,
               Fill(Production, Cap(def.get(), pt)));
        break;
    // The rate is kept per second and shown per hour, cut to a whole number; the bar measures it
    // against the last level's rate, or stays empty without one.
    case BDInfo::ProductionRate:
        SetBar(bar, HDDatabase::GetPayTypeIcon(pt),
               T("Production") + std::to_string(static_cast<int>(def->ProductionRate * 3600.0f)) + " per Hour", 0.0f,
               Fill(def->ProductionRate, defLast != nullptr ? defLast->ProductionRate : 0.0));
        break;
    case BDInfo::HitPoint:
        SetBar(bar, "Icons/Heart", T("Hitpoint") + N(def->HitPoint) + "/" + N(def->HitPoint), 0.0f, Fill(def->HitPoint, def->HitPoint));
        break;
    case BDInfo::StorageCapacity: {
        PayType type = FirstStorage(*def);
        if (type != PayType::None) storage(type);
        break;
    }
    // The row for heroes shows DamagePerShot and the one for spawn time shows AttackSpeed, so a
    // change to those fields in the catalogue alters these rows too.
    case BDInfo::HeroesCapacity:
        SetBar(bar, "Icons/rogue_figurine", T("MaxHeroes") + N(def->DamagePerShot), 0.0f, Fill(def->DamagePerShot, def->DamagePerShot));
        break;
    case BDInfo::TimeSpawn:
        SetBar(bar, "Icons/icon_clock_popup_hud", T("TimeSpawn") + N(def->AttackSpeed), 0.0f, Fill(def->AttackSpeed, def->AttackSpeed));
        break;
    case BDInfo::DamgePerSeconds:
        SetBar(bar, "Icons/golden_sword", "Damage per seconds : " + N(def->DamagePerSecond), 0.0f,
               Fill(def->DamagePerSecond, def->DamagePerSecond));
        break;
    case BDInfo::DamgePerShoot:
        SetBar(bar, "Icons/golden_sword", T("DamagePerAtk") + N(def->DamagePerShot), 0.0f, Fill(def->DamagePerShot, def->DamagePerShot));
        break;
    case BDInfo::AtkSpeed:
        SetBar(bar, "Icons/bloody_axe", T("AttackSpeed") + N(def->AttackSpeed), 0.0f, Fill(def->AttackSpeed, def->AttackSpeed));
        break;
    default: break;
    }
}

void Building::UIFillProgressWithNext(ProgressInfo& bar, BDInfo kind) const {
    if (def == nullptr) return;
    const BuildingDef* cur = def.get();
    const BuildingDef* next = defNext.get();
    const BuildingDef* last = defLast.get();
    // The row's value at the current, next and last level, and whether the middle part shows.
    auto row = [&](const std::string& icon, const std::string& label, auto value) {
        // With 100 now, 150 next and 400 at the last level, the middle is filled to 0.375 and the
        // front to 0.25. Without a next level the middle stays empty.
        double c = value(cur), n = next != nullptr ? value(next) : 0.0, l = last != nullptr ? value(last) : 0.0;
        SetBar(bar, icon, label + N(c) + "+" + N(n - c), next != nullptr ? Fill(n, l) : 0.0f, Fill(c, l));
    };
    auto inverted = [&](const std::string& icon, const std::string& text, auto value) {
        // For times, where less is better, the ratios are turned round: 4 now, 2 next and 1 last
        // give a middle of 0.5 and a front of 0.25.
        double c = value(cur), n = next != nullptr ? value(next) : 0.0, l = last != nullptr ? value(last) : 0.0;
        SetBar(bar, icon, text, next != nullptr ? Fill(l, n) : 0.0f, Fill(l, c));
    };
    auto capacity = [](PayType type) { return [type](const BuildingDef* d) { return static_cast<double>(Cap(d, type)); }; };
    const PayType pt = cur->eProductionType;
    switch (kind) {
    case BDInfo::CapacityGold: row(HDDatabase::GetPayTypeIcon(PayType::Gold), T("Capacity"), capacity(PayType::Gold)); break;
    case BDInfo::CapacityElixir: row(HDDatabase::GetPayTypeIcon(PayType::Elixir), T("Capacity"), capacity(PayType::Elixir)); break;
    case BDInfo::Capacity:
        row(HDDatabase::GetPayTypeIcon(pt), T("Capacity"),
            [](const BuildingDef* d) { return static_cast<double>(Cap(d, d->eProductionType)); });
        break;
    // Written out instead of using row because the text shows whole numbers per hour while the bar
    // compares the rates per second.
    case BDInfo::ProductionRate: {
        auto rate = [](const BuildingDef* d) { return static_cast<double>(d->ProductionRate); };
        double c = rate(cur), n = next != nullptr ? rate(next) : 0.0, l = last != nullptr ? rate(last) : 0.0;
        SetBar(bar, HDDatabase::GetPayTypeIcon(pt),
               T("Production") + std::to_string(static_cast<int>(c * 3600.0)) + "+" + std::to_string(static_cast<int>((n - c) * 3600.0)) +
                   " per Hour",
               next != nullptr ? Fill(n, l) : 0.0f, Fill(c, l));
        break;
    }
    case BDInfo::HitPoint:
        row("Icons/Heart", T("Hitpoint"), [](const BuildingDef* d) { return static_cast<double>(d->HitPoint); });
        break;
    case BDInfo::StorageCapacity: {
        // The type is chosen from the current level and used for all three, so the bar compares
        // amounts of one resource.
        PayType type = FirstStorage(*cur);
        if (type != PayType::None) row(HDDatabase::GetPayTypeIcon(type), T("Capacity"), capacity(type));
        break;
    }
    case BDInfo::HeroesCapacity:
        row("Icons/rogue_figurine", T("MaxHeroes"), [](const BuildingDef* d) { return static_cast<double>(d->DamagePerShot); });
        break;
    case BDInfo::TimeSpawn: {
        double c = cur->AttackSpeed, n = next != nullptr ? next->AttackSpeed : 0.0;
        inverted("Icons/icon_clock_popup_hud", T("TimeSpawn") + N(c) + "-" + N(c - n),
                 [](const BuildingDef* d) { return static_cast<double>(d->AttackSpeed); });
        break;
    }
    case BDInfo::DamgePerSeconds:
        row("Icons/golden_sword", "Damage per second : ", [](const BuildingDef* d) { return static_cast<double>(d->DamagePerSecond); });
        break;
    case BDInfo::DamgePerShoot:
        row("Icons/golden_sword", T("DamagePerAtk"), [](const BuildingDef* d) { return static_cast<double>(d->DamagePerShot); });
        break;
    case BDInfo::AtkSpeed: {
        double c = cur->AttackSpeed, n = next != nullptr ? next->AttackSpeed : 0.0;
        inverted("Icons/bloody_axe", T("AttackSpeed") + N(c) + "->" + N(n),
                 [](const BuildingDef* d) { return static_cast<double>(d->AttackSpeed); });
        break;
    }
    default: break;
    }
}

}  // namespace HX
