#pragma once
// A file name for something cached under an address that comes from outside. The name keeps the
// address's last "/"-separated part where it is a harmless file name (for people looking into the
// folder) and ends with a digest of the whole address, so that it never leaves its folder ("..",
// ".", an empty part or a separator give no path of their own) and two addresses never share a file.
#include <QString>

namespace ui {

QString cacheFileName(const QString& address);

}  // namespace ui
