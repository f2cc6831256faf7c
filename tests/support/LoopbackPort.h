#pragma once
// Loopback ports for tests that need one free (to start a server on) or one where a connection
// is refused (to see the app without a network).
#include <QString>

// A port of 127.0.0.1 that nobody listens on right now: the system hands out a free one, which is
// given back at once. Throws std::runtime_error when the system has none.
int freeLoopbackPort();

// "http://127.0.0.1:<port>", no trailing slash: what the app's base address setting looks like.
QString loopbackAddress(int port);

// The loopback address of a port that was free a moment ago: a connection there is refused.
QString addressWithoutServer();
