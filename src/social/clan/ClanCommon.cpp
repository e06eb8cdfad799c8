/*
 * Free functions that reach the client's singletons on each call and keep no state of their own.
 * Data() is the root: the network client, the signed-in player and the country detector are all
 * read through it, and each reader tests for null first, so an absent object gives an empty
 * result. The chest functions work in sequence: ChestSpan turns a date into a span, which
 * ChestLabel words and ChestOver tests.
 */
#include "social/clan/ClanCommon.h"

#include "meta/hub/gerenciar_menu1.h"
#include "locale/CountryData.h"
#include "locale/CountryDetection.h"
#include "model/audio/AudioManager.h"
#include "model/state/TextTable.h"
#include "model/ui/GuiManager.h"
#include "model/state/DataManager.h"
#include "model/state/GameServerClient.h"
#include "model/state/GuiMessages.h"
#include "model/state/Toasts.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace clan_common {

DataManager* Data() { return DataManager::Instance(); }

GameServerClient* Net() {
    DataManager* data = Data();
    return data != nullptr ? data->NetControl.get() : nullptr;
}

void Toast(std::string_view id) {
    engine::World& world = engine::World::Current();
    // Without a GuiMessages in the current world the toast is dropped, and the text id is not even
    // looked up.
    if (GuiMessages::Of(world) != nullptr) TryShowToast(world, text_table::TextLogged(id));
}

void Click() { AudioManager::Play(&AudioManager::soundClick1); }

bool IsActive(const engine::Handle<engine::Entity>& object) {
    auto* e = object.Get();
    return e != nullptr && e->ActiveSelf();
}

int OwnClanID() {
    DataManager* data = Data();
    return data != nullptr && data->User ? data->User->Base.ClanID : 0;
}

int OwnId() {
    DataManager* data = Data();
    return data != nullptr && data->User ? data->User->Id() : 0;
}

std::string OwnNick() {
    DataManager* data = Data();
    return data != nullptr && data->User ? data->User->Base.NickName.value_or("") : std::string();
}

bool OpenClanChest() {
    DataManager* data = Data();
    if (data == nullptr || !data->User || data->User->Base.Chest5 == 0) return false;
    data->User->Base.Chest5 -= 1;
    // The template and the return scene are in place before OpenChestShow runs.
    data->ChestOpening = data->ChestClan;
    data->PreviousScene = "menu";
    if (gerenciar_menu1* menu = gerenciar_menu1::Instance()) menu->OpenChestShow();
    if (auto* net = Net()) net->SendOpenChest(8, 0, false, 0);
    return true;
}

std::optional<engine::Sprite> FlagOf(std::string_view countryName) {
    DataManager* data = Data();
    CountryDetection* detect = data != nullptr ? data->countryDetect.Get() : nullptr;
    if (detect == nullptr) return std::nullopt;
    CountryData* table = detect->countryData.Get();
    return detect->LoadSpriteFlag(table != nullptr ? table->GetCountryCode(countryName) : std::string("XX"));
}

std::optional<engine::Sprite> Medal(int index) {
    GuiManager* gui = GuiManager::Instance();
    // With three medals, 0 to 2 give a sprite, while 3 and -1 give none.
    if (gui == nullptr || index < 0 || static_cast<std::size_t>(index) >= gui->STT.size()) return std::nullopt;
    return gui->STT[static_cast<std::size_t>(index)];
}

int Role(const Clan& clan, const UserGameKV& member) {
    // The leader test comes first, so an id held in both fields counts as leader.
    if (member.Id() == clan.Base.Leader) return 1;
    if (member.Id() == clan.Base.coLeader) return 2;
    return 0;
}

std::optional<engine::TimeSpan> ChestSpan(engine::World& world, std::string_view timeChest) {
    auto when = engine::DateTime::TryParse(timeChest, engine::DateTimeStyles::AssumeUniversal);
    if (!when) {
        world.GetLog().Warning("clan chest: '{}' is not a date and time", timeChest);
        return std::nullopt;
    }
    return when->ToLocalTime() - engine::DateTime::Now();
}

std::string ChestLabel(const engine::TimeSpan& span) {
    std::string text;
    // One day and five minutes gives "1 d 5 m"; three hours exactly gives "3 h " with its trailing
    // space; less than a minute gives an empty text.
    if (span.Days() != 0) text += std::to_string(span.Days()) + " d ";
    if (span.Hours() != 0) text += std::to_string(span.Hours()) + " h ";
    if (span.Minutes() != 0) text += std::to_string(span.Minutes()) + " m";
    return text;
}

bool ChestOver(const engine::TimeSpan& span) {
    // A span of -90 seconds has Minutes -1 and Seconds -30, so it is over; at -0.5 seconds these
    // parts are still 0, so it is not.
    return span.Days() < 0 || span.Hours() < 0 || span.Minutes() < 0 || span.Seconds() < 0;
}

}  // namespace clan_common
