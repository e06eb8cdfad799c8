#include "platform/web/WorldWeb.h"

#include "platform/core/World.h"
#include "platform/web/WebClient.h"

#include <memory>

namespace engine {
namespace {

struct WebSlot {
    std::unique_ptr<WebClient> client;
};

}  // namespace

WebClient& WorldWebClient(World& world) {
    auto& slot = world.Slot<WebSlot>();
    if (!slot.client) {
        slot.client = std::make_unique<WebClient>(world.GetLog(), WebOptions::FromSettings(world.GetSettings()));
        WebClient* client = slot.client.get();
        world.AddFrameHook(FrameSlot::WebPoll, "WebClient.Poll", [client] { client->Poll(); });
    }
    return *slot.client;
}

}  // namespace engine
