#pragma once
// The plain picture fetch that the banner, the school directory, the coach chooser and the student
// roster offer: a GET of an address, without the picture cache. Only a 200 reply whose body is a
// picture gives one; any other answer gives none. The fetch does not block the screen.
#include <QString>

#include <functional>
#include <memory>

namespace ui {
class Image;
class ImageView;
}  // namespace ui

class PictureFetch {
public:
    PictureFetch() = delete;

    // Hands the picture, or none, to `arrived` when the reply is in.
    static void fetch(const QString& address, std::function<void(std::shared_ptr<ui::Image>)> arrived);
    // Shows the picture, or none, in `imageView`; a view that has gone by the time the reply
    // arrives is left alone.
    static void showIn(const QString& address, const std::shared_ptr<ui::ImageView>& imageView);
};
