#include "platform/ui/UiEvent.h"

namespace engine::ui::detail {

void RunGuarded(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        if (World* world = World::TryCurrent()) {
            world->ReportException(what);
        } else {
            throw;
        }
    }
}

CallArg ToCallArg(int value) { return value; }
CallArg ToCallArg(float value) { return value; }
CallArg ToCallArg(bool value) { return value; }
CallArg ToCallArg(const std::string& value) { return value; }

}  // namespace engine::ui::detail
