#include "platform/web/WebClient.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>

namespace engine {

namespace {

void GlobalInit() {
    // libcurl wants one global init before any handle; later calls are no-ops.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

struct HostPort {
    std::string host;
    int port = 443;
};

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
    return port;
}

// "host", "host:port", "v6:addr" or "[v6:addr]:port". Only host-name and address characters pass,
// since the host goes into a URL.
std::optional<HostPort> ParseAddress(std::string_view address) {
    HostPort out;
    std::string_view host = address;
    if (address.starts_with('[')) {
        auto close = address.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = address.substr(1, close - 1);
        auto rest = address.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':')) return std::nullopt;
            auto port = ParsePort(rest.substr(1));
            if (!port) return std::nullopt;
            out.port = *port;
        }
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
                       c == '.';
            })) {
            return std::nullopt;
        }
        out.host = "[" + std::string(host) + "]";
        return out;
    }
    auto colons = std::count(address.begin(), address.end(), ':');
    if (colons > 1) {
        // A bare IPv6 address.
        if (!std::all_of(address.begin(), address.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' ||
                       c == '.';
            })) {
            return std::nullopt;
        }
        out.host = "[" + std::string(address) + "]";
        return out;
    }
    if (colons == 1) {
        auto colon = address.find(':');
        host = address.substr(0, colon);
        auto port = ParsePort(address.substr(colon + 1));
        if (!port) return std::nullopt;
        out.port = *port;
    }
    if (host.empty() || host.size() > 253 || !std::all_of(host.begin(), host.end(), IsHostChar)) return std::nullopt;
    out.host = std::string(host);
    return out;
}

bool IsHttps(std::string_view url) {
    std::string lowered(url.substr(0, std::min<std::size_t>(url.size(), 8)));
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered == "https://";
}

}  // namespace

WebOptions WebOptions::FromSettings(const Settings& settings) {
    WebOptions options;
    options.CaFile = settings.Get(setting::HttpsCaFile);
    return options;
}

struct WebClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest::State> http;
    std::shared_ptr<Ping::State> ping;
    std::string body;      // reply body as it arrives
    std::string postData;  // kept alive while the transfer runs
    std::size_t cap = 0;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
    }

    // Nobody holds a handle any more.
    bool Abandoned() const {
        if (http) return http.use_count() == 1;
        if (ping) return ping.use_count() == 1;
        return true;
    }
};

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<WebClient::Transfer*>(user);
    size_t bytes = size * count;
    if (bytes > transfer.cap - transfer.body.size()) {
        transfer.overCap = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    transfer.body.append(data, bytes);
    return bytes;
}

}  // namespace

WebClient::WebClient(Log& log, WebOptions options) : log_(log), options_(std::move(options)) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) log_.Error("web: cannot create the HTTP client; every request will fail");
    if (!options_.CaFile.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(options_.CaFile, ec)) {
            log_.Error("web: certificate authority file '{}' not found; HTTPS requests will fail", options_.CaFile);
        }
    }
}

WebClient::~WebClient() {
    for (auto& transfer : transfers_) {
        if (multi_ != nullptr) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
        if (transfer->http) {
            transfer->http->done = true;
            transfer->http->error = "request cancelled";
        }
        if (transfer->ping) transfer->ping->done = true;
    }
    transfers_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

namespace {

// Options every transfer shares: verified TLS, bounded time, no signals.
void CommonOptions(CURL* easy, const WebOptions& options, char* errorText) {
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.ConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.TimeoutMs);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.CaFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.CaFile.c_str());
}

}  // namespace

HttpRequest WebClient::Get(std::string_view url) {
    auto transfer = std::make_unique<Transfer>();
    transfer->http = std::make_shared<HttpRequest::State>();
    HttpRequest handle(transfer->http);
    transfer->easy = curl_easy_init();
    if (transfer->easy != nullptr) {
        CURL* easy = transfer->easy;
        CommonOptions(easy, options_, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_URL, std::string(url).c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // A request begun on https stays on it: a redirect may never lead it down to plain http.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(url) ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    Start(std::move(transfer));
    return handle;
}

HttpRequest WebClient::PostForm(std::string_view url, const std::vector<FormField>& fields) {
    auto transfer = std::make_unique<Transfer>();
    transfer->http = std::make_shared<HttpRequest::State>();
    HttpRequest handle(transfer->http);
    if (!IsHttps(url)) {
        transfer->http->done = true;
        transfer->http->error = "form posts need an https address";
        return handle;
    }
    transfer->easy = curl_easy_init();
    if (transfer->easy != nullptr) {
        CURL* easy = transfer->easy;
        CommonOptions(easy, options_, transfer->errorText);
        transfer->postData = EncodeForm(fields);
        curl_easy_setopt(easy, CURLOPT_URL, std::string(url).c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postData.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postData.size()));
    }
    Start(std::move(transfer));
    return handle;
}

Ping WebClient::StartPing(std::string_view address) {
    auto transfer = std::make_unique<Transfer>();
    transfer->ping = std::make_shared<Ping::State>();
    Ping handle(transfer->ping);
    auto target = ParseAddress(address);
    if (!target) {
        log_.Warning("web: cannot ping '{}': not a host, host:port or [address]:port", address);
        transfer->ping->done = true;
        return handle;
    }
    transfer->easy = curl_easy_init();
    if (transfer->easy != nullptr) {
        CURL* easy = transfer->easy;
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        std::string url = "http://" + target->host + ":" + std::to_string(target->port) + "/";
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
        curl_easy_setopt(easy, CURLOPT_PROXY, "");  // the address itself, never a proxy
        curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.PingTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.PingTimeoutMs);
    }
    Start(std::move(transfer));
    return handle;
}

void WebClient::Start(std::unique_ptr<Transfer> transfer) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    if (transfer->easy == nullptr || multi == nullptr) {
        log_.Error("web: cannot start a request");
        if (transfer->http) {
            transfer->http->done = true;
            transfer->http->error = "cannot start the request";
        }
        if (transfer->ping) transfer->ping->done = true;
        return;
    }
    transfer->cap = options_.MaxResponseBytes;
    curl_easy_setopt(transfer->easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(transfer->easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(transfer->easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.MaxResponseBytes));
    if (CURLMcode code = curl_multi_add_handle(multi, transfer->easy); code != CURLM_OK) {
        log_.Error("web: cannot start a request: {}", curl_multi_strerror(code));
        if (transfer->http) {
            transfer->http->done = true;
            transfer->http->error = "cannot start the request";
        }
        if (transfer->ping) transfer->ping->done = true;
        return;
    }
    transfers_.push_back(std::move(transfer));
}

void WebClient::Poll() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    if (multi == nullptr) return;

    // Requests nobody waits for any more are dropped, not finished.
    std::erase_if(transfers_, [multi](const std::unique_ptr<Transfer>& transfer) {
        if (!transfer->Abandoned()) return false;
        curl_multi_remove_handle(multi, transfer->easy);
        return true;
    });

    int running = 0;
    if (CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
        log_.Error("web: {}", curl_multi_strerror(code));
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        int result = static_cast<int>(message->data.result);
        curl_multi_remove_handle(multi, message->easy_handle);
        if (transfer == nullptr) continue;
        Finish(*transfer, result);
        std::erase_if(transfers_, [transfer](const std::unique_ptr<Transfer>& t) { return t.get() == transfer; });
    }
}

std::size_t WebClient::ActiveCount() const { return transfers_.size(); }

void WebClient::Finish(Transfer& transfer, int result) {
    auto code = static_cast<CURLcode>(result);
    if (transfer.ping) {
        auto& ping = *transfer.ping;
        ping.done = true;
        ping.time = -1;
        if (code == CURLE_OK) {
            curl_off_t connect = 0;
            curl_off_t lookup = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_CONNECT_TIME_T, &connect);
            curl_easy_getinfo(transfer.easy, CURLINFO_NAMELOOKUP_TIME_T, &lookup);
            ping.time = static_cast<int>(std::max<curl_off_t>(0, connect - lookup) / 1000);
        }
        return;
    }
    auto& http = *transfer.http;
    http.done = true;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    http.status = status;
    if (code == CURLE_OK) {
        http.text = std::move(transfer.body);
        return;
    }
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        http.error = "reply larger than " + std::to_string(options_.MaxResponseBytes) + " bytes";
    } else if (transfer.errorText[0] != '\0') {
        http.error = transfer.errorText;
    } else {
        http.error = curl_easy_strerror(code);
    }
}

std::string EncodeForm(const std::vector<FormField>& fields) {
    auto escape = [](const std::string& text) {
        std::string out;
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (unsigned char c : text) {
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_' || c == '~';
            if (plain) {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
        }
        return out;
    };
    std::string out;
    for (const auto& field : fields) {
        if (!out.empty()) out += '&';
        out += escape(field.Name);
        out += '=';
        out += escape(field.Value);
    }
    return out;
}

}  // namespace engine
