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
static_assert(kSealOverhead == crypto_aead_chacha20poly1305_ietf_ABYTES);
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

}  // namespace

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

SecureChannel::SecureChannel(std::span<const std::uint8_t, kSessionKeySize> receiveKey,
                             std::span<const std::uint8_t, kSessionKeySize> sendKey) {
    std::copy(receiveKey.begin(), receiveKey.end(), receiveKey_.begin());
    std::copy(sendKey.begin(), sendKey.end(), sendKey_.begin());
}

SecureChannel::~SecureChannel() {
    sodium_memzero(receiveKey_.data(), receiveKey_.size());
    sodium_memzero(sendKey_.data(), sendKey_.size());
}

SecureChannel::SecureChannel(SecureChannel&& other) noexcept
    : receiveKey_(other.receiveKey_),
      sendKey_(other.sendKey_),
      receiveCounter_(other.receiveCounter_),
      sendCounter_(other.sendCounter_) {
    sodium_memzero(other.receiveKey_.data(), other.receiveKey_.size());
    sodium_memzero(other.sendKey_.data(), other.sendKey_.size());
}

SecureChannel& SecureChannel::operator=(SecureChannel&& other) noexcept {
    if (this != &other) {
        receiveKey_ = other.receiveKey_;
        sendKey_ = other.sendKey_;
        receiveCounter_ = other.receiveCounter_;
        sendCounter_ = other.sendCounter_;
        sodium_memzero(other.receiveKey_.data(), other.receiveKey_.size());
        sodium_memzero(other.sendKey_.data(), other.sendKey_.size());
    }
    return *this;
}

void SecureChannel::Seal(std::span<const std::uint8_t> plaintext, std::vector<std::uint8_t>& out) {
    Nonce nonce = CounterNonce(sendCounter_++);
    std::size_t start = out.size();
    out.resize(start + plaintext.size() + kSealOverhead);
    unsigned long long written = 0;
    crypto_aead_chacha20poly1305_ietf_encrypt(out.data() + start, &written, plaintext.data(), plaintext.size(),
                                              nullptr, 0, nullptr, nonce.data(), sendKey_.data());
    out.resize(start + static_cast<std::size_t>(written));
}

std::vector<std::uint8_t> SecureChannel::Seal(std::span<const std::uint8_t> plaintext) {
    std::vector<std::uint8_t> out;
    Seal(plaintext, out);
    return out;
}

bool SecureChannel::Open(std::span<const std::uint8_t> sealed, std::vector<std::uint8_t>& plaintext) {
    plaintext.clear();
    if (sealed.size() < kSealOverhead) return false;
    Nonce nonce = CounterNonce(receiveCounter_);
    plaintext.resize(sealed.size() - kSealOverhead);
    unsigned long long written = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(plaintext.data(), &written, nullptr, sealed.data(), sealed.size(),
                                                  nullptr, 0, nonce.data(), receiveKey_.data()) != 0) {
        plaintext.clear();
        return false;
    }
    ++receiveCounter_;
    plaintext.resize(static_cast<std::size_t>(written));
    return true;
}

std::optional<std::vector<std::uint8_t>> SecureChannel::Open(std::span<const std::uint8_t> sealed) {
    std::vector<std::uint8_t> plaintext;
    if (!Open(sealed, plaintext)) return std::nullopt;
    return plaintext;
}

ClientKeyExchange::ClientKeyExchange() : keys_(KeyPair::Generate()) {}

ClientKeyExchange::~ClientKeyExchange() { sodium_memzero(keys_.Secret.data(), keys_.Secret.size()); }

std::vector<std::uint8_t> ClientKeyExchange::RequestPayload() const {
    return {keys_.Public.begin(), keys_.Public.end()};
}

std::optional<SecureChannel> ClientKeyExchange::Finish(std::span<const std::uint8_t> responsePayload,
                                                       const PublicKey* pinned, PublicKey* serverKey,
                                                       std::string* error) {
    auto fail = [error](std::string message) -> std::optional<SecureChannel> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (responsePayload.size() != kPublicKeySize + kConfirmationSize) {
        return fail("key response of " + std::to_string(responsePayload.size()) + " bytes");
    }
    PublicKey presented;
    std::copy_n(responsePayload.begin(), kPublicKeySize, presented.begin());
    if (serverKey) *serverKey = presented;
    if (pinned && sodium_memcmp(pinned->data(), presented.data(), kPublicKeySize) != 0) {
        return fail("the server presented key " + ToHex(presented) + ", not the pinned key " + ToHex(*pinned));
    }
    std::array<std::uint8_t, kSessionKeySize> rx{}, tx{};
    if (crypto_kx_client_session_keys(rx.data(), tx.data(), keys_.Public.data(), keys_.Secret.data(),
                                      presented.data()) != 0) {
        return fail("the server's key is not usable");
    }
    SecureChannel channel(rx, tx);
    sodium_memzero(rx.data(), rx.size());
    sodium_memzero(tx.data(), tx.size());
    auto confirmation = channel.Open(responsePayload.subspan(kPublicKeySize));
    if (!confirmation || confirmation->size() != kPublicKeySize ||
        sodium_memcmp(confirmation->data(), keys_.Public.data(), kPublicKeySize) != 0) {
        return fail("the server could not prove it holds the secret half of its key");
    }
    return channel;
}

std::optional<KeyExchangeAnswer> AnswerKeyRequest(const KeyPair& server, std::span<const std::uint8_t> requestPayload,
                                                  std::string* error) {
    EnsureSodium();
    if (requestPayload.size() != kPublicKeySize) {
        if (error) *error = "key request of " + std::to_string(requestPayload.size()) + " bytes";
        return std::nullopt;
    }
    std::array<std::uint8_t, kSessionKeySize> rx{}, tx{};
    if (crypto_kx_server_session_keys(rx.data(), tx.data(), server.Public.data(), server.Secret.data(),
                                      requestPayload.data()) != 0) {
        if (error) *error = "the client's key is not usable";
        return std::nullopt;
    }
    KeyExchangeAnswer answer{{server.Public.begin(), server.Public.end()}, SecureChannel(rx, tx)};
    sodium_memzero(rx.data(), rx.size());
    sodium_memzero(tx.data(), tx.size());
    answer.Channel.Seal(requestPayload, answer.ResponsePayload);
    return answer;
}

}  // namespace engine::realtime
