// A reply or event from the game server with any parameters, handed to the client the way the peer
// hands it over once a sealed frame has opened: the body goes through the peer's own decoder, then
// to the game-server client's handlers through the peer's listener. The first byte picks a reply or
// an event. Nothing may crash, whatever the handlers find in the parameters.

#include "model/state/DataManager.h"
#include "net/NetManager.h"
#include "net/WorldmapNet.h"
#include "platform/core/World.h"
#include "platform/realtime/ParameterCodec.h"

#include <cstdint>
#include <memory>
#include <span>

namespace {

// A client whose game-server client is made but not connected: no server address is set.
struct Client {
    engine::World world;
    engine::World::Scope scope{world};
    DataManager* data = nullptr;
    Client() {
        world.GetSettings().Set(std::string(engine::setting::DataFolder), "/nonexistent/fuzz-data");
        WorldmapNet::InstallFactory(world);
        data = &world.CreateEntity("DataManager").AddComponent<DataManager>();
        world.Step(1.0f / 60.0f);
    }
    engine::realtime::IPeerListener* Listener() {
        auto* net = data->NetControl ? dynamic_cast<Zentrik::NetController*>(data->NetControl.get()) : nullptr;
        return net != nullptr ? net->GetNetManager() : nullptr;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    std::span<const std::uint8_t> body(bytes + 1, size - 1);
    // Making a client takes long next to one message, so one serves a run of inputs; a fresh one
    // now and then keeps what the handlers gather from growing without end.
    static std::unique_ptr<Client> made;
    static int served = 0;
    if (!made || ++served % 256 == 0) {
        made.reset();
        made = std::make_unique<Client>();
    }
    Client& client = *made;
    auto* listener = client.Listener();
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
