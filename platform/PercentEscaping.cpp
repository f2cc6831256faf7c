/*
 * Percent-escapes text with Qt's UTF-8 encoder, sparing the URL delimiters; null text stays null.
 */
#include "platform/PercentEscaping.h"

#include <QUrl>

namespace ui {

QString addingPercentEscapes(const QString& text) {
    if (text.isNull()) return {};
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral(":/?#@!$&'()*+,;=")));
}

}  // namespace ui
