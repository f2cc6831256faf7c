#pragma once
// A server whose connection breaks off in the middle of the reply: it promises more bytes than it
// sends and hangs up, so the client gets part of a body and a connection error together. It runs
// on the main thread; the run loop's wait for the reply serves it.
#include <QByteArray>
#include <QString>

#include <memory>

class BreakingOffServer {
public:
    explicit BreakingOffServer(QByteArray partialBody);
    ~BreakingOffServer();
    BreakingOffServer(const BreakingOffServer&) = delete;
    BreakingOffServer& operator=(const BreakingOffServer&) = delete;

    bool isListening() const;
    QString baseAddress() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
