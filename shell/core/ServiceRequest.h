#pragma once
// One call of the schools' web service, as every request kind makes it.
//
// A POST to the service base address followed by the kind's path literal (case and final slash
// kept), with the header "Content-Type: application/json", and "Authorization: Bearer <token>"
// while someone is signed in, and the body
// {"type": N, "data": [item, ...]}, "type" first and each item's keys in the order given, with
// user text escaped (ServiceBody), pretty-printed. Every item value is a text.
//
// Sending shows the kind's progress message, if it has one; the completion hides the overlay
// (unless the kind keeps it), applies the kind's guard and hands the reply to the screen. A reply
// that refuses the sign-in itself (HTTP 401: none, lapsed or unknown) never reaches the screen:
// the service's message shows as an error notice and the stored sign-in is forgotten. The
// request holds its sender until the completion has run; nothing cancels or repeats it.
//
// A kind that changes data is sent once at a time per sender: while the sender's request of that
// kind is out, sending another of the kind does nothing (no progress message, nothing on the wire,
// no completion), whether or not a progress message holds the screen's touches meanwhile.
#include "shell/core/ReplyGuard.h"
#include "shell/core/ServiceBody.h"
#include "shell/core/ServiceReply.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {
struct HttpRequest;
}

struct RequestKind;

class ServiceRequest {
public:
    using ReplyHandler = std::function<void(const ServiceReply&)>;
    // Gets the guard's notice when the guard stopped the reply.
    using StopHandler = std::function<void(const QString& notice)>;

    // A request of a kind of the request index: its path, type, progress text and guard.
    explicit ServiceRequest(const RequestKind& kind);
    ServiceRequest(QString path, int type);
    // The booking submission sends its type as a text.
    ServiceRequest(QString path, QString type);

    void addItem(const ServiceItem& item);

    // Shown with OverlayShortcuts::showMessage just before sending; none by default.
    void setProgressText(const QString& text) { m_progressText = text; }
    // Unguarded by default.
    void setGuard(const ReplyGuard& guard) { m_guard = guard; }
    // Three kinds leave the overlay as it is when their reply arrives.
    void setHidesOverlay(bool hides) { m_hidesOverlay = hides; }

    const QString& path() const { return m_path; }
    QString url() const;
    QByteArray body() const;
    ui::HttpRequest httpRequest() const;

    // Sends the request. `sender` (the screen) stays alive until the completion has run;
    // `onReply` runs on the main run loop only when the reply passes the guard. False, and nothing
    // sent, when the kind changes data and the sender's request of the kind is still out.
    bool send(std::shared_ptr<void> sender, ReplyHandler onReply) const;
    // The same, for a sender that changed its screen before the reply (a row taken out at once):
    // when the guard stops the reply, `onStopped` gets the guard's notice instead of it showing,
    // to undo the change and show the notice itself, or not when the screen is gone.
    bool send(std::shared_ptr<void> sender, ReplyHandler onReply, StopHandler onStopped) const;

private:
    QString m_path;
    QJsonValue m_type;
    std::vector<ServiceItem> m_items;
    QString m_progressText;
    ReplyGuard m_guard = ReplyGuard::unguarded();
    bool m_hidesOverlay = true;
    bool m_changesData = false;
};
