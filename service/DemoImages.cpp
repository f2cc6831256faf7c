#include "DemoImages.h"

#include "PngImage.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::uint32_t, 6> palette { 0x3da21e, 0x2f7fd0, 0xe0803a, 0x9b4fc4, 0xd04a5a, 0x2aa6a0 };

std::uint32_t colourFor(int number) { return palette[static_cast<size_t>(number) % palette.size()]; }

std::string drawLogo(int number)
{
    PngImage image(80, 80);
    image.fill(colourFor(number));
    image.fillCircle(40, 40, 28, 0xffffff);
    image.fillRect(26, 36, 28, 8, colourFor(number));
    image.fillRect(36, 26, 8, 28, colourFor(number));
    return image.encode();
}

std::string drawPhoto(int number)
{
    PngImage image(110, 110);
    image.fill(0xe8eef2);
    image.fillCircle(55, 42, 22, colourFor(number));
    image.fillCircle(55, 118, 44, colourFor(number));
    return image.encode();
}

std::string drawBanner(int number)
{
    PngImage image(320, 120);
    std::uint32_t base = colourFor(number);
    for (int row = 0; row < 120; ++row) {
        auto shade = [&](int shift) {
            int channel = static_cast<int>((base >> shift) & 0xff) + row / 2;
            return static_cast<std::uint32_t>(channel > 255 ? 255 : channel) << shift;
        };
        image.fillRect(0, row, 320, 1, shade(16) | shade(8) | shade(0));
    }
    for (int i = 0; i <= number % 4 + 1; ++i)
        image.fillCircle(40 + i * 60, 60, 18, 0xffffff);
    return image.encode();
}

// "school-12.png" with prefix "school-" → 12.
std::optional<int> numberIn(const std::string& fileName, const std::string& prefix)
{
    const std::string suffix = ".png";
    if (fileName.size() <= prefix.size() + suffix.size() || fileName.compare(0, prefix.size(), prefix) != 0
        || fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(digits);
}

} // namespace

std::string DemoImages::schoolLogoPath(int number) { return std::string(pathPrefix) + "school-" + std::to_string(number) + ".png"; }

std::string DemoImages::coachPhotoPath(int number) { return std::string(pathPrefix) + "coach-" + std::to_string(number) + ".png"; }

std::string DemoImages::bannerPath(int number) { return std::string(pathPrefix) + "banner-" + std::to_string(number) + ".png"; }

std::optional<std::string> DemoImages::render(const std::string& fileName)
{
    if (auto number = numberIn(fileName, "school-"))
        return drawLogo(*number);
    if (auto number = numberIn(fileName, "coach-"))
        return drawPhoto(*number);
    if (auto number = numberIn(fileName, "banner-"))
        return drawBanner(*number);
    return std::nullopt;
}
