/*
 * Draws into an RGB canvas and encodes it as a PNG file. Pixels are kept row by row, three bytes
 * each, and start white. Every drawing call goes through setPixel, which drops points outside the
 * canvas, so shapes may overhang the edges. encode() puts a filter byte before each row, deflates
 * all rows into one IDAT chunk and frames it between IHDR and IEND.
 */
#include "PngImage.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace {

std::uint32_t checksum(const std::string& bytes)
{
    return static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Writes the most significant byte first: 0x01020304 becomes the bytes 01 02 03 04.
void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// A chunk is its data length, then its type and data, then a CRC-32 over the type and data but not
// the length.
void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out, checksum(typed));
}

std::string zlibCompressed(const std::string& raw)
{
    // compressBound gives room for the worst case, and the buffer is then cut to the size that
    // compress2 wrote back into length.
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
            Z_DEFAULT_COMPRESSION)
        != Z_OK)
        throw std::runtime_error("cannot compress a picture");
    out.resize(length);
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
            // The rim counts as inside: a radius of 1 covers the centre and its four neighbours,
            // since each diagonal gives 1 + 1 = 2, which is above 1.
            if (dx * dx + dy * dy <= radius * radius)
                setPixel(column, row, rgb);
        }
    }
}

std::string PngImage::encode() const
{
    std::string raw;
    // Each row takes one filter byte plus three bytes per pixel, so an image 2 pixels wide and 1
    // row high gives 7 bytes.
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
    appendChunk(png, "IDAT", zlibCompressed(raw));
    appendChunk(png, "IEND", {});
    return png;
}
