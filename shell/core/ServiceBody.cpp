#include "shell/core/ServiceBody.h"

namespace {

// A text as a JSON string, quotes included, in UTF-8.
QByteArray quoted(const QString& text) {
    // Escaped as text first and encoded once, so that a character outside the basic plane (two
    // UTF-16 halves) is written as one UTF-8 sequence.
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': escaped += u"\\\""; break;
        case u'\\': escaped += u"\\\\"; break;
        case u'\b': escaped += u"\\b"; break;
        case u'\f': escaped += u"\\f"; break;
        case u'\n': escaped += u"\\n"; break;
        case u'\r': escaped += u"\\r"; break;
        case u'\t': escaped += u"\\t"; break;
        default:
            if (c.unicode() < 0x20)
                escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    escaped += u'"';
    return escaped.toUtf8();
}

QByteArray indent(int level) { return QByteArray(4 * level, ' '); }

QByteArray scalar(const QJsonValue& value) {
    if (value.isString()) return quoted(value.toString());
    // Request types are whole numbers.
    return QByteArray::number(value.toInteger());
}

void writeItem(QByteArray& out, const ServiceItem& item, int level) {
    if (item.empty()) {
        out += "{}";
        return;
    }
    out += "{\n";
    for (size_t i = 0; i < item.size(); ++i) {
        const auto& [key, value] = item[i];
        out += indent(level + 1) + quoted(key) + ": " + quoted(value);
        out += i + 1 < item.size() ? ",\n" : "\n";
    }
    out += indent(level) + "}";
}

}  // namespace

QByteArray ServiceBody::write(const QJsonValue& type, const std::vector<ServiceItem>& items) {
    QByteArray out = "{\n";
    out += indent(1) + "\"type\": " + scalar(type) + ",\n";
    out += indent(1) + "\"data\": ";
    if (items.empty()) {
        out += "[]\n}\n";
        return out;
    }
    out += "[\n";
    for (size_t i = 0; i < items.size(); ++i) {
        out += indent(2);
        writeItem(out, items[i], 2);
        out += i + 1 < items.size() ? ",\n" : "\n";
    }
    out += indent(1) + "]\n}\n";
    return out;
}
