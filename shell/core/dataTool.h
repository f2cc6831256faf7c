#pragma once
// Network helpers that no flow of the app reaches. Every reply arrives on the main run loop.
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

class dataTool {
public:
    // The parsed reply; undefined when it did not parse.
    using SolveBlock = std::function<void(const QJsonValue& result)>;

    // Sends `method` to the address, with `postBody` as UTF-8 only for "POST" (and no
    // Content-Type). A reply with a body is parsed as JSON, fragments allowed, and handed to
    // `solveBlock`; a reply without one calls nothing.
    static void solveDataWithUrlStr(const QString& urlStr, const QString& method, const QString& postBody,
                                    SolveBlock solveBlock);

    // POSTs the parameters as a JSON body. A 2xx reply calls `success` with its bytes; anything
    // else logs the failure and calls `fail`. Either callback may be empty.
    static void postJSONWithUrl(const QString& url, const QJsonObject& parameters,
                                std::function<void(const QByteArray& reply)> success, std::function<void()> fail);
    // GETs the address with the parameters as its query. A 2xx reply holding JSON calls `success`
    // with it; anything else logs the failure and calls `fail`.
    static void getJSONDataWithUrl(const QString& url, const QJsonObject& parameters,
                                   std::function<void(const QJsonValue& reply)> success, std::function<void()> fail);

    // The path of `name` inside the user's documents folder.
    QString filePathWithName(const QString& name) const;

    // The text parsed as a JSON object; none for no text, a text that does not parse (logged) or
    // one that holds something other than an object.
    static std::optional<QJsonObject> dictionaryWithJsonString(const QString& text);
};
