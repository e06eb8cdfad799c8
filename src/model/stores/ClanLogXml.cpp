/*
 * Turns the clan log text into LogUser records, all or nothing: one bad entry discards the entries
 * already read. XmlText parses the document and fetches each child's text, XmlNumbers converts the
 * integers, and two small lambdas per entry record the first child that fails. A document with
 * another root matches no Log nodes and gives an empty list, not an error.
 */
#include "model/stores/ClanLogXml.h"

#include "model/stores/XmlNumbers.h"
#include "platform/storage/XmlText.h"

namespace ClanLogXml {

using Zentrik::Common::Ptr;
using Zentrik::Common::GameLogic::LogUser;

std::optional<std::vector<Ptr<LogUser>>> Read(std::string_view content, std::string& error) {
    pugi::xml_document doc;
    if (auto failure = xmltext::Parse(content, doc)) {
        error = "clan log is not well-formed XML: " + *failure;
        return std::nullopt;
    }
    std::vector<Ptr<LogUser>> entries;
    for (const pugi::xpath_node& item : doc.select_nodes("/ClanLogs/Log")) {
        pugi::xml_node node = item.node();
        auto entry = std::make_shared<LogUser>();
        auto& base = entry->Base;
        // Name of the first child that failed; later failures do not replace it, so the error
        // names the earliest one in reading order.
        const char* missing = nullptr;
        auto text = [&](const char* name, Zentrik::Common::NullableString& field) {
            auto value = xmltext::ChildText(node, name);
            // An empty element counts as present and stores an empty string; only an absent one
            // fails.
            if (!value) missing = missing ? missing : name;
            else field = *value;
        };
        auto number = [&](const char* name, std::int32_t& field) {
            auto value = xmltext::ChildText(node, name);
            // An absent child and an unreadable integer, including an empty element, end in the
            // same failure.
            auto parsed = value ? xmltext::ParseInt(*value) : std::nullopt;
            if (!parsed) missing = missing ? missing : name;
            else field = *parsed;
        };
        std::int32_t id = 0;
        number("ID", id);
        entry->SetId(id);
        number("idEvent", base.idLog);
        number("idUserSendLog", base.idUser);
        text("nickSendEvent", base.nicksend);
        text("contentEvent", base.content);
        text("dateTimeEvent", base.dateTime);
        number("idUserReceive", base.idUserReceive);
        text("nickReceive", base.NickReceive);
        number("idBattleLog", base.idBattleLog);
        number("resultBattle", base.resultBattle);
        number("idCardRequest", base.idCardRequest);
        number("totalCardRequest", base.totalCardRequest);
        number("totalCardReceive", base.totalCardReceive);
        number("quantityCardSend", base.quantityCardSend);
        number("arena", base.arena);
        number("mode", base.mode);
        if (missing != nullptr) {
            // The count of finished entries is the zero-based index of this one: a fault in the
            // third Log reports entry 2.
            error = "clan log entry " + std::to_string(entries.size()) + ": " + missing + " is missing or not a number";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace ClanLogXml
