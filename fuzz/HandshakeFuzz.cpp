// The key exchange and sealed frames as an attacker on the wire could shape them: a key response
// or key request of any bytes, and sealed frames of any bytes, must fail cleanly or open exactly.
#include "platform/realtime/ParameterCodec.h"
#include "platform/realtime/SecureChannel.h"

#include <cstdlib>

using namespace engine::realtime;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    static const KeyPair server = [] {
        std::array<std::uint8_t, 32> seed{};
        seed[0] = 1;
        return KeyPair::FromSeed(seed);
    }();

    // A client receiving this as the server's key response, pinned and unpinned.
    {
        ClientKeyExchange client;
        PublicKey presented{};
        if (client.Finish(input, &server.Public, &presented, nullptr)) std::abort();  // cannot know the client's key
    }
    {
        ClientKeyExchange client;
        if (client.Finish(input, nullptr, nullptr, nullptr)) std::abort();
    }
    // A server receiving this as a key request.
    if (auto answer = AnswerKeyRequest(server, input, nullptr)) {
        if (answer->ResponsePayload.size() != kPublicKeySize * 2 + 1 + kSealOverhead) std::abort();
    }
    // A sealed frame of these bytes on an established session, under each cipher, must not open;
    // the session's own sealed frame must, after the forged one was turned away.
    for (Cipher cipher : AvailableCiphers()) {
        ClientKeyExchange client(std::span<const Cipher>(&cipher, 1));
        auto answer = AnswerKeyRequest(server, client.RequestPayload(), nullptr);
        if (!answer || answer->Channel.SessionCipher() != cipher) std::abort();
        auto channel = client.Finish(answer->ResponsePayload, &server.Public, nullptr, nullptr);
        if (!channel) std::abort();
        if (channel->Open(input)) std::abort();
        auto sealed = answer->Channel.Seal(input);
        auto opened = channel->Open(sealed);
        if (!opened || !std::equal(opened->begin(), opened->end(), input.begin(), input.end())) std::abort();
    }
    return 0;
}
