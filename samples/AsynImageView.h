#pragma once
// An image view that shows a picture from an address, kept in a file cache of its own ("AsynImage"
// in the app's documentation folder): a placeholder until the picture is there, the cached file
// when there is one, else a download that fills the cache.
//
// The cache file is named after the address's last part and a digest of the whole address, so no
// address reaches outside the folder and two addresses never share a picture. A failed download is
// tried again a few times, each after a longer pause, then the placeholder stays. A download
// goes to the network unless the shared URL cache holds its reply, which then answers alone. The
// status line's network activity indicator is up while a download runs.
#include "platform/ImageView.h"

#include <QString>

#include <memory>

class AsynImageView : public ui::ImageView {
public:
    // Tries after the first failure, and the pause before the first of them (doubled each time).
    static constexpr int maxRetries = 3;
    static constexpr double firstRetryPause = 2.0;
    // The memory the shared URL cache is given for the downloads' replies.
    static constexpr qint64 urlCacheCapacity = 126976;

    static std::shared_ptr<AsynImageView> create(const ui::Rect& frame);
    explicit AsynImageView(const ui::Rect& frame);
    const char* className() const override { return "AsynImageView"; }

    const std::shared_ptr<ui::Image>& placeholderImage() const { return m_placeholderImage; }
    void setPlaceholderImage(std::shared_ptr<ui::Image> placeholder);
    const QString& imageURL() const { return m_imageURL; }
    void setImageURL(const QString& address);
    // The cache file of the current address; null without one.
    const QString& fileName() const { return m_fileName; }

    void loadImage();
    bool isDownloading() const { return m_downloading; }

    // The cache folder, made when missing.
    static QString cacheFolder();

private:
    void downloadFinished(const QString& address, bool ok, const QByteArray& data);
    void retryLater(const QString& address);

    QString m_imageURL;
    std::shared_ptr<ui::Image> m_placeholderImage;
    QString m_fileName;
    bool m_downloading = false;
    int m_failures = 0;
};
