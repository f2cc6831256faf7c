#pragma once
// The plain picture fetch some screens keep beside their image loaders: a GET of an address whose
// picture goes into a given image view. It never blocks the main thread; the view shows the
// picture only for a 200 reply whose body is a picture, and no picture otherwise. A view that is
// gone by the time the reply comes is left alone.
#include <QString>

#include <memory>

namespace ui {
class ImageView;
}

namespace PictureFetch {

void into(const QString& address, const std::shared_ptr<ui::ImageView>& imageView);

}  // namespace PictureFetch
