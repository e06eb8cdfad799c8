#pragma once

#include "platform/web/HttpRequest.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class Settings;

struct WebOptions {
    // PEM file of the certificate authorities HTTPS trusts; empty: the system's bundle. Certificates
    // and host names are always verified.
    std::string CaFile;
    // Longest reply body kept; a longer reply ends the request with an error.
    std::size_t MaxResponseBytes = 16 * 1024 * 1024;
    long ConnectTimeoutMs = 15'000;
    // Whole request, connection included.
    long TimeoutMs = 60'000;
    // A ping that has not connected by then fails.
    long PingTimeoutMs = 5'000;

    // Defaults, with CaFile from the setting "HttpsCaFile".
    static WebOptions FromSettings(const Settings& settings);
};

// HTTP for the game: GET of a text, HTTPS form posts and pings, all through one libcurl multi
// handle. Nothing blocks: requests progress only inside Poll(), which the World calls once a frame
// (tests call it directly), and their handles are filled in there.
class WebClient {
public:
    explicit WebClient(Log& log, WebOptions options = {});
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // GET of an http or https address; follows up to five redirects, only to https when the
    // address is https.
    HttpRequest Get(std::string_view url);
    // POST of a form (application/x-www-form-urlencoded, fields in order) to an https address. Form
    // posts carry account data, so a plain http address is refused with an error.
    HttpRequest PostForm(std::string_view url, const std::vector<FormField>& fields);
    // Time of a TCP connection to "host", "host:port" or "[v6-address]:port" (port 443 when none is
    // given): the stand-in for an ICMP ping, which needs privileges.
    Ping StartPing(std::string_view address);

    // Moves every request on without waiting, and fills in the handles of those that ended.
    void Poll();
    // Requests still running.
    std::size_t ActiveCount() const;

    const WebOptions& Options() const { return options_; }

    // One running request; opaque outside the client.
    struct Transfer;

private:
    void Start(std::unique_ptr<Transfer> transfer);
    void Finish(Transfer& transfer, int result);

    Log& log_;
    WebOptions options_;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// "a=1&b=x%20y": names and values percent-encoded, in order.
std::string EncodeForm(const std::vector<FormField>& fields);

}  // namespace engine
