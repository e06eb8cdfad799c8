#include "model/state/Journal.h"

#include "model/state/DataManager.h"
#include "platform/core/World.h"

#include <pugixml.hpp>

#include <sstream>

namespace Plaudo {

namespace {
struct State {
    std::vector<std::shared_ptr<Achievement>> registry;
    std::vector<Journal::Listener> changed;
    std::vector<Journal::Listener> granted;
};
State& Current() { return engine::World::Current().Slot<State>(); }

void Raise(std::vector<Journal::Listener>& listeners, Achievement& achievement) {
    auto copy = listeners;  // a listener may add another
    for (auto& listener : copy) {
        if (listener) listener(achievement);
    }
}

void CheckForCompletion(Achievement& a) {
    if (a.completed || a.value < a.neededValue) return;
    a.completed = true;
    engine::World::Current().GetLog().Info("CheckForCompletion");
    a.value = a.neededValue;
    Raise(Current().changed, a);
    Raise(Current().granted, a);
}
}  // namespace

std::vector<std::shared_ptr<Achievement>>& Journal::achievementMaster() { return Current().registry; }
std::vector<Journal::Listener>& Journal::OnAchievementChange() { return Current().changed; }
std::vector<Journal::Listener>& Journal::OnAchievementGrant() { return Current().granted; }

void Journal::Create(std::shared_ptr<Achievement> achievement) {
    if (achievement) Current().registry.push_back(std::move(achievement));
}

std::shared_ptr<Achievement> Journal::GetAchievement(std::int32_t id) {
    for (auto& a : Current().registry) {
        if (a->id == id) return a;
    }
    engine::World::Current().GetLog().Warning("Stat {} doesn't exist!", id);
    return nullptr;
}

void Journal::Increment(std::int32_t id, std::int32_t amount) {
    std::shared_ptr<Achievement> found;
    for (auto& a : Current().registry) {
        if (a->id == id) {
            found = a;
            break;
        }
    }
    if (!found) {
        engine::World::Current().GetLog().Warning(
            "Achievement {} could not be found. Double check your IDs in the Journal Manager.", id);
        return;
    }
    if (found->value >= found->neededValue) return;
    found->value += amount;
    CheckForCompletion(*found);
    Raise(Current().changed, *found);
}

std::string Journal::ProgressXml() {
    pugi::xml_document doc;
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-16";
    auto root = doc.append_child("AchievementCollection");
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    auto list = root.append_child("Achievements");
    for (auto& a : Current().registry) {
        auto item = list.append_child("Achievement");
        item.append_attribute("name") = std::to_string(a->id).c_str();
        item.append_child("value").text().set(std::to_string(a->value).c_str());
        item.append_child("clamed").text().set(a->clamed ? "true" : "false");
    }
    root.append_child("Level").text().set("0");
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string text = out.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

void Journal::Save() {
    auto& log = engine::World::Current().GetLog();
    std::string xml = ProgressXml();
    DataManager* data = DataManager::Instance();
    if (data != nullptr && data->NetControl) {
        data->NetControl->SendUpdateAchive(xml);
    } else {
        log.Warning("save achive: no game-server client, progress not sent");
    }
    log.Info("save achive");
}

}  // namespace Plaudo
