#pragma once
// Reading the JSON descriptions that ship as resources (storyboard scenes, nibs, the city table),
// with messages that say which description failed.
#include <QJsonObject>
#include <QString>

namespace ui {

// The JSON object in the file at `path`; throws ui::LoadError naming `what` (e.g. `nib "KvTgCell"`)
// when the file is missing or is not a JSON object.
QJsonObject readResourceObject(const QString& path, const QString& what);

// `text` in double quotes, as messages name things.
QString quoted(const QString& text);

}  // namespace ui
