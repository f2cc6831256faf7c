#include "HttpServer.h"

#include "BodyBudget.h"
#include "ConnectionLimiter.h"
#include "HttpConnection.h"
#include "MemoryReserve.h"
#include "ThreadName.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <sys/socket.h>

#include <new>
#include <thread>
#include <vector>

namespace net = boost::asio;
using tcp = net::ip::tcp;

struct HttpServer::Impl {
    Impl(const HttpLimits& limits, size_t ioThreads, Dispatch dispatch, Log log)
        : limits(limits)
        , ioThreads(std::max<size_t>(ioThreads, 1))
        , dispatch(std::move(dispatch))
        , log(std::move(log))
        , limiter(limits.maxConnections, limits.maxConnectionsPerAddress)
        , bodyBudget(limits.maxPendingBodyBytes)
        , io(static_cast<int>(this->ioThreads))
        , acceptor(io)
        , retryTimer(io)
    {
        // Made now, while memory is plenty: sent when there is none.
        HttpConnection::memoryRefusal();
    }

    void accept()
    {
        acceptor.async_accept(net::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
            if (error == net::error::operation_aborted)
                return;
            if (error) {
                log(std::string("accept failed: ") + error.message());
                // Out of file descriptors: wait a moment rather than spin on the failing accept.
                retryTimer.expires_after(std::chrono::milliseconds(100));
                retryTimer.async_wait([this](boost::system::error_code waited) {
                    if (!waited)
                        accept();
                });
                return;
            }
            admit(std::move(socket));
            accept();
        });
    }

    // Runs the I/O context on this thread until the server stops.
    void serve();

    void admit(tcp::socket socket)
    {
        boost::system::error_code error;
        auto peer = socket.remote_endpoint(error);
        if (error)
            return;
        // Memory ran short a moment ago: a new connection is turned away before it costs any.
        if (MemoryReserve::spent()) {
            const std::string& answer = HttpConnection::memoryRefusal();
            ::send(socket.native_handle(), answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            socket.shutdown(tcp::socket::shutdown_both, error);
            return;
        }
        std::string address = peer.address().to_string();
        auto admission = limiter.admit(address);
        if (admission != ConnectionLimiter::Admission::Admitted) {
            // The whole answer, sent without waiting: a fresh socket's send buffer always has room for it.
            static const std::string tooMany = HttpConnection::rawBusyAnswer("服务器连接已满,请稍后再试");
            static const std::string tooManyFromAddress = HttpConnection::rawBusyAnswer("连接过多,请稍后再试");
            const std::string& answer = admission == ConnectionLimiter::Admission::TooMany ? tooMany : tooManyFromAddress;
            ::send(socket.native_handle(), answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            socket.shutdown(tcp::socket::shutdown_both, error);
            return;
        }
        socket.set_option(tcp::no_delay(true), error);
        try {
            std::make_shared<HttpConnection>(std::move(socket), std::move(address), limits, dispatch, limiter, bodyBudget)->start();
        } catch (const std::bad_alloc&) {
            // Its admission was given back as the connection was destroyed; the socket closes.
            const std::string& answer = HttpConnection::memoryRefusal();
            ::send(socket.native_handle(), answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        }
    }

    HttpLimits limits;
    size_t ioThreads;
    Dispatch dispatch;
    Log log;
    // Before the I/O context: connections still held by it release their count on the way out.
    ConnectionLimiter limiter;
    BodyBudget bodyBudget;
    net::io_context io;
    tcp::acceptor acceptor;
    net::steady_timer retryTimer;
};

HttpServer::HttpServer(const HttpLimits& limits, size_t ioThreads, Dispatch dispatch, Log log)
    : d(std::make_unique<Impl>(limits, ioThreads, std::move(dispatch), std::move(log)))
{
}

HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port)
{
    std::string where = host + ":" + std::to_string(port);
    boost::system::error_code error;
    tcp::resolver resolver(d->io);
    auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error || endpoints.empty())
        throw std::runtime_error("cannot listen on " + where + ": " + (error ? error.message() : "no such address"));
    tcp::endpoint endpoint = endpoints.begin()->endpoint();
    d->acceptor.open(endpoint.protocol());
    // Lets a restarted service take its port back from connections still closing. Unlike port
    // sharing, it never lets two services listen on one address.
    d->acceptor.set_option(tcp::acceptor::reuse_address(true));
    d->acceptor.bind(endpoint, error);
    if (error == net::error::address_in_use)
        throw AddressInUse(where + " is already in use");
    if (error)
        throw std::runtime_error("cannot listen on " + where + ": " + error.message());
    d->acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error)
        throw std::runtime_error("cannot listen on " + where + ": " + error.message());
    d->accept();
    return d->acceptor.local_endpoint().port();
}

void HttpServer::Impl::serve()
{
    nameThisThread("jx-io");
    for (;;) {
        try {
            io.run();
            return;
        } catch (const std::bad_alloc&) {
            // A step of a connection found no memory where it could not answer: the connection is
            // gone with the step that held it, and the service goes on with the others.
            try {
                log("a connection was dropped: out of memory");
            } catch (const std::bad_alloc&) {
            }
        }
    }
}

void HttpServer::run()
{
    std::vector<std::thread> others;
    for (size_t i = 1; i < d->ioThreads; ++i)
        others.emplace_back([this] { d->serve(); });
    d->serve();
    for (auto& thread : others)
        thread.join();
}

void HttpServer::stop() { d->io.stop(); }

size_t HttpServer::openConnections() const { return d->limiter.open(); }

size_t HttpServer::pendingBodyBytes() const { return d->bodyBudget.taken(); }
