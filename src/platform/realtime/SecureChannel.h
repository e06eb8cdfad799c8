#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::realtime {

inline constexpr std::size_t kPublicKeySize = 32;
inline constexpr std::size_t kSecretKeySize = 32;
inline constexpr std::size_t kSessionKeySize = 32;
// Bytes a sealed message is longer than its plaintext (the authentication tag).
inline constexpr std::size_t kSealOverhead = 16;

using PublicKey = std::array<std::uint8_t, kPublicKeySize>;

// A key-exchange key pair (crypto_kx). The server's is long-lived and its public half is pinned by
// clients; the client's is made fresh for every handshake.
struct KeyPair {
    PublicKey Public{};
    std::array<std::uint8_t, kSecretKeySize> Secret{};

    static KeyPair Generate();
    // The same pair every time for the same 32-byte seed (tests and fixed server identities).
    static KeyPair FromSeed(std::span<const std::uint8_t, 32> seed);
    std::string PublicHex() const;
};

// Parses a 64-digit hex public key.
std::optional<PublicKey> ParsePublicKey(std::string_view hex);

// One encrypted session: a key and a message counter for each direction. Every message is sealed
// with ChaCha20-Poly1305 under the next counter of its direction; the counters are implicit, so a
// dropped, replayed, reordered or altered message fails to open.
class SecureChannel {
public:
    SecureChannel(std::span<const std::uint8_t, kSessionKeySize> receiveKey,
                  std::span<const std::uint8_t, kSessionKeySize> sendKey);
    ~SecureChannel();
    SecureChannel(const SecureChannel&) = delete;
    SecureChannel& operator=(const SecureChannel&) = delete;
    SecureChannel(SecureChannel&& other) noexcept;
    SecureChannel& operator=(SecureChannel&& other) noexcept;

    // Appends the sealed plaintext to `out`.
    void Seal(std::span<const std::uint8_t> plaintext, std::vector<std::uint8_t>& out);
    std::vector<std::uint8_t> Seal(std::span<const std::uint8_t> plaintext);
    // The plaintext, or nullopt when the message was not sealed by the other side under the next counter.
    std::optional<std::vector<std::uint8_t>> Open(std::span<const std::uint8_t> sealed);
    // The same into `plaintext` (its old content is replaced), so a caller can reuse one buffer.
    // False, with `plaintext` emptied, when the message does not open.
    bool Open(std::span<const std::uint8_t> sealed, std::vector<std::uint8_t>& plaintext);

private:
    std::array<std::uint8_t, kSessionKeySize> receiveKey_{};
    std::array<std::uint8_t, kSessionKeySize> sendKey_{};
    std::uint64_t receiveCounter_ = 0;
    std::uint64_t sendCounter_ = 0;
};

// The client's half of the handshake (PROTOCOL.md, "Encryption").
class ClientKeyExchange {
public:
    ClientKeyExchange();
    ~ClientKeyExchange();
    ClientKeyExchange(const ClientKeyExchange&) = delete;
    ClientKeyExchange& operator=(const ClientKeyExchange&) = delete;

    // Payload of the KeyRequest frame.
    std::vector<std::uint8_t> RequestPayload() const;
    // Checks the KeyResponse payload: the server's key must equal `pinned` when one is given, and the
    // confirmation must open under the derived keys (which proves the server holds the secret half).
    // `serverKey` receives the key the server presented whenever the payload is well formed.
    std::optional<SecureChannel> Finish(std::span<const std::uint8_t> responsePayload, const PublicKey* pinned,
                                        PublicKey* serverKey, std::string* error);

private:
    KeyPair keys_;
};

// The server's half: from a KeyRequest payload, the KeyResponse payload and the server's channel.
struct KeyExchangeAnswer {
    std::vector<std::uint8_t> ResponsePayload;
    SecureChannel Channel;
};
std::optional<KeyExchangeAnswer> AnswerKeyRequest(const KeyPair& server, std::span<const std::uint8_t> requestPayload,
                                                  std::string* error);

}  // namespace engine::realtime
