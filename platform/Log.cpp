#include "platform/Log.h"

#include <QString>

#include <cstdio>

namespace ui {

void log(const QString& text) {
    // Line breaks inside the text are written as "\n" so that a call stays one line: a reader of
    // the log can trust that each line starts a new entry, even when the text came from a server.
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    line.append(QLatin1Char('\n'));
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace ui
