#pragma once

#include <optional>
#include <string>

// The demo's pictures, drawn on request: "school-N.png" (a logo), "coach-N.png" (a photo) and
// "banner-N.png" (a banner picture), served under DemoImages::pathPrefix.
class DemoImages {
public:
    static constexpr const char* pathPrefix = "/demo/images/";
    // The pictures there are, numbered from 1: one for each school, coach and banner picture of
    // the demo city. Any other number is no picture, so nobody can make the service draw more.
    static constexpr int schoolLogos = 5;
    static constexpr int coachPhotos = 8;
    static constexpr int bannerPictures = 3;

    static std::string schoolLogoPath(int number);
    static std::string coachPhotoPath(int number);
    static std::string bannerPath(int number);

    // The PNG bytes for a file name under the prefix, or nothing for an unknown name. Each picture
    // is drawn once and kept.
    static std::optional<std::string> render(const std::string& fileName);
};
