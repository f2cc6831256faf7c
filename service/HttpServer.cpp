#include "HttpServer.h"

#include "ServiceRefusal.h"
#include "ServiceRouter.h"
#include "WebPages.h"

#include <httplib.h>
#include <sys/socket.h>

#include <stdexcept>

namespace {

void send(httplib::Response& response, const HttpAnswer& answer)
{
    response.status = answer.status;
    response.set_content(answer.body, answer.contentType.c_str());
}

} // namespace

HttpServer::HttpServer(const ServiceRouter& router, const WebPages& pages, std::function<void(const std::string&)> log)
    : m_server(std::make_unique<httplib::Server>())
{
    m_server->set_payload_max_length(maxBodyBytes);
    // Kept so that bind() can widen its backlog.
    m_server->set_socket_options([this](int socket) {
        httplib::default_socket_options(socket);
        m_listeningSocket = socket;
    });
    // Replies are small and written in several writes; without this, delayed ACKs hold each one back.
    m_server->set_tcp_nodelay(true);
    m_server->Post(".*", [this, &router](const httplib::Request& request, httplib::Response& response) {
        std::string host = request.get_header_value("Host");
        std::string baseUrl = "http://" + (host.empty() ? m_host + ":" + std::to_string(m_port) : host);
        send(response, router.post(request.path, request.body, baseUrl));
    });
    m_server->Get(".*", [&pages](const httplib::Request& request, httplib::Response& response) {
        auto answer = pages.get(request.path, request.get_param_value("id"));
        send(response, answer ? *answer : HttpAnswer { 404, "text/plain; charset=utf-8", "not found\n" });
    });
    // Failures that never reach a handler (a body over the limit, an unknown method) still get
    // a JSON reply the client can read.
    httplib::Server::HandlerWithResponse onError = [log](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        log(request.method + " " + request.path + ": HTTP " + std::to_string(response.status));
        const char* message = response.status == 413 ? "请求数据过大" : "请求的服务不存在";
        send(response, ServiceRouter::errorAnswer(response.status, response.status == 413 ? ErrorCode::BadRequest : ErrorCode::UnknownRequest, message));
        return httplib::Server::HandlerResponse::Handled;
    };
    m_server->set_error_handler(onError);
}

HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port)
{
    m_host = host;
    bool bound = port == 0 ? (m_port = m_server->bind_to_any_port(host)) > 0 : m_server->bind_to_port(host, port);
    if (!bound)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    if (port != 0)
        m_port = port;
    // The HTTP library listens with a backlog of 5: a burst of clients (every student booking as
    // an hour opens) overflows it, and the connections that do not fit are dropped or cut. Linux
    // takes a second listen() on the socket as a new backlog.
    if (::listen(m_listeningSocket, SOMAXCONN) != 0)
        throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(m_port));
    return m_port;
}

void HttpServer::run() { m_server->listen_after_bind(); }

void HttpServer::stop() { m_server->stop(); }
