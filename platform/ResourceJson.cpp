/*
 * Reads a resource file and parses it as one JSON object, throwing LoadError with `what` in the
 * message when the file cannot be opened or does not hold an object.
 */
#include "platform/ResourceJson.h"

#include "platform/LoadError.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

namespace ui {

QJsonObject readResourceObject(const QString& path, const QString& what) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw LoadError((what + " is missing (" + path + ")").toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A document that parses cleanly but is an array also fails here.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw LoadError((what + " is not a JSON object: " + error.errorString()).toStdString());
    return document.object();
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace ui
