#include "PngImage.h"

#include <algorithm>
#include <array>

namespace {

std::uint32_t crc32(const std::string& bytes)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes)
        crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out, crc32(typed));
}

std::string zlibStored(const std::string& raw)
{
    std::string out = "\x78\x01";
    constexpr size_t blockLimit = 65535;
    size_t offset = 0;
    do {
        size_t length = std::min(blockLimit, raw.size() - offset);
        bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xff));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xff));
        out.push_back(static_cast<char>((~length >> 8) & 0xff));
        out.append(raw, offset, length);
        offset += length;
    } while (offset < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

PngImage::PngImage(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<size_t>(width * height * 3), 0xff)
{
}

void PngImage::setPixel(int x, int y, std::uint32_t rgb)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    size_t at = static_cast<size_t>((y * m_width + x) * 3);
    m_pixels[at] = static_cast<std::uint8_t>(rgb >> 16);
    m_pixels[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
    m_pixels[at + 2] = static_cast<std::uint8_t>(rgb);
}

void PngImage::fill(std::uint32_t rgb) { fillRect(0, 0, m_width, m_height, rgb); }

void PngImage::fillRect(int x, int y, int width, int height, std::uint32_t rgb)
{
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column)
            setPixel(column, row, rgb);
    }
}

void PngImage::fillCircle(int centreX, int centreY, int radius, std::uint32_t rgb)
{
    for (int row = centreY - radius; row <= centreY + radius; ++row) {
        for (int column = centreX - radius; column <= centreX + radius; ++column) {
            int dx = column - centreX, dy = row - centreY;
            if (dx * dx + dy * dy <= radius * radius)
                setPixel(column, row, rgb);
        }
    }
}

std::string PngImage::encode() const
{
    std::string raw;
    raw.reserve(static_cast<size_t>(m_height * (m_width * 3 + 1)));
    for (int row = 0; row < m_height; ++row) {
        raw.push_back(0); // filter: none
        raw.append(reinterpret_cast<const char*>(&m_pixels[static_cast<size_t>(row * m_width * 3)]), static_cast<size_t>(m_width * 3));
    }
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(m_width));
    appendBigEndian(header, static_cast<std::uint32_t>(m_height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zlibStored(raw));
    appendChunk(png, "IEND", {});
    return png;
}
