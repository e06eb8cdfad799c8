#pragma once

#include "platform/sdk/CallbackQueue.h"
#include "platform/sdk/HostActivity.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace engine::sdk {

// The host activity's local stand-in. It records the host methods the client calls, and plays the
// host's side from a script: an answer to a host method is a call of a scene object's method with
// one text, delivered on a later poll. The setting SdkHostAnswers holds the script as JSON:
//   {"<host method>": {"object": "<scene object>", "method": "<method>", "argument": "<text>"}}
// A test can also script answers, or make the host call the scene at any time with CallScene.
class LocalHostActivity final : public HostActivity {
public:
    struct Answer {
        std::string Object;
        std::string Method;
        std::string Argument;
    };

    LocalHostActivity(const Settings& settings, Log& log);

    void CallHostMethod(std::string_view method) override;
    void SetSceneCallHandler(SceneCallHandler handler) override { handler_ = std::move(handler); }
    void Poll() override { queue_.Deliver(); }

    void SetAnswer(std::string hostMethod, Answer answer) { answers_[std::move(hostMethod)] = std::move(answer); }
    // The host calls `method` of the scene object `objectName` with `argument`, on the next poll.
    void CallScene(std::string objectName, std::string method, std::string argument);

    const std::vector<std::string>& HostCalls() const { return hostCalls_; }

private:
    Log& log_;
    CallbackQueue queue_;
    SceneCallHandler handler_;
    std::map<std::string, Answer, std::less<>> answers_;
    std::vector<std::string> hostCalls_;
};

}  // namespace engine::sdk
