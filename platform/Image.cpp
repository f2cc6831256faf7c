#include "platform/Image.h"

#include "platform/Bundle.h"
#include "platform/LoadError.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <cmath>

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
    const double scale = isTwice(splitExtension(QFileInfo(path).fileName()).first) ? 2 : 1;
    auto image = Image::fromFileOnDemand(path, scale);
    if (image) cache.insert(path, image);
    return image;
}

// A reader told the format reads with that handler alone; otherwise Qt loads every image plugin to
// ask each whether it knows the bytes.
void readAs(QImageReader& reader, const QByteArray& format) {
    if (format.isEmpty()) return;
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
}

// Device pixels an area needs, whole ones; a hair over a whole number is rounding, not a pixel.
int wholePixels(double pixels) { return static_cast<int>(std::ceil(pixels - 1e-6)); }

}  // namespace

Image::Image(QImage pixels, double scale, QString path)
    : m_pixels(std::move(pixels)),
      m_whole(true),
      m_pixelSize(m_pixels.size()),
      m_scale(scale > 0 ? scale : 1),
      m_path(std::move(path)) {}

Image::Image(QString path, QSize pixelSize, double scale, QByteArray format)
    : m_pixelSize(pixelSize), m_scale(scale > 0 ? scale : 1), m_path(std::move(path)), m_format(std::move(format)) {}

Size Image::size() const { return {m_pixelSize.width() / m_scale, m_pixelSize.height() / m_scale}; }

const QImage& Image::qimage() const {
    if (m_whole || m_unreadable) return m_pixels;
    return decode(m_pixelSize);
}

const QImage& Image::pixelsFor(const QSizeF& devicePixels) const {
    if (m_whole || m_unreadable) return m_pixels;
    const QSize wanted(wholePixels(devicePixels.width()), wholePixels(devicePixels.height()));
    if (wanted.isEmpty() || wanted.width() >= m_pixelSize.width() || wanted.height() >= m_pixelSize.height())
        return decode(m_pixelSize);
    if (m_pixels.isNull()) return decode(wanted);
    if (m_pixels.width() >= wanted.width() && m_pixels.height() >= wanted.height()) return m_pixels;
    // Shown larger than when first drawn (a zoom, a rotation of the device): from now on the
    // whole picture, rather than a new decoding at every size on the way.
    return decode(m_pixelSize);
}

const QImage& Image::decode(const QSize& size) const {
    QImageReader reader(m_path);
    readAs(reader, m_format);
    if (size != m_pixelSize) reader.setScaledSize(size);
    QImage pixels = reader.read();
    if (pixels.isNull()) {
        m_unreadable = true;
        return m_pixels;
    }
    m_pixels = std::move(pixels);
    m_whole = size == m_pixelSize;
    return m_pixels;
}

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

std::shared_ptr<Image> Image::fromFileOnDemand(const QString& path, double scale) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    // One opening of the file: its first bytes name the format, the reader then reads the header.
    const QByteArray format = formatOf(file.peek(8));
    QImageReader reader(&file);
    readAs(reader, format);
    if (!reader.canRead()) return nullptr;
    const QSize pixelSize = reader.size();
    if (pixelSize.isValid() && !pixelSize.isEmpty()) return std::make_shared<Image>(path, pixelSize, scale, format);
    // A format that tells its size only by decoding is decoded now.
    QImage pixels = reader.read();
    if (pixels.isNull()) return nullptr;
    return std::make_shared<Image>(std::move(pixels), scale, path);
}

QByteArray Image::formatOf(QByteArrayView firstBytes) {
    if (firstBytes.startsWith("\x89PNG\r\n\x1a\n")) return QByteArrayLiteral("png");
    if (firstBytes.startsWith("\xff\xd8\xff")) return QByteArrayLiteral("jpeg");
    if (firstBytes.startsWith("GIF87a") || firstBytes.startsWith("GIF89a")) return QByteArrayLiteral("gif");
    return {};
}

QImage Image::decodeBytes(const QByteArray& bytes) {
    QByteArray data = bytes;  // shared, not copied
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    readAs(reader, formatOf(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 8))));
    return reader.read();
}

std::shared_ptr<Image> Image::fromQImage(const QImage& image, double scale) {
    if (image.isNull()) return nullptr;
    return std::make_shared<Image>(image, scale);
}

}  // namespace ui
