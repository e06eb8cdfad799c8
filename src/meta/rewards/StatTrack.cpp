/*
 * Turns a JSON text of achievement definitions into records and hands them to the Journal
 * registry, once a run. Start checks Journal::Loaded, then LoadDefinitions picks the resource and
 * ParseDefinitions reads it entry by entry through Reader. The definitions go in before
 * Journal::Load runs, and that call is made even when no definitions could be read. One bad entry
 * rejects the whole list, so a partly read list does not reach the registry.
 */
#include "meta/rewards/StatTrack.h"

#include "platform/core/JsonText.h"
#include "platform/core/World.h"
#include "platform/storage/Resources.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Plaudo {

namespace {

using nlohmann::json;

// Reads optional fields of one entry. An absent key returns true and leaves `out` untouched, so
// the default survives; a present value of the wrong kind, a JSON null included, returns false
// with `error` set. It holds references and must not outlive the entry or the error text.
struct Reader {
    const json& item;
    std::string& error;

    bool Int(const char* key, std::int32_t& out) {
        auto it = item.find(key);
        if (it == item.end()) return true;
        // The range is tested at 64 bits before narrowing, so 3000000000 is refused instead of
        // wrapping. A number written as 5.0 is a float to the JSON library and is refused too.
        if (!it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            error = std::string("'") + key + "' is not a whole number";
            return false;
        }
        out = static_cast<std::int32_t>(it->get<std::int64_t>());
        return true;
    }
    bool Text(const char* key, std::string& out) {
        auto it = item.find(key);
        if (it == item.end()) return true;
        if (!it->is_string()) {
            error = std::string("'") + key + "' is not a text";
            return false;
        }
        out = it->get<std::string>();
        return true;
    }
    bool Flag(const char* key, bool& out) {
        auto it = item.find(key);
        if (it == item.end()) return true;
        if (!it->is_boolean()) {
            error = std::string("'") + key + "' is not true or false";
            return false;
        }
        out = it->get<bool>();
        return true;
    }
};

bool ReadAchievement(const json& item, Achievement& a, std::string& error) {
    if (!item.is_object()) {
        error = "an entry is not an object";
        return false;
    }
    Reader r{item, error};
    // The chain stops at the first bad field, so `error` names that one. Fields before it are
    // already written to `a`, which the caller then drops.
    return r.Int("id", a.id) && r.Text("title", a.title) && r.Text("iconPath", a.iconPath) &&
           r.Text("description", a.description) && r.Int("value", a.value) && r.Int("neededValue", a.neededValue) &&
           r.Flag("displayAsPercentage", a.displayAsPercentage) && r.Int("points", a.points) &&
           r.Text("iconGoldPath", a.iconGoldPath) && r.Int("goldRewardValue", a.goldRewardValue) &&
           r.Text("iconGemPath", a.iconGemPath) && r.Int("gemRewardValue", a.gemRewardValue) &&
           r.Text("iconItemPath", a.iconItemPath) && r.Int("ItemReward", a.ItemReward) &&
           r.Int("itemRewardValue", a.itemRewardValue) && r.Flag("completed", a.completed) &&
           r.Flag("secret", a.secret) && r.Flag("daily", a.daily) && r.Flag("clamed", a.clamed);
}

}  // namespace

std::optional<AchievementCollection> StatTrack::ParseDefinitions(std::string_view text, std::string& error) {
    json doc = engine::ParseJson(text, &error);
    if (doc.is_discarded()) return std::nullopt;
    auto list = doc.is_object() ? doc.find("AchievementList") : doc.end();
    // The order of the tests matters: `list` is dereferenced only after the key is known to exist.
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        error = "no \"AchievementList\" array";
        return std::nullopt;
    }
    AchievementCollection collection;
    collection.AchievementList.reserve(list->size());
    for (const auto& item : *list) {
        Achievement a;
        if (!ReadAchievement(item, a, error)) {
            // The failed entry was not added, so size + 1 is its place counted from 1: after two
            // good entries the message starts with "entry 3".
            error = "entry " + std::to_string(collection.AchievementList.size() + 1) + ": " + error;
            return std::nullopt;
        }
        collection.AchievementList.push_back(std::move(a));
    }
    return collection;
}

bool StatTrack::LoadDefinitions() {
    auto& log = engine::World::Current().GetLog();
    auto asset = engine::Resources::LoadText(Resource);
    // The second resource stands in only for an absent first one. A first resource that is present
    // but does not parse ends in the error below.
    if (!asset) asset = engine::Resources::LoadText(DemoResource);
    if (!asset) {
        log.Error("achievements: neither {} nor {} is there; no achievements", Resource, DemoResource);
        Journal::SetDefinitions({});
        return false;
    }
    std::string error;
    auto collection = ParseDefinitions(asset->text, error);
    if (!collection) {
        log.Error("achievements: the definitions {} do not read ({}); no achievements", asset->name, error);
        Journal::SetDefinitions({});
        return false;
    }
    Journal::SetDefinitions(std::move(collection->AchievementList));
    return true;
}

void StatTrack::Start() {
    if (Journal::Loaded()) return;
    // Marked before the loading, so a failed load is not tried again by a later Start.
    Journal::MarkLoaded();
    LoadDefinitions();
    Journal::Load();
}

}  // namespace Plaudo
