#include "platform/realtime/SecureChannel.h"

#include <gtest/gtest.h>

using namespace engine::realtime;

namespace {

struct Handshake {
    Handshake() = default;
    explicit Handshake(std::vector<Cipher> offered, std::vector<Cipher> accepted = {})
        : client(offered), accepted(std::move(accepted)) {}

    KeyPair server = KeyPair::Generate();
    ClientKeyExchange client;
    std::vector<Cipher> accepted;
    std::optional<SecureChannel> clientChannel;
    std::optional<SecureChannel> serverChannel;
    std::string error;

    bool Run(const PublicKey* pinned, const KeyPair* presented = nullptr) {
        auto answer = AnswerKeyRequest(presented ? *presented : server, client.RequestPayload(), &error, accepted);
        if (!answer) return false;
        serverChannel.emplace(std::move(answer->Channel));
        clientChannel = client.Finish(answer->ResponsePayload, pinned, nullptr, &error);
        return clientChannel.has_value();
    }
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

bool AesAvailable() { return IsCipherAvailable(Cipher::Aes256Gcm); }

class SecureChannelCipher : public ::testing::TestWithParam<Cipher> {};

TEST_P(SecureChannelCipher, BothDirectionsOpenInOrderOnly) {
    if (!IsCipherAvailable(GetParam())) GTEST_SKIP() << CipherName(GetParam()) << " is not available here";
    Handshake h({GetParam()});
    ASSERT_TRUE(h.Run(&h.server.Public)) << h.error;
    EXPECT_EQ(h.clientChannel->SessionCipher(), GetParam());
    EXPECT_EQ(h.serverChannel->SessionCipher(), GetParam());
    auto up1 = h.clientChannel->Seal(Bytes("first"));
    auto up2 = h.clientChannel->Seal(Bytes("second"));
    EXPECT_EQ(up1.size(), 5 + kSealOverhead);
    // Out of order fails and does not advance the counter.
    EXPECT_FALSE(h.serverChannel->Open(up2));
    EXPECT_EQ(*h.serverChannel->Open(up1), Bytes("first"));
    EXPECT_FALSE(h.serverChannel->Open(up1)) << "a replay must not open";
    EXPECT_EQ(*h.serverChannel->Open(up2), Bytes("second"));

    auto down = h.serverChannel->Seal(Bytes("reply"));
    auto tampered = down;
    tampered[2] ^= 0x80;
    EXPECT_FALSE(h.clientChannel->Open(tampered));
    EXPECT_FALSE(h.clientChannel->Open(std::vector<std::uint8_t>(5, 0)));
    EXPECT_EQ(*h.clientChannel->Open(down), Bytes("reply"));

    // Reused buffers: a long message, then a short one into the same plaintext.
    std::vector<std::uint8_t> sealed, opened;
    h.clientChannel->Seal(std::vector<std::uint8_t>(1500, 7), sealed);
    ASSERT_TRUE(h.serverChannel->Open(sealed, opened));
    EXPECT_EQ(opened, std::vector<std::uint8_t>(1500, 7));
    sealed.clear();
    h.clientChannel->Seal(Bytes("ok"), sealed);
    ASSERT_TRUE(h.serverChannel->Open(sealed, opened));
    EXPECT_EQ(opened, Bytes("ok"));
}

INSTANTIATE_TEST_SUITE_P(Ciphers, SecureChannelCipher, ::testing::Values(Cipher::ChaCha20Poly1305, Cipher::Aes256Gcm),
                         [](const auto& info) { return info.param == Cipher::Aes256Gcm ? "Aes256Gcm" : "ChaCha20Poly1305"; });

TEST(SecureChannel, CiphersDoNotOpenEachOthersMessages) {
    if (!AesAvailable()) GTEST_SKIP() << "AES-256-GCM is not available here";
    std::array<std::uint8_t, kSessionKeySize> a{}, b{};
    a[0] = 1;
    b[0] = 2;
    SecureChannel chachaSide(a, b, Cipher::ChaCha20Poly1305), aesSide(b, a, Cipher::Aes256Gcm);
    EXPECT_FALSE(aesSide.Open(chachaSide.Seal(Bytes("same keys, other cipher"))));
}

TEST(ClientKeyExchange, TheServerPicksTheClientsFirstCipherItAccepts) {
    struct Case {
        const char* name;
        std::vector<Cipher> offered, accepted;
        std::optional<Cipher> expected;  // nullopt: the handshake fails
        bool needsAes;
    };
    const Case cases[] = {
        {"client prefers AES", {Cipher::Aes256Gcm, Cipher::ChaCha20Poly1305}, {}, Cipher::Aes256Gcm, true},
        {"client prefers ChaCha", {Cipher::ChaCha20Poly1305, Cipher::Aes256Gcm}, {}, Cipher::ChaCha20Poly1305, false},
        {"server takes only ChaCha", {Cipher::Aes256Gcm, Cipher::ChaCha20Poly1305}, {Cipher::ChaCha20Poly1305},
         Cipher::ChaCha20Poly1305, false},
        {"server takes only AES", {Cipher::Aes256Gcm, Cipher::ChaCha20Poly1305}, {Cipher::Aes256Gcm}, Cipher::Aes256Gcm, true},
        {"nothing in common", {Cipher::ChaCha20Poly1305}, {Cipher::Aes256Gcm}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsAes && !AesAvailable()) continue;
        Handshake h(c.offered, c.accepted);
        ASSERT_EQ(h.Run(&h.server.Public), c.expected.has_value()) << h.error;
        if (!c.expected) {
            EXPECT_NE(h.error.find("no cipher in common"), std::string::npos) << h.error;
            continue;
        }
        EXPECT_EQ(h.clientChannel->SessionCipher(), *c.expected);
        EXPECT_EQ(*h.serverChannel->Open(h.clientChannel->Seal(Bytes("up"))), Bytes("up"));
        EXPECT_EQ(*h.clientChannel->Open(h.serverChannel->Seal(Bytes("down"))), Bytes("down"));
    }
}

TEST(ClientKeyExchange, AnAlteredOfferOrChoiceFailsTheHandshake) {
    if (!AesAvailable()) GTEST_SKIP() << "AES-256-GCM is not available here";
    KeyPair server = KeyPair::Generate();
    ClientKeyExchange client(std::vector<Cipher>{Cipher::Aes256Gcm, Cipher::ChaCha20Poly1305});
    auto request = client.RequestPayload();
    ASSERT_EQ(request.size(), kPublicKeySize + 3);
    std::string error;

    // AES struck from the offer on the way: the server picks ChaCha, and its confirmation does not
    // bind the offer the client made.
    std::vector<std::uint8_t> stripped(request.begin(), request.begin() + kPublicKeySize);
    stripped.push_back(1);
    stripped.push_back(static_cast<std::uint8_t>(Cipher::ChaCha20Poly1305));
    auto downgraded = AnswerKeyRequest(server, stripped, &error);
    ASSERT_TRUE(downgraded) << error;
    EXPECT_FALSE(client.Finish(downgraded->ResponsePayload, &server.Public, nullptr, &error));
    EXPECT_NE(error.find("prove"), std::string::npos) << error;

    // The server's choice rewritten on the way, to an offered cipher and to one never offered.
    auto answer = AnswerKeyRequest(server, request, &error);
    ASSERT_TRUE(answer) << error;
    EXPECT_EQ(answer->Channel.SessionCipher(), Cipher::Aes256Gcm);
    auto rewritten = answer->ResponsePayload;
    rewritten[kPublicKeySize] = static_cast<std::uint8_t>(Cipher::ChaCha20Poly1305);
    EXPECT_FALSE(client.Finish(rewritten, &server.Public, nullptr, &error));
    rewritten[kPublicKeySize] = 9;
    EXPECT_FALSE(client.Finish(rewritten, &server.Public, nullptr, &error));
    EXPECT_NE(error.find("not offered"), std::string::npos) << error;
    EXPECT_TRUE(client.Finish(answer->ResponsePayload, &server.Public, nullptr, &error)) << error;
}

TEST(ClientKeyExchange, FailsOnAnyKeyButThePinnedOne) {
    Handshake wrongPin;
    KeyPair other = KeyPair::Generate();
    EXPECT_FALSE(wrongPin.Run(&other.Public));
    EXPECT_NE(wrongPin.error.find("pinned"), std::string::npos) << wrongPin.error;

    // An impostor presents the right public key but lacks its secret half.
    Handshake impostor;
    KeyPair fake = impostor.server;
    fake.Secret = other.Secret;
    EXPECT_FALSE(impostor.Run(&impostor.server.Public, &fake));
    EXPECT_NE(impostor.error.find("prove"), std::string::npos) << impostor.error;

    Handshake unpinned;
    EXPECT_TRUE(unpinned.Run(nullptr));
}

TEST(ClientKeyExchange, RejectsMalformedPayloads) {
    ClientKeyExchange client;
    std::string error;
    EXPECT_FALSE(client.Finish(std::vector<std::uint8_t>(10, 0), nullptr, nullptr, &error));
    EXPECT_FALSE(client.Finish(std::vector<std::uint8_t>(81, 0), nullptr, nullptr, &error));
    EXPECT_FALSE(client.Finish(std::vector<std::uint8_t>(80, 0), nullptr, nullptr, &error));
    auto server = KeyPair::Generate();
    // Key request: 32 key bytes, a count of 1 to 8, that many cipher bytes.
    auto request = [](std::vector<std::uint8_t> offer) {
        std::vector<std::uint8_t> payload(kPublicKeySize, 1);
        payload.insert(payload.end(), offer.begin(), offer.end());
        return payload;
    };
    EXPECT_FALSE(AnswerKeyRequest(server, std::vector<std::uint8_t>(31, 1), &error));
    EXPECT_FALSE(AnswerKeyRequest(server, std::vector<std::uint8_t>(32, 1), &error)) << "no offer";
    EXPECT_FALSE(AnswerKeyRequest(server, request({0}), &error)) << "an empty offer";
    EXPECT_FALSE(AnswerKeyRequest(server, request({2, 1}), &error)) << "an offer cut short";
    EXPECT_FALSE(AnswerKeyRequest(server, request({1, 1, 1}), &error)) << "bytes after the offer";
    EXPECT_FALSE(AnswerKeyRequest(server, request({9, 1, 1, 1, 1, 1, 1, 1, 1, 1}), &error)) << "too many";
    EXPECT_FALSE(AnswerKeyRequest(server, request({1, 77}), &error)) << "only an unknown cipher";
    EXPECT_TRUE(AnswerKeyRequest(server, request({2, 77, 1}), &error)) << "an unknown cipher is passed over: " << error;
}

TEST(KeyPair, FromSeedIsStableAndParses) {
    std::array<std::uint8_t, 32> seed{};
    seed[0] = 7;
    auto a = KeyPair::FromSeed(seed);
    auto b = KeyPair::FromSeed(seed);
    EXPECT_EQ(a.Public, b.Public);
    EXPECT_EQ(*ParsePublicKey(a.PublicHex()), a.Public);
    EXPECT_FALSE(ParsePublicKey("abcd"));
    EXPECT_FALSE(ParsePublicKey(std::string(64, 'g')));
}
