#include "platform/web/WebClient.h"

#include "support/LocalHttpServer.h"
#include "platform/core/Log.h"
#include "support/ClosedPort.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::FormField;
using engine::HttpRequest;
using engine::WebClient;
using engine::WebOptions;
using testsupport::HttpReply;
using testsupport::LocalHttpServer;

// Polls as a frame loop would, until `done` holds or 10 s pass.
bool PollUntil(WebClient& client, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Finish(WebClient& client, const HttpRequest& request) {
    return PollUntil(client, [&] { return request.IsDone(); });
}

WebOptions TrustingTestCa() {
    WebOptions options;
    options.CaFile = LocalHttpServer::CertificateAuthorityFile();
    return options;
}

TEST(WebClient, GetKeepsBodyAndStatusOfEveryReply) {
    LocalHttpServer server;
    server.Serve("GET", "/KVN/versionApk.txt", {200, " 1.0.7\n"});
    server.Serve("GET", "/broken", {500, "server trouble"});
    engine::Log log;
    WebClient client(log);

    struct Case {
        std::string path;
        long status;
        std::string text;
    };
    // An HTTP error status is a reply: its body is read like any other, and there is no error.
    for (const Case& c : std::vector<Case>{{"/KVN/versionApk.txt", 200, " 1.0.7\n"},
                                           {"/missing", 404, "not found"},
                                           {"/broken", 500, "server trouble"}}) {
        HttpRequest request = client.Get(server.BaseUrl() + c.path);
        ASSERT_TRUE(Finish(client, request)) << c.path;
        EXPECT_FALSE(request.HasError()) << c.path << ": " << request.Error();
        EXPECT_EQ(request.Status(), c.status) << c.path;
        EXPECT_EQ(request.Text(), c.text) << c.path;
    }
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(WebClient, RequestsMoveOnlyInsidePoll) {
    LocalHttpServer server;
    server.Serve("GET", "/a", {200, "a"});
    engine::Log log;
    WebClient client(log);
    HttpRequest request = client.Get(server.BaseUrl() + "/a");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request.IsDone());
    EXPECT_TRUE(server.Requests().empty());
    ASSERT_TRUE(Finish(client, request));
    EXPECT_EQ(request.Text(), "a");
}

TEST(WebClient, NetworkFailuresAreErrorsWithoutReply) {
    engine::Log log;
    WebClient client(log);
    test_support::ClosedPort closed;
    for (std::string url : {"http://" + closed.Address() + "/x",
                            std::string("file:///etc/passwd"), std::string("not a url")}) {
        HttpRequest request = client.Get(url);
        ASSERT_TRUE(Finish(client, request)) << url;
        EXPECT_TRUE(request.HasError()) << url;
        EXPECT_EQ(request.Status(), 0) << url;
        EXPECT_EQ(request.Text(), "") << url;
    }
    HttpRequest empty;
    EXPECT_TRUE(empty.IsDone());
    EXPECT_TRUE(empty.HasError());
}

TEST(WebClient, HttpsTrustsTheConfiguredAuthorityOnly) {
    LocalHttpServer server(LocalHttpServer::Scheme::Https);
    server.Serve("GET", "/KVN/cardbase.xml", {200, "<cards/>", "text/xml"});
    engine::Log log;

    WebClient trusting(log, TrustingTestCa());
    HttpRequest ok = trusting.Get(server.BaseUrl() + "/KVN/cardbase.xml");
    ASSERT_TRUE(Finish(trusting, ok));
    EXPECT_FALSE(ok.HasError()) << ok.Error();
    EXPECT_EQ(ok.Text(), "<cards/>");

    // With the system's authorities only, the test certificate is not trusted.
    WebClient system(log);
    HttpRequest refused = system.Get(server.BaseUrl() + "/KVN/cardbase.xml");
    ASSERT_TRUE(Finish(system, refused));
    EXPECT_NE(refused.Error().find("certificate"), std::string::npos) << refused.Error();
    EXPECT_EQ(refused.Text(), "");
    EXPECT_EQ(server.Requests().size(), 1u);

    // A CA file that is not there fails closed.
    WebOptions missing;
    missing.CaFile = "/nonexistent/ca.pem";
    std::vector<std::string> lines;
    log.AddSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    WebClient broken(log, missing);
    EXPECT_EQ(lines.size(), 1u);
    HttpRequest failed = broken.Get(server.BaseUrl() + "/KVN/cardbase.xml");
    ASSERT_TRUE(Finish(broken, failed));
    EXPECT_TRUE(failed.HasError());
}

TEST(WebClient, ARequestBegunOnHttpsFollowsRedirectsOnHttpsOnly) {
    LocalHttpServer secure(LocalHttpServer::Scheme::Https);
    LocalHttpServer plain;
    plain.Serve("GET", "/cards.xml", {200, "<plain/>"});
    secure.Serve("GET", "/cards.xml", {200, "<secure/>"});
    secure.Serve("GET", "/down", {302, plain.BaseUrl() + "/cards.xml"});
    secure.Serve("GET", "/across", {302, secure.BaseUrl() + "/cards.xml"});
    plain.Serve("GET", "/up", {302, secure.BaseUrl() + "/cards.xml"});
    engine::Log log;
    WebClient client(log, TrustingTestCa());

    HttpRequest down = client.Get(secure.BaseUrl() + "/down");
    ASSERT_TRUE(Finish(client, down));
    EXPECT_TRUE(down.HasError());
    EXPECT_EQ(down.Text(), "");
    EXPECT_TRUE(plain.Requests().empty()) << "nothing may leave in the clear";

    for (const std::string& url : {secure.BaseUrl() + "/across", plain.BaseUrl() + "/up"}) {
        HttpRequest followed = client.Get(url);
        ASSERT_TRUE(Finish(client, followed));
        EXPECT_FALSE(followed.HasError()) << url << ": " << followed.Error();
        EXPECT_EQ(followed.Text(), "<secure/>") << url;
    }
}

TEST(WebClient, PostSendsTheFormEncodedInOrder) {
    LocalHttpServer server(LocalHttpServer::Scheme::Https);
    server.Serve("POST", "/api/checkUsername", {200, R"({"data":{"msg":"Username valid"}})", "application/json"});
    engine::Log log;
    WebClient client(log, TrustingTestCa());

    std::vector<FormField> fields = {{"username", "Kai Nguyễn"},
                                     {"security_key", "a&b=c+d%e/?"},
                                     {"empty", ""},
                                     {"z", "last"}};
    HttpRequest request = client.PostForm(server.BaseUrl() + "/api/checkUsername", fields);
    ASSERT_TRUE(Finish(client, request));
    EXPECT_FALSE(request.HasError()) << request.Error();
    EXPECT_EQ(request.Status(), 200);
    EXPECT_EQ(request.Text(), R"({"data":{"msg":"Username valid"}})");

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Method, "POST");
    EXPECT_TRUE(seen[0].ContentType.starts_with("application/x-www-form-urlencoded")) << seen[0].ContentType;
    std::vector<std::pair<std::string, std::string>> expected;
    for (auto& f : fields) expected.emplace_back(f.Name, f.Value);
    EXPECT_EQ(seen[0].Form, expected);

    // An error status on a post is a reply too.
    HttpRequest missing = client.PostForm(server.BaseUrl() + "/api/nothing", fields);
    ASSERT_TRUE(Finish(client, missing));
    EXPECT_FALSE(missing.HasError());
    EXPECT_EQ(missing.Status(), 404);
}

TEST(WebClient, PostRefusesPlainHttp) {
    LocalHttpServer server;
    server.Serve("POST", "/api/MemberSignup", {200, "{}"});
    engine::Log log;
    WebClient client(log);
    HttpRequest request = client.PostForm(server.BaseUrl() + "/api/MemberSignup", {{"security_key", "k"}});
    ASSERT_TRUE(Finish(client, request));
    EXPECT_TRUE(request.HasError());
    EXPECT_TRUE(server.Requests().empty());
}

TEST(WebClient, RepliesOverTheSizeCapAreErrors) {
    LocalHttpServer server;
    constexpr std::size_t kCap = 64 * 1024;
    server.Serve("GET", "/exact", {200, std::string(kCap, 'x')});
    server.Serve("GET", "/long", {200, std::string(kCap + 1, 'x')});
    server.Serve("GET", "/long-chunked", {200, std::string(4 * kCap, 'x'), "text/plain", true});
    server.Serve("GET", "/long-404", {404, std::string(kCap + 1, 'x')});
    engine::Log log;
    WebOptions options;
    options.MaxResponseBytes = kCap;
    WebClient client(log, options);

    HttpRequest exact = client.Get(server.BaseUrl() + "/exact");
    ASSERT_TRUE(Finish(client, exact));
    EXPECT_FALSE(exact.HasError()) << exact.Error();
    EXPECT_EQ(exact.Text().size(), kCap);

    for (const char* path : {"/long", "/long-chunked", "/long-404"}) {
        HttpRequest request = client.Get(server.BaseUrl() + path);
        ASSERT_TRUE(Finish(client, request)) << path;
        EXPECT_TRUE(request.HasError()) << path;
        EXPECT_NE(request.Error().find("larger than"), std::string::npos) << path << ": " << request.Error();
        EXPECT_EQ(request.Text(), "") << path;
    }
}

TEST(WebClient, DroppedHandleEndsItsTransfer) {
    LocalHttpServer server;
    server.Serve("GET", "/a", {200, "a"});
    engine::Log log;
    WebClient client(log);
    { HttpRequest dropped = client.Get(server.BaseUrl() + "/a"); }
    HttpRequest kept = client.Get(server.BaseUrl() + "/a");
    EXPECT_EQ(client.ActiveCount(), 2u);
    client.Poll();
    EXPECT_EQ(client.ActiveCount(), 1u);
    ASSERT_TRUE(Finish(client, kept));

    // A request still running when the client goes is done with an error.
    auto gone = std::make_unique<WebClient>(log);
    HttpRequest orphan = gone->Get(server.BaseUrl() + "/a");
    gone.reset();
    EXPECT_TRUE(orphan.IsDone());
    EXPECT_TRUE(orphan.HasError());
}

TEST(Ping, MeasuresTcpConnectTime) {
    LocalHttpServer server;
    engine::Log log;
    WebClient client(log);
    for (std::string address : {"127.0.0.1:" + std::to_string(server.Port()),
                                "localhost:" + std::to_string(server.Port())}) {
        engine::Ping ping = client.StartPing(address);
        EXPECT_FALSE(ping.IsDone());
        EXPECT_LT(ping.Time(), 0);
        ASSERT_TRUE(PollUntil(client, [&] { return ping.IsDone(); })) << address;
        EXPECT_GE(ping.Time(), 0) << address;
        EXPECT_LT(ping.Time(), 2000) << address;
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST(Ping, UnreachableOrMalformedAddressesAreNegative) {
    engine::Log log;
    WebClient client(log);
    test_support::ClosedPort closed;
    std::vector<std::string> addresses = {closed.Address(),
                                          "",
                                          "host:0",
                                          "host:70000",
                                          "host:12ab",
                                          "a b",
                                          "[::1",
                                          "http://127.0.0.1/",
                                          "127.0.0.1/path"};
    for (const auto& address : addresses) {
        engine::Ping ping = client.StartPing(address);
        ASSERT_TRUE(PollUntil(client, [&] { return ping.IsDone(); })) << address;
        EXPECT_LT(ping.Time(), 0) << address;
    }
}

}  // namespace
