#pragma once

#include <functional>
#include <string_view>

namespace engine::sdk {

// The app's host activity (the Android side), both ways: the client calls a named host method with
// no arguments; the host calls a named method with one text on a scene object, which reaches the
// scene layer through the handler it gives. Host calls arrive from Poll(), never inside the call.
class HostActivity {
public:
    using SceneCallHandler =
        std::function<void(std::string_view objectName, std::string_view method, std::string_view argument)>;

    virtual ~HostActivity() = default;

    virtual void CallHostMethod(std::string_view method) = 0;
    virtual void SetSceneCallHandler(SceneCallHandler handler) = 0;

    virtual void Poll() = 0;
};

}  // namespace engine::sdk
