#pragma once

#include <optional>
#include <string>

// The demo's pictures, drawn on request: "school-N.png" (a logo), "coach-N.png" (a photo) and
// "banner-N.png" (a banner picture), served under DemoImages::pathPrefix.
class DemoImages {
public:
    static constexpr const char* pathPrefix = "/demo/images/";

    static std::string schoolLogoPath(int number);
    static std::string coachPhotoPath(int number);
    static std::string bannerPath(int number);

    // The PNG bytes for a file name under the prefix, or nothing for an unknown name.
    static std::optional<std::string> render(const std::string& fileName);
};
