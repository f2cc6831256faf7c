/*
 * Reads an XML property list into a QJsonValue by recursive descent over a QXmlStreamReader.
 * parseDocument checks the <plist> root and reads its single value with parseValue, which picks a
 * reader by tag: dict and array call parseValue again for each member, and the leaf readers all
 * start from leafText. Every fault goes through fail or failed, which keep only the first message,
 * and each caller passes the empty optional straight up without reading further. parse turns that
 * empty result into a null value with the message, and readFile also puts the path in front of any
 * message.
 */
#include "platform/PropertyListReader.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace ui {

namespace {

// Recursive descent over the XML stream. Every fault stops the reading at once with one message;
// a partly read list is never handed out.
class PropertyListParser {
public:
    explicit PropertyListParser(const QByteArray& xml) : m_xml(xml) {}

    // The first readNext gives the StartDocument token, which nextTag skips, so the first tag
    // found must be the root.
    std::optional<QJsonValue> parseDocument() {
        if (!nextTag() || !m_xml.isStartElement()) return fail(QStringLiteral("no <plist> element"));
        if (m_xml.name() != QLatin1String("plist")) return fail(QStringLiteral("the root is <%1>, not <plist>").arg(m_xml.name()));
        // Right after <plist> comes either the value's start tag or, for an empty <plist/>, its
        // end tag, which the next check rejects.
        if (!nextTag()) return std::nullopt;
        if (!m_xml.isStartElement()) return fail(QStringLiteral("<plist> holds no value"));
        std::optional<QJsonValue> root = parseValue();
        if (!root) return std::nullopt;
        // After the value, the next tag must be </plist>; a second value's start tag lands here
        // instead.
        if (!nextTag()) return std::nullopt;
        if (!m_xml.isEndElement()) return fail(QStringLiteral("<plist> holds more than one value"));
        // Nothing but comments and blanks may follow; the stream reader itself rejects a second root.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isCharacters() && !m_xml.isWhitespace()) return fail(QStringLiteral("text after </plist>"));
        }
        // The loop also stops when readNext hits a malformed token, since atEnd is then true, so
        // the stream's error has to be checked separately.
        if (m_xml.hasError()) return fail(m_xml.errorString());
        return root;
    }

    const QString& error() const { return m_error; }

private:
    // Moves to the next start or end tag, passing over blanks, comments, processing instructions
    // and the document type. Text anywhere else is a fault.
    bool nextTag() {
        for (;;) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
            case QXmlStreamReader::EndElement:
                return true;
            case QXmlStreamReader::Characters:
                // failed returns false, so the caller stops; for example, stray text between two
                // <key>/<string> pairs ends the reading here.
                if (!m_xml.isWhitespace()) return failed(QStringLiteral("unexpected text \"%1\"").arg(m_xml.text().trimmed()));
                break;
            case QXmlStreamReader::EndDocument:
                return failed(QStringLiteral("the document ends early"));
            case QXmlStreamReader::Invalid:
                return failed(m_xml.errorString());
            default:
                break;
            }
        }
    }

    // Reads the value whose start tag is the current token, up to and including its end tag.
    std::optional<QJsonValue> parseValue() {
        const QString tag = m_xml.name().toString();
        if (tag == QLatin1String("dict")) return parseDict();
        if (tag == QLatin1String("array")) return parseArray();
        if (tag == QLatin1String("string")) return leafText();
        if (tag == QLatin1String("integer")) return parseInteger();
        if (tag == QLatin1String("real")) return parseReal();
        if (tag == QLatin1String("true") || tag == QLatin1String("false")) return parseBoolean(tag == QLatin1String("true"));
        if (tag == QLatin1String("date")) return parseDate();
        if (tag == QLatin1String("data")) return parseData();
        return fail(QStringLiteral("unknown element <%1>").arg(tag));
    }

    // Every member is a <key> followed by one value element; the dict's end tag ends the loop.
    std::optional<QJsonValue> parseDict() {
        QJsonObject object;
        for (;;) {
            if (!nextTag()) return std::nullopt;
            if (m_xml.isEndElement()) return QJsonValue(object);
            if (m_xml.name() != QLatin1String("key")) return fail(QStringLiteral("<%1> where <dict> wants a <key>").arg(m_xml.name()));
            const std::optional<QJsonValue> key = leafText();
            if (!key) return std::nullopt;
            if (!nextTag()) return std::nullopt;
            // A second <key> or the closing </dict> straight after a key means that key has no
            // value.
            if (!m_xml.isStartElement() || m_xml.name() == QLatin1String("key"))
                return fail(QStringLiteral("the key \"%1\" has no value").arg(key->toString()));
            const std::optional<QJsonValue> value = parseValue();
            if (!value) return std::nullopt;
            // A repeated key replaces the earlier value, so the last one wins: two "City" keys
            // give the second city.
            object.insert(key->toString(), *value);
        }
    }

    std::optional<QJsonValue> parseArray() {
        QJsonArray array;
        for (;;) {
            if (!nextTag()) return std::nullopt;
            if (m_xml.isEndElement()) return QJsonValue(array);
            const std::optional<QJsonValue> value = parseValue();
            if (!value) return std::nullopt;
            array.append(*value);
        }
    }

    // The text of an element that may hold text only.
    std::optional<QJsonValue> leafText() {
        // A child element inside the leaf sets the reader's error; on success the reader sits on
        // the end tag, so the caller's next nextTag moves past the element.
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError()) return fail(m_xml.errorString());
        return QJsonValue(text);
    }

    std::optional<QJsonValue> parseInteger() {
        const std::optional<QJsonValue> text = leafText();
        if (!text) return std::nullopt;
        bool ok = false;
        // Only base 10 is taken after trimming: " 42 " gives 42, while "0x10" or "4.5" fails.
        const qint64 number = text->toString().trimmed().toLongLong(&ok, 10);
        if (!ok) return fail(QStringLiteral("\"%1\" is not an integer").arg(text->toString()));
        return QJsonValue(number);
    }

    std::optional<QJsonValue> parseReal() {
        const std::optional<QJsonValue> text = leafText();
        if (!text) return std::nullopt;
        bool ok = false;
        const double number = text->toString().trimmed().toDouble(&ok);
        // JSON has no infinity or NaN; such a value would quietly turn into null.
        if (!ok || !std::isfinite(number)) return fail(QStringLiteral("\"%1\" is not a finite real").arg(text->toString()));
        return QJsonValue(number);
    }

    std::optional<QJsonValue> parseBoolean(bool value) {
        const std::optional<QJsonValue> text = leafText();
        if (!text) return std::nullopt;
        // <true/> and <true></true> hold nothing, or only blanks, and pass; any other text is a
        // fault.
        if (!text->toString().trimmed().isEmpty()) return fail(QStringLiteral("<%1/> holds text").arg(value ? "true" : "false"));
        return QJsonValue(value);
    }

    std::optional<QJsonValue> parseDate() {
        const std::optional<QJsonValue> text = leafText();
        if (!text) return std::nullopt;
        const QDateTime date = QDateTime::fromString(text->toString().trimmed(), Qt::ISODate);
        if (!date.isValid()) return fail(QStringLiteral("\"%1\" is not an ISO 8601 date").arg(text->toString()));
        // The value is kept as ISO 8601 text in UTC, since JSON has no date type.
        return QJsonValue(date.toUTC().toString(Qt::ISODate));
    }

    std::optional<QJsonValue> parseData() {
        const std::optional<QJsonValue> text = leafText();
        if (!text) return std::nullopt;
        // Property lists wrap base64 over several indented lines.
        QByteArray base64 = text->toString().toLatin1();
        base64.replace(' ', "").replace('\t', "").replace('\n', "").replace('\r', "");
        const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return fail(QStringLiteral("<data> is not base64"));
        // The bytes are encoded again into one unbroken base64 string, so the line breaks and
        // indents of the source are not kept.
        return QJsonValue(QString::fromLatin1(decoded.decoded.toBase64()));
    }

    std::optional<QJsonValue> fail(const QString& message) {
        failed(message);
        return std::nullopt;
    }

    bool failed(const QString& message) {
        // Only the first message is kept and prefixed with the reader's current line, as "line N:
        // message", so a later failed call along the unwinding path cannot overwrite the real
        // cause.
        if (m_error.isEmpty()) m_error = QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(message);
        return false;
    }

    QXmlStreamReader m_xml;
    QString m_error;
};

}  // namespace

QJsonValue PropertyListReader::parse(const QByteArray& xml, QString* error) {
    PropertyListParser parser(xml);
    const std::optional<QJsonValue> value = parser.parseDocument();
    // On success the error is set to empty, so a caller can test it with isEmpty.
    if (error) *error = value ? QString() : parser.error();
    // A null value can only mean a fault, because no property list element maps to null.
    return value.value_or(QJsonValue(QJsonValue::Null));
}

QJsonValue PropertyListReader::readFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The file's own error text follows the path; nothing is parsed.
        if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return QJsonValue(QJsonValue::Null);
    }
    const QJsonValue value = parse(file.readAll(), error);
    // The path is added only when parse left a message, so success keeps the error empty.
    if (error && !error->isEmpty()) *error = path + QStringLiteral(": ") + *error;
    return value;
}

}  // namespace ui
