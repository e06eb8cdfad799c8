#include "platform/core/JsonText.h"

namespace engine {

nlohmann::json ParseJson(std::string_view text, std::string* error, std::size_t maxDepth) {
    using Json = nlohmann::json;
    // The parser itself keeps its levels on the heap; the callback only notes a level too deep and
    // drops it, so nothing deeper is ever built.
    bool tooDeep = false;
    Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json&) {
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
            if (static_cast<std::size_t>(depth) >= maxDepth) {
                tooDeep = true;
                return false;
            }
        }
        return true;
    };
    Json doc = Json::parse(text, check, /*allow_exceptions=*/false);
    if (tooDeep) {
        if (error != nullptr) *error = "nested more than " + std::to_string(maxDepth) + " levels deep";
        return Json(Json::value_t::discarded);
    }
    if (doc.is_discarded() && error != nullptr) *error = "not valid JSON";
    return doc;
}

}  // namespace engine
