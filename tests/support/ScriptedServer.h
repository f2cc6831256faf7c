#pragma once
// A small HTTP server on loopback for tests: it answers canned bodies per path and records every
// request, so a test can send the odd replies a real service never would (no body, a body that
// is not JSON, "err" as a number) and check exactly what the client sent.
//
// It listens on an ephemeral port of 127.0.0.1 from construction until destruction, on a thread
// of its own; answers and records are guarded, so the test thread may read them at any time.
// Replies may be held back until the test lets them go.
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class ScriptedServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;  // an empty body is a reply without data
        QByteArray contentType = "application/json";
    };

    struct Request {
        QByteArray method;
        QString path;                              // without the query
        QList<std::pair<QString, QString>> query;  // decoded
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // The value of a header, by case-insensitive name; null when it was not sent.
        QByteArray header(const QByteArray& name) const;
        int headerCount(const QByteArray& name) const;
    };

    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>", no trailing slash: what the app's base address setting looks like.
    QString baseAddress() const;

    // Every later request to `path` (any method) gets this answer. A path without an answer gets
    // 404 with no body.
    void answer(const QString& path, const Answer& answer);
    void answerJson(const QString& path, const QByteArray& body) { answer(path, Answer{200, body}); }

    // Holds every reply from now on until releaseReplies(): a request is recorded as it arrives
    // and answered only once released, so a test can act while a reply is late.
    void holdReplies();
    // Answers the held requests, and every later one at once.
    void releaseReplies();
    // Pumps the app's events until `count` requests in all have come (at most 20 s); false when
    // they did not. A request whose reply is held brings the app's loop no event that would let
    // RunLoop::runUntil look again.
    bool awaitRequests(int count) const;

    QList<Request> requests() const;
    int requestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
