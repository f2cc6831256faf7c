#pragma once
// Replaces a file whole or not at all: the contents go to a temporary file beside it, which is
// synced to disk and then renamed over the target. A crash, a full disk or a failed write leaves
// the old file as it was. The new file is readable only by the user (mode 0600) from its first
// byte on.
class QByteArray;
class QString;

namespace ui {

// Returns whether the file now holds `contents`; on failure `error`, when given, says why.
bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error = nullptr);

}  // namespace ui
