// Room players, the clan helpers and the smaller shared operations of the client state.
#include "model/state/DataManager.h"

#include "model/records/CountAdd.h"
#include "model/records/RoleConfig.h"
#include "model/state/Journal.h"
#include "model/stores/SaveData.h"
#include "model/stores/XmlNumbers.h"
#include "platform/storage/XmlText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

#include <sstream>

using namespace Zentrik::Common::GameLogic;

// Builds the player list as XML, writes it to RoomPlayerFile and returns the document. A failed
// save is only logged, so the caller gets the full document either way and can't tell from it
// whether the file was written.
std::shared_ptr<pugi::xml_document> DataManager::AddPlayerToXML(const std::vector<TeamInfo>& playerTeam) {
    auto doc = std::make_shared<pugi::xml_document>();
    auto declaration = doc->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto root = doc->append_child("RoomPlayers");
    for (const TeamInfo& info : playerTeam) {
        auto player = root.append_child("Player");
        // The text goes in as a character-data node, so pugixml escapes characters such as < and &
        // in a nickname when it saves.
        player.append_child("Nick").append_child(pugi::node_pcdata).set_value(info.Name.c_str());
        player.append_child("IdUser").append_child(pugi::node_pcdata).set_value(std::to_string(info.idUser).c_str());
        player.append_child("Team").append_child(pugi::node_pcdata).set_value(info.Team.c_str());
    }

    auto path = engine::DataFolder::FilePath(GetWorld(), RoomPlayerFile);
    std::ostringstream text;
    // The declaration in the output is the node appended above; the flag only keeps pugixml from
    // supplying a default one of its own.
    doc->save(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    if (!path) {
        GetLog().Error("room players: no path for {}", RoomPlayerFile);
    } else if (auto error = engine::WriteFileAtomically(*path, text.str())) {
        GetLog().Error("room players: {} not saved: {}", RoomPlayerFile, *error);
    }
    return doc;
}

std::string DataManager::AsString(const pugi::xml_document& xmlDoc) { return xmltext::ToCompactString(xmlDoc); }

void DataManager::GetListPlayerXML(std::string_view content) {
    pugi::xml_document doc;
    if (auto failure = xmltext::Parse(content, doc)) {
        GetLog().Error("room players text is not well-formed XML: {}", *failure);
        return;
    }
    for (const pugi::xpath_node& item : doc.select_nodes("/RoomPlayers/Player")) {
        pugi::xml_node node = item.node();
        UserGameKV player;
        auto id = xmltext::ParseInt(xmltext::ChildText(node, "IdUser").value_or(""));
        if (!id) {
            GetLog().Error("room players text: a player without a numeric IdUser");
            return;
        }
        player.SetId(*id);
        player.Base.NickName = xmltext::ChildText(node, "Nick").value_or("");
        player.Base.Team = xmltext::ChildText(node, "Team").value_or("");
        GetLog().Info("nick room {}", *player.Base.NickName);
    }
}

// The increment always happens, while bSave decides whether the journal is saved at once. A caller
// with several increments can therefore pass true on the last one only.
void DataManager::AddAchivement(std::int32_t id, std::int32_t icount, bool bSave) {
    Plaudo::Journal::Increment(id, icount);
    if (bSave) Plaudo::Journal::Save();
}

void DataManager::GetClanLog() {
    GetLog().Info("get list log my clan");
    // A clan id of 0 or below counts as having no clan, so no request is made.
    if (User->Base.ClanID <= 0) return;
    if (NetControl) {
        NetControl->SendGetClanLog();
    } else {
        GetLog().Warning("GetClanLog: no game-server client");
    }
}

// Applies one collected donation: its feed entry goes, the receiver's open requests for that card
// are credited, and the own card gains experience if the receiver is the signed-in player.
// DonationsCredited remembers the donation id, so the crediting steps run once per id.
void DataManager::UpdateCardReceive(std::int32_t idLogDelete, std::int32_t idUserGet, std::int32_t idCardGet,
                                    std::int32_t iTotalAdd) {
    // This test stands before any change, so a refused message neither removes the feed entry nor
    // uses up the donation id.
    if (iTotalAdd < 0) {
        GetLog().Error("getCard of donation {}: a count of {} is refused", idLogDelete, iTotalAdd);
        return;
    }
    auto& feed = *EventGuild;
    auto deleted = std::find_if(feed.begin(), feed.end(), [&](const Ptr<LogUser>& e) { return e && e->Id() == idLogDelete; });
    if (deleted != feed.end()) feed.erase(deleted);
    // The server may tell a collection twice; its copies count once.
    if (!DonationsCredited.insert(idLogDelete).second) {
        GetLog().Warning("getCard of donation {} came again: it was credited already", idLogDelete);
        return;
    }

    // The matches are gathered first because finished requests are erased from the feed below,
    // which would upset a loop running over the feed itself.
    std::vector<Ptr<LogUser>> requests;
    for (auto& entry : feed) {
        if (entry && entry->Base.idLog == 8 && entry->Base.idUser == idUserGet && entry->Base.idCardRequest == idCardGet) {
            requests.push_back(entry);
        }
    }
    for (auto& request : requests) {
        auto sum = Zentrik::Common::AddCount(request->Base.totalCardReceive, iTotalAdd, "copies received by request " + std::to_string(request->Id()));
        // Without a sum the request keeps its old count and stays in the feed.
        if (!sum) continue;
        request->Base.totalCardReceive = *sum;
        // A request for 10 copies that has 8 and receives 2 reaches 10 and leaves the feed; with 1
        // it stays at 9.
        if (request->Base.totalCardReceive >= request->Base.totalCardRequest) {
            // The position is looked up again by pointer each time, since an earlier erase may
            // have shifted the entries.
            feed.erase(std::find(feed.begin(), feed.end(), request));
        }
    }

    if (idUserGet == User->Id()) {
        auto& roles = *User->UserRoles;
        auto owned = std::find_if(roles.begin(), roles.end(), [&](const Ptr<UserRoleKV>& r) { return r && r->Base.RoleId == idCardGet; });
        // Only a card already in the list gains experience; no new card is created here for one
        // that is missing.
        if (owned != roles.end()) (*owned)->AddExp(iTotalAdd);
    }
}

// Turns a UTC time into its age as text, or returns an empty string when the input is no date. An
// age of 26 hours and 5 minutes reads "1d 2 h 5 m ago".
std::string DataManager::ParseUTCTimeToLastTimeAgo(std::string_view dateTime) const {
    auto when = engine::DateTime::TryParse(dateTime, engine::DateTimeStyles::AssumeUniversal);
    if (!when) {
        GetLog().Warning("ParseUTCTimeToLastTimeAgo: '{}' is not a date and time", dateTime);
        return {};
    }
    // Now is local time, so the parsed UTC time has to be converted before the subtraction;
    // otherwise the age would be off by the zone's offset.
    engine::TimeSpan span = engine::DateTime::Now() - when->ToLocalTime();
    std::string text;
    if (span.Days() != 0) text += std::to_string(span.Days()) + "d ";
    if (span.Hours() != 0) text += std::to_string(span.Hours()) + " h ";
    // Minutes are written even when zero, so the text is never just "ago": an age under a minute
    // reads "0 m ago".
    text += std::to_string(span.Minutes()) + " m ago";
    return text;
}

// The limit grows by one per level and stops at 24: level 1 gives 10, level 14 gives 23, level 15
// and above 24. There is no lower bound, so level 0 gives 9.
std::int32_t DataManager::CheckLimitMinion(std::int32_t ilvl) {
    if (ilvl >= 15) return 24;
    return ilvl + 9;
}

// Takes the log all or nothing: entries collect in a local list and reach ListBattleTown only once
// the whole text has been read. They are added behind those already there, so loading the same
// text twice lists them twice.
void DataManager::LoadBattleTown(std::string_view content) {
    if (content.empty()) return;
    pugi::xml_document doc;
    if (auto failure = xmltext::Parse(content, doc)) {
        GetLog().Error("town raid log is not well-formed XML: {}", *failure);
        return;
    }
    std::vector<LogTown> entries;
    for (const pugi::xpath_node& item : doc.select_nodes("/UsersAttack/DefeatInfo")) {
        pugi::xml_node node = item.node();
        LogTown entry;
        bool ok = true;
        auto text = [&](const char* name, std::string& field) { field = xmltext::ChildText(node, name).value_or(""); };
        // A failure only lowers ok, and no later field raises it again, so one test after the last
        // field covers all the numbers. Text fields are laxer: a missing one becomes an empty
        // string.
        auto number = [&](const char* name, std::int32_t& field) {
            auto value = xmltext::ParseInt(xmltext::ChildText(node, name).value_or(""));
            if (!value) ok = false;
            else field = *value;
        };
        number("ID", entry.ID);
        text("UserAtk", entry.User);
        text("Mode", entry.Mode);
        text("Result", entry.Result);
        number("TotalDamage", entry.TotalDamage);
        text("Time", entry.Time);
        number("GoldLost", entry.GoldTownReward);
        number("exilirLost", entry.ExilirTownReward);
        number("BuildingLost", entry.IDBuildingLost);
        text("Checked", entry.Checked);
        text("ReFight", entry.ReFight);
        if (!ok) {
            GetLog().Error("town raid log: an entry with a missing or non-numeric value; nothing added");
            return;
        }
        entries.push_back(std::move(entry));
    }
    for (auto& entry : entries) {
        // The mode is logged before the move, which may leave the entry's strings empty.
        GetLog().Info("item xml {}", entry.Mode);
        ListBattleTown.push_back(std::move(entry));
    }
}

// Replaces User with a new record holding fixed starting values, so whatever the previous record
// held is no longer reachable through User.
void DataManager::LoadData() {
    GetLog().Info("Load data");
    User = std::make_shared<UserGameKV>();
    User->Base.Level = 1;
    User->Base.Exp = 3;
    User->Base.Gold = 5000;
    User->Base.Gems = 99999999;
    User->Base.NickName = "Player" + std::to_string(engine::Random::Range(1, 1000));
    User->Base.TowerPoint = 25;
    User->Base.VictoryPoint = 8000;
    User->Base.ArenaUnlock = 0;
    User->Base.LevelRank = 1;
    // The cards must exist before the marks below are set, since mark looks them up in the list
    // that SummonCard fills.
    for (std::int32_t id : {1, 21, 22, 23, 5, 15, 7, 8}) SummonCard(id, 1, *User);
    auto& roles = *User->UserRoles;
    // Marks the first card with the id and does nothing if there is none. After mark(21, 3),
    // LoadDecks would put card 21 at index 2 of an empty deck.
    auto mark = [&](std::int32_t id, std::int32_t slot) {
        for (auto& role : roles) {
            if (role->Base.RoleId == id) {
                role->Base.Slot = slot;
                return;
            }
        }
    };
    mark(1, 2);
    mark(21, 3);
    mark(22, 4);
    mark(23, 5);
    for (auto& role : roles) GetLog().Info("Role collect {}", role->Base.RoleId);
    IsTest = false;
}

// Adds a new card record to gameuser and returns the same object, so changes through the result
// show in the player's list. It doesn't look for an existing card: a second call with the same id
// adds a second record, and lookups by id that stop at the first match won't reach it.
DataManager::Ptr<UserRoleKV> DataManager::SummonCard(std::int32_t idCard, std::int32_t Lvl, UserGameKV& gameuser) {
    // One key serves all calls, so it holds just the latest id; after the starting cards of
    // LoadData that is 8.
    engine::PlayerPrefs::SetInt("cardsummon", idCard);
    GetLog().Info("SummonCard {}", idCard);
    auto role = std::make_shared<UserRoleKV>();
    role->Base.Level = Lvl;
    role->Base.Exp = 0;
    role->Base.RoleId = idCard;
    role->Base.UserId = gameuser.Id();
    // An unknown card keeps the record's default values.
    if (auto card = GetCardBase(idCard)) {
        // The attributes are taken from the definition as they stand. Lvl is recorded in the base
        // data but doesn't scale them here.
        role->Attrib.MaxHP = card->hitPoint;
        role->Attrib.Damage = card->damage;
        role->Attrib.Range = card->range;
        role->Attrib.HitSpeed = card->hitSpeed;
        role->Attrib.MoveSpeed = card->moveSpeed;
        role->Attrib.HPRegen = card->regen;
        role->Attrib.Count = static_cast<float>(card->count);
        role->Attrib.TimeRequest = static_cast<float>(card->timeRequest);
    }
    gameuser.UserRoles->push_back(role);
    return role;
}
