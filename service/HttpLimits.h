#pragma once

#include <chrono>
#include <cstddef>

// What one connection may cost the service. Past a limit the client gets an HTTP error with a
// JSON body, or the connection is closed.
struct HttpLimits {
    // The request line and all headers together.
    size_t maxHeaderBytes = 16 * 1024;
    // A body, with a length or chunked. The app's largest request (a day's ten booking items, or
    // feedback at its longest with every character escaped) is under 8 KiB.
    size_t maxBodyBytes = 16 * 1024;
    // The bodies being received, all connections together: each is counted by the bytes of it
    // that arrived, while the rest is awaited. A length that is only announced costs nothing.
    size_t maxPendingBodyBytes = 32 * 1024 * 1024;
    // What of that the bodies from one client address may hold: a few addresses sending bodies
    // and stalling cannot take it all. Phones behind one carrier's address send their bodies
    // whole, mostly with the head, so they seldom hold any.
    size_t maxPendingBodyBytesPerAddress = 1024 * 1024;
    // From the first byte of a request to the end of its head: a total, not restarted at each byte.
    std::chrono::milliseconds headTimeout { std::chrono::seconds(10) };
    // For the whole body once the head is in, and for writing a reply: the app's bodies and
    // replies are a few KiB, so a body that stalls is not waited for long.
    std::chrono::milliseconds bodyTimeout { std::chrono::seconds(10) };
    // How long a kept-alive connection may wait for its next request.
    std::chrono::milliseconds idleTimeout { std::chrono::seconds(30) };
    size_t maxConnections = 10000;
    // Many phones can share one address behind a carrier's NAT, so this is not small.
    size_t maxConnectionsPerAddress = 256;
};
