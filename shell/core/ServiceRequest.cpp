#include "shell/core/ServiceRequest.h"

#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/Log.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestKind.h"
#include "shell/core/RequestsOut.h"
#include "shell/core/SignInRefusal.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"

ServiceRequest::ServiceRequest(const RequestKind& kind)
    : m_path(kind.path),
      m_type(kind.type),
      m_progressText(kind.progressText),
      m_guard(kind.guard),
      m_hidesOverlay(kind.hidesOverlay),
      m_changesData(kind.changesData) {}

ServiceRequest::ServiceRequest(QString path, int type) : m_path(std::move(path)), m_type(type) {}

ServiceRequest::ServiceRequest(QString path, QString type) : m_path(std::move(path)), m_type(std::move(type)) {}

void ServiceRequest::addItem(const ServiceItem& item) { m_items.push_back(item); }

QString ServiceRequest::url() const { return TevTools::getURl() + m_path; }

QByteArray ServiceRequest::body() const { return ServiceBody::write(m_type, m_items); }

ui::HttpRequest ServiceRequest::httpRequest() const {
    ui::HttpRequest request;
    request.method = QStringLiteral("POST");
    request.url = url();
    request.headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
    // The service answers for a person only to that person's sign-in.
    const QString token = SignInStore::signInToken();
    if (!token.isEmpty())
        request.headers.push_back({QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token});
    request.body = body();
    return request;
}

bool ServiceRequest::send(std::shared_ptr<void> sender, ReplyHandler onReply) const {
    return send(std::move(sender), std::move(onReply),
                [](const QString& notice) { OverlayShortcuts::showError(notice); });
}

bool ServiceRequest::send(std::shared_ptr<void> sender, ReplyHandler onReply, StopHandler onStopped) const {
    // A second tap while the first request of a kind that changes data is out would store, delete
    // or decide twice; the screen gets the first request's outcome only.
    std::shared_ptr<RequestsOut::Mark> out;
    if (m_changesData) {
        const QString type = m_type.isString() ? m_type.toString() : QString::number(m_type.toInt());
        out = RequestsOut::take(sender.get(), m_path + QLatin1Char('#') + type);
        if (!out) {
            ui::log(QStringLiteral(">>>> %1 still out: not sent again").arg(m_path));
            return false;
        }
    }
    if (!m_progressText.isEmpty()) OverlayShortcuts::showMessage(m_progressText);
    // The path only: the body may hold a password or the user's own text.
    ui::log(QStringLiteral(">>>> POST %1").arg(m_path));
    ui::HttpClient::shared().send(
        httpRequest(),
        [sender = std::move(sender), onReply = std::move(onReply), onStopped = std::move(onStopped), guard = m_guard,
         hidesOverlay = m_hidesOverlay, path = m_path, out](const ui::HttpResponse& response) {
            // Given back first, so that the completion itself may send the kind again.
            if (out) out->giveBack();
            if (response.failed()) ui::log(QStringLiteral(">>>> %1 failed: %2").arg(path, response.error));
            if (hidesOverlay) OverlayShortcuts::hideHUD();
            if (SignInRefusal::takes(response)) return;
            if (std::optional<QString> notice = guard.stopNotice(response)) {
                if (onStopped) onStopped(*notice);
                return;
            }
            if (onReply) onReply(ServiceReply(response.body));
        });
    return true;
}
