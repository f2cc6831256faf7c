#pragma once
// Another person using the schools' web service while the app's user looks at a screen: a coach
// who decides on a booking, another student who books an hour. The account signs in with its own
// login and sends its requests with its own token, leaving the app's sign-in store as it was.
// For the app's tests against the real service, where something must change between a screen's
// load and its user's next tap.
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/RunLoop.h"
#include "shell/core/RequestKind.h"
#include "shell/core/ServiceReply.h"
#include "shell/core/ServiceRequest.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class OtherAccount {
public:
    // Signs in with a login kind (the student's or the school's); whether the service accepted it.
    bool signIn(const RequestKind& login, const QString& phone, const QString& password) {
        const ServiceReply reply = send(login, {{{QStringLiteral("Phone"), phone}, {QStringLiteral("PSD"), password}}});
        if (!login.succeeded(reply)) return false;
        m_token = reply.object().value(QStringLiteral("token")).toString();
        m_record = reply.payloadObject(QStringLiteral("userInfo"));
        return !m_token.isEmpty();
    }

    // What the login answered of the account ("ID", "JiaoLianID", ...).
    QString field(const QString& key) const { return m_record.value(key).toString(); }

    // Sends a request of `kind` with `items` under this account's sign-in and waits for the reply
    // (one without data when none came within 20 seconds).
    ServiceReply send(const RequestKind& kind, const std::vector<ServiceItem>& items) const {
        ServiceRequest request(kind);
        for (const ServiceItem& item : items) request.addItem(item);
        ui::HttpRequest http = request.httpRequest();
        std::erase_if(http.headers, [](const auto& header) { return header.first == QLatin1String("Authorization"); });
        if (!m_token.isEmpty())
            http.headers.push_back({QStringLiteral("Authorization"), QStringLiteral("Bearer ") + m_token});
        auto body = std::make_shared<std::optional<std::optional<QByteArray>>>();
        ui::HttpClient::shared().send(http, [body](const ui::HttpResponse& response) { *body = response.body; });
        ui::RunLoop::main().runUntil([body] { return body->has_value(); }, 20);
        return ServiceReply(body->value_or(std::nullopt));
    }

private:
    QString m_token;
    QJsonObject m_record;
};
