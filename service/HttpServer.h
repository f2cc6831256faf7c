#pragma once

#include <functional>
#include <memory>
#include <string>

class ServiceRouter;
class WebPages;

namespace httplib {
class Server;
}

// The HTTP side: POSTs go to the service router, GETs to the web pages. The only place that
// includes the HTTP library, which keeps the build light.
class HttpServer {
public:
    static constexpr size_t maxBodyBytes = 256 * 1024;

    HttpServer(const ServiceRouter& router, const WebPages& pages, std::function<void(const std::string&)> log);
    ~HttpServer();

    // Binds the address; port 0 takes any free port. Returns the bound port; throws on failure.
    int bind(const std::string& host, int port);
    // Serves until stop(); call after bind().
    void run();
    void stop();

private:
    std::unique_ptr<httplib::Server> m_server;
    std::string m_host;
    int m_port = 0;
    int m_listeningSocket = -1;
};
