#include "shell/core/ServiceRequest.h"

#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/Log.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestKind.h"
#include "shell/core/SignInRefusal.h"
#include "shell/core/SignInStore.h"
#include "shell/core/TevTools.h"

ServiceRequest::ServiceRequest(const RequestKind& kind)
    : m_path(kind.path),
      m_type(kind.type),
      m_progressText(kind.progressText),
      m_guard(kind.guard),
      m_hidesOverlay(kind.hidesOverlay) {}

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

void ServiceRequest::send(std::shared_ptr<void> sender, ReplyHandler onReply) const {
    send(std::move(sender), std::move(onReply), [](const QString& notice) { OverlayShortcuts::showError(notice); });
}

void ServiceRequest::send(std::shared_ptr<void> sender, ReplyHandler onReply, StopHandler onStopped) const {
    if (!m_progressText.isEmpty()) OverlayShortcuts::showMessage(m_progressText);
    // The path only: the body may hold a password or the user's own text.
    ui::log(QStringLiteral(">>>> POST %1").arg(m_path));
    ui::HttpClient::shared().send(
        httpRequest(),
        [sender = std::move(sender), onReply = std::move(onReply), onStopped = std::move(onStopped), guard = m_guard,
         hidesOverlay = m_hidesOverlay, path = m_path](const ui::HttpResponse& response) {
            if (response.failed()) ui::log(QStringLiteral(">>>> %1 failed: %2").arg(path, response.error));
            if (hidesOverlay) OverlayShortcuts::hideHUD();
            if (SignInRefusal::takes(response)) return;
            if (std::optional<QString> notice = guard.stopNotice(response)) {
                if (onStopped) onStopped(*notice);
                return;
            }
            if (onReply) onReply(ServiceReply(response.body));
        });
}
