/*
 * Stands in for the live game-server client by turning each send into a name plus a list of texts
 * and appending it to one vector. The overrides do no network work and call nobody back, so state
 * that depends on a reply stays as it was until the test or run supplies that reply itself.
 * Connecting and disconnecting go to separate fields, not into the list of requests. Readers
 * inspect that list directly, filter it by name, or compare its entries with expected ones.
 */
#pragma once

#include "model/state/GameServerClient.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

namespace game_server {

// One call on the game-server client: the sender's name and its arguments as text, in order.
struct SentRequest {
    // Each override writes its own method name here, letter for letter, so an expectation must use
    // the same spelling, for example "SendReigister" or "SendFriendLyBattle".
    std::string Name;
    // One entry per parameter, in declaration order. Integers are in plain decimal, strings are
    // unchanged, and a call without parameters leaves the list empty.
    std::vector<std::string> Args;
    // Equality is textual and covers the name, the number of arguments and their order:
    // {"SendKick", {"7"}} differs from {"SendKick", {"07"}}. It lets a test compare a whole list
    // of requests with ==.
    bool operator==(const SentRequest&) const = default;
};

// A game-server client that records what was sent instead of sending it: for the offline runs,
// which print the requests a battle would make, and for tests of the client state and the screens.
class RecordingGameServerClient : public GameServerClient {
public:
    // Grows in call order and is not cleared by any method here, not even by Disconnect. Code
    // interested only in later requests has to clear it or remember its size first.
    std::vector<SentRequest> Sent;
    // Holds the target of the latest Connect only, and keeps it after Disconnect, so a non-empty
    // value doesn't mean that a connection is open.
    std::string ConnectedTo;
    int ConnectCount = 0;
    int DisconnectCount = 0;

    // The requests with that sender name.
    std::vector<SentRequest> Named(const std::string& name) const {
        // Collects copies, so the result stays valid and unchanged while further requests are
        // recorded. The order of sending is kept, and an unknown name gives an empty vector.
        std::vector<SentRequest> out;
        for (auto& r : Sent)
            if (r.Name == name) out.push_back(r);
        return out;
    }

    // Always counts as a call, even when the address is the same as before. For example "host:1"
    // with "App" is kept as "host:1/App".
    void Connect(const std::string& serverAddress, const std::string& applicationName) override {
        ConnectedTo = serverAddress + "/" + applicationName;
        ++ConnectCount;
    }
    // Counts calls without checking for an earlier Connect, so this count can exceed ConnectCount.
    void Disconnect() override { ++DisconnectCount; }

    void SendZonesList() override { Sent.push_back({"SendZonesList", {}}); }
    void SendReigister(const std::string& Acc, const std::string& pass, const std::string& maill, const std::string& nick, const std::string& Country, const std::string& idFB) override { Sent.push_back({"SendReigister", {Acc, pass, maill, nick, Country, idFB}}); }
    void SendSignIn(const std::string& username, const std::string& password) override { Sent.push_back({"SendSignIn", {username, password}}); }
    void SendSignInByFB(const std::string& idFB) override { Sent.push_back({"SendSignInByFB", {idFB}}); }
    void SendSignInByJRB(int idJRB) override { Sent.push_back({"SendSignInByJRB", {std::to_string(idJRB)}}); }
    void SendCheckLoginJRB1(int idUser, const std::string& accessToken) override { Sent.push_back({"SendCheckLoginJRB1", {std::to_string(idUser), accessToken}}); }
    void SendCheckLoginJRB(int idUser, const std::string& accessToken) override { Sent.push_back({"SendCheckLoginJRB", {std::to_string(idUser), accessToken}}); }
    void SendSelectArena(int index) override { Sent.push_back({"SendSelectArena", {std::to_string(index)}}); }
    void SendUnlockNextArena() override { Sent.push_back({"SendUnlockNextArena", {}}); }
    void SendUpdateChestSlot(int index, int value) override { Sent.push_back({"SendUpdateChestSlot", {std::to_string(index), std::to_string(value)}}); }
    void SendUnlockChest(int idChest) override { Sent.push_back({"SendUnlockChest", {std::to_string(idChest)}}); }
    // The flag is written as "true" or "false" because std::to_string would turn a bool into "1"
    // or "0". SendOpenChest(2, 1, true, 40) is recorded as {"2", "1", "true", "40"}.
    void SendOpenChest(int indexChest, int slot, bool bCheckGold, int id) override { Sent.push_back({"SendOpenChest", {std::to_string(indexChest), std::to_string(slot), std::string(bCheckGold ? "true" : "false"), std::to_string(id)}}); }
    // Both amounts are signed changes and keep their sign: SendGoldGems(500, -20) is recorded as
    // {"500", "-20"}, so a test can tell a price from a gain.
    void SendGoldGems(int goldAdd, int gemsAdd) override { Sent.push_back({"SendGoldGems", {std::to_string(goldAdd), std::to_string(gemsAdd)}}); }
    // Not to be confused with SendRequestCard below: the names differ by a few letters, and Named
    // matches the whole name exactly.
    void SendRequireCard(int idCard, int iCount, int goldBuy) override { Sent.push_back({"SendRequireCard", {std::to_string(idCard), std::to_string(iCount), std::to_string(goldBuy)}}); }
    void SendUpExpHero(int idHero, int exp) override { Sent.push_back({"SendUpExpHero", {std::to_string(idHero), std::to_string(exp)}}); }
    void SendUpLevelCard(int idCard) override { Sent.push_back({"SendUpLevelCard", {std::to_string(idCard)}}); }
    void SendCardSetSlot(int idCard, int Slot, int IDCard_remove) override { Sent.push_back({"SendCardSetSlot", {std::to_string(idCard), std::to_string(Slot), std::to_string(IDCard_remove)}}); }
    // The cards are joined into a single argument, so there are two arguments whatever the deck's
    // size. SendSelectDeck(1, {4, 9, 12}) gives {"1", "4,9,12"}, and an empty deck gives an empty
    // second text.
    void SendSelectDeck(int iDeck, const std::vector<int>& listCard) override { Sent.push_back({"SendSelectDeck", {std::to_string(iDeck), fmt::format("{}", fmt::join(listCard, ","))}}); }
    void SendCheckGift(const std::string& CashGift) override { Sent.push_back({"SendCheckGift", {CashGift}}); }
    void SendUpdateTutorial(int index) override { Sent.push_back({"SendUpdateTutorial", {std::to_string(index)}}); }
    // The XML is kept whole as one argument and isn't parsed, so a comparison is sensitive to its
    // spacing and to the order of its elements.
    void SendUpdateAchive(const std::string& xmlAchi) override { Sent.push_back({"SendUpdateAchive", {xmlAchi}}); }
    void SendUpdateChallenge(const std::string& xmlChallenge, int iWin) override { Sent.push_back({"SendUpdateChallenge", {xmlChallenge, std::to_string(iWin)}}); }
    void SendShareBattle(int id) override { Sent.push_back({"SendShareBattle", {std::to_string(id)}}); }
    void SendCreateClan(const std::string& name, int icon, const std::string& Desc, int type, int requireVictory, const std::string& location) override { Sent.push_back({"SendCreateClan", {name, std::to_string(icon), Desc, std::to_string(type), std::to_string(requireVictory), location}}); }
    void SendRequestClan() override { Sent.push_back({"SendRequestClan", {}}); }
    // onlyClan is an int, so it is recorded as a number and not as "true" or "false" like the flag
    // of SendOpenChest.
    void SendSearchClan(int minMem, int clanPoint, int onlyClan, const std::string& location, const std::string& clanName) override { Sent.push_back({"SendSearchClan", {std::to_string(minMem), std::to_string(clanPoint), std::to_string(onlyClan), location, clanName}}); }
    void SendViewClan(int id) override { Sent.push_back({"SendViewClan", {std::to_string(id)}}); }
    void SendJoinClan(int idClan) override { Sent.push_back({"SendJoinClan", {std::to_string(idClan)}}); }
    void SendLeaveClan(int idClan) override { Sent.push_back({"SendLeaveClan", {std::to_string(idClan)}}); }
    void SendUpdateClan(int icon, const std::string& Desc, int type, int requireVictory) override { Sent.push_back({"SendUpdateClan", {std::to_string(icon), Desc, std::to_string(type), std::to_string(requireVictory)}}); }
    void SendInviteClan(const std::string& nickname) override { Sent.push_back({"SendInviteClan", {nickname}}); }
    void SendKick(int idUser) override { Sent.push_back({"SendKick", {std::to_string(idUser)}}); }
    void SendRemoveLog(int idLog) override { Sent.push_back({"SendRemoveLog", {std::to_string(idLog)}}); }
    void SendChatClan(const std::string& text) override { Sent.push_back({"SendChatClan", {text}}); }
    void SendGetClanLog() override { Sent.push_back({"SendGetClanLog", {}}); }
    void SendRequestCard(int idCard, int totalCardRequest) override { Sent.push_back({"SendRequestCard", {std::to_string(idCard), std::to_string(totalCardRequest)}}); }
    void SendDonateCard(int idClan, int idUser, const std::string& NickGet, int idCard, int totalCard) override { Sent.push_back({"SendDonateCard", {std::to_string(idClan), std::to_string(idUser), NickGet, std::to_string(idCard), std::to_string(totalCard)}}); }
    void SendGetDonateCard(int idClan, int idCard, int totalCard, int idLogSend) override { Sent.push_back({"SendGetDonateCard", {std::to_string(idClan), std::to_string(idCard), std::to_string(totalCard), std::to_string(idLogSend)}}); }
    // Arena comes before mode here and in the invitation calls, while SendListPlayerJoined takes
    // the mode first. All of them are ints, so the compiler doesn't notice a swap; the recorded
    // order does show it.
    void SendFriendLyBattle(int iArena, int iMode) override { Sent.push_back({"SendFriendLyBattle", {std::to_string(iArena), std::to_string(iMode)}}); }
    void SendCancelFriendlyMatch() override { Sent.push_back({"SendCancelFriendlyMatch", {}}); }
    void SendInviteBattle(const std::string& NickOpponent, int Arena, int Mode, const std::string& chat) override { Sent.push_back({"SendInviteBattle", {NickOpponent, std::to_string(Arena), std::to_string(Mode), chat}}); }
    void SendAcceptBattle(const std::string& NickInvite, int Arena, int Mode) override { Sent.push_back({"SendAcceptBattle", {NickInvite, std::to_string(Arena), std::to_string(Mode)}}); }
    void SendCreateFriendMatchFinish(const std::string& NickEnemy, int Arena, int Mode) override { Sent.push_back({"SendCreateFriendMatchFinish", {NickEnemy, std::to_string(Arena), std::to_string(Mode)}}); }
    // The list arrives as one ready-made string and is stored as one argument; it isn't split into
    // friends.
    void SendListFriend(const std::string& myidFB, const std::string& list) override { Sent.push_back({"SendListFriend", {myidFB, list}}); }
    void SendFBInvite(const std::string& list) override { Sent.push_back({"SendFBInvite", {list}}); }
    void SendRequestRank(int global) override { Sent.push_back({"SendRequestRank", {std::to_string(global)}}); }
    // Recorded without the "Send" prefix the other requests carry, so a filter on that prefix
    // would miss it.
    void GetBattleLog() override { Sent.push_back({"GetBattleLog", {}}); }
    void SendRequestReplayBattle(int idBattle) override { Sent.push_back({"SendRequestReplayBattle", {std::to_string(idBattle)}}); }
    void SendBattleStart() override { Sent.push_back({"SendBattleStart", {}}); }
    void SendQuitBattle() override { Sent.push_back({"SendQuitBattle", {}}); }
    void SendDestroyTower(int isTowerMain, const std::string& team, int victoryPointLose) override { Sent.push_back({"SendDestroyTower", {std::to_string(isTowerMain), team, std::to_string(victoryPointLose)}}); }
    // Seven arguments with texts and numbers mixed: the winning team is at index 0 and playerWin
    // at index 2; the other five are numbers.
    void SendEndGame(const std::string& iWinTeam, int ModePlay, const std::string& playerWin, int star, int goldEnemy, int gemsEnemy, int _IDBattle) override { Sent.push_back({"SendEndGame", {iWinTeam, std::to_string(ModePlay), playerWin, std::to_string(star), std::to_string(goldEnemy), std::to_string(gemsEnemy), std::to_string(_IDBattle)}}); }
    void SendListPlayerJoined(int iMode, int iArena, const std::string& xmlList, int iGameType, const std::string& strRoomName) override { Sent.push_back({"SendListPlayerJoined", {std::to_string(iMode), std::to_string(iArena), xmlList, std::to_string(iGameType), strRoomName}}); }
    void SendBattleReady(const std::string& myEnemy, const std::string& myteam, int arena, int mode) override { Sent.push_back({"SendBattleReady", {myEnemy, myteam, std::to_string(arena), std::to_string(mode)}}); }
    void SendRequestAI() override { Sent.push_back({"SendRequestAI", {}}); }
    void SendRequestAIPvP() override { Sent.push_back({"SendRequestAIPvP", {}}); }
    // The position becomes one argument at index 3, so the eight parameters give eight texts. A
    // position of (1.5, 0.25, -2.5) is recorded as "1.5,0.25,-2.5"; fmt writes the shortest form
    // of each float, where std::to_string would pad to six decimals. The time parts aren't
    // zero-padded: second 5 is "5".
    void SendSpawnLog(const std::string& flagSpawnDelete, const std::string& Team, const std::string& Resource, const glm::vec3& Pos, int minute, int second, int milisecond, int idUser) override { Sent.push_back({"SendSpawnLog", {flagSpawnDelete, Team, Resource, fmt::format("{},{},{}", Pos.x, Pos.y, Pos.z), std::to_string(minute), std::to_string(second), std::to_string(milisecond), std::to_string(idUser)}}); }
    void SendLoadTown() override { Sent.push_back({"SendLoadTown", {}}); }
    void SendSaveBuildTown(const std::string& XMLString) override { Sent.push_back({"SendSaveBuildTown", {XMLString}}); }
    void SendLoadBuildingEnemy(const std::string& Nick, int idBattle) override { Sent.push_back({"SendLoadBuildingEnemy", {Nick, std::to_string(idBattle)}}); }
    // Takes the same two arguments as SendCardSpawnUser, so the name alone tells the two requests
    // apart.
    void SendCreateTroopTranning(int idUnit, int count) override { Sent.push_back({"SendCreateTroopTranning", {std::to_string(idUnit), std::to_string(count)}}); }
    void SendCardSpawnUser(int idUnit, int count) override { Sent.push_back({"SendCardSpawnUser", {std::to_string(idUnit), std::to_string(count)}}); }
    void SendConquestList() override { Sent.push_back({"SendConquestList", {}}); }
};

}  // namespace game_server
