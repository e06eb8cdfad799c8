// websocketpp 0.8 speaks asio's older names, which the project's build turns off.
#undef ASIO_NO_DEPRECATED

#include "platform/realtime/WebSocketLink.h"

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <asio/steady_timer.hpp>

#include <thread>

namespace engine::realtime {

namespace {
using Client = websocketpp::client<websocketpp::config::asio_client>;
}

struct WebSocketLink::Impl {
    Handlers handlers;
    Client client;
    websocketpp::connection_hdl connection;
    bool open = false;
    bool reported = true;  // Closed was reported for the last Open
    std::chrono::milliseconds pingEvery{0};
    std::chrono::milliseconds silentLimit{0};
    std::chrono::steady_clock::time_point lastHeard;
    std::unique_ptr<asio::steady_timer> keepAlive;
    std::thread thread;

    void Heard() { lastHeard = std::chrono::steady_clock::now(); }

    void ReportClosed(const std::string& reason, int code) {
        open = false;
        connection.reset();
        if (keepAlive) keepAlive->cancel();
        if (reported) return;
        reported = true;
        if (handlers.Closed) handlers.Closed(reason, code);
    }
};

WebSocketLink::WebSocketLink(Handlers handlers, std::size_t maxMessageBytes) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.handlers = std::move(handlers);
    s.client.clear_access_channels(websocketpp::log::alevel::all);
    s.client.clear_error_channels(websocketpp::log::elevel::all);
    s.client.init_asio();
    s.client.start_perpetual();
    s.client.set_max_message_size(maxMessageBytes);
    s.client.set_open_handshake_timeout(5000);
    s.client.set_close_handshake_timeout(2000);
    // Game messages are small and want to leave at once.
    s.client.set_socket_init_handler([](websocketpp::connection_hdl, asio::ip::tcp::socket& socket) {
        std::error_code ec;
        socket.set_option(asio::ip::tcp::no_delay(true), ec);
    });
    s.client.set_open_handler([this](websocketpp::connection_hdl) {
        impl_->open = true;
        impl_->Heard();
        ScheduleKeepAlive();
        if (impl_->handlers.Opened) impl_->handlers.Opened();
    });
    s.client.set_message_handler([this](websocketpp::connection_hdl, Client::message_ptr message) {
        impl_->Heard();
        if (impl_->handlers.Message) impl_->handlers.Message(message->get_payload());
    });
    s.client.set_pong_handler([this](websocketpp::connection_hdl, std::string) { impl_->Heard(); });
    s.client.set_ping_handler([this](websocketpp::connection_hdl, std::string) {
        impl_->Heard();
        return true;  // answered with a pong
    });
    s.client.set_fail_handler([this](websocketpp::connection_hdl hdl) {
        std::error_code ec;
        auto con = impl_->client.get_con_from_hdl(hdl, ec);
        impl_->ReportClosed(con ? con->get_ec().message() : std::string("the connection failed"), 0);
    });
    s.client.set_close_handler([this](websocketpp::connection_hdl hdl) {
        std::error_code ec;
        auto con = impl_->client.get_con_from_hdl(hdl, ec);
        std::string reason = con ? con->get_remote_close_reason() : std::string();
        int code = con ? static_cast<int>(con->get_remote_close_code()) : 0;
        if (reason.empty() && con) reason = websocketpp::close::status::get_string(con->get_remote_close_code());
        impl_->ReportClosed(reason, code);
    });
    s.thread = std::thread([this] { impl_->client.run(); });
}

WebSocketLink::~WebSocketLink() {
    Impl& s = *impl_;
    Post([this] {
        impl_->handlers = {};
        Close(websocketpp::close::status::going_away, "the client is leaving");
        impl_->client.stop_perpetual();
    });
    s.thread.join();
}

void WebSocketLink::KeepAlive(std::chrono::milliseconds pingEvery, std::chrono::milliseconds silentLimit) {
    impl_->pingEvery = pingEvery;
    impl_->silentLimit = silentLimit;
}

void WebSocketLink::ScheduleKeepAlive() {
    Impl& s = *impl_;
    if (s.pingEvery.count() <= 0 || s.silentLimit.count() <= 0) return;
    if (!s.keepAlive) s.keepAlive = std::make_unique<asio::steady_timer>(s.client.get_io_service());
    s.keepAlive->expires_after(s.pingEvery);
    s.keepAlive->async_wait([this, watched = s.connection](const std::error_code& error) {
        Impl& s = *impl_;
        if (error || !s.open || watched.owner_before(s.connection) || s.connection.owner_before(watched)) return;
        if (std::chrono::steady_clock::now() - s.lastHeard > s.silentLimit) {
            // Nothing came back, not even a pong: the peer is gone though the socket never closed.
            std::error_code ec;
            auto con = s.client.get_con_from_hdl(s.connection, ec);
            s.ReportClosed("the server has been silent for more than " + std::to_string(s.silentLimit.count()) + " ms", 0);
            if (con) con->terminate(ec);
            return;
        }
        std::error_code ec;
        s.client.ping(s.connection, std::string(), ec);
        ScheduleKeepAlive();
    });
}

void WebSocketLink::Post(std::function<void()> job) {
    asio::post(impl_->client.get_io_service(), std::move(job));
}

void WebSocketLink::Open(const std::string& url) {
    Impl& s = *impl_;
    if (!s.reported) return;
    std::error_code ec;
    Client::connection_ptr con = s.client.get_connection(url, ec);
    s.reported = false;
    if (ec) return s.ReportClosed(ec.message(), 0);
    s.connection = con->get_handle();
    s.client.connect(con);
}

void WebSocketLink::Send(const std::string& bytes) {
    Impl& s = *impl_;
    if (!s.open) return;
    std::error_code ec;
    s.client.send(s.connection, bytes, websocketpp::frame::opcode::binary, ec);
}

void WebSocketLink::Close(int code, const std::string& reason) {
    Impl& s = *impl_;
    if (s.connection.expired()) return;
    std::error_code ec;
    auto con = s.client.get_con_from_hdl(s.connection, ec);
    if (!con) return;
    if (con->get_state() == websocketpp::session::state::connecting) {
        con->terminate(ec);
    } else {
        s.client.close(s.connection, static_cast<websocketpp::close::status::value>(code), reason, ec);
    }
    if (ec) con->terminate(ec);
}

bool WebSocketLink::IsOpen() const { return impl_->open; }

}  // namespace engine::realtime
