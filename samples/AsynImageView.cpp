#include "samples/AsynImageView.h"

#include "platform/Application.h"
#include "platform/AtomicFile.h"
#include "platform/CacheFileName.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/UrlCache.h"

#include <QDir>
#include <QFileInfo>

std::shared_ptr<AsynImageView> AsynImageView::create(const ui::Rect& frame) {
    return std::make_shared<AsynImageView>(frame);
}

AsynImageView::AsynImageView(const ui::Rect& frame) : ui::ImageView(frame) {
    setBorderWidth(2);
    setBorderColor(ui::Color::white());
    setBackgroundColor(ui::Color::gray());
}

QString AsynImageView::cacheFolder() {
    const QString folder = ui::FileSystem::documentationDirectory() + QStringLiteral("/AsynImage");
    QDir().mkpath(folder);
    return folder;
}

void AsynImageView::setPlaceholderImage(std::shared_ptr<ui::Image> placeholder) {
    m_placeholderImage = std::move(placeholder);
    setImage(m_placeholderImage);
}

void AsynImageView::setImageURL(const QString& address) {
    if (address != m_imageURL) {
        setImage(m_placeholderImage);
        m_imageURL = address;
        m_failures = 0;
    }
    if (address.isEmpty()) {
        m_fileName.clear();
        return;
    }
    m_fileName = cacheFolder() + QLatin1Char('/') + ui::cacheFileName(address);
    if (QFileInfo(m_fileName).isFile()) {
        if (auto cached = ui::Image::fromFile(m_fileName)) return setImage(cached);
    }
    loadImage();
}

void AsynImageView::loadImage() {
    if (m_downloading || m_imageURL.isEmpty()) return;
    m_downloading = true;
    // The download's reply is also kept in memory by the shared URL cache: a picture whose file
    // could not be written is read from there next time instead of being fetched again.
    auto& urlCache = ui::UrlCache::shared();
    urlCache.setMemoryCapacity(urlCacheCapacity);
    ui::HttpRequest request;
    request.url = m_imageURL;
    request.timeoutSeconds = 60;
    request.cachePolicy = urlCache.hasCachedResponseFor(QUrl(m_imageURL))
                              ? ui::HttpRequest::CachePolicy::ReturnCacheDataDontLoad
                              : ui::HttpRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    std::weak_ptr<AsynImageView> weakSelf = std::static_pointer_cast<AsynImageView>(ui::View::shared_from_this());
    const QString address = m_imageURL;
    ui::Application::shared().beginNetworkActivity();
    ui::HttpClient::shared().send(request, [weakSelf, address](const ui::HttpResponse& response) {
        // Ended first, so that a view gone meanwhile does not leave the indicator up for good.
        ui::Application::shared().endNetworkActivity();
        auto self = weakSelf.lock();
        if (!self) return;
        const bool ok = response.error.isEmpty() && response.status >= 200 && response.status < 300 && response.body;
        self->downloadFinished(address, ok, ok ? *response.body : QByteArray());
    });
}

void AsynImageView::downloadFinished(const QString& address, bool ok, const QByteArray& data) {
    m_downloading = false;
    // The view was given another address meanwhile: this picture is no longer wanted.
    if (address != m_imageURL) return loadImage();
    // Only a picture goes into the cache; an error page would otherwise be read back forever.
    auto image = ok ? ui::Image::fromQImage(QImage::fromData(data)) : nullptr;
    if (!image) return retryLater(address);
    m_failures = 0;
    if (!ui::writeFileAtomically(m_fileName, data)) return;  // the placeholder stays
    if (auto stored = ui::Image::fromFile(m_fileName)) setImage(stored);
}

void AsynImageView::retryLater(const QString& address) {
    if (m_failures >= maxRetries) {
        ui::log(QStringLiteral("AsynImageView: giving up on a picture after %1 tries").arg(maxRetries + 1));
        return;
    }
    const double pause = firstRetryPause * (1 << m_failures);
    ++m_failures;
    std::weak_ptr<AsynImageView> weakSelf = std::static_pointer_cast<AsynImageView>(ui::View::shared_from_this());
    ui::RunLoop::main().after(pause, [weakSelf, address] {
        if (auto self = weakSelf.lock(); self && self->m_imageURL == address) self->loadImage();
    });
}
