#pragma once
// The plain picture fetch that the school directory, the coach chooser and the student roster
// offer: a GET of an address, without the picture cache. Only a 200 reply whose body is a picture
// shows one; any other answer leaves the view without a picture. The fetch does not block the
// screen, and a view that has gone by the time the reply arrives is left alone.
#include <QString>

#include <memory>

namespace ui {
class ImageView;
}

class PictureFetch {
public:
    PictureFetch() = delete;

    static void showIn(const QString& address, const std::shared_ptr<ui::ImageView>& imageView);
};
