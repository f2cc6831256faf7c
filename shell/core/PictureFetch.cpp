/*
 * Fetches a picture with a single GET through the shared HTTP client and decodes the body with
 * QImage. showIn wraps fetch so that the result goes into an image view.
 */
#include "shell/core/PictureFetch.h"

#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "platform/Image.h"
#include "platform/ImageView.h"

#include <QImage>

void PictureFetch::fetch(const QString& address, std::function<void(std::shared_ptr<ui::Image>)> arrived) {
    ui::HttpRequest request;
    request.url = address;
    ui::HttpClient::shared().send(request, [arrived = std::move(arrived)](const ui::HttpResponse& response) {
        QImage picture;
        // A failed connection, a status other than 200 or a missing body leaves picture a null
        // QImage. So does a body in no image format QImage knows. arrived is called in every case.
        if (!response.failed() && response.status == 200 && response.body) picture.loadFromData(*response.body);
        arrived(ui::Image::fromQImage(picture));
    });
}

void PictureFetch::showIn(const QString& address, const std::shared_ptr<ui::ImageView>& imageView) {
    // Weak, so that a pending reply does not keep the view alive after its screen has gone.
    std::weak_ptr<ui::ImageView> target = imageView;
    fetch(address, [target](std::shared_ptr<ui::Image> picture) {
        if (auto view = target.lock()) view->setImage(std::move(picture));
    });
}
