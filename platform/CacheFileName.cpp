/*
 * Builds the name from up to 48 characters of the address's last part, with each character other
 * than a letter, digit, dot, dash or underscore turned into an underscore. It then adds a dash and
 * the first 32 hex digits of the address's SHA-256.
 */
#include "platform/CacheFileName.h"

#include <QCryptographicHash>

namespace ui {

namespace {

constexpr int kMaxReadablePart = 48;

bool isPlainFileCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' ||
           c == u'_';
}

}  // namespace

QString cacheFileName(const QString& address) {
    QString readable;
    for (QChar c : address.section(QLatin1Char('/'), -1).left(kMaxReadablePart))
        readable += isPlainFileCharacter(c) ? c : QChar(u'_');
    // No name may start with a dot: that keeps ".", ".." and hidden files out.
    while (readable.startsWith(QLatin1Char('.'))) readable.remove(0, 1);
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    // When nothing readable is left, the name is the digest alone, with no leading dash.
    return (readable.isEmpty() ? QString() : readable + QLatin1Char('-')) + QString::fromLatin1(digest);
}

}  // namespace ui
