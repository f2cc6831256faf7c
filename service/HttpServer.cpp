#include "HttpServer.h"

#include "BodyBudget.h"
#include "ConnectionLimiter.h"
#include "HttpConnection.h"
#include "MemoryReserve.h"
#include "ThreadName.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <mutex>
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
        , bodyBudget(limits.maxPendingBodyBytes, limits.maxPendingBodyBytesPerAddress)
        , contexts(this->ioThreads)
        , io(contexts.front().io)
        , acceptor(io)
        , retryTimer(io)
    {
        // Made now, while memory is plenty: sent when there is none.
        HttpConnection::memoryRefusal();
    }
    ~Impl()
    {
        // Started but never waited for (the server went before run() was called).
        for (auto& context : contexts)
            context.io.stop();
        for (auto& thread : threads) {
            if (thread.joinable())
                thread.join();
        }
    }

    // One context per I/O thread, and each connection on one of them: its steps never run at once
    // without a strand. A strand would also cost Asio an allocation in its bookkeeping of every
    // step, where a failed allocation cannot be caught and ends the process.
    struct Context {
        net::io_context io { 1 };
        // Keeps run() going while the context has no connection.
        net::executor_work_guard<net::io_context::executor_type> busy { io.get_executor() };
    };

    net::io_context& nextContext() { return contexts[nextConnection++ % contexts.size()].io; }

    void accept()
    {
        acceptor.async_accept(nextContext(), [this](boost::system::error_code error, tcp::socket socket) {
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
    void serve(net::io_context& context);

    void admit(tcp::socket socket)
    {
        boost::system::error_code error;
        auto peer = socket.remote_endpoint(error);
        if (error)
            return;
        // Memory ran short a moment ago: a new connection is turned away before it costs any.
        if (MemoryReserve::spent()) {
            HttpConnection::sendWithoutWaiting(socket.native_handle(), HttpConnection::memoryRefusal());
            socket.shutdown(tcp::socket::shutdown_both, error);
            return;
        }
        std::string address = peer.address().to_string();
        auto admission = limiter.admit(address);
        if (admission != ConnectionLimiter::Admission::Admitted) {
            static const std::string tooMany = HttpConnection::rawBusyAnswer("服务器连接已满,请稍后再试");
            static const std::string tooManyFromAddress = HttpConnection::rawBusyAnswer("连接过多,请稍后再试");
            const std::string& answer = admission == ConnectionLimiter::Admission::TooMany ? tooMany : tooManyFromAddress;
            HttpConnection::sendWithoutWaiting(socket.native_handle(), answer);
            socket.shutdown(tcp::socket::shutdown_both, error);
            return;
        }
        socket.set_option(tcp::no_delay(true), error);
        try {
            std::make_shared<HttpConnection>(std::move(socket), std::move(address), limits, dispatch, limiter, bodyBudget)->start();
        } catch (const std::bad_alloc&) {
            // Its admission was given back as the connection was destroyed; the socket closes.
            HttpConnection::sendWithoutWaiting(socket.native_handle(), HttpConnection::memoryRefusal());
        }
    }

    HttpLimits limits;
    size_t ioThreads;
    Dispatch dispatch;
    Log log;
    // Before the I/O context: connections still held by it release their count on the way out.
    ConnectionLimiter limiter;
    BodyBudget bodyBudget;
    std::vector<Context> contexts;
    std::atomic<size_t> nextConnection { 0 };
    // The first context's, which also accepts.
    net::io_context& io;
    tcp::acceptor acceptor;
    net::steady_timer retryTimer;
    std::mutex threadsMutex;
    std::vector<std::thread> threads;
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

void HttpServer::Impl::serve(net::io_context& context)
{
    nameThisThread("jx-io");
    for (;;) {
        try {
            context.run();
            return;
        } catch (const std::exception& error) {
            // A step of a connection failed where it could not answer, mostly for want of memory
            // (Asio hands on two such failures of one turn as one "multiple exceptions"): the
            // connection is gone with the step that held it, and the service goes on with the others.
            try {
                log(std::string("a connection was dropped: ") + error.what());
            } catch (const std::bad_alloc&) {
            }
        }
    }
}

void HttpServer::start()
{
    std::lock_guard lock(d->threadsMutex);
    if (!d->threads.empty())
        return;
    for (auto& context : d->contexts)
        d->threads.emplace_back([this, &context] { d->serve(context.io); });
}

void HttpServer::run()
{
    start();
    std::lock_guard lock(d->threadsMutex);
    for (auto& thread : d->threads) {
        if (thread.joinable())
            thread.join();
    }
}

void HttpServer::stop()
{
    for (auto& context : d->contexts)
        context.io.stop();
}

size_t HttpServer::openConnections() const { return d->limiter.open(); }

size_t HttpServer::pendingBodyBytes() const { return d->bodyBudget.taken(); }
