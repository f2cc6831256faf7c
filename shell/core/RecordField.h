#pragma once
// What every record shares: its text fields and how they are filled from one reply object.
//
// A record is a plain holder of text fields, each null until set. A reply object fills it by key,
// each field from the key spelled exactly like the field; keys the record does not know are
// ignored and a field whose key is missing stays null.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>

// Declares one text field: the getter named after the field, its setter, and the member.
#define RECORD_TEXT_FIELD(Name, Setter)                     \
public:                                                     \
    const QString& Name() const { return m_##Name; }        \
    void Setter(const QString& value) { m_##Name = value; } \
                                                            \
private:                                                    \
    QString m_##Name;

// The text a record keeps for one reply value. The service sends texts, and those are kept as
// sent (an empty text stays an empty, non-null text, which some lists tell apart from a missing
// one). A number is written as text, so "ID": 12 reads as "12". Null, booleans, lists and objects
// leave the field null: no reader could make sense of them.
QString recordText(const QJsonValue& value);

// One field of a record and the key that fills it.
template <class Record>
struct RecordKey {
    const char* key;
    void (Record::*setter)(const QString&);
};

template <class Record>
void fillRecord(Record& record, const QJsonObject& object, std::initializer_list<RecordKey<Record>> keys) {
    for (const RecordKey<Record>& field : keys) {
        QString text = recordText(object.value(QLatin1String(field.key)));
        if (!text.isNull()) (record.*field.setter)(text);
    }
}
