/*
 * Sends the student login request once through dataTool and logs only a one-line verdict, never
 * the reply itself. send builds the body and posts it to the service address joined with the
 * request's path. On a 2xx reply the request kind judges the reply. A transport failure or non-2xx
 * reply takes the fail callback, which logs the same line as a refused login.
 */
#include "shell/core/StudentLoginQuery.h"

#include "platform/Log.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceReply.h"
#include "shell/core/TevTools.h"
#include "shell/core/dataTool.h"

#include <QJsonArray>
#include <QJsonObject>

QString StudentLoginQuery::succeededLine() { return QStringLiteral("student login query: signed in"); }

QString StudentLoginQuery::failedLine() { return QStringLiteral("student login query: not signed in"); }

void StudentLoginQuery::send(const QString& phone, const QString& password) {
    const RequestKind login = RequestIndex::StudentLoginRequest();
    // The body is {"type": ..., "data": [{"Phone": ..., "PSD": ...}]}: one credential object
    // wrapped in a list.
    const QJsonObject body{{QStringLiteral("type"), login.type},
                           {QStringLiteral("data"), QJsonArray{QJsonObject{{QStringLiteral("Phone"), phone},
                                                                           {QStringLiteral("PSD"), password}}}}};
    dataTool::postJSONWithUrl(
        TevTools::getURl() + login.path, body,
        [login](const QByteArray& reply) {
            ui::log(login.succeeded(ServiceReply(reply)) ? succeededLine() : failedLine());
        },
        [] { ui::log(failedLine()); });
}
