#include "platform/WebImage.h"

#include "platform/Image.h"
#include "platform/ImageCache.h"
#include "platform/ImageView.h"

#include <unordered_map>

namespace ui {

namespace {

// The latest load of each view that is still on its way. Entries go when their load completes, so
// a view whose address is later reused by another view cannot be mistaken for it: the newer view
// takes the entry over with a new generation.
struct PendingLoad {
    std::weak_ptr<ImageView> view;
    quint64 generation = 0;
};

std::unordered_map<const ImageView*, PendingLoad>& pendingLoads() {
    static std::unordered_map<const ImageView*, PendingLoad> loads;
    return loads;
}

void loadLatest(const std::shared_ptr<ImageView>& imageView, const QString& address) {
    static quint64 lastGeneration = 0;
    const quint64 generation = ++lastGeneration;
    const ImageView* key = imageView.get();
    pendingLoads()[key] = PendingLoad{imageView, generation};

    ImageCache::shared().loadImage(address, [key, generation](const std::shared_ptr<Image>& image) {
        auto& loads = pendingLoads();
        const auto it = loads.find(key);
        if (it == loads.end() || it->second.generation != generation) return;  // a later call took the view
        const auto view = it->second.view.lock();
        loads.erase(it);
        if (view && image) view->setImage(image);
    });
}

}  // namespace

void setImageWithURL(const std::shared_ptr<ImageView>& imageView, const QString& address,
                     std::shared_ptr<Image> placeholder) {
    if (!imageView) return;
    imageView->setImage(std::move(placeholder));
    loadLatest(imageView, address);
}

void loadImageInto(const std::shared_ptr<ImageView>& imageView, const QString& address) {
    if (!imageView) return;
    loadLatest(imageView, address);
}

}  // namespace ui
