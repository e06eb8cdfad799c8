// The game-server client's replies: the common entry with its error path, the account replies
// (registration, partner-platform check, zone list, sign-in) and the sub-codes of operation 13.
#include "model/records/BinaryReader.h"
#include "model/records/GameZone.h"
#include "model/records/HeldAmounts.h"
#include "model/records/Utilities.h"
#include "model/state/ClanLogLoad.h"
#include "model/state/DataManager.h"
#include "model/state/GuiMessages.h"
#include "model/state/Toasts.h"
#include "model/state/PaidRequests.h"
#include "model/state/ReplyScreens.h"
#include "model/state/Journal.h"
#include "model/stores/SaveData.h"
#include "net/EnemyTownRequest.h"
#include "net/NetSettings.h"
#include "net/ReplyReader.h"
#include "net/WorldmapNet.h"
#include "net/ZoneId.h"
#include "platform/core/Text.h"
#include "platform/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <map>

using namespace Zentrik::Common::GameLogic;
using engine::realtime::OperationResponse;
using Zentrik::ReplyError;
using Zentrik::ReplyReader;
using Zentrik::Common::ErrorCode;
using Zentrik::Common::OperationCode;
using Zentrik::Common::SubCode;

namespace {

// Applies the server's replies to the client's state and screens. OnResponse is the entry: for
// operation 13 it first reports the outcome to PaidRequests, then it sends a non-zero return code
// to OnErrorReturn or runs the operation's handler inside Guarded. Operation 13 branches again by
// sub-code in OnUserUpdate. A new player record is swapped in by ReplacePlayer, which checks it
// first, so code that needs old values copies them before that call. Screens may be absent, and
// the handlers test for that before using one.
template <typename E>
std::string NameOf(E code) {
    std::string_view name = Zentrik::Common::ToString(code);
    return name.empty() ? std::to_string(static_cast<int>(code)) : std::string(name);
}

// A currency rise as the gain effects count it.
int Gain(std::int64_t before, std::int64_t after) {
    // A fall counts as 0 and a rise above the int32 maximum is cut to it, because the effects take
    // an int. From 100 to 350 the gain is 250; from 350 to 100 it is 0.
    std::int64_t gain = after - before;
    return static_cast<int>(std::clamp<std::int64_t>(gain, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void WorldmapNet::OnResponse(const OperationResponse& response) {
    NetController::OnResponse(response);
    // This has to stay ahead of the error branch: Replied is told of refusals as well as
    // successes, and returning first would leave a refused request unanswered.
    if (static_cast<OperationCode>(response.OperationCode) == OperationCode::UserUpdate) {
        // Answers the oldest request of its sub-code, before the screens hear of it.
        if (const auto* sub = response.Parameters.Get<std::uint8_t>(0)) {
            PaidRequests::Of(GetWorld()).Replied(*sub, response.ReturnCode == 0);
        }
    }
    if (response.ReturnCode != 0) {
        OnErrorReturn(response);
        return;
    }
    ReplyReader reply(response.Parameters);
    switch (static_cast<OperationCode>(response.OperationCode)) {
        case OperationCode::Register:
            Guarded("registration reply", [&] { OnRegisterOk(); });
            break;
        case OperationCode::ChangePass:
            Guarded("partner-platform check reply", [&] { OnPartnerCheck(reply); });
            break;
        case OperationCode::ZonesList:
            Guarded("zone list reply", [&] { OnZonesList(response); });
            break;
        case OperationCode::SignIn:
            Guarded("sign-in reply", [&] { OnSignInOk(response); });
            break;
        case OperationCode::UserUpdate:
            Guarded("reply to operation 13", [&] { OnUserUpdate(reply); });
            break;
        default:
            break;
    }
}

// Shared path for every refused operation. The gift-code errors get their toast here, the sign-in
// and registration ones in HandleErrorCode. Loading is hidden before HandleErrorCode runs, since
// that may send another sign-in from the same login screen.
void WorldmapNet::OnErrorReturn(const OperationResponse& response) {
    auto code = static_cast<ErrorCode>(response.ReturnCode);
    GetLog().Warning("ResponseReceived, OperationCode = {}, ReturnCode = {}, DebugMsg = {}",
                     NameOf(static_cast<OperationCode>(response.OperationCode)), NameOf(code), response.DebugMessage);
    if (code == ErrorCode::ItemNotAvailable) Toast(Text("GiftCodeNotExist"));
    if (code == ErrorCode::ItemsInsufficient) Toast(Text("GiftCodeUsed"));
    auto& screens = ReplyScreens::Of(GetWorld());
    if (auto* login = screens.Login.Get()) login->HideLoading();
    // A refused purchase is answered here rather than by its reply: the shop takes presses again.
    if (static_cast<OperationCode>(response.OperationCode) == OperationCode::UserUpdate && SceneIs("menu")) {
        if (auto* shop = screens.HeroShop.Get()) shop->Refresh();
    }
    HandleErrorCode(code);
}

void WorldmapNet::HandleErrorCode(ErrorCode Error) {
    auto& screens = ReplyScreens::Of(GetWorld());
    switch (Error) {
        case ErrorCode::DuplicateLogin: {
            GetLog().Info("Duplicate Login");
            // Two devices on one account would each sign the other out for ever: after a few
            // automatic tries the player is told and decides.
            if (duplicateLoginRetries_ >= MaxDuplicateLoginRetries) {
                duplicateLoginRetries_ = 0;
                GetLog().Warning("Duplicate Login: still refused after {} automatic sign-ins; not signing in again",
                                 MaxDuplicateLoginRetries);
                std::string text = Text("LoginElsewhere");
                ShowToast(GetWorld(), text, ToastKind::Error);
                break;
            }
            if (auto* login = screens.Login.Get()) {
                ++duplicateLoginRetries_;
                login->SendAutoLogin();
            } else {
                GetLog().Info("Duplicate Login: no login screen to sign in again");
            }
            break;
        }
        case ErrorCode::DuplicateNickName:
            Toast(Text("NickExist"));
            break;
        case ErrorCode::UserNotFound: {
            auto* social = screens.Social.Get();
            // During a social sign-in an unknown user is no error to report: the nickname panel
            // opens instead of the toast.
            if (social != nullptr && social->SocialSignIn()) {
                social->ShowNickNamePanel();
                if (auto* login = screens.Login.Get()) login->HideLoading();
            } else {
                Toast(Text("UserNotFound"));
            }
            break;
        }
        case ErrorCode::DuplicateUserName:
            Toast(Text("UserExist"));
            break;
        default:
            break;
    }
}

// The follow-up request comes from one screen only: the social screen when a social sign-in is
// under way, otherwise the login screen. With neither open, the toast is all that happens.
void WorldmapNet::OnRegisterOk() {
    Toast(Text("RegisterOk"));
    auto& screens = ReplyScreens::Of(GetWorld());
    auto* social = screens.Social.Get();
    if (social != nullptr && social->SocialSignIn()) {
        social->SendLoginRegister();
    } else if (auto* login = screens.Login.Get()) {
        login->SendLoginRegister();
    }
}

void WorldmapNet::OnPartnerCheck(const Reader& reply) {
    std::int32_t result = reply.Int(1);
    std::int32_t id = reply.Int(2);
    // Stored whatever the result is, because OnBattleReplay also uses it to find the player's
    // side. Result 1 then signs in with the id at once and 2 calls ShowNickJRB on the login
    // screen; another result does nothing more.
    Data().IDJRB = id;
    if (result == 2) {
        if (auto* login = ReplyScreens::Of(GetWorld()).Login.Get()) login->ShowNickJRB();
    } else if (result == 1) {
        Toast("Login");
        SendSignInByJRB(id);
    }
}

void WorldmapNet::OnZonesList(const OperationResponse& response) {
    ReplyReader reply(response.Parameters);
    if (!reply.Has(32)) return;
    std::vector<GameZone> zones;
    // Each zone has to parse before MyZone is touched: one bad key or record throws and the held
    // zone stays. A reply without key 32 has already returned without a message.
    for (const auto& [key, info] : reply.TextMap(32)) {
        GameZone zone;
        auto id = Zentrik::ParseZoneId(key);
        if (!id) throw ReplyError(fmt::format("zone \"{}\" has no zone id", key));
        zone.SetServerId(*id);
        if (auto error = zone.InitData(info)) throw ReplyError(fmt::format("zone \"{}\": {}", key, *error));
        GetLog().Info("gameZone {}", zone.ZoneName());
        zones.push_back(std::move(zone));
    }
    if (zones.empty()) {
        GetLog().Warning("the zone list names no zone; the zone stays as it was");
        return;
    }
    // The first zone TextMap yields becomes the current one; the others are only checked and
    // logged.
    Data().MyZone = zones.front().ServerId();
}

// Fills the state a session starts from, in a fixed order: player, economy tables, chest times,
// battles, achievements, challenge, deck and season. Leaving the login screen comes last, so a
// throw on the way skips it.
void WorldmapNet::OnSignInOk(const OperationResponse& response) {
    ReplyReader reply(response.Parameters);
    engine::Log& log = GetLog();
    duplicateLoginRetries_ = 0;
    // Looks for the raw bytes before anything is read into a record, so a reply without a player
    // ends with a warning and the held data stays.
    if (response.Parameters.Get<engine::realtime::ByteArray>(19) == nullptr) {
        log.Warning("sign-in reply without a player record (key 19); staying in the login scene");
        log.Info("OnSignIn Ok");
        return;
    }
    DataManager& data = Data();
    ReplacePlayer(reply, 19);
    log.Info("ID {}", data.User->Id());
    log.Info("Lvl {}", data.User->Base.Level);
    for (const auto& chest : *data.User->ListChest) {
        if (chest) log.Info(" time open chest {}", chest->Base.TimeOpen.value_or(""));
    }

    auto economy = reply.Record<GameBase>(29);
    // The amounts are checked while the tables are still in a local, so a refused reply leaves the
    // held GameBaseManager in place.
    if (auto why = Zentrik::Common::UnheldAmount(economy->Base)) {
        throw ReplyError(fmt::format("key 29 (GameBase): {}; the tables are not taken", *why));
    }
    data.GameBaseManager = std::move(economy);
    // The tables are applied from GameBaseManager because economy was moved into it. An error here
    // stops the sign-in before SetupChestTime runs.
    if (auto error = Zentrik::Common::Config::ApplySignInTables(data.GameBaseManager->Base)) throw ReplyError(*error);
    data.SetupChestTime();

    auto battles = reply.Array<BattleLogNew>(1);
    data.xmlAchivement = reply.Text(67);
    log.Info("achivement {}", *data.xmlAchivement);
    Plaudo::Journal::SignedIn();
    data.ChallengeXml = reply.Text(68);
    // A blank text, or one that does not load, leaves the challenge data as it was.
    if (!engine::text::IsNullOrWhiteSpace(*data.ChallengeXml)) {
        if (auto challenge = SaveData::LoadChallenge(*data.ChallengeXml)) SaveData::challengeData() = challenge;
    }
    data.LoadDeckFromXml(reply.Text(69));
    // The highest id goes first: 12, 40, 25 becomes 40, 25, 12, and equal ids keep the server's
    // order. An empty list does not replace the shared battles already held.
    if (!battles->empty()) {
        std::stable_sort(battles->begin(), battles->end(),
                         [](const auto& a, const auto& b) { return a->Id() > b->Id(); });
        for (const auto& battle : *battles) log.Info("tivi {}", battle->Base.dateTime.value_or(""));
        data.BattlesTivi = battles;
    }
    data.DateTimeSeason = reply.Text(70);

    auto& screens = ReplyScreens::Of(GetWorld());
    auto* login = screens.Login.Get();
    auto* social = screens.Social.Get();
    if (social != nullptr && social->SocialSignIn() && login != nullptr) {
        const engine::Settings& settings = GetWorld().GetSettings();
        // Without the setting the account is not saved, but the sign-in still goes through to its
        // end.
        if (settings.IsSet(setting::SocialAccountPassword)) {
            login->SaveAcc(social->IDUser(), settings.Get(setting::SocialAccountPassword));
        } else {
            log.Error("sign-in reply: the setting {} is not set; the social account is not saved",
                      setting::SocialAccountPassword);
        }
    }
    // By now all the data is stored. With no login screen open the new data is kept and the
    // current scene stays.
    if (login != nullptr) {
        login->LoadScene();
    } else {
        log.Info("sign-in reply: no login screen to leave");
    }
    log.Info("OnSignIn Ok");
}

// Every reply and event that brings the player goes through here: a record with gold or gems
// nobody can have stops the handler before it changes anything, and the held player stays.
void WorldmapNet::ReplacePlayer(const Reader& reply, std::uint8_t key) {
    // The record stays in a local until the check has passed. The move then replaces the whole
    // User, so references into the old record must be fetched again after this call.
    auto user = reply.Record<UserGameKV>(key);
    if (auto why = Zentrik::Common::UnheldAmount(*user)) {
        throw ReplyError(fmt::format("key {} (UserGameKV): {}; the player stays as held", key, *why));
    }
    Data().User = std::move(user);
}

void WorldmapNet::OnUserUpdate(const Reader& reply) {
    auto& screens = ReplyScreens::Of(GetWorld());
    auto* hub = screens.MenuHub.Get();
    auto* clans = screens.ClanHub.Get();
    auto sub = static_cast<SubCode>(reply.Byte(0));
    switch (sub) {
        case SubCode::Quit:
        case SubCode::CheckCash:
            ReplacePlayer(reply, 19);
            break;
        case SubCode::RoleUpExp:
            GetLog().Info("RoleUpExp ");
            break;
        case SubCode::RoleUpStar: {
            // The effect is for the card that went up a level, found by comparing with the record
            // held before this one.
            std::map<std::int32_t, std::int32_t> levelsBefore;
            // The levels are copied out as numbers, since ReplacePlayer swaps the record they
            // belong to.
            for (const auto& role : *Data().User->UserRoles) {
                if (role) levelsBefore.emplace(role->Base.RoleId, role->Base.Level);
            }
            ReplacePlayer(reply, 19);
            for (const auto& role : *Data().User->UserRoles) {
                if (!role) continue;
                auto before = levelsBefore.find(role->Base.RoleId);
                // A card that was not held before has no earlier level and is skipped. A card
                // going from level 2 to 3 passes, and the break below keeps it to one effect per
                // reply.
                if (before == levelsBefore.end() || role->Base.Level <= before->second) continue;
                GetLog().Info("Role up lvl {}", role->Base.Level);
                if (hub != nullptr) hub->ShowEffectUp();
                break;
            }
            break;
        }
        case SubCode::DungeonBegin: {
            DataManager& data = Data();
            const std::string* killed = reply.OptText(67);
            GetLog().Info("enemy kill {}", killed ? *killed : std::string());
            // Without key 67 the earlier kill list stays. With it the text is split at semicolons,
            // so "a;b" gives two entries.
            if (killed) {
                data.ListKillConquest = std::make_shared<std::vector<std::string>>(
                    Zentrik::Common::Config::Utilities::GetArrayString(*killed, ';'));
            }
            auto opponents = reply.List<UserGameKV>(71);
            // The list is created once and then refilled in place, so whoever holds it sees the
            // new opponents. RequestClan treats the search results the same way.
            if (!data.ListConquest) data.ListConquest = Zentrik::Common::NewList<UserGameKV>();
            data.ListConquest->assign(opponents->begin(), opponents->end());
            if (hub != nullptr) hub->LoadListConquest();
            break;
        }
        case SubCode::PillageBegin: {
            // A town nobody asked for, or asked for from a screen that is gone (a battle since),
            // starts no attack; a repeated reply finds its request answered.
            auto& request = GetWorld().Slot<EnemyTownRequest>();
            if (!request.Waiting) {
                GetLog().Error("an enemy town reply that no request waits for is dropped");
                break;
            }
            // Copied first because the member is zeroed two lines on. Both resets come before the
            // scene test, so a reply dropped for the wrong scene uses up its request as well.
            const int idBattle = lastEnemyTownBattleId_;
            request.Waiting = false;
            lastEnemyTownBattleId_ = 0;
            if (!SceneIs(request.Scene)) {
                GetLog().Error("the enemy town reply is dropped: it was asked for in scene '{}', scene '{}' is loaded",
                               request.Scene, GetWorld().GetScenes().ActiveSceneName());
                break;
            }
            EnterConquestTown(Data(), reply.OptText(67), idBattle);
            break;
        }
        case SubCode::BuildHouse: {
            DataManager& data = Data();
            // The town text and the scene name are stored before the loading scene is asked for.
            // An enemy town takes a similar route in EnterConquestTown, but through
            // XMLBuildingEnemy and ConquestMode.
            data.XMLBuilding = reply.Text(67);
            data.nameScene = "BuildCity";
            GetWorld().GetScenes().LoadScene("loadingcity");
            break;
        }
        case SubCode::UpdateChest: {
            std::int32_t id = reply.Int(1);
            std::int32_t status = reply.Int(2);
            const std::string& timeOpen = reply.Text(67);
            // Only the hub is told about the chest; the held player record does not change here,
            // and with no hub open the values are dropped.
            if (hub != nullptr) hub->UpdateChest(id, status, timeOpen);
            break;
        }
        case SubCode::OpenChest: {
            GetLog().Info("OpenChest net ");
            OnOpenChestReply(reply);
            break;
        }
        case SubCode::UpdateGoldGems: {
            // The rise is measured against the record held before this reply.
            std::int64_t gold = Data().User->Base.Gold;
            std::int64_t gems = Data().User->Base.Gems;
            ReplacePlayer(reply, 19);
            const auto& after = Data().User->Base;
            // The comparison is with the copies taken before the swap. Going from 900 to 1000 gold
            // shows a gain of 100; an equal or lower amount shows no effect.
            if (hub != nullptr && after.Gold > gold) hub->GoldGetShow(0, hub->posGoldInit(), Gain(gold, after.Gold));
            if (hub != nullptr && after.Gems > gems) hub->GemsGetEnable(0, hub->posGemInit(), Gain(gems, after.Gems));
            break;
        }
        case SubCode::RequireNextCard: {
            // The record is swapped before the shop refreshes, so the refresh runs with the new
            // one in place.
            ReplacePlayer(reply, 19);
            const auto& player = Data().User->Base;
            GetLog().Info("NextCardNormal {}", player.NextCardNormal);
            GetLog().Info("NextCardLegendary {}", player.NextCardLegendary);
            if (SceneIs("menu")) {
                if (auto* shop = screens.HeroShop.Get()) shop->Refresh();
            }
            break;
        }
        case SubCode::CreateClan:
            ReplacePlayer(reply, 19);
            if (clans != nullptr) clans->CheckShowBtn();
            break;
        case SubCode::RequestClan: {
            auto found = reply.List<Clan>(71);
            DataManager& data = Data();
            if (!data.ListClanSearch) data.ListClanSearch = Zentrik::Common::NewList<Clan>();
            data.ListClanSearch->assign(found->begin(), found->end());
            if (clans != nullptr) {
                // The hub has two search panels: Tab_clan() equal to 1 picks NoGuildSearch,
                // another value InGuildSearch. The results are already stored, so they are kept
                // even when no hub is open.
                auto* search = clans->Tab_clan() == 1 ? clans->NoGuildSearch() : clans->InGuildSearch();
                if (search != nullptr) search->LoadListClan();
            }
            break;
        }
        case SubCode::ViewClan: {
            auto list = reply.List<Clan>(71);
            // An empty list has no clan to show, and calling front() on it would be undefined.
            if (list->empty()) break;
            const auto& clan = list->front();
            for (const auto& member : *clan->MemberUsers) {
                if (member) GetLog().Info("member {}", member->Base.NickName.value_or(""));
            }
            if (clans != nullptr) clans->LoadClanProfile(clan);
            break;
        }
        case SubCode::JoinClan:
            ReplacePlayer(reply, 19);
            if (clans != nullptr) {
                clans->LoadMyClan();
                clans->CheckShowBtn();
            }
            // Called after ReplacePlayer, when the held record is the one the server sent with the
            // join.
            Data().GetClanLog();
            break;
        case SubCode::LeaveClan:
            // The record is swapped before the three screen calls, so they run with the player's
            // new clan state. Unlike a join, this also reloads the clan events and does not call
            // GetClanLog.
            ReplacePlayer(reply, 19);
            if (clans != nullptr) {
                clans->LoadMyClan();
                clans->LoadEventClan();
                clans->CheckShowBtn();
            }
            break;
        case SubCode::ClanLogs: {
            if (!reply.Has(67)) break;
            // The log is XML of the members' own texts; UTF-8 keeps their accented letters (plain
            // ASCII reads the same), and a byte that is not UTF-8 becomes U+FFFD.
            const auto& bytes = reply.Bytes(67);
            std::string text = Zentrik::Common::BinaryReader::DecodeUtf8(bytes.data(), bytes.size());
            GetLog().Info("clan log {}", text);
            // Only one of the two loaders runs for a reply: the chat's own when it is open,
            // otherwise the one that writes to DataManager.
            if (auto* chat = screens.ClanChat.Get()) {
                chat->LoadClanLogFromXml(text);
            } else {
                ClanLogXml::Load(Data(), text);  // the feed is ready when the chat opens
            }
            break;
        }
        default:
            break;
    }
}

// Checks the town text before storing anything: for a null, empty or "New" text it returns false,
// with no field changed and no scene loaded. World and log are reached through the DataManager
// passed in, so the function uses no member of the client.
bool WorldmapNet::EnterConquestTown(DataManager& data, const std::string* townText, int idBattle) {
    if (townText == nullptr || townText->empty() || *townText == "New") {
        data.GetWorld().GetLog().Error("the enemy town reply has no town to enter ({})",
                                       townText == nullptr ? "no text" : townText->empty() ? "empty" : "a new town");
        return false;
    }
    // The town, the conquest flag and the battle id are all in place before the loading scene is
    // asked for.
    data.XMLBuildingEnemy = *townText;
    data.ConquestMode = true;
    data.IDBattleTown = idBattle;
    data.nameScene = "BuildCity";
    data.GetWorld().GetScenes().LoadScene("loadingcity");
    return true;
}

// Wraps the raw response in a reader so that it takes the same path as the OpenChest sub-code in
// OnUserUpdate.
void WorldmapNet::OnOpenChest(const OperationResponse& response) { OnOpenChestReply(ReplyReader(response.Parameters)); }

void WorldmapNet::OnOpenChestReply(const Reader& reply) {
    std::int32_t kind = reply.Int(1);
    // The record is replaced before the hub is looked at, so the new player is held even when no
    // hub is there to show the chest.
    ReplacePlayer(reply, 19);
    auto* hub = ReplyScreens::Of(GetWorld()).MenuHub.Get();
    if (hub == nullptr) return;
    // Kind 6 opens the tower chest before the tower is updated; the other kinds only update it.
    if (kind == 6) hub->OpenChestTower(6);
    hub->UpdateChestTower();
}
