#include "HttpConnection.h"

#include "BodyBudget.h"
#include "ConnectionLimiter.h"
#include "MemoryReserve.h"
#include "ServiceRefusal.h"
#include "ServiceRouter.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <sys/socket.h>

#include <new>

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

namespace {

// How long and how much a closing connection keeps reading what the client still sends.
constexpr auto lingerTime = std::chrono::seconds(2);
constexpr size_t maxLingerBytes = 16 * 1024 * 1024;
// What a kept-alive connection reads at most while it waits for the next request.
constexpr size_t firstReadBytes = 4096;

} // namespace

std::string HttpConnection::rawBusyAnswer(const char* message)
{
    std::string body = ServiceRouter::errorAnswer(503, ErrorCode::ServerFault, message).body;
    return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json; charset=utf-8\r\nRetry-After: 1\r\nConnection: close\r\n"
           "Content-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string& HttpConnection::memoryRefusal()
{
    static const std::string answer = rawBusyAnswer("服务器繁忙,请稍后再试");
    return answer;
}

void HttpConnection::sendWithoutWaiting(int socket, const std::string& answer)
{
    ::send(socket, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

template <typename Step>
void HttpConnection::guarded(Step step)
{
    try {
        step();
    } catch (const std::bad_alloc&) {
        refuseForMemory();
    }
}

void HttpConnection::refuseForMemory()
{
    // Nothing of an answer has gone out yet: the whole refusal fits a socket's send buffer.
    m_parser.reset();
    m_response.reset();
    sendWithoutWaiting(m_stream.socket().native_handle(), memoryRefusal());
    close();
}

HttpConnection::HttpConnection(net::ip::tcp::socket&& socket, std::string address, const HttpLimits& limits, const Dispatch& dispatch,
    ConnectionLimiter& limiter, BodyBudget& bodyBudget)
    : m_stream(std::move(socket))
    , m_address(std::move(address))
    , m_limits(limits)
    , m_dispatch(dispatch)
    , m_limiter(limiter)
    , m_bodyBudget(bodyBudget)
    // Room for a whole head and one read more; the body goes to its own string.
    , m_buffer(limits.maxHeaderBytes + 64 * 1024)
{
}

HttpConnection::~HttpConnection()
{
    releaseBody();
    m_limiter.release(m_address);
}

void HttpConnection::start()
{
    net::dispatch(m_stream.get_executor(), [self = shared_from_this()] { self->guarded([&] { self->readHead(); }); });
}

void HttpConnection::readHead()
{
    m_parser.emplace();
    m_parser->header_limit(static_cast<std::uint32_t>(m_limits.maxHeaderBytes));
    m_parser->body_limit(m_limits.maxBodyBytes);
    // One deadline for the whole head: a client sending a byte now and then does not renew it.
    m_stream.expires_after(m_limits.headTimeout);
    http::async_read_header(m_stream, m_buffer, *m_parser, [self = shared_from_this()](beast::error_code error, size_t) {
        self->guarded([&] { self->onHead(error); });
    });
}

void HttpConnection::onReadError(beast::error_code error)
{
    if (error == http::error::header_limit)
        return refuse(431, ErrorCode::BadRequest, "请求头过大");
    if (error == http::error::body_limit)
        return refuse(413, ErrorCode::BadRequest, "请求数据过大");
    if (error.category() == http::make_error_code(http::error::bad_target).category() && error != http::error::end_of_stream
        && error != http::error::partial_message)
        return refuse(400, ErrorCode::BadRequest, "请求格式错误");
    // The client went away, or a deadline passed (the stream is already closed then).
    close();
}

void HttpConnection::onHead(beast::error_code error)
{
    if (error)
        return onReadError(error);
    const auto& request = m_parser->get();
    m_version = request.version();
    m_keepAlive = request.keep_alive();
    if (request.target().empty() || request.target().front() != '/')
        return refuse(400, ErrorCode::BadRequest, "请求地址错误");
    // Without a length the end of the body cannot be told from a stalled client.
    if (request.method() == http::verb::post && !m_parser->content_length() && !m_parser->chunked())
        return refuse(411, ErrorCode::BadRequest, "请求缺少数据长度");
    if (m_parser->is_done())
        return handle();
    if (beast::iequals(request[http::field::expect], "100-continue")) {
        static const std::string proceed = "HTTP/1.1 100 Continue\r\n\r\n";
        m_stream.expires_after(m_limits.bodyTimeout);
        return net::async_write(m_stream, net::buffer(proceed), [self = shared_from_this()](beast::error_code error, size_t) {
            if (error)
                return self->close();
            self->guarded([&] { self->readBody(); });
        });
    }
    readBody();
}

void HttpConnection::readBody()
{
    // One deadline for the whole body: a client sending a byte now and then does not renew it.
    m_stream.expires_after(m_limits.bodyTimeout);
    readBodyPart();
}

void HttpConnection::readBodyPart()
{
    http::async_read_some(m_stream, m_buffer, *m_parser, [self = shared_from_this()](beast::error_code error, size_t) {
        self->guarded([&] { self->onBodyPart(error); });
    });
}

void HttpConnection::onBodyPart(beast::error_code error)
{
    if (error)
        return onReadError(error);
    if (m_parser->is_done())
        return handle();
    if (!holdReceivedBody())
        return refuseForBudget();
    readBodyPart();
}

bool HttpConnection::holdReceivedBody()
{
    // The body so far and what is read but not yet parsed; what is only announced costs nothing.
    size_t received = m_parser->get().body().size() + m_buffer.size();
    if (received > m_heldBodyBytes && !m_bodyBudget.take(m_address, received - m_heldBodyBytes))
        return false;
    if (received < m_heldBodyBytes)
        m_bodyBudget.giveBack(m_address, m_heldBodyBytes - received);
    m_heldBodyBytes = received;
    return true;
}

void HttpConnection::releaseBody()
{
    m_bodyBudget.giveBack(m_address, m_heldBodyBytes);
    m_heldBodyBytes = 0;
}

void HttpConnection::refuseForBudget()
{
    // What arrived goes now, not after the answer.
    m_parser.reset();
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    releaseBody();
    m_keepAlive = false;
    auto answer = ServiceRouter::errorAnswer(503, ErrorCode::ServerFault, "服务器繁忙,请稍后再试");
    answer.headers.emplace_back("Retry-After", "1");
    write(std::move(answer), true);
}

void HttpConnection::handle()
{
    // Memory ran short a moment ago: a new request is refused before it costs any.
    if (MemoryReserve::spent())
        return refuseForMemory();
    auto& request = m_parser->get();
    IncomingRequest incoming;
    incoming.method = std::string(request.method_string());
    std::string_view target(request.target().data(), request.target().size());
    size_t question = target.find('?');
    incoming.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos)
        incoming.query = std::string(target.substr(question + 1));
    incoming.body = std::move(request.body());
    releaseBody();
    incoming.context.clientAddress = m_address;
    for (const auto& field : request)
        incoming.context.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    m_parser.reset();
    // The service's own work has no deadline of the client's.
    m_stream.expires_never();
    m_dispatch(std::move(incoming), [self = shared_from_this()](HttpAnswer answer) {
        try {
            net::post(self->m_stream.get_executor(), [self, answer = std::move(answer)]() mutable {
                self->guarded([&] { self->write(std::move(answer), !self->m_keepAlive); });
            });
        } catch (const std::bad_alloc&) {
            // On the service's thread, while no operation of the connection runs: it is answered
            // from here and closes as the last holder lets it go.
            sendWithoutWaiting(self->m_stream.socket().native_handle(), memoryRefusal());
            ::shutdown(self->m_stream.socket().native_handle(), SHUT_RDWR);
        }
    });
}

void HttpConnection::write(HttpAnswer answer, bool closeAfter)
{
    auto response = std::make_shared<http::response<http::string_body>>();
    response->version(m_version);
    response->result(static_cast<unsigned>(answer.status));
    response->set(http::field::server, "jiaxiao-service");
    response->set(http::field::content_type, answer.contentType);
    for (const auto& [name, value] : answer.headers)
        response->set(name, value);
    response->keep_alive(!closeAfter);
    response->body() = std::move(answer.body);
    response->prepare_payload();
    m_response = response;
    // A client that does not read its answer is not waited for without end either.
    m_stream.expires_after(m_limits.bodyTimeout);
    http::async_write(m_stream, *response, [self = shared_from_this(), closeAfter](beast::error_code error, size_t) {
        self->m_response.reset();
        if (error)
            return self->close();
        if (closeAfter)
            return self->lingerAndClose();
        self->guarded([&] { self->waitForNextRequest(); });
    });
}

void HttpConnection::waitForNextRequest()
{
    // A request sent right behind the last one is already here.
    if (m_buffer.size() > 0)
        return readHead();
    m_stream.expires_after(m_limits.idleTimeout);
    m_stream.async_read_some(m_buffer.prepare(firstReadBytes), [self = shared_from_this()](beast::error_code error, size_t bytes) {
        if (error)
            return self->close();
        self->m_buffer.commit(bytes);
        self->guarded([&] { self->readHead(); });
    });
}

void HttpConnection::refuse(int status, const char* code, const char* message)
{
    m_keepAlive = false;
    write(ServiceRouter::errorAnswer(status, code, message), true);
}

void HttpConnection::lingerAndClose()
{
    beast::error_code ignored;
    m_stream.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    m_stream.expires_after(lingerTime);
    drain();
}

void HttpConnection::drain()
{
    m_stream.async_read_some(net::buffer(m_drainBuffer), [self = shared_from_this()](beast::error_code error, size_t bytes) {
        self->m_drained += bytes;
        if (error || self->m_drained > maxLingerBytes)
            return self->close();
        self->drain();
    });
}

void HttpConnection::close()
{
    beast::error_code ignored;
    m_stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    m_stream.close();
}
