#pragma once
// Shows an image (or, while highlighted, its highlighted image) in its bounds by a content mode.
// Takes no touches unless told to. Views that load their image from an address set it here once
// it arrives.
#include "platform/ContentMode.h"
#include "platform/View.h"

#include <QString>

namespace ui {

class Image;

class ImageView : public View {
public:
    static std::shared_ptr<ImageView> create(const Rect& frame = {}, std::shared_ptr<Image> image = nullptr);
    explicit ImageView(const Rect& frame = {});
    const char* className() const override { return "ImageView"; }

    const std::shared_ptr<Image>& image() const { return m_image; }
    void setImage(std::shared_ptr<Image> image) { m_image = std::move(image); }
    // The image of that name in the main bundle (Image::named; a missing one throws). A null or
    // empty name clears the image.
    void setImageNamed(const QString& name);
    const std::shared_ptr<Image>& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(std::shared_ptr<Image> image) { m_highlightedImage = std::move(image); }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    // The image shown now: the highlighted one while highlighted, if there is one.
    const std::shared_ptr<Image>& currentImage() const;

    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode) { m_contentMode = mode; }

    // Where the current image is drawn, in the view's coordinates (may overflow the bounds).
    Rect imageRect() const;

    // The image's size.
    Size sizeThatFits(Size size) const override;

private:
    std::shared_ptr<Image> m_image;
    std::shared_ptr<Image> m_highlightedImage;
    bool m_highlighted = false;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
};

}  // namespace ui
