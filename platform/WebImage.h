#pragma once
// Image views that show a picture from the network, through the app's one disk cache
// (ImageCache::shared()). A view answers only its latest call: list cells are reused, and a cell
// that moved on to another row must not show the picture of the row it left when that arrives.
// An address that is no URL, or a picture that cannot be fetched, leaves the view as the call
// left it.
#include <QString>

#include <memory>

namespace ui {

class Image;
class ImageView;

// Shows `placeholder` at once (none clears the view), then the picture of `address` once it is
// there: list cells' photos and logos.
void setImageWithURL(const std::shared_ptr<ImageView>& imageView, const QString& address,
                     std::shared_ptr<Image> placeholder = nullptr);

// Leaves the view as it is until the picture of `address` arrives, then shows it: the banner.
void loadImageInto(const std::shared_ptr<ImageView>& imageView, const QString& address);

}  // namespace ui
