/*
 * Counts achievement progress, decides completion and exchanges the progress with the game server
 * as XML. A change goes to the controller, which may grant, and then out to the listeners in the
 * event lists. Registry, definitions, listeners and the last collected upload share one State slot
 * of the current World. The definitions must be set before progress is loaded, because saved
 * entries are matched by id against the registry. The daily check comes last, since its reset
 * uploads whatever the registry holds at that moment.
 */
#include "model/state/Journal.h"

#include "model/state/DataManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/World.h"
#include "platform/storage/Preferences.h"

#include <pugixml.hpp>

#include <sstream>

namespace Plaudo {

namespace {

// Preferences key for the time of the last daily reset, or of the first check when none has
// happened yet.
constexpr std::string_view DailyQuestKey = "DailyQuest";

// `registry` holds the live achievements, `definitions` the untouched copies they restart from,
// and `saved` the entries collected by the last Save. `loaded` is set by MarkLoaded, not by Load.
struct State {
    std::vector<std::shared_ptr<Achievement>> registry;
    std::vector<Achievement> definitions;
    AchiveContainer saved;
    std::vector<AchievementEvents::Listener> changed;
    std::vector<AchievementEvents::Listener> granted;
    bool loaded = false;
};
State& Current() { return engine::World::Current().Slot<State>(); }
engine::Log& GetLog() { return engine::World::Current().GetLog(); }

// A listener registered during the call is first heard at the next event. Empty functions are
// skipped because calling one throws.
void Raise(std::vector<AchievementEvents::Listener>& listeners, Achievement& achievement) {
    if (listeners.empty()) return;
    auto copy = listeners;  // a listener may add another
    for (auto& listener : copy) {
        if (listener) listener(achievement);
    }
}

// Silent lookup, for callers that log their own message. The returned pointer keeps the
// achievement alive even if a listener replaces the registry meanwhile.
std::shared_ptr<Achievement> Find(std::int32_t id) {
    for (auto& a : Current().registry) {
        if (a->id == id) return a;
    }
    return nullptr;
}

std::shared_ptr<Achievement> FindOrWarn(std::int32_t id) {
    auto found = Find(id);
    if (!found) {
        GetLog().Warning("Achievement {} could not be found. Double check your IDs in the Journal Manager.", id);
    }
    return found;
}

std::shared_ptr<Achievement> FindOrWarn(std::string_view title) {
    for (auto& a : Current().registry) {
        if (a->title == title) return a;
    }
    GetLog().Warning("Achievement {} could not be found. Double check your IDs in the Journal Manager.", title);
    return nullptr;
}

// The saved progress; none when the text is not the progress document.
std::optional<AchiveContainer> ParseProgress(const std::string& xml) {
    pugi::xml_document doc;
    auto result = doc.load_string(xml.c_str(), pugi::parse_default);
    if (!result) {
        GetLog().Error("achievements: the saved progress does not parse ({}); nothing applied", result.description());
        return std::nullopt;
    }
    auto root = doc.child("AchievementCollection");
    if (!root) {
        GetLog().Error("achievements: the saved progress has no AchievementCollection; nothing applied");
        return std::nullopt;
    }
    AchiveContainer container;
    // Children are found by name, so it does not matter that ProgressXml writes Level after the
    // list. A missing or non-numeric Level reads as 0.
    container.Level = engine::TryParseInt(root.child("Level").text().as_string()).value_or(0);
    for (auto item : root.child("Achievements").children("Achievement")) {
        AchiveSaveData entry;
        entry.Id = item.attribute("name").as_string();
        // An entry without a value element keeps 0 and is still used; one whose value is not a
        // number is dropped whole, claimed flag included.
        if (auto value = item.child("value")) {
            auto parsed = engine::TryParseInt(value.text().as_string());
            if (!parsed) {
                GetLog().Warning("achievements: saved entry {} has the value '{}'; skipped", entry.Id,
                                 value.text().as_string());
                continue;
            }
            entry.value = *parsed;
        }
        // After trimming, exactly "true" or "1" means claimed; "True", other text or a missing
        // element reads as false.
        std::string_view clamed = engine::text::Trim(item.child("clamed").text().as_string());
        entry.clamed = clamed == "true" || clamed == "1";
        container.AchiveList.push_back(std::move(entry));
    }
    return container;
}

// The daily check: the first start of a new calendar day resets the daily achievements.
void DailyCheck() {
    auto& log = GetLog();
    engine::DateTime now = engine::DateTime::Now();
    std::optional<engine::DateTime> stored;
    if (engine::PlayerPrefs::HasKey(DailyQuestKey)) {
        std::string text = engine::PlayerPrefs::GetString(DailyQuestKey);
        stored = engine::DateTime::TryParse(text, engine::DateTimeStyles::AssumeLocal);
        if (!stored) log.Warning("achievements: the stored day '{}' does not parse; set anew", text);
    }
    // A missing or unreadable day just starts the record; nothing is reset on that run.
    if (!stored) {
        engine::PlayerPrefs::SetString(DailyQuestKey, now.ToString());
        return;
    }
    // Compares calendar dates, not elapsed hours: 23:50 followed by 00:10 is a new day, 00:10
    // followed by 23:50 is not. A clock set back to an earlier date counts as a new day too.
    if (stored->Date() == now.Date()) {
        log.Info("achie cur day {}", stored->Day());
        return;
    }
    log.Info("achie new day reset");
    // Stored before the reset, so another Load on the same date takes the branch above and keeps
    // the day's progress.
    engine::PlayerPrefs::SetString(DailyQuestKey, now.ToString());
    Journal::ResetDailyStats();
}

}  // namespace

// An achievement built at its goal, such as 25 of 25, starts completed without a grant, and
// CheckForCompletion will not grant it later.
Achievement::Achievement(std::int32_t id_, std::string title_, std::optional<engine::Sprite> icon_,
                         std::int32_t value_, std::string description_, std::int32_t neededValue_,
                         bool displayAsPercentage_, std::int32_t points_, bool secret_, std::string iconPath_,
                         bool clamed_)
    : id(id_),
      title(std::move(title_)),
      icon(std::move(icon_)),
      iconPath(std::move(iconPath_)),
      description(std::move(description_)),
      value(value_),
      neededValue(neededValue_),
      displayAsPercentage(displayAsPercentage_),
      points(points_),
      completed(value_ >= neededValue_),
      secret(secret_),
      clamed(clamed_) {
    // Tests the member, because the parameter was moved from in the initializer list.
    if (!iconPath.empty()) icon = engine::Resources::LoadSprite(iconPath);
}

std::vector<AchievementEvents::Listener>& AchievementEvents::OnAchievementChange() { return Current().changed; }
std::vector<AchievementEvents::Listener>& AchievementEvents::OnAchievementGrant() { return Current().granted; }
void AchievementEvents::AchievementValueChanged(Achievement& a) { Raise(Current().changed, a); }
void AchievementEvents::AchievementGranted(Achievement& a) { Raise(Current().granted, a); }

// The flag is set before the listeners run, so one that calls back into Increment cannot cause a
// second grant. With a goal of 25, 24 plus 3 gives 27, which passes the test, and Grant brings the
// value back to 25.
void AchievementController::CheckForCompletion(Achievement& a) {
    if (a.completed || a.value < a.neededValue) return;
    a.completed = true;
    GetLog().Info("CheckForCompletion");
    Grant(a);
}

// Does not test `completed`, so a direct call notifies again. The value is set first so that
// listeners see the goal and not an overshoot.
void AchievementController::Grant(Achievement& a) {
    a.value = a.neededValue;
    a.completed = true;
    AchievementEvents::AchievementValueChanged(a);
    AchievementEvents::AchievementGranted(a);
}

std::vector<std::shared_ptr<Achievement>>& Journal::achievementMaster() { return Current().registry; }
AchiveContainer& Journal::DataAchive() { return Current().saved; }

// Null is ignored. A duplicate id is accepted, but lookups stop at the earlier entry. What is
// added here is not part of the definitions, so SetDefinitions, and with it SignedIn, drops it.
void Journal::Create(std::shared_ptr<Achievement> achievement) {
    if (achievement) Current().registry.push_back(std::move(achievement));
}

std::shared_ptr<Achievement> Journal::GetAchievement(std::int32_t id) {
    auto found = Find(id);
    if (!found) GetLog().Warning("Stat {} doesn't exist!", id);
    return found;
}

std::shared_ptr<Achievement> Journal::GetAchievement(std::string_view title) {
    for (auto& a : Current().registry) {
        if (a->title == title) return a;
    }
    GetLog().Warning("Stat {} doesn't exist!", title);
    return nullptr;
}

// 0 stands both for an unknown id and for no progress; the logged warning tells them apart.
float Journal::GetAchievementValue(std::int32_t id) {
    auto found = GetAchievement(id);
    return found ? static_cast<float>(found->value) : 0.0f;
}

void Journal::Increment(std::int32_t id, std::int32_t amount) {
    if (auto found = FindOrWarn(id)) Increment(*found, amount);
}

void Journal::Increment(std::string_view title, std::int32_t amount) {
    if (auto found = FindOrWarn(title)) Increment(*found, amount);
}

// At or above the goal it returns without notifying. On the step that first completes the
// achievement, Grant raises the change and the grant, and the last line raises the change once
// more, so change listeners must tolerate repeats.
void Journal::Increment(Achievement& a, std::int32_t amount) {
    if (a.value >= a.neededValue) return;
    a.value += amount;
    AchievementController::CheckForCompletion(a);
    AchievementEvents::AchievementValueChanged(a);
}

void Journal::Decrease(std::int32_t id, std::int32_t amount) {
    auto found = FindOrWarn(id);
    if (!found || found->value <= 0) return;
    found->value -= amount;
    AchievementController::CheckForCompletion(*found);
    AchievementEvents::AchievementValueChanged(*found);
}

void Journal::SetValue(std::int32_t id, std::int32_t value, bool triggerGrant) {
    if (auto found = FindOrWarn(id)) SetValue(*found, value, triggerGrant);
}

void Journal::SetValue(std::string_view title, std::int32_t value, bool triggerGrant) {
    if (auto found = FindOrWarn(title)) SetValue(*found, value, triggerGrant);
}

// Without `triggerGrant` the flag is set silently and the value is not cut to the goal: 30 of 25
// stays 30, with no grant now or later. Load relies on this for achievements earned in earlier
// sessions.
void Journal::SetValue(Achievement& a, std::int32_t value, bool triggerGrant) {
    a.value = value;
    if (triggerGrant) {
        AchievementController::CheckForCompletion(a);
    } else if (value >= a.neededValue) {
        a.completed = true;
    }
    AchievementEvents::AchievementValueChanged(a);
}

void Journal::SetValueClam(std::int32_t id, bool value, bool triggerGrant) {
    if (auto found = FindOrWarn(id)) SetValueClam(*found, value, triggerGrant);
}

// The claimed flag plays no part in the completion rule; `triggerGrant` merely has the current
// value tested again.
void Journal::SetValueClam(Achievement& a, bool value, bool triggerGrant) {
    a.clamed = value;
    if (triggerGrant) AchievementController::CheckForCompletion(a);
    AchievementEvents::AchievementValueChanged(a);
}

// Reads the entries the last Save collected, not the registry, so a call on its own can return
// older progress.
std::string Journal::ProgressXml() {
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-16";
    auto root = doc.append_child("AchievementCollection");
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    auto list = root.append_child("Achievements");
    for (auto& entry : Current().saved.AchiveList) {
        auto item = list.append_child("Achievement");
        item.append_attribute("name") = entry.Id.c_str();
        item.append_child("value").text().set(std::to_string(entry.value).c_str());
        item.append_child("clamed").text().set(entry.clamed ? "true" : "false");
    }
    root.append_child("Level").text().set(std::to_string(Current().saved.Level).c_str());
    std::ostringstream out;
    // The flag only keeps pugixml from adding its default declaration; the declaration node
    // appended above is still written.
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void Journal::Save() {
    auto& log = GetLog();
    auto& state = Current();
    // Rebuilt from the registry each time, while Level keeps its value. The upload is the full
    // state and not a difference, so a later Save makes up for one that found no client.
    state.saved.AchiveList.clear();
    for (auto& a : state.registry) state.saved.AchiveList.push_back({std::to_string(a->id), a->value, a->clamed});
    if (state.registry.empty()) {
        // Without definitions the upload would replace the player's progress on the server with nothing.
        log.Warning("save achive: no achievements held; nothing sent");
        return;
    }
    std::string xml = ProgressXml();
    DataManager* data = DataManager::Instance();
    if (data != nullptr && data->NetControl) {
        data->NetControl->SendUpdateAchive(xml);
    } else {
        log.Warning("save achive: no game-server client, progress not sent");
    }
    log.Info("save achive");
}

void Journal::Load() {
    auto& log = GetLog();
    log.Info("Load achive");
    DataManager* data = DataManager::Instance();
    // With no text, or one that does not parse, the daily check is not reached either, so its
    // reset cannot upload a registry that never received the saved progress.
    if (data == nullptr || !data->xmlAchivement || data->xmlAchivement->empty()) return;
    auto container = ParseProgress(*data->xmlAchivement);
    if (!container) return;
    log.Info("elem test xml level {}", container->Level);
    std::size_t limit = Current().registry.size();
    std::size_t applied = 0;
    for (const auto& entry : container->AchiveList) {
        // Counts the entries looked at, skipped ones included: with 3 achievements held and 5
        // entries saved, the loop ends at the fourth even if the second had a bad id.
        if (applied++ >= limit) break;
        auto id = engine::TryParseInt(entry.Id);
        if (!id) {
            log.Warning("achievements: saved entry id '{}' is not a number; skipped", entry.Id);
            continue;
        }
        auto found = Find(*id);
        if (!found) {
            log.Warning("Stat {} doesn't exist!", *id);
            continue;
        }
        // Both calls raise the change, so listeners hear it twice for an applied entry, and
        // neither can grant.
        SetValue(*found, entry.value, false);
        SetValueClam(*found, entry.clamed, false);
    }
    // Must follow the loop: on a new day the reset calls Save, which would otherwise send the
    // definitions' starting values over the player's progress.
    DailyCheck();
}

// Writes the fields directly, so no listener is called. Save runs once, after the loop.
void Journal::ResetDailyStats() {
    for (auto& a : Current().registry) {
        if (!a->daily) continue;
        GetLog().Info("is daily {}", a->title);
        a->value = 0;
        a->completed = false;
        a->clamed = false;
    }
    Save();
}

void Journal::ResetAllStats() {
    for (auto& a : Current().registry) {
        a->value = 0;
        a->completed = false;
    }
    Save();
}

// The registry gets fresh objects, so progress never alters the definitions. Pointers obtained
// earlier still refer to the old objects, which Save no longer sees.
void Journal::SetDefinitions(std::vector<Achievement> definitions) {
    auto& state = Current();
    state.definitions = std::move(definitions);
    state.registry.clear();
    for (const auto& d : state.definitions) state.registry.push_back(std::make_shared<Achievement>(d));
}

bool Journal::Loaded() { return Current().loaded; }
void Journal::MarkLoaded() { Current().loaded = true; }

// The registry is rebuilt first because Load changes just the achievements named in the text; one
// absent from the new account's entries would otherwise keep the previous account's value.
void Journal::SignedIn() {
    if (!Current().loaded) return;  // the run's first load comes when the journal starts
    GetLog().Info("achievements: a new sign-in; progress loaded again");
    auto definitions = Current().definitions;
    SetDefinitions(std::move(definitions));
    Load();
}

}  // namespace Plaudo
