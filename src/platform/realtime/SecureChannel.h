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

// The authenticated ciphers a session can be sealed with, by the byte the handshake names them with
// (PROTOCOL.md, "Encryption").
enum class Cipher : std::uint8_t {
    ChaCha20Poly1305 = 1,  // crypto_aead_chacha20poly1305_ietf: runs everywhere
    Aes256Gcm = 2,         // crypto_aead_aes256gcm: needs the CPU's AES and carry-less multiply instructions
};
// "ChaCha20-Poly1305", "AES-256-GCM", or the byte as a number.
std::string CipherName(Cipher cipher);
// Whether this machine can run the cipher.
bool IsCipherAvailable(Cipher cipher);
// Every cipher this machine can run, fastest first: AES-256-GCM where the CPU has AES instructions,
// then ChaCha20-Poly1305.
std::vector<Cipher> AvailableCiphers();
// Most ciphers a key request may offer.
inline constexpr std::size_t kMaxOfferedCiphers = 8;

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
// with the session's cipher under the next counter of its direction; the counters are implicit, so
// a dropped, replayed, reordered or altered message fails to open. For AES-256-GCM the key schedule
// of each direction is expanded once, here, not per message.
class SecureChannel {
public:
    // Throws std::invalid_argument for a cipher this machine cannot run (IsCipherAvailable).
    SecureChannel(std::span<const std::uint8_t, kSessionKeySize> receiveKey,
                  std::span<const std::uint8_t, kSessionKeySize> sendKey, Cipher cipher = Cipher::ChaCha20Poly1305);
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
    // The same with additional data that is authenticated but not sealed (the handshake's
    // confirmation binds the cipher offer with it).
    void Seal(std::span<const std::uint8_t> plaintext, std::span<const std::uint8_t> additional,
              std::vector<std::uint8_t>& out);
    bool Open(std::span<const std::uint8_t> sealed, std::span<const std::uint8_t> additional,
              std::vector<std::uint8_t>& plaintext);

    Cipher SessionCipher() const { return cipher_; }

private:
    // Per direction: the key for ChaCha20-Poly1305, or the expanded AES key and hash key
    // (crypto_aead_aes256gcm_state) for AES-256-GCM.
    struct alignas(16) DirectionKey {
        std::array<std::uint8_t, 512> Bytes{};
    };
    void Wipe();

    Cipher cipher_ = Cipher::ChaCha20Poly1305;
    DirectionKey receive_;
    DirectionKey send_;
    std::uint64_t receiveCounter_ = 0;
    std::uint64_t sendCounter_ = 0;
};

// The client's half of the handshake (PROTOCOL.md, "Encryption").
class ClientKeyExchange {
public:
    // Offers every available cipher, fastest first.
    ClientKeyExchange();
    // Offers these, in this order of preference, less any this machine cannot run; ChaCha20-Poly1305
    // alone when none is left. At most kMaxOfferedCiphers are offered.
    explicit ClientKeyExchange(std::span<const Cipher> offered);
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

    const std::vector<Cipher>& Offered() const { return offered_; }

private:
    KeyPair keys_;
    std::vector<Cipher> offered_;
};

// The server's half: from a KeyRequest payload, the KeyResponse payload and the server's channel.
// The server picks the first cipher of the client's offer that it accepts (`accepted`, empty: every
// available one) and can run; with none in common the request fails.
struct KeyExchangeAnswer {
    std::vector<std::uint8_t> ResponsePayload;
    SecureChannel Channel;
};
std::optional<KeyExchangeAnswer> AnswerKeyRequest(const KeyPair& server, std::span<const std::uint8_t> requestPayload,
                                                  std::string* error, std::span<const Cipher> accepted = {});

}  // namespace engine::realtime
