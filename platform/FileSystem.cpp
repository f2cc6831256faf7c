/*
 * Gives the app's folders: a path chosen through a setter wins, a null one falls back to a
 * standard location. Each getter makes its folder before returning it, logging rather than failing
 * when it cannot.
 */
#include "platform/FileSystem.h"

#include "platform/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ui {

namespace {

QString& chosenDocumentsDirectory() {
    static QString path;
    return path;
}

QString& chosenDocumentationDirectory() {
    static QString path;
    return path;
}

// Makes `path` with its missing parents; the folder itself is the user's alone.
void makeFolder(const QString& path) {
    // An existing folder keeps whatever permissions it already has.
    if (QFileInfo(path).isDir()) return;
    const QFileInfo folder(path);
    // Parents get default permissions; only the last folder is made owner-only.
    const bool made = QDir().mkpath(folder.absolutePath()) &&
                      QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A folder that exists by now counts as made, so only a real failure is logged.
    if (!made && !QFileInfo(path).isDir()) log(QStringLiteral("cannot make the folder %1").arg(path));
}

}  // namespace

QString FileSystem::documentsDirectory() {
    QString path = chosenDocumentsDirectory();
    if (path.isNull())
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/jiaxiao");
    makeFolder(path);
    return path;
}

void FileSystem::setDocumentsDirectory(const QString& path) {
    // Only a null QString resets the choice; any other path is stored cleaned of doubled slashes
    // and . and .. parts.
    chosenDocumentsDirectory() = path.isNull() ? QString() : QDir::cleanPath(path);
}

QString FileSystem::documentationDirectory() {
    QString path = chosenDocumentationDirectory();
    if (path.isNull())
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/jiaxiao/Library/Documentation");
    makeFolder(path);
    return path;
}

void FileSystem::setDocumentationDirectory(const QString& path) {
    chosenDocumentationDirectory() = path.isNull() ? QString() : QDir::cleanPath(path);
}

}  // namespace ui
