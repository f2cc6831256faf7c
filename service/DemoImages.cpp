/*
 * Draws the demo's PNG pictures on request. render matches a file name against the prefixes of the
 * three kinds and checks the number against that kind's count. On first use it draws the picture
 * through PngImage, then keeps the bytes in one map behind one mutex for later requests.
 */
#include "DemoImages.h"

#include "PngImage.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>

namespace {

constexpr std::array<std::uint32_t, 6> palette { 0x3da21e, 0x2f7fd0, 0xe0803a, 0x9b4fc4, 0xd04a5a, 0x2aa6a0 };

// Colours repeat every six numbers, so 1 and 7 share one colour.
std::uint32_t colourFor(int number) { return palette[static_cast<size_t>(number) % palette.size()]; }

std::string drawLogo(int number)
{
    PngImage image(80, 80);
    image.fill(colourFor(number));
    image.fillCircle(40, 40, 28, 0xffffff);
    // Two bars in the logo colour across the white disc leave a plus sign, 28 pixels long, centred
    // at 40,40.
    image.fillRect(26, 36, 28, 8, colourFor(number));
    image.fillRect(36, 26, 8, 28, colourFor(number));
    return image.encode();
}

std::string drawPhoto(int number)
{
    PngImage image(110, 110);
    image.fill(0xe8eef2);
    image.fillCircle(55, 42, 22, colourFor(number));
    // The shoulders' centre lies at row 118, below the 110-row picture, so only the top of that
    // circle lies inside the image.
    image.fillCircle(55, 118, 44, colourFor(number));
    return image.encode();
}

// A road under the sky, with a car in the picture's colour: the banner fills a quarter of the
// phone's screen (about 9:4), so it is drawn at that shape.
std::string drawBanner(int number)
{
    constexpr int width = 640, height = 284, horizon = 170;
    PngImage image(width, height);
    for (int row = 0; row < horizon; ++row) {
        // Row 0 gives light 150 and colour (90,170,255); row 169 gives 229 and (169,249,255), so
        // every channel stays below 256.
        int light = 150 + row * 80 / horizon;  // the sky pales towards the horizon
        image.fillRect(0, row, width, 1, static_cast<std::uint32_t>((light - 60) << 16 | (light + 20) << 8 | 255));
    }
    image.fillRect(0, horizon, width, height - horizon, 0x7cc35a);
    // The sun moves with the number: 1, 2 and 3 put it at x 230, 370 and 510.
    image.fillCircle(90 + (number % 4) * 140, 70, 34, 0xfff2b0);
    image.fillCircle(120, 250, 150, 0x6dbb4a);
    image.fillCircle(520, 260, 170, 0x58a83a);
    image.fillRect(0, horizon + 30, width, height - horizon - 30, 0x5b5f66);
    for (int x = 10; x < width; x += 90)
        image.fillRect(x, 240, 50, 6, 0xffffff);
    const std::uint32_t body = colourFor(number);
    // Numbers 1, 2 and 3 put the car at x 280, 380 and 180.
    const int carX = 180 + (number % 3) * 100;
    image.fillRect(carX, 196, 150, 34, body);
    image.fillRect(carX + 30, 170, 86, 30, body);
    image.fillRect(carX + 40, 176, 30, 20, 0xd8ecff);
    image.fillRect(carX + 76, 176, 30, 20, 0xd8ecff);
    image.fillCircle(carX + 35, 232, 15, 0x222222);
    image.fillCircle(carX + 115, 232, 15, 0x222222);
    return image.encode();
}

// "school-12.png" with prefix "school-" → 12.
std::optional<int> numberIn(const std::string& fileName, const std::string& prefix)
{
    const std::string suffix = ".png";
    // At least one character must lie between the prefix and ".png", so "school-.png" is refused.
    if (fileName.size() <= prefix.size() + suffix.size() || fileName.compare(0, prefix.size(), prefix) != 0
        || fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    // At most four digits, so stoi cannot overflow; "0007" gives 7.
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
    // Drawing and compressing a banner takes a good part of a phone's wait for the hub, so each
    // picture is drawn once; there are only a few, so all of them are kept.
    using Draw = std::string (*)(int);
    struct Kind {
        const char* prefix;
        int pictures;
        Draw draw;
    };
    static const std::array<Kind, 3> kinds { { { "school-", schoolLogos, drawLogo }, { "coach-", coachPhotos, drawPhoto },
        { "banner-", bannerPictures, drawBanner } } };
    static std::mutex mutex;
    static std::map<std::pair<size_t, int>, std::string> drawn;
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        auto number = numberIn(fileName, kinds[kind].prefix);
        if (!number)
            continue;
        // The first matching prefix decides: an out-of-range number returns nothing without trying
        // the other kinds.
        if (*number < 1 || *number > kinds[kind].pictures)
            return std::nullopt;
        // "07" and "7" are one picture.
        const std::pair key { kind, *number };
        // Drawing happens under the lock, so a request for any picture waits while another picture
        // is being drawn.
        std::lock_guard lock(mutex);
        auto found = drawn.find(key);
        if (found == drawn.end())
            found = drawn.emplace(key, kinds[kind].draw(*number)).first;
        return found->second;
    }
    return std::nullopt;
}
