/*
 * Turns a recorded battle into JSON text and back. Read loads the bytes and passes them to Parse,
 * which walks the document from the top and builds the battle, the participants and the steps
 * through ParticipantFrom and StepFrom. The small helpers carry the path of the value they look
 * at, such as "replay.steps[4].pos", and throw FileError with it; Parse catches that, so callers
 * get an error text instead of an exception. Write saves what ToText makes, and ToText uses the
 * same keys that the reading half accepts, so a key added on one side has to be added on the
 * other.
 */
#include "battle/replay/ReplayFile.h"

#include "model/records/UserRoleKV.h"
#include "platform/storage/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;
using namespace Zentrik::Common::GameLogic;

// Carries a message that starts with the path of the refused value. Parse catches it as
// std::exception, together with the JSON library's own errors.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Refusing unknown keys keeps a misspelt optional key from passing as an absent one: "levl" would
// otherwise leave the level at its fallback unnoticed. The object test comes first because a
// lookup in an array finds nothing, and a wrong type would then read as an object full of
// defaults.
void OnlyKeys(const Json& json, const std::string& path, std::initializer_list<std::string_view> keys) {
    if (!json.is_object()) throw FileError(path + ": expected an object");
    for (const auto& [key, unused] : json.items()) {
        bool known = false;
        for (auto k : keys) known = known || k == key;
        if (!known) throw FileError(path + ": unknown key \"" + key + "\"");
    }
}

// The pointer leads into the given document and is good only while that lives. A key that is
// present with the value null gives a pointer, not nullptr, so the callers' type checks refuse it
// instead of using the fallback.
const Json* Find(const Json& json, std::string_view key) {
    auto it = json.find(std::string(key));
    return it != json.end() ? &*it : nullptr;
}

// An absent key gives the fallback, but a present one must be a JSON integer: 3.0 is refused, as
// the library reads it as a floating number.
std::int32_t Int(const Json& json, std::string_view key, const std::string& path, std::int32_t fallback = 0) {
    const Json* v = Find(json, key);
    if (v == nullptr) return fallback;
    if (!v->is_number_integer()) throw FileError(path + "." + std::string(key) + ": expected an integer");
    // The value is taken in 64 bits so that the range test sees it whole: 2147483648 is refused
    // here, where a direct narrowing would turn it negative.
    const auto n = v->get<std::int64_t>();
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
        throw FileError(path + "." + std::string(key) + ": out of range");
    }
    return static_cast<std::int32_t>(n);
}

// Integers are accepted too, so a position may be written as 4 instead of 4.0. The bound of 1e30
// lies well below the largest float (about 3.4e38), so the narrowing cannot end in infinity.
float Float(const Json& v, const std::string& path) {
    if (!v.is_number()) throw FileError(path + ": expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e30) throw FileError(path + ": out of range");
    return static_cast<float>(d);
}

// An absent key gives the fallback, empty by default. The optional fields filled from this
// therefore hold an empty string afterwards, not nothing.
std::string Text(const Json& json, std::string_view key, const std::string& path, std::string fallback = {}) {
    const Json* v = Find(json, key);
    if (v == nullptr) return fallback;
    if (!v->is_string()) throw FileError(path + "." + std::string(key) + ": expected a string");
    return v->get<std::string>();
}

const Json& List(const Json& json, std::string_view key, const std::string& path, std::size_t max) {
    static const Json empty = Json::array();
    const Json* v = Find(json, key);
    if (v == nullptr) return empty;
    if (!v->is_array()) throw FileError(path + "." + std::string(key) + ": expected an array");
    if (v->size() > max) throw FileError(path + "." + std::string(key) + ": more than " + std::to_string(max) + " items");
    return *v;
}

// Role values by their field names.
template <typename F>
void ForAttrib(RoleAttrib& attrib, F&& f) {
    // Expands the tuple of field descriptions and calls f with each name and a reference to that
    // member. Reading and writing both go through here, so a field added to RoleAttrib::Fields()
    // reaches both without a change in this file, provided Int or Float can read its type.
    std::apply([&](const auto&... field) { (f(field.Name, attrib.*(field.Member)), ...); }, RoleAttrib::Fields());
}

// Builds one participant with its cards. Level and online default to 1, id to 0, and a missing
// roles key gives an empty list.
Ptr<UserGameKV> ParticipantFrom(const Json& json, const std::string& path) {
    OnlyKeys(json, path, {"id", "nick", "team", "level", "online", "roles"});
    auto user = std::make_shared<UserGameKV>();
    user->SetId(Int(json, "id", path));
    user->Base.NickName = Text(json, "nick", path);
    user->Base.Team = Text(json, "team", path);
    // The team has no usable default: an absent key arrives here as an empty string and is refused
    // like any other wrong name.
    if (*user->Base.Team != "Player" && *user->Base.Team != "Enemy") {
        throw FileError(path + ".team: expected \"Player\" or \"Enemy\"");
    }
    user->Base.Level = Int(json, "level", path, 1);
    user->Base.Online = Int(json, "online", path, 1);
    user->UserRoles = NewList<UserRoleKV>();
    const Json& roles = List(json, "roles", path, ReplayFile::MaxRoles);
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const std::string at = path + ".roles[" + std::to_string(i) + "]";
        OnlyKeys(roles[i], at, {"card", "level", "attrib"});
        auto role = std::make_shared<UserRoleKV>();
        role->Base.RoleId = Int(roles[i], "card", at);
        role->Base.Level = Int(roles[i], "level", at, 1);
        if (const Json* attrib = Find(roles[i], "attrib")) {
            if (!attrib->is_object()) throw FileError(at + ".attrib: expected an object");
            // Counts the keys that matched a known field. An object of three keys with one
            // misspelt ends at 2 against a size of 3 and is refused below; fields the file leaves
            // out keep the record's own defaults.
            std::size_t used = 0;
            ForAttrib(role->Attrib, [&](std::string_view name, auto& value) {
                const Json* v = Find(*attrib, name);
                if (v == nullptr) return;
                ++used;
                const std::string field = at + ".attrib." + std::string(name);
                // The field's type picks the reader at compile time. Fields that are not float go
                // through Int, which looks the key up again and applies the 32-bit range test.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, float>) {
                    value = Float(*v, field);
                } else {
                    value = Int(*attrib, name, at + ".attrib");
                }
            });
            if (used != attrib->size()) throw FileError(at + ".attrib: an unknown role value");
        }
        user->UserRoles->push_back(std::move(role));
    }
    return user;
}

// Checks the types but not the sense of a step: a minute of -1 or an unknown kind is accepted.
// Whether a spawn fits the clock and the field is judged later by ScreenReplay.
Ptr<BattleReplay> StepFrom(const Json& json, const std::string& path) {
    OnlyKeys(json, path, {"minute", "second", "milisecond", "kind", "resource", "team", "pos", "user"});
    auto record = std::make_shared<BattleReplay>();
    auto& step = record->Base;
    step.minute = Int(json, "minute", path);
    step.second = Int(json, "second", path);
    step.milisecond = Int(json, "milisecond", path);
    step.SpawnOrDelete = Text(json, "kind", path);
    step.ResourceSpawn = Text(json, "resource", path);
    step.Team = Text(json, "team", path);
    step.IDUser = Int(json, "user", path);
    // Without a position the record keeps its default coordinates; with one, all three numbers are
    // required.
    if (const Json* pos = Find(json, "pos")) {
        if (!pos->is_array() || pos->size() != 3) throw FileError(path + ".pos: expected three numbers");
        step.posX_Spawn = Float((*pos)[0], path + ".pos[0]");
        step.posY_Spawn = Float((*pos)[1], path + ".pos[1]");
        step.posZ_Spawn = Float((*pos)[2], path + ".pos[2]");
    }
    return record;
}

}  // namespace

// The size test is repeated here because text can arrive without passing through Read.
std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string& error) {
    if (text.size() > MaxFileBytes) {
        error = "the replay is larger than " + std::to_string(MaxFileBytes) + " bytes";
        return std::nullopt;
    }
    try {
        const Json json = Json::parse(text.begin(), text.end());
        OnlyKeys(json, "replay", {"format", "version", "battle", "participants", "steps"});
        if (Text(json, "format", "replay") != Format) throw FileError("replay.format: not \"game-client replay\"");
        // A missing version reads as -1, so it fails in the same way as a wrong one.
        if (Int(json, "version", "replay", -1) != Version) throw FileError("replay.version: not 1");
        ReplayFile file;
        const Json* battle = Find(json, "battle");
        // The battle object is required, while absent participants or steps simply give empty
        // lists.
        if (battle == nullptr) throw FileError("replay: missing key \"battle\"");
        OnlyKeys(*battle, "replay.battle", {"id", "arena", "mode"});
        file.Battle = std::make_shared<BattleLogNew>();
        file.Battle->SetId(Int(*battle, "id", "replay.battle"));
        file.Battle->Base.Arena = Int(*battle, "arena", "replay.battle");
        file.Battle->Base.Mode = Int(*battle, "mode", "replay.battle", 1);
        file.Participants = NewList<UserGameKV>();
        const Json& participants = List(json, "participants", "replay", MaxParticipants);
        for (std::size_t i = 0; i < participants.size(); ++i) {
            file.Participants->push_back(ParticipantFrom(participants[i], "replay.participants[" + std::to_string(i) + "]"));
        }
        // The battle record gets the participants as well, so code that holds just the record can
        // reach them.
        file.Battle->listPlayers = file.Participants;
        file.Steps = NewList<BattleReplay>();
        const Json& steps = List(json, "steps", "replay", MaxSteps);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            file.Steps->push_back(StepFrom(steps[i], "replay.steps[" + std::to_string(i) + "]"));
        }
        return file;
    } catch (const std::exception& e) {
        // The half-built file is local to the try block, so a failure leaves the caller with the
        // message and no partial replay.
        error = e.what();
        return std::nullopt;
    }
}

// A missing file gets its own message; for other read failures the reader's text is used. The
// limit given to the reader is the one Parse tests.
std::optional<ReplayFile> ReplayFile::Read(const std::string& path, std::string& error) {
    auto file = engine::ReadFileLimited(path, MaxFileBytes);
    if (file.status == engine::FileReadResult::Status::Missing) {
        error = "cannot read " + path + ": no such file";
        return std::nullopt;
    }
    if (file.status != engine::FileReadResult::Status::Ok) {
        error = "cannot read " + file.error;
        return std::nullopt;
    }
    return Parse(file.bytes, error);
}

// Null entries are skipped, and without a battle record the defaults are id 0, arena 0 and mode 1.
// The ordered JSON type keeps the keys in the order they are set here.
std::string ReplayFile::ToText() const {
    Json json = Json::object();
    json["format"] = Format;
    json["version"] = Version;
    json["battle"] = {{"id", Battle ? Battle->Id() : 0},
                      {"arena", Battle ? Battle->Base.Arena : 0},
                      {"mode", Battle ? Battle->Base.Mode : 1}};
    json["participants"] = Json::array();
    if (Participants) {
        for (const auto& user : *Participants) {
            if (!user) continue;
            Json p = {{"id", user->Id()},
                      {"nick", user->Base.NickName.value_or("")},
                      {"team", user->Base.Team.value_or("")},
                      {"level", user->Base.Level},
                      {"online", user->Base.Online},
                      {"roles", Json::array()}};
            if (user->UserRoles) {
                for (const auto& role : *user->UserRoles) {
                    if (!role) continue;
                    Json attrib = Json::object();
                    // ForAttrib hands out mutable references, so it walks a copy and the
                    // participant's record stays out of reach.
                    auto values = role->Attrib;
                    ForAttrib(values, [&](std::string_view name, auto& value) { attrib[std::string(name)] = value; });
                    p["roles"].push_back({{"card", role->Base.RoleId}, {"level", role->Base.Level}, {"attrib", attrib}});
                }
            }
            json["participants"].push_back(std::move(p));
        }
    }
    json["steps"] = Json::array();
    if (Steps) {
        for (const auto& record : *Steps) {
            if (!record) continue;
            const auto& s = record->Base;
            Json step = {{"minute", s.minute}, {"second", s.second}, {"milisecond", s.milisecond},
                         {"kind", s.SpawnOrDelete.value_or("")}, {"resource", s.ResourceSpawn.value_or("")}};
            // A team that was never set is left out, but it comes back from StepFrom as an empty
            // string.
            if (s.Team) step["team"] = *s.Team;
            // Position and owner are written for spawns alone; a removal reads back with user 0
            // and the default position.
            if (s.SpawnOrDelete == "spawn") {
                step["pos"] = {s.posX_Spawn, s.posY_Spawn, s.posZ_Spawn};
                step["user"] = s.IDUser;
            }
            json["steps"].push_back(std::move(step));
        }
    }
    // Floats are stored as doubles and written with enough digits to return to the same float:
    // 0.1f appears as 0.10000000149011612.
    return json.dump(1) + "\n";
}

// An existing file is emptied as soon as it is opened, so a later failure does not leave the old
// replay in place. Binary mode keeps the line ends the same on each platform.
bool ReplayFile::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string text = ToText();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // One test covers opening, writing and flushing, since a stream that has failed once stays
    // failed. Without the flush, an error on the last buffered bytes would surface in the
    // destructor, where nobody sees it.
    if (!out.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
