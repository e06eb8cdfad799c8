#include "platform/realtime/SecureChannel.h"

#include <gtest/gtest.h>

using namespace engine::realtime;

namespace {

struct Handshake {
    KeyPair server = KeyPair::Generate();
    ClientKeyExchange client;
    std::optional<SecureChannel> clientChannel;
    std::optional<SecureChannel> serverChannel;
    std::string error;

    bool Run(const PublicKey* pinned, const KeyPair* presented = nullptr) {
        auto answer = AnswerKeyRequest(presented ? *presented : server, client.RequestPayload(), &error);
        if (!answer) return false;
        serverChannel.emplace(std::move(answer->Channel));
        clientChannel = client.Finish(answer->ResponsePayload, pinned, nullptr, &error);
        return clientChannel.has_value();
    }
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

TEST(SecureChannel, BothDirectionsOpenInOrderOnly) {
    Handshake h;
    ASSERT_TRUE(h.Run(&h.server.Public)) << h.error;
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
    EXPECT_FALSE(client.Finish(std::vector<std::uint8_t>(80, 0), nullptr, nullptr, &error));
    EXPECT_FALSE(AnswerKeyRequest(KeyPair::Generate(), std::vector<std::uint8_t>(31, 1), &error));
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
