#pragma once

#include "GrowingStringBody.h"
#include "HttpAnswer.h"
#include "HttpLimits.h"
#include "IncomingRequest.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class BodyBudget;
class ConnectionLimiter;

// One client connection, driven by callbacks on the one I/O thread it lives on: it reads a
// request within the limits, hands it on, writes the answer and waits for the next one. While it
// waits it costs a socket and a little memory, never a thread.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    using Reply = std::function<void(HttpAnswer)>;
    using Dispatch = std::function<void(IncomingRequest, Reply)>;

    // The connection was admitted by the limiter under the address; it releases it when it ends.
    // What has arrived of the body it is receiving counts against the budget until it is whole.
    HttpConnection(boost::asio::ip::tcp::socket&& socket, std::string address, const HttpLimits& limits, const Dispatch& dispatch,
        ConnectionLimiter& limiter, BodyBudget& bodyBudget);
    ~HttpConnection();

    void start();

    // A whole HTTP answer 503 with the message, closing the connection, to be sent as it stands.
    static std::string rawBusyAnswer(const char* message);
    // The answer to a request that found no memory, made once beforehand: sending it needs none.
    static const std::string& memoryRefusal();
    // Sends a whole answer made beforehand without waiting and without allocating: it fits the
    // send buffer of a socket that has sent nothing yet, and a peer gone meanwhile raises no signal.
    static void sendWithoutWaiting(int socket, const std::string& answer);

private:
    void readHead();
    void onHead(boost::beast::error_code error);
    void readBody();
    void readBodyPart();
    void onBodyPart(boost::beast::error_code error);
    // Counts what arrived of the body against the budget while the rest is awaited; false when it
    // does not fit.
    bool holdReceivedBody();
    void releaseBody();
    // The bodies being received take all the budget: this one is dropped and refused with 503.
    void refuseForBudget();
    void handle();
    void write(HttpAnswer answer, bool closeAfter);
    void waitForNextRequest();
    // Answers a request that cannot be served and closes the connection.
    void refuse(int status, const char* code, const char* message);
    // Reads errors that end a request: a refusal when the client can still be told, else closing.
    void onReadError(boost::beast::error_code error);
    // Stops sending, then reads and drops what the client still sends for a short while, so
    // that it can read the answer before the connection goes.
    void lingerAndClose();
    void drain();
    void close();
    // Runs a step of the connection; one that finds no memory answers 503 and closes, so that
    // the service goes on.
    template <typename Step>
    void guarded(Step step);
    void refuseForMemory();

    boost::beast::tcp_stream m_stream;
    std::string m_address;
    const HttpLimits& m_limits;
    const Dispatch& m_dispatch;
    ConnectionLimiter& m_limiter;
    BodyBudget& m_bodyBudget;
    size_t m_heldBodyBytes = 0;
    boost::beast::flat_buffer m_buffer;
    std::optional<boost::beast::http::request_parser<GrowingStringBody>> m_parser;
    std::shared_ptr<void> m_response;
    unsigned m_version = 11;
    bool m_keepAlive = true;
    std::array<char, 4096> m_drainBuffer {};
    size_t m_drained = 0;
};
