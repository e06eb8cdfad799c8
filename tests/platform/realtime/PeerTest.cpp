/*
 * Drives a real Peer against a scripted server inside the test process, covering connecting, the
 * key exchange, operations, faults, time-outs and reconnects. PeerRig ties the pieces together: it
 * pins the peer to the server's key, collects log lines and hands the peer a listener that records
 * what it receives. Callbacks are delivered from Service(), so a test starts something, pumps
 * through Until or PumpFor, and then compares the recorded statuses, events and responses with
 * what the server saw. The order is Make, Connect, EstablishEncryption, and the rig's Connect and
 * ConnectEncrypted wrap those steps. A test that needs other options edits them before the peer is
 * made.
 */
#include "platform/core/Log.h"
#include "platform/realtime/ParameterCodec.h"
#include "platform/realtime/Peer.h"
#include "support/ClosedPort.h"
#include "support/PumpUntil.h"
#include "support/RecordingPeerListener.h"
#include "support/ScriptedGameServer.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <thread>

using namespace engine::realtime;
using namespace std::chrono_literals;
using test_support::HandshakeBehaviour;
using test_support::PumpFor;
using test_support::PumpUntil;
using test_support::RecordingPeerListener;
using test_support::ScriptedGameServer;
using test_support::Times;

namespace {

constexpr const char* kApplication = "DOVidav";

// Adds the entries in the order given, and tests rely on that: the reply in the first test lists
// key 1 before key 0 and expects key 1 to come out first.
ParameterDictionary Params(std::initializer_list<std::pair<std::uint8_t, Value>> entries) {
    ParameterDictionary p;
    for (auto& [key, value] : entries) p.Set(key, value);
    return p;
}

ScriptedGameServer::Options Hosting(std::string application) {
    ScriptedGameServer::Options o;
    o.ApplicationName = std::move(application);
    return o;
}

ScriptedGameServer::Options Handshaking(HandshakeBehaviour behaviour) {
    ScriptedGameServer::Options o;
    o.Handshake = behaviour;
    return o;
}

// One server, one peer pinned to its key, and a log the test can read.
struct PeerRig {
    // A key given in peerOptions wins over the server's own, which is how a test pins the wrong
    // key. A test that wants no key at all has to clear options.ServerPublicKeyHex after
    // construction and before Make(), because an empty one is filled in here.
    explicit PeerRig(ScriptedGameServer::Options serverOptions = {}, PeerOptions peerOptions = {})
        : server(std::move(serverOptions)) {
        // The sink captures this, so the rig has to stay where it was built; a moved or copied rig
        // would leave the log writing into the old one.
        log.AddSink([this](engine::LogLevel level, std::string_view text) {
            logLines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(text));
        });
        if (peerOptions.ServerPublicKeyHex.empty() && pin) peerOptions.ServerPublicKeyHex = server.PublicKeyHex();
        options = std::move(peerOptions);
    }

    // Replaces any earlier peer with one built from the options as they stand now. The new peer
    // shares the listener and log with the old one, so statuses and log lines from before remain
    // unless the test clears them.
    Peer& Make() {
        peer = std::make_unique<Peer>(listener, options, &log);
        return *peer;
    }

    // Service() runs on the test's own thread between checks of the condition. The peer must have
    // been made already, since the pump dereferences it.
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds cap = 5s) {
        return PumpUntil([&] { peer->Service(); }, done, cap);
    }

    // Forgets earlier statuses, then connects.
    bool Connect() {
        // An existing peer is kept, so a second call reconnects the same object together with
        // whatever it remembers, such as a key trusted on first use.
        if (!peer) Make();
        listener.Statuses.clear();
        if (!peer->Connect(server.Address(), kApplication)) return false;
        // A disconnect also ends the wait, so a refused connection returns at once instead of
        // using up the five seconds. The second check then tells success from refusal.
        return Until([&] { return listener.Has(StatusCode::Connect) || !Disconnects().empty(); }) &&
               listener.Has(StatusCode::Connect);
    }

    // Connect() has cleared the statuses, so after success the listener holds Connect followed by
    // EncryptionEstablished. The peer's own state decides the result, not the recorded status.
    bool ConnectEncrypted() {
        if (!Connect() || !peer->EstablishEncryption()) return false;
        return Until([&] { return listener.Has(StatusCode::EncryptionEstablished) || !Disconnects().empty(); }) &&
               peer->IsEncryptionAvailable();
    }

    // Keeps order and repeats, so comparing the result with a one-element vector also proves that
    // the connection ended just once.
    std::vector<StatusCode> Disconnects() const {
        std::vector<StatusCode> codes;
        for (auto s : listener.Statuses) {
            if (engine::realtime::IsDisconnectStatus(s)) codes.push_back(s);
        }
        return codes;
    }

    // Lines are stored as the level name, a colon and the text, so a fragment may match any part
    // of that.
    bool Logged(std::string_view fragment) const {
        return std::any_of(logLines.begin(), logLines.end(), [&](auto& line) { return line.find(fragment) != std::string::npos; });
    }

    bool pin = true;
    ScriptedGameServer server;
    engine::Log log;
    std::vector<std::string> logLines;
    RecordingPeerListener listener;
    PeerOptions options;
    // Declared last and therefore destroyed first, while the listener and log it was given
    // pointers to still exist.
    std::unique_ptr<Peer> peer;
};

}  // namespace

TEST(Peer, ConnectsEncryptsAndExchangesTypedOperations) {
    PeerRig rig(Hosting(kApplication));
    auto reply = ScriptedGameServer::Reply(Params({{1, std::string("zone")}, {0, std::int32_t{7}}}), 0, "ok");
    // The event travels with the reply, after the response. Waiting for the event is therefore
    // enough to know that the response has come too.
    reply.Events.push_back({9, Params({{2, ByteArray{1, 2}}})});
    rig.server.OnOperation(4, reply);
    ASSERT_TRUE(rig.ConnectEncrypted());
    EXPECT_EQ(rig.listener.Statuses, (std::vector<StatusCode>{StatusCode::Connect, StatusCode::EncryptionEstablished}));
    EXPECT_EQ(rig.server.ApplicationNames(), std::vector<std::string>{kApplication});

    auto sent = Params({{0, std::uint8_t{72}}, {5, StringArray{"b", "a"}}, {3, 2.5f}});
    // The last argument asks for encryption; the server's record of the request confirms below
    // that it really came sealed.
    ASSERT_TRUE(rig.peer->OpCustom(4, sent, true, 0, true));
    ASSERT_TRUE(rig.Until([&] { return rig.listener.Events.size() == 1; }));
    ASSERT_EQ(rig.listener.Responses.size(), 1u);
    const auto& response = rig.listener.Responses[0];
    EXPECT_EQ(response.OperationCode, 4);
    EXPECT_EQ(response.DebugMessage, "ok");
    EXPECT_EQ(response.Parameters, reply.Response->Parameters);
    EXPECT_EQ(response.Parameters.Entries()[0].first, 1) << "parameter order is kept";
    EXPECT_EQ(rig.listener.Events[0].Code, 9);

    auto requests = rig.server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Encrypted);
    EXPECT_EQ(requests[0].Request.OperationCode, 4);
    EXPECT_EQ(requests[0].Request.Parameters, sent);

    // Callbacks wait for Service().
    rig.server.PushEvent({11, {}});
    ASSERT_TRUE(rig.server.Sync());  // the event is on the client's socket
    // The event has reached the socket, but Service() has not run since, so the count is still the
    // one from the reply.
    EXPECT_EQ(rig.listener.Events.size(), 1u);
    ASSERT_TRUE(rig.Until([&] { return rig.listener.Events.size() == 2; }));
    EXPECT_TRUE(rig.server.Errors().empty());
}

TEST(Peer, NegotiatesEachCipherAndSealsBothWays) {
    // An empty offered list leaves the peer's default offer in place, and an empty accepted list
    // leaves the server's default.
    struct Case {
        const char* name;
        std::vector<Cipher> offered, accepted;
        Cipher expected;
    };
    // AES cases are added only where the CPU can run that cipher; elsewhere the default offer
    // could not end in AES-256-GCM and the expectation would be wrong.
    const bool aes = IsCipherAvailable(Cipher::Aes256Gcm);
    std::vector<Case> cases{
        {"ChaCha20-Poly1305 only", {Cipher::ChaCha20Poly1305}, {}, Cipher::ChaCha20Poly1305},
        {"server without AES", {}, {Cipher::ChaCha20Poly1305}, Cipher::ChaCha20Poly1305},
    };
    // By default the peer offers AES-256-GCM first wherever the CPU runs it.
    if (aes) cases.push_back({"default offer", {}, {}, Cipher::Aes256Gcm});
    if (aes) cases.push_back({"AES-256-GCM only", {Cipher::Aes256Gcm}, {}, Cipher::Aes256Gcm});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedGameServer::Options serverOptions;
        serverOptions.Ciphers = c.accepted;
        PeerOptions peerOptions;
        peerOptions.Ciphers = c.offered;
        PeerRig rig(serverOptions, peerOptions);
        auto reply = ScriptedGameServer::Reply(Params({{1, ByteArray(300, 0xAB)}}));
        reply.Events.push_back({9, {}});
        // Three requests follow, so the rule has to answer more than once.
        rig.server.OnOperation(4, reply, Times::Always);
        ASSERT_TRUE(rig.ConnectEncrypted());
        EXPECT_EQ(rig.server.ClientCipher(), c.expected);
        EXPECT_TRUE(rig.Logged("encryption established with " + CipherName(c.expected)));
        // Several messages go each way under one key, so a sealing state that fell out of step
        // after the first message would show up in the second or third.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(rig.peer->OpCustom(4, Params({{0, std::int32_t{i}}}), true, 0, true));
        ASSERT_TRUE(rig.Until([&] { return rig.listener.Events.size() == 3; }));
        ASSERT_EQ(rig.listener.Responses.size(), 3u);
        EXPECT_EQ(rig.listener.Responses[2].Parameters, reply.Response->Parameters);
        auto requests = rig.server.Requests();
        ASSERT_EQ(requests.size(), 3u);
        EXPECT_TRUE(requests[2].Encrypted);
        // The requests carry 0, 1 and 2, so the third one must decrypt to 2.
        EXPECT_EQ(*requests[2].Request.Parameters.Get<std::int32_t>(0), 2);
        EXPECT_TRUE(rig.server.Errors().empty());
    }
}

TEST(Peer, MessagesLargerThanTheSocketTakesAtOnceArriveWhole) {
    // Megabytes each way: the socket takes a request in several writes and the reply comes in
    // many reads, in the clear and sealed.
    for (bool encrypt : {false, true}) {
        SCOPED_TRACE(encrypt ? "sealed" : "clear");
        PeerRig rig;
        // 3u << 20 is 3,145,728 bytes, sent twice in each direction.
        ByteArray big(3u << 20);
        // The low byte of i * 7 makes neighbouring bytes differ: index 36 gives 252 and index 37
        // gives 259, stored as 3. A chunk that is lost, repeated or shifted by a few bytes then
        // breaks the comparison.
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
        rig.server.OnOperation(4, ScriptedGameServer::Reply(Params({{1, big}})), Times::Always);
        ASSERT_TRUE(encrypt ? rig.ConnectEncrypted() : rig.Connect());
        // The second message is handed over right behind the first, so its frame must begin
        // exactly where the first one ends.
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(rig.peer->OpCustom(4, Params({{0, big}}), true, 0, encrypt));
        // The cap is longer than usual because of the volume, while a disconnect still ends the
        // wait early and lets the next line fail.
        ASSERT_TRUE(rig.Until([&] { return rig.listener.Responses.size() == 2 || !rig.Disconnects().empty(); }, 20s));
        ASSERT_EQ(rig.listener.Responses.size(), 2u);
        EXPECT_EQ(*rig.listener.Responses[1].Parameters.Get<ByteArray>(1), big);
        auto requests = rig.server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(*requests[1].Request.Parameters.Get<ByteArray>(0), big);
        EXPECT_TRUE(rig.server.Errors().empty());
    }
}

// Shows how the scripted server picks an answer by the sub-code in parameter 0 when no rule names
// the operation itself.
TEST(Peer, SubCodeRulesAnswerOnceOrEveryTime) {
    PeerRig rig;
    rig.server.OnSubCode(65, ScriptedGameServer::Reply(Params({{1, std::int32_t{1}}})), Times::Once);
    rig.server.OnSubCode(47, ScriptedGameServer::Reply(), Times::Always);
    ASSERT_TRUE(rig.ConnectEncrypted());
    // Of the five requests, the first 65 uses up its single answer, the second gets none, both 47s
    // are answered and 12 has no rule. That makes 1 + 2 + 0 = 3 responses.
    for (std::uint8_t sub : {65, 65, 47, 47, 12}) rig.peer->OpCustom(13, Params({{0, sub}}), true, 0, true);
    ASSERT_TRUE(rig.Until([&] { return rig.server.RequestCount() == 5; }));
    // The server has seen all the requests by now, but its replies may still be under way. Pumping
    // on lets the last ones arrive and would also expose a fourth.
    PumpFor([&] { rig.peer->Service(); }, 100ms);
    EXPECT_EQ(rig.listener.Responses.size(), 3u);
    std::vector<std::uint8_t> subs;
    for (auto& r : rig.server.Requests()) subs.push_back(*r.Request.Parameters.Get<std::uint8_t>(0));
    EXPECT_EQ(subs, (std::vector<std::uint8_t>{65, 65, 47, 47, 12}));
}

TEST(Peer, EncryptedOperationsWaitForTheHandshakeInOrder) {
    PeerRig rig;
    rig.Make();
    // Start the key exchange the moment the transport is up, as the connection layer does.
    rig.listener.OnStatus = [&](StatusCode s) {
        if (s == StatusCode::Connect) rig.peer->EstablishEncryption();
    };
    // Connect() returns before the transport is up, so the three operations below are accepted and
    // queued while there is neither a connection nor a key.
    ASSERT_TRUE(rig.peer->Connect(rig.server.Address(), kApplication));
    EXPECT_TRUE(rig.peer->OpCustom(4, {}, true, 0, true));
    EXPECT_TRUE(rig.peer->OpCustom(5, Params({{1, "name"}}), true, 0, true));
    EXPECT_TRUE(rig.peer->OpCustom(6, {}, true, 0, false));  // waits behind them
    ASSERT_TRUE(rig.Until([&] { return rig.server.RequestCount() == 3; }));
    auto requests = rig.server.Requests();
    EXPECT_EQ(requests[0].Request.OperationCode, 4);
    EXPECT_EQ(requests[1].Request.OperationCode, 5);
    EXPECT_EQ(requests[2].Request.OperationCode, 6);
    EXPECT_TRUE(requests[0].Encrypted && requests[1].Encrypted);
    // Waiting behind sealed operations changes when this one leaves, not how: it still goes in the
    // clear, as it was asked to.
    EXPECT_FALSE(requests[2].Encrypted);
}

TEST(Peer, TheQueueIsCappedWithOneWarning) {
    PeerOptions options;
    // With room for two, operations 1 and 2 are queued and 3 and 4 are refused. Encryption has not
    // been started, so nothing drains the queue in between.
    options.MaxQueuedOperations = 2;
    PeerRig rig({}, options);
    ASSERT_TRUE(rig.Connect());
    EXPECT_TRUE(rig.peer->OpCustom(1, {}, true, 0, true));
    EXPECT_TRUE(rig.peer->OpCustom(2, {}, true, 0, true));
    EXPECT_FALSE(rig.peer->OpCustom(3, {}, true, 0, true));
    EXPECT_FALSE(rig.peer->OpCustom(4, {}, true, 0, true));
    rig.peer->Service();
    // Two operations were refused, yet the listener is warned once; the warning is delivered by
    // Service() like other statuses.
    EXPECT_EQ(std::count(rig.listener.Statuses.begin(), rig.listener.Statuses.end(), StatusCode::QueueOutgoingReliableWarning), 1);
    ASSERT_TRUE(rig.peer->EstablishEncryption());
    // The operations accepted before the cap was reached still leave once the key exchange is
    // done.
    ASSERT_TRUE(rig.Until([&] { return rig.server.RequestCount() == 2; }));
}

TEST(Peer, AFailedHandshakeEndsTheConnectionAndDropsTheQueue) {
    // With wrongPin the peer is given the public half of a fresh key pair, which the server cannot
    // match. The other cases pin the right key and let the server misbehave in the handshake.
    struct Case {
        const char* name;
        HandshakeBehaviour behaviour;
        bool wrongPin;
        const char* logged;
    };
    const Case cases[] = {
        {"wrong pinned key", HandshakeBehaviour::Normal, true, "pinned"},
        {"refused", HandshakeBehaviour::Refuse, false, "refused"},
        {"impostor", HandshakeBehaviour::Impostor, false, "prove"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PeerOptions options;
        if (c.wrongPin) options.ServerPublicKeyHex = KeyPair::Generate().PublicHex();
        PeerRig rig(Handshaking(c.behaviour), options);
        // This succeeds even with the wrong pin: the Connect status comes before the key exchange,
        // where the server's key is checked.
        ASSERT_TRUE(rig.Connect());
        ASSERT_TRUE(rig.peer->OpCustom(4, Params({{1, "secret"}}), true, 0, true));
        ASSERT_TRUE(rig.peer->EstablishEncryption());
        ASSERT_TRUE(rig.Until([&] { return !rig.Disconnects().empty(); }));
        // The failed encryption is reported first and the disconnect after it, so a listener
        // learns the reason before the connection is gone.
        EXPECT_EQ(rig.listener.Statuses, (std::vector<StatusCode>{StatusCode::Connect, StatusCode::EncryptionFailedToEstablish,
                                                                   StatusCode::Disconnect}));
        EXPECT_TRUE(rig.Logged(c.logged));
        EXPECT_FALSE(rig.peer->IsEncryptionAvailable());
        EXPECT_FALSE(rig.peer->OpCustom(4, {}, true, 0, true));
        // Gives a queued operation time to reach the server if the failure had not dropped it, and
        // a further status time to appear.
        PumpFor([&] { rig.peer->Service(); }, 50ms);
        EXPECT_EQ(rig.server.RequestCount(), 0u) << "nothing queued may leave";
        EXPECT_EQ(rig.listener.Statuses.size(), 3u);
    }
}

TEST(Peer, WithoutAPinnedKeyRefusesToConnect) {
    PeerRig rig;
    // The rig's constructor filled in the server's key, so it is removed here, before the peer is
    // made.
    rig.options.ServerPublicKeyHex.clear();
    rig.Make();
    EXPECT_FALSE(rig.peer->Connect(rig.server.Address(), kApplication));
    EXPECT_TRUE(rig.Logged("no server public key is configured; not connecting"));
    PumpFor([&] { rig.peer->Service(); }, 50ms);
    EXPECT_EQ(rig.server.ApplicationNames().size(), 0u) << "nothing reached the server";
}

TEST(Peer, TrustOnFirstUseKeepsTheFirstKeyAndRefusesAnyOther) {
    PeerRig rig;
    rig.options.ServerPublicKeyHex.clear();
    rig.options.TrustFirstKey = true;
    std::vector<std::string> kept;
    // The peer reports a newly trusted key here so that its owner can keep it and pass it back
    // later as TrustedKeyHex.
    rig.options.OnKeyTrusted = [&](const std::string& hex) { kept.push_back(hex); };
    ASSERT_TRUE(rig.ConnectEncrypted());
    rig.peer->Disconnect();
    rig.listener.Statuses.clear();
    // The same peer meets the same key again. It must accept it without trusting anew, hence one
    // log line and one kept key for two connections.
    ASSERT_TRUE(rig.ConnectEncrypted());
    EXPECT_EQ(std::count_if(rig.logLines.begin(), rig.logLines.end(),
                            [](auto& l) { return l.find("on first use") != std::string::npos; }),
              1);
    EXPECT_EQ(kept, std::vector<std::string>{rig.server.PublicKeyHex()});

    // The key it trusted stays trusted for this peer: another key is refused.
    ScriptedGameServer other;
    // Connects the peer to the given server and returns true once the key exchange fails. Until
    // services rig.peer, so the peer passed in must be that one. Statuses are cleared after
    // Disconnect() so that the wait sees only the new connection's Connect.
    auto refusedBy = [&](Peer& peer, const ScriptedGameServer& server) {
        peer.Disconnect();
        rig.listener.Statuses.clear();
        if (!peer.Connect(server.Address(), kApplication)) return false;
        if (!rig.Until([&] { return rig.listener.Has(StatusCode::Connect); })) return false;
        peer.EstablishEncryption();
        return rig.Until([&] { return rig.listener.Has(StatusCode::EncryptionFailedToEstablish); });
    };
    EXPECT_TRUE(refusedBy(*rig.peer, other));

    // So does a later peer given the key kept from before; a damaged kept key connects nowhere.
    rig.options.TrustedKeyHex = kept.front();
    rig.Make();
    EXPECT_TRUE(refusedBy(*rig.peer, other));
    // A refused key is not reported as trusted, so the list still holds only the first server's
    // key.
    EXPECT_EQ(kept.size(), 1u);
    rig.options.TrustedKeyHex = "not a key";
    rig.Make();
    // A kept key that cannot be read is refused in Connect() itself and does not fall back to
    // trusting whichever key comes first.
    EXPECT_FALSE(rig.peer->Connect(other.Address(), kApplication));
    EXPECT_TRUE(rig.Logged("trusted before is not 64 hex digits"));
}

TEST(Peer, ServerFaultsEndInADisconnectStatusWithAReason) {
    // The fault is injected into an encrypted connection. The case names the single disconnect
    // status that must follow and a fragment of the reason that must be logged.
    struct Case {
        const char* name;
        std::function<void(ScriptedGameServer&)> misbehave;
        StatusCode expected;
        const char* logged;
    };
    const Case cases[] = {
        {"malformed frame", [](ScriptedGameServer& s) { s.SendMalformedFrame(); }, StatusCode::Exception, "malformed"},
        {"oversized frame", [](ScriptedGameServer& s) { s.SendOversizedFrame(); }, StatusCode::Exception, "exceeds the cap"},
        {"tampered frame", [](ScriptedGameServer& s) { s.SendTamperedFrame(); }, StatusCode::Exception, "decrypt"},
        {"clear event after encryption",
         [](ScriptedGameServer& s) { s.SendRaw(MakeFrame(FrameType::Event, EncodeEvent({1, {}}))); }, StatusCode::Exception,
         "in the clear"},
        {"unknown frame type", [](ScriptedGameServer& s) { s.SendRaw(MakeFrame(static_cast<FrameType>(0x99))); },
         StatusCode::Exception, "unexpected frame"},
        {"dropped connection", [](ScriptedGameServer& s) { s.DropConnection(); }, StatusCode::DisconnectByServer, "closed"},
        {"server full", [](ScriptedGameServer& s) { s.DisconnectClient(DisconnectReason::ServerUserLimit); },
         StatusCode::DisconnectByServerUserLimit, "full"},
        {"server logic", [](ScriptedGameServer& s) { s.DisconnectClient(DisconnectReason::ServerLogic); },
         StatusCode::DisconnectByServerLogic, "ended the connection"},
        {"silence", [](ScriptedGameServer& s) { s.SetSilent(true); }, StatusCode::TimeoutDisconnect, "silent"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PeerOptions options;
        if (c.expected == StatusCode::TimeoutDisconnect) {
            // Short, so that the silence shows soon. The other cases keep the usual time-out: a
            // loaded machine must not turn their fault into a silence.
            options.DisconnectTimeout = 300ms;
            options.PingInterval = 50ms;
        }
        PeerRig rig({}, options);
        ASSERT_TRUE(rig.ConnectEncrypted());
        c.misbehave(rig.server);
        rig.server.PushEvent({1, {}});  // anything after the fault must not arrive
        ASSERT_TRUE(rig.Until([&] { return !rig.Disconnects().empty(); }));
        // Compares the whole list, so a fault that raised two disconnect statuses would fail as
        // well.
        EXPECT_EQ(rig.Disconnects(), std::vector<StatusCode>{c.expected});
        EXPECT_TRUE(rig.Logged(c.logged)) << (rig.logLines.empty() ? "" : rig.logLines.back());
        EXPECT_TRUE(rig.listener.Events.empty());
        // Nothing may be added to this count after the disconnect, even though the peer is still
        // being serviced.
        auto seen = rig.listener.Count();
        PumpFor([&] { rig.peer->Service(); }, 50ms);
        EXPECT_EQ(rig.listener.Count(), seen) << "a closed connection delivers nothing more";
        EXPECT_FALSE(rig.peer->OpCustom(4, {}, true, 0, true));
    }
}

TEST(Peer, APingKeepsAQuietConnectionAlive) {
    // Twenty pings to each time-out, so that only a silence of a whole second, not a busy machine
    // delaying a pong or two, ends the connection; pumped for longer than the time-out.
    PeerOptions options;
    options.DisconnectTimeout = 1000ms;
    options.PingInterval = 50ms;
    PeerRig rig({}, options);
    ASSERT_TRUE(rig.ConnectEncrypted());
    PumpFor([&] { rig.peer->Service(); }, 1500ms);
    EXPECT_TRUE(rig.Disconnects().empty());
}

TEST(Peer, ConnectFailuresAreReported) {
    {
        test_support::ClosedPort closed;
        PeerRig rig;
        rig.Make();
        // A well-formed address is accepted at once; that nobody listens there is found out later
        // and arrives as a status.
        ASSERT_TRUE(rig.peer->Connect(closed.Address(), kApplication));
        ASSERT_TRUE(rig.Until([&] { return !rig.Disconnects().empty(); }));
        EXPECT_EQ(rig.listener.Statuses, std::vector<StatusCode>{StatusCode::ExceptionOnConnect});
        EXPECT_TRUE(rig.Logged("cannot connect"));
    }
    {
        // The server hosts another application name, so the peer reaches it and is turned away.
        // The rig's Connect() returns false as soon as that disconnect arrives.
        PeerRig rig(Hosting("Other"));
        EXPECT_FALSE(rig.Connect());
        EXPECT_EQ(rig.listener.Statuses, std::vector<StatusCode>{StatusCode::DisconnectByServerLogic});
        EXPECT_TRUE(rig.Logged("does not host this application"));
    }
    {
        PeerOptions options;
        options.ConnectTimeout = 200ms;
        PeerRig rig({}, options);
        // The server is silenced before the peer connects, so no welcome comes and ConnectTimeout
        // ends the attempt.
        rig.server.SetSilent(true);
        EXPECT_FALSE(rig.Connect());
        EXPECT_EQ(rig.listener.Statuses, std::vector<StatusCode>{StatusCode::TimeoutDisconnect});
    }
    {
        // Welcomed and answering pings, but never the key exchange: the connect time-out ends it.
        PeerOptions options;
        options.ConnectTimeout = 300ms;
        options.PingInterval = 50ms;
        PeerRig rig(Handshaking(HandshakeBehaviour::Ignore), options);
        ASSERT_TRUE(rig.Connect());
        ASSERT_TRUE(rig.peer->EstablishEncryption());
        ASSERT_TRUE(rig.Until([&] { return !rig.Disconnects().empty(); }));
        EXPECT_EQ(rig.listener.Statuses, (std::vector<StatusCode>{StatusCode::Connect, StatusCode::EncryptionFailedToEstablish,
                                                                   StatusCode::TimeoutDisconnect}));
        EXPECT_TRUE(rig.Logged("never finished the key exchange"));
    }
    {
        PeerRig rig;
        rig.Make();
        // In turn: nothing at all, no port, an empty port, no host, port 0, a port one above the
        // 65535 limit, and a port with a trailing letter.
        for (const char* address : {"", "localhost", "127.0.0.1:", ":6530", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:12x"}) {
            EXPECT_FALSE(rig.peer->Connect(address, kApplication)) << address;
        }
        rig.peer->Service();
        // The false return is the whole report for a malformed address; no status follows it on
        // the next Service().
        EXPECT_TRUE(rig.listener.Statuses.empty());
    }
}

TEST(Peer, AClosedOrReplacedConnectionDeliversNothingMore) {
    PeerRig rig;
    ASSERT_TRUE(rig.ConnectEncrypted());
    // Arrived but not yet delivered when the connection is closed: dropped.
    rig.server.PushEvent({5, {}});
    ASSERT_TRUE(rig.server.Sync());
    rig.peer->Disconnect();
    // Cleared before Service(), so the Disconnect seen below was delivered by Service() and not
    // from inside Disconnect().
    rig.listener.Statuses.clear();
    rig.peer->Service();
    EXPECT_EQ(rig.listener.Statuses, std::vector<StatusCode>{StatusCode::Disconnect});
    EXPECT_TRUE(rig.listener.Events.empty());

    // A disconnect that was never serviced does not reach the next connection.
    ASSERT_TRUE(rig.ConnectEncrypted());
    rig.peer->OpCustom(4, {}, true, 0, true);
    rig.peer->Disconnect();
    rig.listener.Statuses.clear();
    ASSERT_TRUE(rig.peer->Connect(rig.server.Address(), kApplication));
    ASSERT_TRUE(rig.Until([&] { return rig.listener.Has(StatusCode::Connect); }));
    PumpFor([&] { rig.peer->Service(); }, 50ms);
    // The Disconnect left pending by the old connection is dropped when the new one replaces it,
    // so the listener sees just the new Connect.
    EXPECT_EQ(rig.listener.Statuses, std::vector<StatusCode>{StatusCode::Connect});
}

TEST(Peer, QueuedOperationsNeverLeakIntoALaterConnection) {
    PeerRig rig;
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(rig.peer->OpCustom(4, {}, true, 0, true));  // waits for a handshake that never comes
    rig.peer->Disconnect();
    EXPECT_FALSE(rig.peer->OpCustom(5, {}, true, 0, true)) << "no connection, nothing queued";
    ASSERT_TRUE(rig.ConnectEncrypted());
    ASSERT_TRUE(rig.peer->OpCustom(6, {}, true, 0, true));
    // Stops at the first request and then pumps a little longer, so that operation 4, had it
    // survived the disconnect, would be counted too.
    ASSERT_TRUE(rig.Until([&] { return rig.server.RequestCount() >= 1; }));
    PumpFor([&] { rig.peer->Service(); }, 50ms);
    auto requests = rig.server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Request.OperationCode, 6);
    // The server counts connections from one, so this request came over the second.
    EXPECT_EQ(requests[0].Connection, 2);
}

TEST(Peer, AListenerMayReconnectFromInsideACallback) {
    PeerRig rig;
    rig.Make();
    int connects = 0;
    rig.listener.OnStatus = [&](StatusCode s) {
        // The counter goes up only for Connect statuses, and only the first one reconnects.
        // Without that limit each new connection would close itself and start another.
        if (s == StatusCode::Connect && ++connects == 1) {
            rig.peer->Disconnect();
            rig.peer->Connect(rig.server.Address(), kApplication);
        }
    };
    ASSERT_TRUE(rig.peer->Connect(rig.server.Address(), kApplication));
    ASSERT_TRUE(rig.Until([&] { return connects == 2; }));
    PumpFor([&] { rig.peer->Service(); }, 50ms);
    // The inner Disconnect() leaves no status behind, because the connection started right after
    // it takes its place.
    EXPECT_EQ(rig.listener.Statuses, (std::vector<StatusCode>{StatusCode::Connect, StatusCode::Connect}));
    EXPECT_EQ(rig.server.ConnectionCount(), 2);
}
