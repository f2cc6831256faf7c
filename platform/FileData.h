#pragma once
// Whole files read at once, as phones read a resource into memory, and the file address of a path.
#include <QByteArray>
#include <QString>

#include <optional>

namespace ui {

// The file's bytes, or nothing when it is missing or cannot be read.
std::optional<QByteArray> dataWithContentsOfFile(const QString& path);
// "file:///..." for an absolute path.
QString fileURLWithPath(const QString& path);

}  // namespace ui
