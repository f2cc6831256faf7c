#include "platform/ImageCache.h"

#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <map>
#include <vector>

namespace ui {

struct ImageCache::Fetches {
    // Waiting completions by address, for the fetches in flight.
    std::map<QString, std::vector<Completion>> waiting;
    // The pictures handed out by file, while anyone holds them: views showing one address share
    // one picture, decoded once.
    std::map<QString, std::weak_ptr<Image>> handedOut;

    std::shared_ptr<Image> pictureOf(const QString& path) {
        if (auto it = handedOut.find(path); it != handedOut.end()) {
            if (auto held = it->second.lock()) return held;
        }
        auto picture = Image::fromFileOnDemand(path);
        if (!picture) return nullptr;
        if (handedOut.size() >= kSweepAt)
            std::erase_if(handedOut, [](const auto& entry) { return entry.second.expired(); });
        handedOut[path] = picture;
        return picture;
    }
    static constexpr size_t kSweepAt = 256;
};

namespace {

bool isFetchableUrl(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.isRelative() && !url.host().isEmpty();
}

QImage readImage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Image::decodeBytes(file.readAll());
}

void writeAtomically(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A crash mid-write must not leave half an image that a later launch would show.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(bytes);
    file.commit();
}

void completeLater(ImageCache::Completion completion, QImage image) {
    RunLoop::main().post([completion = std::move(completion), image = std::move(image)] {
        if (completion) completion(image);
    });
}

}  // namespace

ImageCache& ImageCache::shared() {
    static ImageCache cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images"));
    return cache;
}

ImageCache::ImageCache(QString folder) : m_folder(std::move(folder)), m_fetches(std::make_shared<Fetches>()) {}

ImageCache::~ImageCache() = default;

QString ImageCache::filePathFor(const QString& address) const {
    const QByteArray hash = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex();
    return m_folder + QLatin1Char('/') + QString::fromLatin1(hash);
}

void ImageCache::load(const QString& address, Completion completion) {
    if (!isFetchableUrl(address)) return completeLater(std::move(completion), {});

    const QString path = filePathFor(address);
    if (QImage cached = readImage(path); !cached.isNull()) return completeLater(std::move(completion), cached);

    auto& waiting = m_fetches->waiting[address];
    waiting.push_back(std::move(completion));
    if (waiting.size() > 1) return;  // a fetch for this address is already on its way

    HttpRequest request;
    request.url = address;
    HttpClient::shared().send(request, [fetches = m_fetches, address, path](const HttpResponse& response) {
        QImage image;
        const bool ok = response.error.isEmpty() && response.status >= 200 && response.status < 300 && response.body;
        if (ok) image = Image::decodeBytes(*response.body);
        if (!image.isNull()) {
            writeAtomically(path, *response.body);
            fetches->handedOut.erase(path);  // a picture handed out before read the file replaced
        }

        auto node = fetches->waiting.extract(address);
        // Already on the main loop: the waiting screens hear at once, in the order they asked.
        for (auto& waiter : node.mapped())
            if (waiter) waiter(image);
    });
}

void ImageCache::loadImage(const QString& address, ImageCompletion completion) {
    const QString path = filePathFor(address);
    if (isFetchableUrl(address)) {
        // A file in the cache was a whole picture when it was written: its header is check enough.
        if (auto cached = m_fetches->pictureOf(path)) {
            RunLoop::main().post([completion = std::move(completion), cached] {
                if (completion) completion(cached);
            });
            return;
        }
    }
    load(address, [fetches = m_fetches, path, completion = std::move(completion)](const QImage& image) {
        if (!completion) return;
        if (image.isNull()) return completion(nullptr);
        // The decoded check goes; the picture is read again from the file it was kept in, at the
        // size it is shown (or held as it is, when it could not be kept).
        auto onDemand = fetches->pictureOf(path);
        completion(onDemand ? onDemand : Image::fromQImage(image));
    });
}

}  // namespace ui
