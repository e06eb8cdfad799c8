#pragma once

#include "model/LogUser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataManager;

// The clan log document of the game server: root ClanLogs, one Log per feed entry in feed order,
// each with sixteen children found by name (ID, idEvent, idUserSendLog, nickSendEvent,
// contentEvent, dateTimeEvent, idUserReceive, nickReceive, idBattleLog, resultBattle,
// idCardRequest, totalCardRequest, totalCardReceive, quantityCardSend, arena, mode).
namespace ClanLogXml {

// The entries, or nullopt with the reason when the text is not well-formed, an entry lacks a child
// or an integer does not read.
std::optional<std::vector<Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>>> Read(std::string_view content,
                                                                                           std::string& error);

// The client-state half of loading the clan chat: the empty text empties EventGuild; any other text
// replaces EventGuild with its entries. A text that does not read is logged and leaves EventGuild
// as it was (false).
bool Load(DataManager& data, std::string_view content);

}  // namespace ClanLogXml
