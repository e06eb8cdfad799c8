/*
 * Turns the town into XML text and back. Save has BuildState collect the counters and landed
 * buildings, then writes the text to the local file, DataManager and the server. Load picks the
 * text by mode and gives it to LoadText, which has ReadBuildings check every building before any
 * is made, then fills the counters and the ground. InLoading ties the two directions together: it
 * is set before reading and cleared only after a complete load, and Save does nothing while it is
 * set.
 */
#include "model/state/DataManager.h"
#include "platform/storage/XmlText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "town/Building.h"
#include "town/HXGround.h"
#include "town/SceneTown.h"
#include "town/TownLoadFailure.h"
#include "town/TownNeighbours.h"
#include "kit/HXTime.h"
#include "kit/HXUtil.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

using HX::Building;

namespace {

// 16 * 2^20 = 16,777,216 bytes, the most Load accepts from the local file.
constexpr std::size_t MaxStateBytes = 16u << 20;

// The node is a light handle, so passing it by value still writes into the caller's document, and
// pugixml copies the text, so a temporary string may be passed.
void AddValue(pugi::xml_node root, const char* name, const std::string& value) {
    root.append_child(name).append_attribute("value") = value.c_str();
}

std::optional<double> Number(const pugi::xml_node& node) {
    auto value = engine::TryParseDouble(node.attribute("value").value());
    // Text that parses as infinity or NaN is refused like text that is no number, so neither
    // reaches a counter from a saved town.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

std::string SceneTown::AsString(const pugi::xml_document& document) {
    std::ostringstream out;
    // Without indentation or declaration the text starts directly at the root element and stays on
    // the compact side for sending.
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// Builds one "item" root with a child for each value, followed by the buildings. Only ExpTotal is
// stored for experience, not Level. The counters give their Target, the value they are heading
// for, so a save in the middle of a count does not store a half-way amount.
std::optional<std::string> SceneTown::BuildState(pugi::xml_document& document) const {
    auto& s = Statics();
    pugi::xml_node root = document.append_child("item");
    AddValue(root, "ConfigVersion", std::to_string(ConfigVersion));
    AddValue(root, "Time", engine::DateTime::Now().ToString());
    AddValue(root, "ExpTotal", std::to_string(s.ExpTotal));
    AddValue(root, "Gem", engine::FormatNumber(s.Gem.Target()));
    AddValue(root, "Gold", engine::FormatNumber(s.Gold.Target()));
    AddValue(root, "Elixir", engine::FormatNumber(s.Elixir.Target()));
    AddValue(root, "Shield", engine::FormatNumber(s.Shield.Target()));
    if (auto* g = ground.Get(); g != nullptr && g->trDecoRoot) {
        for (engine::Transform* child : g->trDecoRoot->Children()) {
            // A building still waiting for the player's confirmation has not been paid for.
            auto* b = child->GetEntity().GetComponent<Building>();
            // Children of the decoration root without a Building component are passed over, as are
            // buildings already marked deleted.
            if (b != nullptr && !b->IsDeleted() && b->OnceLanded) b->Save(root);
        }
    }
    if (UseEncryption) {
        std::ostringstream inner;
        // Only the children are ciphered, not the root, so the result reads as one "item" holding
        // a single text node. They must be printed before the loop below removes them; LoadText
        // puts the root back around them.
        for (pugi::xml_node child : root.children()) child.print(inner, "", pugi::format_raw);
        auto cipher = HX::HXUtil::Encrypt(inner.str());
        if (!cipher) return std::nullopt;
        while (root.first_child()) root.remove_child(root.first_child());
        root.append_child(pugi::node_pcdata).set_value(cipher->c_str());
    }
    return AsString(document);
}

void SceneTown::Save() {
    if (InLoading) return;
    auto* data = DataManager::Instance(GetWorld());
    // In conquest mode the counters and buildings are those of the enemy town, and saving would
    // put them over the player's own.
    if (data != nullptr && data->ConquestMode) return;
    auto& log = GetWorld().GetLog();
    log.Info("SAVE town");
    pugi::xml_document document;
    auto text = BuildState(document);
    if (!text) {
        log.Error("the town was not saved: its cipher has no valid key");
        return;
    }
    if (auto path = HX::HXUtil::pathForDocumentsFile(configFilename)) {
        // A failed write is only logged, and the town still goes to DataManager and the server
        // below.
        if (auto error = engine::WriteFileAtomically(*path, *text)) log.Error("could not write {}: {}", configFilename, *error);
    }
    log.Info("{}", *text);
    if (TestOffline || data == nullptr) return;
    // Keeps the copy in memory equal to what is sent, so a later Load reads this state without
    // asking the server.
    data->XMLBuilding = *text;
    if (data->NetControl) data->NetControl->SendSaveBuildTown(*text);
}

bool SceneTown::Load() {
    auto& log = GetWorld().GetLog();
    auto path = HX::HXUtil::pathForDocumentsFile(configFilename);
    log.Info("{}", path ? path->string() : configFilename);
    auto* data = DataManager::Instance(GetWorld());
    std::string text;
    if (TestOffline) {
        if (!path || !std::filesystem::exists(*path)) {
            // Save must come before InLoading is set, or it would return at once. It writes the
            // file that is read back just below, so a first run takes the same path as any other.
            Save();
            bFirstRun = true;
        } else {
            bFirstRun = false;
        }
        InLoading = true;
        if (path) {
            auto file = engine::ReadFileLimited(*path, MaxStateBytes);
            if (file.status != engine::FileReadResult::Status::Ok) {
                log.Error("the saved town could not be read: {}", file.error);
                GetWorld().Slot<TownLoadFailure>().Why = "the saved town could not be read: " + file.error;
                // Returning with InLoading still set keeps Save from writing over a file that
                // could not be read.
                return false;
            }
            text = std::move(file.bytes);
        }
    } else {
        // "New" is a marker, not XML. In the own town Save replaces it in XMLBuilding with a real
        // state, which is then loaded like any other; this too must happen before InLoading is
        // set.
        if (data != nullptr && data->XMLBuilding.value_or("") == "New") {
            Save();
            bFirstRun = true;
            log.Info("new town");
        } else {
            bFirstRun = false;
            log.Info("load town");
        }
        InLoading = true;
        if (data != nullptr) {
            const auto& source = data->ConquestMode ? data->XMLBuildingEnemy : data->XMLBuilding;
            text = source.value_or("");
        }
    }
    return LoadText(text);
}

// A pass without effects on the scene: it fills the list in document order and returns the first
// error found, or nullopt when all is well.
std::optional<std::string> SceneTown::ReadBuildings(const pugi::xml_node& root, std::vector<HX::SavedBuilding>& out) const {
    auto* db = HX::HDDatabase::instance(GetWorld());
    std::map<int, int> counts;
    int hallLevel = 0;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element || std::string_view(child.name()) != "Building") continue;
        if (db == nullptr || !ground) return "the town has no database or ground";
        HX::SavedBuilding saved;
        if (auto error = Building::Read(child, *db, saved)) return error;
        // The whole footprint lies on the ground; the grid would otherwise put the building elsewhere.
        if (auto bt = db->GetBuildingType(saved.Type)) {
            // The largest tile position at which the footprint still fits: on a grid 40 wide, a
            // building 3 tiles wide may stand at 37 but not at 38.
            const glm::vec2 room = ground->GridSize - glm::vec2(static_cast<float>(bt->TileX), static_cast<float>(bt->TileZ));
            if (saved.TilePosX > room.x || saved.TilePosY > room.y) {
                return "building tile position " + engine::FormatNumber(saved.TilePosX) + ", " +
                       engine::FormatNumber(saved.TilePosY) + " is off the ground (a building of type " +
                       std::to_string(saved.Type) + " stands at 0.." + engine::FormatNumber(room.x) + ", 0.." +
                       engine::FormatNumber(room.y) + ")";
            }
        }
        // The first type 0 building with a level other than 0 decides the limits, wherever it
        // stands in the text, which is why the counts are compared only after the loop.
        if (saved.Type == 0 && hallLevel == 0) hallLevel = saved.Level;
        ++counts[saved.Type];
        out.push_back(std::move(saved));
    }
    // A town without a hall is held to the limits of level 1, which also keeps the index below
    // from going under zero.
    const int level = std::max(1, hallLevel);
    for (const auto& [type, count] : counts) {
        // db cannot be null here: counts has entries only if a building was read, and the loop
        // above returns an error first when there is no database.
        auto bt = db->GetBuildingType(type);
        if (bt == nullptr || bt->MaxCount.empty()) continue;
        // MaxCount holds one limit per hall level, and levels past its end use the last one. With
        // limits 1, 2, 3, level 2 reads index 1 and allows 2, while level 5 reads index 2 and
        // allows 3.
        const int allowed = bt->MaxCount[std::min(bt->MaxCount.size(), static_cast<std::size_t>(level)) - 1];
        if (count > allowed) {
            return std::to_string(count) + " buildings of type " + std::to_string(type) + ", more than the " +
                   std::to_string(allowed) + " a town hall of level " + std::to_string(level) + " allows";
        }
    }
    return std::nullopt;
}

bool SceneTown::LoadText(std::string_view text) {
    auto& s = Statics();
    auto& log = GetWorld().GetLog();
    auto* data = DataManager::Instance(GetWorld());
    // Each failure goes through here, so the reason is kept in the TownLoadFailure slot as well as
    // in the log, and InLoading stays set.
    auto fail = [&](const std::string& why) {
        GetWorld().Slot<TownLoadFailure>().Why = why;
        log.Error("the town state did not load: {}", why);
        return false;
    };
    pugi::xml_document document;
    if (auto error = xmltext::Parse(text, document)) return fail("not well-formed XML: " + *error);
    pugi::xml_node root = document.document_element();
    // With the cipher on, a town is read only with its key, whatever form the text has.
    if (UseEncryption && !HX::HXUtil::CipherKey()) return fail("the cipher has no valid key");
    // A ciphered town has a single text node under its root, while an unciphered one from
    // BuildState has at least seven elements. The child count therefore tells the two forms apart.
    if (UseEncryption && std::distance(root.children().begin(), root.children().end()) <= 1) {
        auto plain = HX::HXUtil::Decrypt(xmltext::InnerText(root));
        if (!plain) return fail("its cipher text did not decipher");
        pugi::xml_document inner;
        // The deciphered text is a row of sibling elements, and XML needs a single root around
        // them.
        std::string wrapped = "<item>" + *plain + "</item>";
        if (auto error = xmltext::Parse(wrapped, inner)) return fail("the deciphered text is not XML: " + *error);
        // inner ends with this block, so its content is copied into document. That destroys the
        // old nodes, and root must be fetched again.
        document.reset(inner);
        root = document.document_element();
    }
    // Every building is read, and the count of each type held to what the town database allows
    // at the town hall's level, before any is made.
    std::vector<HX::SavedBuilding> buildings;
    if (auto error = ReadBuildings(root, buildings)) return fail(*error);
    std::size_t nextBuilding = 0;
    // The amounts wait for the buildings: their storages set the counters' real maxima.
    std::optional<double> gold, elixir;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "ConfigVersion") {
            auto value = engine::TryParseInt(child.attribute("value").value());
            if (!value) return fail("ConfigVersion is not an integer");
            ConfigVersion = *value;
        } else if (name == "Time") {
            auto stored = engine::DateTime::TryParse(child.attribute("value").value());
            if (!stored) return fail("Time is not a date");
            // The seconds since the save: a town stored at 10:00 and loaded at 10:05 gives 300.
            HX::HXTime::State().timeAfterLastRun = (engine::DateTime::Now() - *stored).TotalSeconds();
        } else if (name == "ExpTotal") {
            auto value = engine::TryParseInt(child.attribute("value").value());
            if (!value) return fail("ExpTotal is not an integer");
            s.ExpTotal = *value;
        } else if (name == "Gem" || name == "Gold" || name == "Elixir" || name == "Shield") {
            auto value = Number(child);
            if (!value) return fail(std::string(name) + " is not a number");
            if (name == "Gem") s.Gem.ChangeTo(*value);
            else if (name == "Gold") gold = *value;
            else if (name == "Elixir") elixir = *value;
            else s.Shield.ChangeTo(*value);
        } else if (name == "Building") {
            // This loop meets the Building elements in the same order and by the same test as
            // ReadBuildings, so the index matches. A change to one filter must be made in the
            // other. ground is present, since ReadBuildings fails on a building without it.
            const HX::SavedBuilding& saved = buildings[nextBuilding++];
            Building* building = ground->BuildingAdd(saved.Type, saved.Level);
            if (building == nullptr) return fail("building type " + std::to_string(saved.Type) + " could not be made");
            building->Load(saved);
        }
    }
    if (gold || elixir) {
        // Runs once every building is in place, before the amounts are set, and again afterwards
        // with the amounts known.
        CapacityCheck();
        if (gold) s.Gold.ChangeTo(*gold);
        if (elixir) s.Elixir.ChangeTo(*elixir);
        CapacityCheck();
    }
    // Reached only when the whole text was read; from here on Save works again.
    InLoading = false;
    if (data != nullptr && data->ConquestMode) {
        if (auto* conquest = TownNeighbours::Of(GetWorld()).Conquest.Get()) {
            // The cast drops fractions, so 1500.7 gold counts as 1500.
            conquest->SetEnemyResources(static_cast<int>(s.Gold.Target()), static_cast<int>(s.Elixir.Target()));
        }
        return true;
    }
    // For a known user the account's gem count replaces the one from the saved text. A conquest
    // load has already returned, so it keeps the value read.
    if (data != nullptr && data->User) s.Gem.ChangeTo(static_cast<double>(data->User->Base.Gems));
    return true;
}
