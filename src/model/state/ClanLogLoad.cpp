/*
 * Fills the clan feed from its document text: Read parses into a separate list, and only a
 * complete result is moved into EventGuild.
 */
#include "model/state/ClanLogLoad.h"

#include "model/state/DataManager.h"
#include "model/stores/ClanLogXml.h"
#include "platform/core/World.h"

namespace ClanLogXml {

using Zentrik::Common::GameLogic::LogUser;

bool Load(DataManager& data, std::string_view content) {
    // Made before any parsing, so EventGuild is non-null even after a failed load.
    if (!data.EventGuild) data.EventGuild = Zentrik::Common::NewList<LogUser>();
    if (content.empty()) {
        data.EventGuild->clear();
        return true;
    }
    std::string error;
    auto entries = Read(content, error);
    if (!entries) {
        data.GetWorld().GetLog().Error("{}; the clan feed is unchanged", error);
        return false;
    }
    *data.EventGuild = std::move(*entries);
    return true;
}

}  // namespace ClanLogXml
