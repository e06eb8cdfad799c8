// A trusted-key file of any bytes, read as NetManager reads it and then compared in the key
// exchange: only a file holding the server's own key (64 hex digits, line ends after it) lets the
// handshake through; anything else is a damaged key that matches no server.

#include "net/NetManager.h"
#include "platform/realtime/ParameterCodec.h"
#include "platform/realtime/SecureChannel.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace engine::realtime;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const KeyPair server = [] {
        std::array<std::uint8_t, 32> seed{};
        seed[0] = 7;
        return KeyPair::FromSeed(seed);
    }();
    std::string_view file(reinterpret_cast<const char*>(bytes), size);
    bool damaged = false;
    const std::string key = Zentrik::NetManager::TrustedKeyOfFile(file, &damaged);
    if (key.empty() || key.size() > size + 7 || damaged != (key.size() != 64)) std::abort();
    const auto trusted = ParsePublicKey(key);
    if (trusted) {
        // A key that parses is exactly 64 hex digits, whatever their case.
        if (damaged) std::abort();
        std::string lower = key;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ToHex(*trusted) != lower) std::abort();
    }
    // A damaged key stops the peer before it connects. Otherwise the handshake with the server goes
    // through only when the file holds that server's key.
    if (!trusted) return 0;
    ClientKeyExchange client;
    auto answer = AnswerKeyRequest(server, client.RequestPayload(), nullptr);
    if (!answer) std::abort();
    std::string error;
    auto channel = client.Finish(answer->ResponsePayload, &*trusted, nullptr, &error);
    if (static_cast<bool>(channel) != (*trusted == server.Public)) std::abort();
    return 0;
}
