#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A request the server received.
struct HttpExchange {
    std::string Method;
    std::string Path;    // without the query
    std::string Target;  // path and query as sent
    std::string ContentType;
    std::string Body;
    // Fields of a form body (application/x-www-form-urlencoded), decoded, in the order sent.
    std::vector<std::pair<std::string, std::string>> Form;
};

struct HttpReply {
    int Status = 200;
    // For a redirect (301, 302, 303, 307, 308), the address it sends the client to.
    std::string Body;
    std::string ContentType = "text/plain";
    // Sent in chunks without a length, so the client cannot know the size in advance.
    bool Chunked = false;
};

// An HTTP or HTTPS server on 127.0.0.1 and a free port, for tests. Routes are set by method and
// path; any other request gets 404 "not found". Handlers run on the server's threads. HTTPS uses the
// test certificate under tests/support/certs, which CertificateAuthorityFile() trusts.
class LocalHttpServer {
public:
    enum class Scheme { Http, Https };
    using Handler = std::function<HttpReply(const HttpExchange&)>;

    explicit LocalHttpServer(Scheme scheme = Scheme::Http);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    std::string BaseUrl() const;

    // method: "GET" or "POST".
    void Serve(const std::string& method, const std::string& path, HttpReply reply);
    void Handle(const std::string& method, const std::string& path, Handler handler);

    std::vector<HttpExchange> Requests() const;

    // PEM file of the test certificate authority that signed the server's certificate.
    static std::string CertificateAuthorityFile();

    // Percent-decodes a form body ("a=1&b=x+y") into its fields, in order.
    static std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body);

private:
    struct Impl;
    HttpReply Dispatch(const HttpExchange& exchange);

    Scheme scheme_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Handler>> routes_;  // "GET /path" -> handler
    std::vector<HttpExchange> requests_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
