#pragma once
// Reads XML property lists (the exam-tip and guide lists that ship with the app) into JSON values:
// dict → object, array → array, string → text, integer and real → number, true/false → boolean,
// date → ISO 8601 text in UTC, data → base64 text.
#include <QJsonValue>

class QByteArray;
class QString;

namespace ui {

class PropertyListReader {
public:
    // A null value on any fault (a property list never holds null); `error`, when given, then says
    // what is wrong and on which line.
    static QJsonValue readFile(const QString& path, QString* error = nullptr);
    static QJsonValue parse(const QByteArray& xml, QString* error = nullptr);
};

}  // namespace ui
