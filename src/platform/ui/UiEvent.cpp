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

}  // namespace engine::ui::detail
