#include "LocalHttpServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace testsupport {

namespace {

std::string CertsDir() { return GAME_TEST_CERTS_DIR; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

struct LocalHttpServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
};

LocalHttpServer::LocalHttpServer(Scheme scheme) : scheme_(scheme), impl_(std::make_unique<Impl>()) {
    if (scheme == Scheme::Https) {
        std::string cert = CertsDir() + "/server.pem";
        std::string key = CertsDir() + "/server.key";
        impl_->server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    auto& server = *impl_->server;
    EXPECT_TRUE(server.is_valid()) << "test server could not load its certificate from " << CertsDir();
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    server.set_keep_alive_max_count(1);

    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        HttpExchange exchange;
        exchange.Method = req.method;
        exchange.Path = req.path;
        exchange.Target = req.target;
        exchange.ContentType = req.get_header_value("Content-Type");
        exchange.Body = req.body;
        if (exchange.ContentType.starts_with("application/x-www-form-urlencoded")) {
            exchange.Form = DecodeForm(req.body);
        }
        HttpReply reply = Dispatch(exchange);
        res.status = reply.Status;
        if (reply.Status == 301 || reply.Status == 302 || reply.Status == 303 || reply.Status == 307 ||
            reply.Status == 308) {
            res.set_redirect(reply.Body, reply.Status);
        } else if (reply.Chunked) {
            auto body = std::make_shared<std::string>(std::move(reply.Body));
            res.set_chunked_content_provider(reply.ContentType, [body](size_t offset, httplib::DataSink& sink) {
                constexpr size_t kChunk = 16 * 1024;
                if (offset < body->size()) {
                    size_t n = std::min(kChunk, body->size() - offset);
                    if (!sink.write(body->data() + offset, n)) return false;
                }
                if (offset + kChunk >= body->size()) sink.done();
                return true;
            });
        } else {
            res.set_content(reply.Body, reply.ContentType.c_str());
        }
    };
    server.Get(".*", handler);
    server.Post(".*", handler);

    port_ = server.bind_to_any_port("127.0.0.1");
    EXPECT_GT(port_, 0) << "test server could not bind 127.0.0.1";
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() before the loop runs would be missed; wait for it, bounded.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(server.is_running());
}

LocalHttpServer::~LocalHttpServer() {
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LocalHttpServer::BaseUrl() const {
    return std::string(scheme_ == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

void LocalHttpServer::Serve(const std::string& method, const std::string& path, HttpReply reply) {
    Handle(method, path, [reply](const HttpExchange&) { return reply; });
}

void LocalHttpServer::Handle(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_.emplace_back(method + " " + path, std::move(handler));
}

std::vector<HttpExchange> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

HttpReply LocalHttpServer::Dispatch(const HttpExchange& exchange) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(exchange);
        std::string key = exchange.Method + " " + exchange.Path;
        // The latest route for a key wins, so a test can replace a reply.
        for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
            if (it->first == key) {
                handler = it->second;
                break;
            }
        }
    }
    if (!handler) return HttpReply{404, "not found"};
    return handler(exchange);
}

std::string LocalHttpServer::CertificateAuthorityFile() { return CertsDir() + "/ca.pem"; }

std::vector<std::pair<std::string, std::string>> LocalHttpServer::DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string_view rest = body;
    while (!rest.empty()) {
        auto amp = rest.find('&');
        std::string_view part = rest.substr(0, amp);
        auto eq = part.find('=');
        if (eq == std::string_view::npos) {
            out.emplace_back(PercentDecode(part), "");
        } else {
            out.emplace_back(PercentDecode(part.substr(0, eq)), PercentDecode(part.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return out;
}

}  // namespace testsupport
