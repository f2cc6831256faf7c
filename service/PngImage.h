#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small RGB picture that writes itself as a PNG file. The demo's logos, photos and banner
// pictures are drawn with it, so the service ships no image files and fetches none.
class PngImage {
public:
    PngImage(int width, int height);

    void fill(std::uint32_t rgb);
    void setPixel(int x, int y, std::uint32_t rgb);
    void fillRect(int x, int y, int width, int height, std::uint32_t rgb);
    void fillCircle(int centreX, int centreY, int radius, std::uint32_t rgb);

    // Rows unfiltered, deflated by zlib: the flat colours of the drawings pack well.
    std::string encode() const;

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};
