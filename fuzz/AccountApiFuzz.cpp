// A reply body of the account web API, read as the login reads it: a JSON object, and the values
// the flows look at. Nothing may crash, however deep or odd the JSON.

#include "net/LoginSDK.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(bytes), size);
    std::string why;
    auto reply = LoginSDK::ParseReply(body, why);
    if (reply.is_discarded()) return 0;
    (void)LoginSDK::ValueText(reply, {"is_exist"});
    (void)LoginSDK::ValueText(reply, {"data", "msg"});
    (void)LoginSDK::ValueText(reply, {"status"});
    // What the log shows of a reply.
    (void)reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return 0;
}
