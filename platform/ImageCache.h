#pragma once
// Images by address, fetched once and kept on disk. Every image the app loads from the network
// goes through one cache in the app's cache folder, so a list scrolled back, a screen opened again
// or the next launch shows a picture without fetching it again.
//
// Files are named by the SHA-256 of the address and hold the bytes as downloaded. Only a reply
// with a 2xx status whose bytes decode as an image is kept; a failure keeps nothing, so the next
// request tries the network again.
#include <QString>

#include <functional>
#include <memory>

class QImage;

namespace ui {

class Image;

class ImageCache {
public:
    // A null image when the address is no URL, the fetch failed or the bytes are no image.
    using Completion = std::function<void(const QImage& image)>;

    // The app's cache: "images" in the platform's cache location.
    static ImageCache& shared();

    explicit ImageCache(QString folder);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    const QString& folder() const { return m_folder; }
    // For the simulator and tests, which keep their cache elsewhere.
    void setFolder(const QString& folder) { m_folder = folder; }

    // The completion runs later on the main run loop. Requests for an address already being
    // fetched wait for that fetch instead of starting another.
    void load(const QString& address, Completion completion);

    // The same picture as one that reads its cache file when first drawn, so that no decoded
    // pixels are held for it until then (a banner's later pictures, rows scrolled out of view).
    using ImageCompletion = std::function<void(const std::shared_ptr<Image>& image)>;
    void loadImage(const QString& address, ImageCompletion completion);

    // Where the image of `address` is (or would be) kept.
    QString filePathFor(const QString& address) const;

private:
    struct Fetches;

    QString m_folder;
    // Shared with the fetches in flight, which may outlive this object.
    std::shared_ptr<Fetches> m_fetches;
};

}  // namespace ui
