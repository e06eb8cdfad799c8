// A reply or event from the game server with any parameters, handed to the client the way the peer
// hands it over once a sealed frame has opened: the body goes through the peer's own decoder, then
// to the game-server client's handlers through the peer's listener. The first byte picks a reply or
// an event. Nothing may crash, whatever the handlers find in the parameters.

#include "FuzzClient.h"

#include "net/NetManager.h"
#include "net/WorldmapNet.h"
#include "platform/realtime/ParameterCodec.h"

#include <cstdint>
#include <memory>
#include <span>

namespace {

// The peer's listener in a client whose game-server client is made but not connected (no server
// address is set).
engine::realtime::IPeerListener* Listener(FuzzClient& client) {
    auto* net = client.data->NetControl ? dynamic_cast<Zentrik::NetController*>(client.data->NetControl.get()) : nullptr;
    return net != nullptr ? net->GetNetManager() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    std::span<const std::uint8_t> body(bytes + 1, size - 1);
    // Making a client takes long next to one message, so one serves a run of inputs; a fresh one
    // now and then keeps what the handlers gather from growing without end.
    static std::unique_ptr<FuzzClient> made;
    static int served = 0;
    if (!made || ++served % 256 == 0) {
        made.reset();
        made = std::make_unique<FuzzClient>([](engine::World& world) { WorldmapNet::InstallFactory(world); });
        made->world.Step(1.0f / 60.0f);  // the client state starts and makes its game-server client
    }
    FuzzClient& client = *made;
    auto* listener = Listener(client);
    if (listener == nullptr) return 0;
    if (bytes[0] & 1) {
        if (auto event = engine::realtime::DecodeEvent(body)) listener->OnEvent(*event);
    } else {
        if (auto response = engine::realtime::DecodeResponse(body)) listener->OnOperationResponse(*response);
    }
    // Let what the handler started (scene loads, sequences) run a little.
    for (int i = 0; i < 3; ++i) client.world.Step(1.0f / 60.0f);
    return 0;
}
