#include "platform/Image.h"

#include "platform/Bundle.h"
#include "platform/LoadError.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace ui {

namespace {

const QStringList& imageExtensions() {
    static const QStringList extensions = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                           QStringLiteral("gif"), QStringLiteral("bmp")};
    return extensions;
}

// "down.png" → ("down", "png"); "select_up" → ("select_up", "").
std::pair<QString, QString> splitExtension(const QString& name) {
    const int dot = static_cast<int>(name.lastIndexOf(QLatin1Char('.')));
    const int slash = static_cast<int>(name.lastIndexOf(QLatin1Char('/')));
    if (dot > slash + 1) {
        QString extension = name.mid(dot + 1);
        if (imageExtensions().contains(extension.toLower())) return {name.left(dot), extension};
    }
    return {name, QString()};
}

bool isTwice(const QString& base) { return base.endsWith(QLatin1String("@2x")); }

// File names an image name may stand for, best first: "@2x" before plain, and without an
// extension, every image extension in turn, then the bare name.
QStringList candidateNames(const QString& name) {
    auto [base, extension] = splitExtension(name);
    const QStringList extensions = extension.isEmpty() ? imageExtensions() : QStringList{extension};
    QStringList names;
    for (const QString& ext : extensions) {
        if (!isTwice(base)) names << base + QStringLiteral("@2x.") + ext;
        names << base + QLatin1Char('.') + ext;
    }
    // A file without an image extension (a cached download) is read for what it holds.
    if (extension.isEmpty()) names << name;
    return names;
}

// Images never change once loaded, so one copy serves every view that shows the same file.
QHash<QString, std::shared_ptr<Image>>& loadedImages() {
    static QHash<QString, std::shared_ptr<Image>> images;
    return images;
}

std::shared_ptr<Image> loadFile(const QString& path) {
    auto& cache = loadedImages();
    if (auto it = cache.find(path); it != cache.end()) return *it;
    QImageReader reader(path);
    QImage pixels = reader.read();
    if (pixels.isNull()) return nullptr;
    const double scale = isTwice(splitExtension(QFileInfo(path).fileName()).first) ? 2 : 1;
    auto image = std::make_shared<Image>(std::move(pixels), scale, path);
    cache.insert(path, image);
    return image;
}

}  // namespace

Image::Image(QImage pixels, double scale, QString path)
    : m_pixels(std::move(pixels)), m_scale(scale > 0 ? scale : 1), m_path(std::move(path)) {}

Size Image::size() const { return {m_pixels.width() / m_scale, m_pixels.height() / m_scale}; }

std::shared_ptr<Image> Image::named(const QString& name) {
    if (!name.isEmpty()) {
        const Bundle& bundle = Bundle::main();
        for (const QString& candidate : candidateNames(name)) {
            const QString path = bundle.pathForResource(candidate);
            if (path.isNull() || !QFileInfo(path).isFile()) continue;
            if (auto image = loadFile(path)) return image;
        }
    }
    throw LoadError("image \"" + name.toStdString() + "\" is not among the resources in " +
                    Bundle::main().bundlePath().toStdString());
}

std::shared_ptr<Image> Image::fromFile(const QString& path) {
    const QFileInfo info(path);
    const QString folder = info.path() + QLatin1Char('/');
    for (const QString& candidate : candidateNames(info.fileName())) {
        if (!QFileInfo(folder + candidate).isFile()) continue;
        if (auto image = loadFile(folder + candidate)) return image;
    }
    return nullptr;
}

std::shared_ptr<Image> Image::fromQImage(const QImage& image, double scale) {
    if (image.isNull()) return nullptr;
    return std::make_shared<Image>(image, scale);
}

}  // namespace ui
