// The partner SDKs' scripted answers of any bytes, read as the device services read them from the
// settings: the host activity's answers to its methods (first byte even), and the Facebook graph
// replies, as the setting and one at a time (first byte odd). Nothing may crash, however deep or
// odd the JSON.

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/sdk/LocalFacebook.h"
#include "platform/sdk/LocalHostActivity.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    engine::Log log;
    engine::Settings settings;
    if (bytes[0] % 2 == 0) {
        settings.Set(std::string(engine::setting::SdkHostAnswers), text);
        engine::sdk::LocalHostActivity host(settings, log);
        host.CallHostMethod("openLoginScreen");
    } else {
        settings.Set(std::string(engine::setting::SdkFacebookGraphReplies), text);
        engine::sdk::LocalFacebook facebook(settings, log);
        (void)facebook.SetGraphReply("/me", text);
    }
    return 0;
}
