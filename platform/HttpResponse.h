#pragma once
// What came back for one HTTP request. A connection failure is no reply at all: status 0, no body
// and an error text. An HTTP error status (404, 500, ...) is a reply like any other: its status
// and body, and no error.
#include <QByteArray>
#include <QString>

#include <optional>

namespace ui {

struct HttpResponse {
    // The reply's bytes; nullopt when the reply carried none, either because there was no reply
    // or because it was empty (the app treats both alike: "no data").
    std::optional<QByteArray> body;
    // The HTTP status, or 0 when no reply arrived.
    int status = 0;
    // Why the connection failed (refused, timed out, reset ...); empty when it did not.
    QString error;

    bool hasBody() const { return body.has_value(); }
    bool failed() const { return !error.isEmpty(); }
};

}  // namespace ui
