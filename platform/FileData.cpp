/*
 * Reads a whole file into memory, giving nothing for an empty path, a failed open or a read error,
 * and turns a local path into a file URL.
 */
#include "platform/FileData.h"

#include <QFile>
#include <QUrl>

namespace ui {

std::optional<QByteArray> dataWithContentsOfFile(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return data;
}

QString fileURLWithPath(const QString& path) { return QUrl::fromLocalFile(path).toString(); }

}  // namespace ui
