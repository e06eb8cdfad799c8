#pragma once

#include "model/records/LogUser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The clan log document of the game server: root ClanLogs, one Log per feed entry in feed order,
// each with sixteen children found by name (ID, idEvent, idUserSendLog, nickSendEvent,
// contentEvent, dateTimeEvent, idUserReceive, nickReceive, idBattleLog, resultBattle,
// idCardRequest, totalCardRequest, totalCardReceive, quantityCardSend, arena, mode).
namespace ClanLogXml {

// The entries, or nullopt with the reason when the text is not well-formed, an entry lacks a child
// or an integer does not read.
std::optional<std::vector<Zentrik::Common::Ptr<Zentrik::Common::GameLogic::LogUser>>> Read(std::string_view content,
                                                                                           std::string& error);

}  // namespace ClanLogXml
