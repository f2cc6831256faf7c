/*
 * Wraps the shared HTTP client in three request shapes plus two local helpers. Each sender builds
 * a ui::HttpRequest and hands a callback to HttpClient::shared(). That callback decides from the
 * response whether to parse, log, and call success or fail. parseFragment, succeeded and
 * failureText are shared, so every sender that uses them follows the same rules for a good reply
 * and for how a failure is logged.
 */
#include "shell/core/dataTool.h"

#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

// JSON of any kind, a bare text or number included: the document is parsed as the one element
// of a list around it.
std::optional<QJsonValue> parseFragment(const QByteArray& body, QString* error) {
    QJsonParseError parseError;
    // For example, a quoted body becomes a one-element list and is accepted; "1,2" becomes [1,2],
    // two elements, and is refused; an empty body becomes [], none, and is refused.
    QJsonDocument wrapped = QJsonDocument::fromJson("[" + body + "]", &parseError);
    // The size check catches what the wrapping lets parse: several values, or none.
    if (parseError.error != QJsonParseError::NoError || wrapped.array().size() != 1) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("not one JSON value");
        return std::nullopt;
    }
    return wrapped.array().first();
}

bool succeeded(const ui::HttpResponse& response) {
    // A transport failure, or any status outside 200–299 (304 or 404 included), is not success.
    return !response.failed() && response.status >= 200 && response.status < 300;
}

QString failureText(const ui::HttpResponse& response) {
    // A transport failure gives the client's error text; otherwise the status, such as "HTTP
    // status 500".
    return response.failed() ? response.error : QStringLiteral("HTTP status %1").arg(response.status);
}

}  // namespace

void dataTool::solveDataWithUrlStr(const QString& urlStr, const QString& method, const QString& postBody,
                                   SolveBlock solveBlock) {
    ui::HttpRequest request;
    request.method = method;
    request.url = urlStr;
    // Any other method sends no body, even when postBody is not empty.
    if (method == QLatin1String("POST")) request.body = postBody.toUtf8();
    ui::HttpClient::shared().send(request, [solveBlock = std::move(solveBlock)](const ui::HttpResponse& response) {
        // The status is not checked: a 500 with a JSON body still reaches solveBlock, while a
        // reply for which hasBody is false ends here with no callback.
        if (!response.hasBody()) return;
        ui::log(QStringLiteral("down load ok"));
        QString error;
        std::optional<QJsonValue> result = parseFragment(*response.body, &error);
        if (!result) ui::log(QStringLiteral("error=%1").arg(error));
        // A parse failure passes Undefined rather than null, so a caller can tell it from a reply
        // that was JSON null.
        if (solveBlock) solveBlock(result.value_or(QJsonValue(QJsonValue::Undefined)));
    });
}

void dataTool::postJSONWithUrl(const QString& url, const QJsonObject& parameters,
                               std::function<void(const QByteArray&)> success, std::function<void()> fail) {
    ui::HttpRequest request;
    request.method = QStringLiteral("POST");
    request.url = url;
    request.headers = {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
    // Compact, so the body carries no newlines or indentation.
    request.body = QJsonDocument(parameters).toJson(QJsonDocument::Compact);
    ui::HttpClient::shared().send(
        request, [success = std::move(success), fail = std::move(fail)](const ui::HttpResponse& response) {
            if (succeeded(response)) {
                // A 2xx reply without a body passes an empty byte array.
                if (success) success(response.body.value_or(QByteArray()));
                return;
            }
            ui::log(failureText(response));
            if (fail) fail();
        });
}

void dataTool::getJSONDataWithUrl(const QString& url, const QJsonObject& parameters,
                                  std::function<void(const QJsonValue&)> success, std::function<void()> fail) {
    QUrl address(url);
    QUrlQuery query(address);
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        query.addQueryItem(it.key(), it.value().isString() ? it.value().toString() : it.value().toVariant().toString());
    address.setQuery(query);

    ui::HttpRequest request;
    // FullyEncoded percent-encodes the values; a blank, for example, becomes %20.
    request.url = address.toString(QUrl::FullyEncoded);
    ui::HttpClient::shared().send(
        request, [success = std::move(success), fail = std::move(fail)](const ui::HttpResponse& response) {
            QString error;
            std::optional<QJsonValue> result;
            if (succeeded(response))
                result = parseFragment(response.body.value_or(QByteArray()), &error);
            else
                error = failureText(response);
            if (result) {
                if (success) success(*result);
                return;
            }
            ui::log(error);
            if (fail) fail();
        });
}

QString dataTool::filePathWithName(const QString& name) const {
    // The name is joined as given after a '/'; the method needs an instance, unlike the others.
    return ui::FileSystem::documentsDirectory() + QLatin1Char('/') + name;
}

std::optional<QJsonObject> dataTool::dictionaryWithJsonString(const QString& text) {
    // A null text returns none without logging; an empty but non-null text reaches the parser,
    // fails and is logged.
    if (text.isNull()) return std::nullopt;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        ui::log(QStringLiteral("json解析失败：%1").arg(error.errorString()));
        return std::nullopt;
    }
    // A list parses without error but is refused here, and this refusal is not logged.
    if (!document.isObject()) return std::nullopt;
    return document.object();
}
