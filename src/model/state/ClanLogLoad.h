#pragma once

#include <string_view>

class DataManager;

// Loading the clan log document (see ClanLogXml::Read) into the client state.
namespace ClanLogXml {

// The client-state half of loading the clan chat: the empty text empties EventGuild; any other text
// replaces EventGuild with its entries. A text that does not read is logged and leaves EventGuild
// as it was (false).
bool Load(DataManager& data, std::string_view content);

}  // namespace ClanLogXml
