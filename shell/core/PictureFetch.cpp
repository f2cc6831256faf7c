#include "shell/core/PictureFetch.h"

#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QImage>

namespace PictureFetch {

void into(const QString& address, const std::shared_ptr<ui::ImageView>& imageView) {
    ui::HttpRequest request;
    request.url = address;
    std::weak_ptr<ui::ImageView> weakView = imageView;
    ui::HttpClient::shared().send(request, [weakView](const ui::HttpResponse& response) {
        auto view = weakView.lock();
        if (!view) return;
        QImage picture;
        if (!response.failed() && response.status == 200 && response.body) picture.loadFromData(*response.body);
        view->setImage(picture.isNull() ? nullptr : ui::Image::fromQImage(picture));
    });
}

}  // namespace PictureFetch
