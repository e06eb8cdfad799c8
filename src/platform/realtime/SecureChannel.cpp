#include "platform/realtime/SecureChannel.h"

#include "platform/realtime/ParameterCodec.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace engine::realtime {

static_assert(kPublicKeySize == crypto_kx_PUBLICKEYBYTES);
static_assert(kSecretKeySize == crypto_kx_SECRETKEYBYTES);
static_assert(kSessionKeySize == crypto_kx_SESSIONKEYBYTES);
static_assert(kSessionKeySize == crypto_aead_chacha20poly1305_ietf_KEYBYTES);
static_assert(kSessionKeySize == crypto_aead_aes256gcm_KEYBYTES);
static_assert(kSealOverhead == crypto_aead_chacha20poly1305_ietf_ABYTES);
static_assert(kSealOverhead == crypto_aead_aes256gcm_ABYTES);
static_assert(crypto_aead_chacha20poly1305_ietf_NPUBBYTES == crypto_aead_aes256gcm_NPUBBYTES);
static_assert(crypto_kx_SEEDBYTES == 32);

namespace {

void EnsureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium failed to initialise");
}

using Nonce = std::array<std::uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES>;

Nonce CounterNonce(std::uint64_t counter) {
    Nonce nonce{};
    for (std::size_t i = 0; i < 8; ++i) nonce[nonce.size() - 1 - i] = static_cast<std::uint8_t>(counter >> (8 * i));
    return nonce;
}

// The server seals the client's public key under the first counter, so the client learns at once
// whether the server derived the same keys.
constexpr std::size_t kConfirmationSize = kPublicKeySize + kSealOverhead;
// KeyResponse: server key, chosen cipher, confirmation.
constexpr std::size_t kKeyResponseSize = kPublicKeySize + 1 + kConfirmationSize;

// Additional data of the confirmation: the offer as the client sent it (count and cipher bytes) and
// the server's choice, so a cipher struck from the offer on the way fails the handshake.
std::vector<std::uint8_t> ConfirmationData(std::span<const std::uint8_t> offer, std::uint8_t chosen) {
    std::vector<std::uint8_t> data(offer.begin(), offer.end());
    data.push_back(chosen);
    return data;
}

}  // namespace

std::string CipherName(Cipher cipher) {
    switch (cipher) {
        case Cipher::ChaCha20Poly1305: return "ChaCha20-Poly1305";
        case Cipher::Aes256Gcm: return "AES-256-GCM";
    }
    return std::to_string(static_cast<int>(cipher));
}

bool IsCipherAvailable(Cipher cipher) {
    EnsureSodium();
    switch (cipher) {
        case Cipher::ChaCha20Poly1305: return true;
        case Cipher::Aes256Gcm: return crypto_aead_aes256gcm_is_available() != 0;
    }
    return false;
}

std::vector<Cipher> AvailableCiphers() {
    std::vector<Cipher> ciphers;
    if (IsCipherAvailable(Cipher::Aes256Gcm)) ciphers.push_back(Cipher::Aes256Gcm);
    ciphers.push_back(Cipher::ChaCha20Poly1305);
    return ciphers;
}

KeyPair KeyPair::Generate() {
    EnsureSodium();
    KeyPair keys;
    crypto_kx_keypair(keys.Public.data(), keys.Secret.data());
    return keys;
}

KeyPair KeyPair::FromSeed(std::span<const std::uint8_t, 32> seed) {
    EnsureSodium();
    KeyPair keys;
    crypto_kx_seed_keypair(keys.Public.data(), keys.Secret.data(), seed.data());
    return keys;
}

std::string KeyPair::PublicHex() const { return ToHex(Public); }

std::optional<PublicKey> ParsePublicKey(std::string_view hex) {
    auto bytes = FromHex(hex);
    if (!bytes || bytes->size() != kPublicKeySize) return std::nullopt;
    PublicKey key;
    std::copy(bytes->begin(), bytes->end(), key.begin());
    return key;
}

namespace {

using AesState = crypto_aead_aes256gcm_state;
static_assert(sizeof(AesState) <= 512 && alignof(AesState) <= 16);

template <typename Key>
AesState* AsAes(Key& key) {
    return reinterpret_cast<AesState*>(key.Bytes.data());
}
template <typename Key>
const AesState* AsAes(const Key& key) {
    return reinterpret_cast<const AesState*>(key.Bytes.data());
}

}  // namespace

SecureChannel::SecureChannel(std::span<const std::uint8_t, kSessionKeySize> receiveKey,
                             std::span<const std::uint8_t, kSessionKeySize> sendKey, Cipher cipher)
    : cipher_(cipher) {
    if (!IsCipherAvailable(cipher)) throw std::invalid_argument("cipher " + CipherName(cipher) + " is not available here");
    if (cipher == Cipher::Aes256Gcm) {
        crypto_aead_aes256gcm_beforenm(AsAes(receive_), receiveKey.data());
        crypto_aead_aes256gcm_beforenm(AsAes(send_), sendKey.data());
    } else {
        std::copy(receiveKey.begin(), receiveKey.end(), receive_.Bytes.begin());
        std::copy(sendKey.begin(), sendKey.end(), send_.Bytes.begin());
    }
}

void SecureChannel::Wipe() {
    sodium_memzero(receive_.Bytes.data(), receive_.Bytes.size());
    sodium_memzero(send_.Bytes.data(), send_.Bytes.size());
}

SecureChannel::~SecureChannel() { Wipe(); }

SecureChannel::SecureChannel(SecureChannel&& other) noexcept
    : cipher_(other.cipher_),
      receive_(other.receive_),
      send_(other.send_),
      receiveCounter_(other.receiveCounter_),
      sendCounter_(other.sendCounter_) {
    other.Wipe();
}

SecureChannel& SecureChannel::operator=(SecureChannel&& other) noexcept {
    if (this != &other) {
        cipher_ = other.cipher_;
        receive_ = other.receive_;
        send_ = other.send_;
        receiveCounter_ = other.receiveCounter_;
        sendCounter_ = other.sendCounter_;
        other.Wipe();
    }
    return *this;
}

void SecureChannel::Seal(std::span<const std::uint8_t> plaintext, std::span<const std::uint8_t> additional,
                         std::vector<std::uint8_t>& out) {
    Nonce nonce = CounterNonce(sendCounter_++);
    std::size_t start = out.size();
    out.resize(start + plaintext.size() + kSealOverhead);
    unsigned long long written = 0;
    if (cipher_ == Cipher::Aes256Gcm) {
        crypto_aead_aes256gcm_encrypt_afternm(out.data() + start, &written, plaintext.data(), plaintext.size(),
                                              additional.data(), additional.size(), nullptr, nonce.data(),
                                              AsAes(send_));
    } else {
        crypto_aead_chacha20poly1305_ietf_encrypt(out.data() + start, &written, plaintext.data(), plaintext.size(),
                                                  additional.data(), additional.size(), nullptr, nonce.data(),
                                                  send_.Bytes.data());
    }
    out.resize(start + static_cast<std::size_t>(written));
}

void SecureChannel::Seal(std::span<const std::uint8_t> plaintext, std::vector<std::uint8_t>& out) {
    Seal(plaintext, {}, out);
}

std::vector<std::uint8_t> SecureChannel::Seal(std::span<const std::uint8_t> plaintext) {
    std::vector<std::uint8_t> out;
    Seal(plaintext, {}, out);
    return out;
}

bool SecureChannel::Open(std::span<const std::uint8_t> sealed, std::span<const std::uint8_t> additional,
                         std::vector<std::uint8_t>& plaintext) {
    if (sealed.size() < kSealOverhead) {
        plaintext.clear();
        return false;
    }
    Nonce nonce = CounterNonce(receiveCounter_);
    // Grown only, never filled again when a reused buffer is large enough.
    const std::size_t size = sealed.size() - kSealOverhead;
    if (plaintext.size() < size) plaintext.resize(size);
    unsigned long long written = 0;
    int result = cipher_ == Cipher::Aes256Gcm
                     ? crypto_aead_aes256gcm_decrypt_afternm(plaintext.data(), &written, nullptr, sealed.data(),
                                                             sealed.size(), additional.data(), additional.size(),
                                                             nonce.data(), AsAes(receive_))
                     : crypto_aead_chacha20poly1305_ietf_decrypt(plaintext.data(), &written, nullptr, sealed.data(),
                                                                 sealed.size(), additional.data(), additional.size(),
                                                                 nonce.data(), receive_.Bytes.data());
    if (result != 0) {
        plaintext.clear();
        return false;
    }
    ++receiveCounter_;
    plaintext.resize(static_cast<std::size_t>(written));
    return true;
}

bool SecureChannel::Open(std::span<const std::uint8_t> sealed, std::vector<std::uint8_t>& plaintext) {
    return Open(sealed, {}, plaintext);
}

std::optional<std::vector<std::uint8_t>> SecureChannel::Open(std::span<const std::uint8_t> sealed) {
    std::vector<std::uint8_t> plaintext;
    if (!Open(sealed, {}, plaintext)) return std::nullopt;
    return plaintext;
}

ClientKeyExchange::ClientKeyExchange() : ClientKeyExchange(AvailableCiphers()) {}

ClientKeyExchange::ClientKeyExchange(std::span<const Cipher> offered) : keys_(KeyPair::Generate()) {
    for (Cipher c : offered) {
        if (offered_.size() < kMaxOfferedCiphers && IsCipherAvailable(c) &&
            std::find(offered_.begin(), offered_.end(), c) == offered_.end()) {
            offered_.push_back(c);
        }
    }
    if (offered_.empty()) offered_.push_back(Cipher::ChaCha20Poly1305);
}

ClientKeyExchange::~ClientKeyExchange() { sodium_memzero(keys_.Secret.data(), keys_.Secret.size()); }

std::vector<std::uint8_t> ClientKeyExchange::RequestPayload() const {
    std::vector<std::uint8_t> payload(keys_.Public.begin(), keys_.Public.end());
    payload.push_back(static_cast<std::uint8_t>(offered_.size()));
    for (Cipher c : offered_) payload.push_back(static_cast<std::uint8_t>(c));
    return payload;
}

std::optional<SecureChannel> ClientKeyExchange::Finish(std::span<const std::uint8_t> responsePayload,
                                                       const PublicKey* pinned, PublicKey* serverKey,
                                                       std::string* error) {
    auto fail = [error](std::string message) -> std::optional<SecureChannel> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (responsePayload.size() != kKeyResponseSize) {
        return fail("key response of " + std::to_string(responsePayload.size()) + " bytes");
    }
    PublicKey presented;
    std::copy_n(responsePayload.begin(), kPublicKeySize, presented.begin());
    if (serverKey) *serverKey = presented;
    if (pinned && sodium_memcmp(pinned->data(), presented.data(), kPublicKeySize) != 0) {
        return fail("the server presented key " + ToHex(presented) + ", not the pinned key " + ToHex(*pinned));
    }
    const std::uint8_t chosenByte = responsePayload[kPublicKeySize];
    const auto chosen = static_cast<Cipher>(chosenByte);
    if (std::find(offered_.begin(), offered_.end(), chosen) == offered_.end()) {
        return fail("the server chose cipher " + CipherName(chosen) + ", which was not offered");
    }
    std::array<std::uint8_t, kSessionKeySize> rx{}, tx{};
    if (crypto_kx_client_session_keys(rx.data(), tx.data(), keys_.Public.data(), keys_.Secret.data(),
                                      presented.data()) != 0) {
        return fail("the server's key is not usable");
    }
    SecureChannel channel(rx, tx, chosen);
    sodium_memzero(rx.data(), rx.size());
    sodium_memzero(tx.data(), tx.size());
    auto request = RequestPayload();
    auto additional = ConfirmationData(std::span<const std::uint8_t>(request).subspan(kPublicKeySize), chosenByte);
    std::vector<std::uint8_t> confirmation;
    if (!channel.Open(responsePayload.subspan(kPublicKeySize + 1), additional, confirmation) ||
        confirmation.size() != kPublicKeySize ||
        sodium_memcmp(confirmation.data(), keys_.Public.data(), kPublicKeySize) != 0) {
        return fail("the server could not prove it holds the secret half of its key");
    }
    return channel;
}

std::optional<KeyExchangeAnswer> AnswerKeyRequest(const KeyPair& server, std::span<const std::uint8_t> requestPayload,
                                                  std::string* error, std::span<const Cipher> accepted) {
    EnsureSodium();
    auto fail = [error](std::string message) -> std::optional<KeyExchangeAnswer> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // Client key, u8 count, that many cipher bytes.
    if (requestPayload.size() <= kPublicKeySize) {
        return fail("key request of " + std::to_string(requestPayload.size()) + " bytes");
    }
    const auto offer = requestPayload.subspan(kPublicKeySize);
    const std::size_t count = offer[0];
    if (count == 0 || count > kMaxOfferedCiphers || offer.size() != 1 + count) {
        return fail("key request of " + std::to_string(requestPayload.size()) + " bytes offering " +
                    std::to_string(count) + " ciphers");
    }
    // The client's order of preference decides; ciphers unknown here are passed over.
    std::optional<Cipher> chosen;
    for (std::uint8_t byte : offer.subspan(1)) {
        auto c = static_cast<Cipher>(byte);
        if (byte != static_cast<std::uint8_t>(Cipher::ChaCha20Poly1305) && byte != static_cast<std::uint8_t>(Cipher::Aes256Gcm)) continue;
        bool acceptable = accepted.empty() || std::find(accepted.begin(), accepted.end(), c) != accepted.end();
        if (acceptable && IsCipherAvailable(c)) {
            chosen = c;
            break;
        }
    }
    if (!chosen) return fail("no cipher in common with the client");
    std::array<std::uint8_t, kSessionKeySize> rx{}, tx{};
    if (crypto_kx_server_session_keys(rx.data(), tx.data(), server.Public.data(), server.Secret.data(),
                                      requestPayload.data()) != 0) {
        return fail("the client's key is not usable");
    }
    KeyExchangeAnswer answer{{server.Public.begin(), server.Public.end()}, SecureChannel(rx, tx, *chosen)};
    sodium_memzero(rx.data(), rx.size());
    sodium_memzero(tx.data(), tx.size());
    const auto chosenByte = static_cast<std::uint8_t>(*chosen);
    answer.ResponsePayload.push_back(chosenByte);
    answer.Channel.Seal(requestPayload.first(kPublicKeySize), ConfirmationData(offer, chosenByte), answer.ResponsePayload);
    return answer;
}

}  // namespace engine::realtime
