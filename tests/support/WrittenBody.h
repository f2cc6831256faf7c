#pragma once
// A request body as it was written on the wire, keys in their order: the platform's JSON objects
// sort their keys, so a test that must see the order ("type" before "data", each item's keys as
// the screen lists them) reads the text itself. Bodies are JSON objects whose values are numbers,
// texts, lists of objects and objects of texts; that is all this reader knows.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct WrittenBody {
    using Item = QList<QPair<QString, QString>>;

    // The top object's keys in order.
    QStringList keys;
    // Each item of "data", its keys and texts in order.
    QList<Item> items;

    // Each item's keys in order.
    QList<QStringList> itemKeys() const {
        QList<QStringList> all;
        for (const Item& item : items) {
            QStringList keysOfItem;
            for (const auto& [key, value] : item) keysOfItem << key;
            all << keysOfItem;
        }
        return all;
    }

    static WrittenBody read(const QByteArray& text) {
        WrittenBody body;
        Reader reader{QString::fromUtf8(text)};
        reader.topObject(body);
        return body;
    }

private:
    struct Reader {
        QString text;
        qsizetype at = 0;

        void skipBlanks() {
            while (at < text.size() && text[at].isSpace()) ++at;
        }
        bool take(QChar c) {
            skipBlanks();
            if (at < text.size() && text[at] == c) {
                ++at;
                return true;
            }
            return false;
        }
        // A string token, decoded through the platform's reader so escapes come out as written.
        QString string() {
            skipBlanks();
            const qsizetype start = at;
            if (at >= text.size() || text[at] != u'"') return {};
            for (++at; at < text.size() && text[at] != u'"'; ++at)
                if (text[at] == u'\\') ++at;
            ++at;
            const QByteArray literal = "[" + text.mid(start, at - start).toUtf8() + "]";
            return QJsonDocument::fromJson(literal).array().at(0).toString();
        }
        // Skips a number or any other bare value.
        void bare() {
            skipBlanks();
            while (at < text.size() && text[at] != u',' && text[at] != u'}' && text[at] != u']') ++at;
        }
        Item item() {
            Item members;
            if (!take(u'{') || take(u'}')) return members;
            do {
                const QString key = string();
                take(u':');
                members << QPair<QString, QString>(key, string());
            } while (take(u','));
            take(u'}');
            return members;
        }
        void topObject(WrittenBody& body) {
            if (!take(u'{') || take(u'}')) return;
            do {
                const QString key = string();
                body.keys << key;
                take(u':');
                skipBlanks();
                if (key == QLatin1String("data") && take(u'[')) {
                    if (!take(u']')) {
                        do body.items << item();
                        while (take(u','));
                        take(u']');
                    }
                } else if (at < text.size() && text[at] == u'"') {
                    string();
                } else {
                    bare();
                }
            } while (take(u','));
        }
    };
};
