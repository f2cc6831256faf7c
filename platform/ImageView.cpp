/*
 * Places the current image inside the view's bounds by the content mode and reports its natural
 * size. Both imageRect and sizeThatFits go through currentImage, so turning on highlighting
 * changes what is placed and measured only when a highlighted image has been set. A view is built
 * with user interaction turned off.
 */
#include "platform/ImageView.h"

#include "platform/Image.h"

#include <algorithm>

namespace ui {

std::shared_ptr<ImageView> ImageView::create(const Rect& frame, std::shared_ptr<Image> image) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(std::move(image));
    return view;
}

ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

// An empty name never reaches Image::named, which throws when no image has that name.
void ImageView::setImageNamed(const QString& name) { setImage(name.isEmpty() ? nullptr : Image::named(name)); }

const std::shared_ptr<Image>& ImageView::currentImage() const {
    return m_highlighted && m_highlightedImage ? m_highlightedImage : m_image;
}

Rect ImageView::imageRect() const {
    const Rect& b = bounds();
    const auto& image = currentImage();
    if (!image) return b;
    const Size s = image->size();
    // An image with an empty size would divide by zero in the aspect modes, so it fills the bounds
    // instead.
    if (s.isEmpty()) return b;

    auto centred = [&](double w, double h) { return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h); };
    switch (m_contentMode) {
    case ContentMode::ScaleToFill: return b;
    case ContentMode::AspectFit: {
        // For bounds of 100x50 and an image of 40x40, k is min(2.5, 1.25) = 1.25, which gives
        // 50x50 centred with x from 25 to 75. AspectFill's max gives 100x100, which overflows the
        // bounds by 25 at the top and the bottom.
        double k = std::min(b.width() / s.width, b.height() / s.height);
        return centred(s.width * k, s.height * k);
    }
    case ContentMode::AspectFill: {
        double k = std::max(b.width() / s.width, b.height() / s.height);
        return centred(s.width * k, s.height * k);
    }
    case ContentMode::Center: return centred(s.width, s.height);
    // The edge and corner modes draw the image at its own point size, without scaling.
    case ContentMode::Top: return {b.midX() - s.width / 2, b.minY(), s.width, s.height};
    case ContentMode::Bottom: return {b.midX() - s.width / 2, b.maxY() - s.height, s.width, s.height};
    case ContentMode::Left: return {b.minX(), b.midY() - s.height / 2, s.width, s.height};
    case ContentMode::Right: return {b.maxX() - s.width, b.midY() - s.height / 2, s.width, s.height};
    case ContentMode::TopLeft: return {b.minX(), b.minY(), s.width, s.height};
    case ContentMode::TopRight: return {b.maxX() - s.width, b.minY(), s.width, s.height};
    case ContentMode::BottomLeft: return {b.minX(), b.maxY() - s.height, s.width, s.height};
    case ContentMode::BottomRight: return {b.maxX() - s.width, b.maxY() - s.height, s.width, s.height};
    }
    // Reached only by a value outside the enum.
    return b;
}

Size ImageView::sizeThatFits(Size) const {
    const auto& image = currentImage();
    return image ? image->size() : Size{};
}

}  // namespace ui
