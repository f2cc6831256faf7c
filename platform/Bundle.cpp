/*
 * Resolves resource names to files that exist under a bundle folder. The main bundle is a
 * function-local static whose path is filled in lazily, so setMainPath works by writing through
 * main(), and an empty path is refilled on the next call.
 */
#include "platform/Bundle.h"

#include "platform/PropertyListReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ui {

Bundle& Bundle::main() {
    static Bundle bundle{QString()};
    if (bundle.m_path.isEmpty()) bundle.m_path = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    return bundle;
}

void Bundle::setMainPath(const QString& path) { main().m_path = path; }

QString Bundle::pathForResource(const QString& name, const QString& type) const {
    if (name.isEmpty()) return {};
    const QString fileName = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    const QString path = QDir::cleanPath(m_path + QLatin1Char('/') + fileName);
    return QFileInfo::exists(path) ? path : QString();
}

QString Bundle::pathForImage(const QString& name) const {
    if (name.isEmpty()) return {};
    // The exact name is tried first, so "logo.png" is found before "logo.png.png"; isFile skips a
    // folder that happens to carry the name.
    for (const QString& candidate : {name, name + QStringLiteral(".png")}) {
        const QString path = pathForResource(candidate);
        if (!path.isNull() && QFileInfo(path).isFile()) return path;
    }
    return {};
}

QJsonValue Bundle::readPropertyList(const QString& path) { return PropertyListReader::readFile(path); }

}  // namespace ui
