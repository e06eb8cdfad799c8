#include "platform/sdk/CallbackQueue.h"

#include "platform/core/Log.h"

#include <exception>

namespace engine::sdk {

void CallbackQueue::Deliver() {
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& callback : due) {
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& e) {
            log_.Error("{}: a callback failed: {}", owner_, e.what());
        } catch (...) {
            log_.Error("{}: a callback failed", owner_);
        }
    }
}

}  // namespace engine::sdk
