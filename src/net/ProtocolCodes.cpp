#include "net/ProtocolCodes.h"

namespace Zentrik::Common {

std::string_view ToString(OperationCode code) {
    switch (code) {
        case OperationCode::None: return "None";
        case OperationCode::World_Begin: return "World_Begin";
        case OperationCode::Register: return "Register";
        case OperationCode::ChangePass: return "ChangePass";
        case OperationCode::ZonesList: return "ZonesList";
        case OperationCode::SignIn: return "SignIn";
        case OperationCode::SignOut: return "SignOut";
        case OperationCode::World_End: return "World_End";
        case OperationCode::Zone_Begin: return "Zone_Begin";
        case OperationCode::AdminCmd: return "AdminCmd";
        case OperationCode::SendChat: return "SendChat";
        case OperationCode::ShopBuy: return "ShopBuy";
        case OperationCode::UsersList: return "UsersList";
        case OperationCode::UserUpdate: return "UserUpdate";
        case OperationCode::RolesList: return "RolesList";
        case OperationCode::RoleUpdate: return "RoleUpdate";
        case OperationCode::Battle: return "Battle";
        case OperationCode::Dungeon: return "Dungeon";
        case OperationCode::Zone_End: return "Zone_End";
        case OperationCode::Check_LoginJRB: return "Check_LoginJRB";
        case OperationCode::SendSignInByJRB: return "SendSignInByJRB";
    }
    return "";
}

std::string_view ToString(SubCode code) {
    switch (code) {
        case SubCode::Default: return "Default";
        case SubCode::RandomPvP: return "RandomPvP";
        case SubCode::RandomPvA: return "RandomPvA";
        case SubCode::RandomPvE: return "RandomPvE";
        case SubCode::Invite: return "Invite";
        case SubCode::Accept: return "Accept";
        case SubCode::Refuse: return "Refuse";
        case SubCode::Ignore: return "Ignore";
        case SubCode::Cancel: return "Cancel";
        case SubCode::Abort: return "Abort";
        case SubCode::Ready: return "Ready";
        case SubCode::Begin: return "Begin";
        case SubCode::End: return "End";
        case SubCode::Quit: return "Quit";
        case SubCode::Move: return "Move";
        case SubCode::Action: return "Action";
        case SubCode::SkillCast: return "SkillCast";
        case SubCode::SkillHit: return "SkillHit";
        case SubCode::SkillMiss: return "SkillMiss";
        case SubCode::SkillEvas: return "SkillEvas";
        case SubCode::SkillCrit: return "SkillCrit";
        case SubCode::SkillBlock: return "SkillBlock";
        case SubCode::MobCreate: return "MobCreate";
        case SubCode::ItemDrop: return "ItemDrop";
        case SubCode::ItemEat: return "ItemEat";
        case SubCode::UserAvatar: return "UserAvatar";
        case SubCode::RoleSetItem: return "RoleSetItem";
        case SubCode::RoleUpExp: return "RoleUpExp";
        case SubCode::RoleUpStar: return "RoleUpStar";
        case SubCode::ItemUpgrade: return "ItemUpgrade";
        case SubCode::ItemSell: return "ItemSell";
        case SubCode::MissionBegin: return "MissionBegin";
        case SubCode::MissionResume: return "MissionResume";
        case SubCode::MissionEnd: return "MissionEnd";
        case SubCode::DungeonBegin: return "DungeonBegin";
        case SubCode::DungeonResume: return "DungeonResume";
        case SubCode::DungeonEnd: return "DungeonEnd";
        case SubCode::DungeonLoot: return "DungeonLoot";
        case SubCode::PillageBegin: return "PillageBegin";
        case SubCode::PillageResume: return "PillageResume";
        case SubCode::PillageEnd: return "PillageEnd";
        case SubCode::CheckCash: return "CheckCash";
        case SubCode::GetFriend: return "GetFriend";
        case SubCode::AddFriend: return "AddFriend";
        case SubCode::CheckEmail: return "CheckEmail";
        case SubCode::ReadEmail: return "ReadEmail";
        case SubCode::CheckReport: return "CheckReport";
        case SubCode::TutorStep: return "TutorStep";
        case SubCode::OnlineAward: return "OnlineAward";
        case SubCode::ExpandLand: return "ExpandLand";
        case SubCode::OpenLandCell: return "OpenLandCell";
        case SubCode::BuildHouse: return "BuildHouse";
        case SubCode::DestroyHouse: return "DestroyHouse";
        case SubCode::CheckBank: return "CheckBank";
        case SubCode::SetHire: return "SetHire";
        case SubCode::GetHires: return "GetHires";
        case SubCode::RandomPvPTarget: return "RandomPvPTarget";
        case SubCode::Player3vs3: return "Player3vs3";
        case SubCode::ListRoleInRoom: return "ListRoleInRoom";
        case SubCode::Player2vs2: return "Player2vs2";
        case SubCode::ContinuePvPTeam: return "ContinuePvPTeam";
        case SubCode::ListBoss: return "ListBoss";
        case SubCode::BattleBoss: return "BattleBoss";
        case SubCode::SpawnMonster: return "SpawnMonster";
        case SubCode::GetQuestReward: return "GetQuestReward";
        case SubCode::GetRankingList: return "GetRankingList";
        case SubCode::RoleSel: return "RoleSel";
        case SubCode::GetRandFriendList: return "GetRandFriendList";
        case SubCode::LoadGameFinish: return "LoadGameFinish";
        case SubCode::UnlockVip: return "UnlockVip";
        case SubCode::SelectArena: return "SelectArena";
        case SubCode::UpdateChest: return "UpdateChest";
        case SubCode::OpenChest: return "OpenChest";
        case SubCode::UpdateGoldGems: return "UpdateGoldGems";
        case SubCode::UnlockArena: return "UnlockArena";
        case SubCode::RequireNextCard: return "RequireNextCard";
        case SubCode::CreateClan: return "CreateClan";
        case SubCode::RequestClan: return "RequestClan";
        case SubCode::SearchClan: return "SearchClan";
        case SubCode::ViewClan: return "ViewClan";
        case SubCode::JoinClan: return "JoinClan";
        case SubCode::LeaveClan: return "LeaveClan";
        case SubCode::UpdateClan: return "UpdateClan";
        case SubCode::InviteBattle: return "InviteBattle";
        case SubCode::IgnoreBattle: return "IgnoreBattle";
        case SubCode::LoadReplayBattle: return "LoadReplayBattle";
        case SubCode::AcceptBattle: return "AcceptBattle";
        case SubCode::InitFriendMatch: return "InitFriendMatch";
        case SubCode::ChatClan: return "ChatClan";
        case SubCode::Share: return "Share";
        case SubCode::AddTroop: return "AddTroop";
        case SubCode::InviteFB: return "InviteFB";
        case SubCode::UpdateKill: return "UpdateKill";
        case SubCode::ClanLogs: return "ClanLogs";
        case SubCode::RequestCard: return "RequestCard";
        case SubCode::SendCardToMember: return "SendCardToMember";
        case SubCode::GetCardDonate: return "GetCardDonate";
        case SubCode::FriendlyMatch: return "FriendlyMatch";
        case SubCode::JoinFriendlyMatch: return "JoinFriendlyMatch";
        case SubCode::ListPlayerJoinRoom: return "ListPlayerJoinRoom";
        case SubCode::ChestClan: return "ChestClan";
        case SubCode::DailyReward: return "DailyReward";
        case SubCode::Achivement: return "Achivement";
        case SubCode::UpdateScore: return "UpdateScore";
    }
    return "";
}

std::string_view ToString(EventCode code) {
    switch (code) {
        case EventCode::None: return "None";
        case EventCode::SendChat: return "SendChat";
        case EventCode::Battle: return "Battle";
        case EventCode::UserSync: return "UserSync";
        case EventCode::RoleSync: return "RoleSync";
        case EventCode::BattleSync: return "BattleSync";
        case EventCode::LoadData: return "LoadData";
        case EventCode::UserKick: return "UserKick";
        case EventCode::UserBlock: return "UserBlock";
        case EventCode::GameAward: return "GameAward";
        case EventCode::PvPSearch: return "PvPSearch";
        case EventCode::QuestAward: return "QuestAward";
        case EventCode::Ranking: return "Ranking";
        case EventCode::ListFriend: return "ListFriend";
        case EventCode::AddFriend: return "AddFriend";
        case EventCode::PlayerJoin: return "PlayerJoin";
        case EventCode::LoadRoom: return "LoadRoom";
        case EventCode::CreateRoom: return "CreateRoom";
        case EventCode::UpdateClan: return "UpdateClan";
        case EventCode::BattleReplay: return "BattleReplay";
        case EventCode::InviteBattle: return "InviteBattle";
        case EventCode::AcceptBattle: return "AcceptBattle";
        case EventCode::InviteClan: return "InviteClan";
        case EventCode::BattleEnd: return "BattleEnd";
        case EventCode::PvPAI: return "PvPAI";
        case EventCode::CheckLogin: return "CheckLogin";
        case EventCode::CheckLoginFB: return "CheckLoginFB";
        case EventCode::UserSignOn: return "UserSignOn";
        case EventCode::UserLogout: return "UserLogout";
        case EventCode::UpdateEventClan: return "UpdateEventClan";
        case EventCode::CancelFriendLy: return "CancelFriendLy";
        case EventCode::ListPlayerinRoom: return "ListPlayerinRoom";
        case EventCode::ChestClan: return "ChestClan";
    }
    return "";
}

std::string_view ToString(ErrorCode code) {
    switch (code) {
        case ErrorCode::UnknownRequest: return "UnknownRequest";
        case ErrorCode::OperationDedined: return "OperationDedined";
        case ErrorCode::InvalidParams: return "InvalidParams";
        case ErrorCode::Success: return "Success";
        case ErrorCode::InvalidPassword: return "InvalidPassword";
        case ErrorCode::DuplicateUserName: return "DuplicateUserName";
        case ErrorCode::DuplicateLogin: return "DuplicateLogin";
        case ErrorCode::UserNotFound: return "UserNotFound";
        case ErrorCode::UserNotReady: return "UserNotReady";
        case ErrorCode::UserInBattle: return "UserInBattle";
        case ErrorCode::RoleNotFound: return "RoleNotFound";
        case ErrorCode::RoleNotReady: return "RoleNotReady";
        case ErrorCode::RoleInBattle: return "RoleInBattle";
        case ErrorCode::RoleIsDeath: return "RoleIsDeath";
        case ErrorCode::CashInsufficient: return "CashInsufficient";
        case ErrorCode::TargetNotFound: return "TargetNotFound";
        case ErrorCode::TargetNotReady: return "TargetNotReady";
        case ErrorCode::TargetNotAvaiable: return "TargetNotAvaiable";
        case ErrorCode::ItemNotAvailable: return "ItemNotAvailable";
        case ErrorCode::SkillNotAvaiable: return "SkillNotAvaiable";
        case ErrorCode::SkillInvalidCost: return "SkillInvalidCost";
        case ErrorCode::SkillHPInsufficient: return "SkillHPInsufficient";
        case ErrorCode::SkillMPInsufficient: return "SkillMPInsufficient";
        case ErrorCode::SkillInvalidTarget: return "SkillInvalidTarget";
        case ErrorCode::EnergyInsufficient: return "EnergyInsufficient";
        case ErrorCode::ItemsInsufficient: return "ItemsInsufficient";
        case ErrorCode::UserLevelNotEnough: return "UserLevelNotEnough";
        case ErrorCode::RoleLevelNotEnough: return "RoleLevelNotEnough";
        case ErrorCode::MissionLevelNotEnough: return "MissionLevelNotEnough";
        case ErrorCode::ItemsUpgradeFailed: return "ItemsUpgradeFailed";
        case ErrorCode::DuplicateNickName: return "DuplicateNickName";
        case ErrorCode::BattleNotAvailable: return "BattleNotAvailable";
    }
    return "";
}

}  // namespace Zentrik::Common
