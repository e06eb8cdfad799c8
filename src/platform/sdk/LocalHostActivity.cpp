#include "platform/sdk/LocalHostActivity.h"

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine::sdk {

LocalHostActivity::LocalHostActivity(const Settings& settings, Log& log) : log_(log), queue_(log, "host") {
    auto text = settings.Find(setting::SdkHostAnswers);
    if (!text || text->empty()) return;
    auto script = ParseJson(*text);
    if (script.is_discarded() || !script.is_object()) {
        log_.Error("host: {} is not a JSON object of host method to answer", setting::SdkHostAnswers);
        return;
    }
    for (auto entry = script.begin(); entry != script.end(); ++entry) {
        const std::string& hostMethod = entry.key();
        const nlohmann::json& answer = entry.value();
        auto field = [&answer](const char* name) -> std::optional<std::string> {
            auto it = answer.find(name);
            if (it == answer.end() || !it->is_string()) return std::nullopt;
            return it->get<std::string>();
        };
        if (!answer.is_object()) {
            log_.Error("host: the answer to '{}' is not a JSON object", hostMethod);
            continue;
        }
        auto object = field("object");
        auto method = field("method");
        auto argument = field("argument");
        if (!object || !method || object->empty() || method->empty()) {
            log_.Error("host: the answer to '{}' needs an object and a method name", hostMethod);
            continue;
        }
        answers_[hostMethod] = Answer{*object, *method, argument.value_or("")};
    }
}

void LocalHostActivity::CallHostMethod(std::string_view method) {
    hostCalls_.emplace_back(method);
    log_.Info("host: {}()", method);
    if (auto it = answers_.find(method); it != answers_.end()) {
        CallScene(it->second.Object, it->second.Method, it->second.Argument);
    }
}

void LocalHostActivity::CallScene(std::string objectName, std::string method, std::string argument) {
    queue_.Post([this, objectName = std::move(objectName), method = std::move(method),
                 argument = std::move(argument)] {
        if (!handler_) {
            // Nothing in the scene can take it, as when the object is missing.
            log_.Warning("host: call of {}.{} dropped: no scene is listening", objectName, method);
            return;
        }
        handler_(objectName, method, argument);
    });
}

}  // namespace engine::sdk
