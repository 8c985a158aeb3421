#include "engine/FrameBuffer.h"

#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

FrameBuffer::FrameBuffer(int width, int height) {
    resize(width, height);
}

void FrameBuffer::resize(int width, int height) {
    if (width < 0 || height < 0 || width > Texture2D::kMaxPixelsPerSide || height > Texture2D::kMaxPixelsPerSide) {
        log("engine: FrameBuffer::resize(%d, %d) ignored", width, height);
        width = height = 0;
    }
    m_width = width;
    m_height = height;
    m_data.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void FrameBuffer::clear(const Color4B& color) {
    if (m_data.empty())
        return;
    const unsigned char px[4] = {color.r, color.g, color.b, color.a};
    std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    for (std::size_t i = 0; i < rowBytes; i += 4)
        std::memcpy(&m_data[i], px, 4);
    for (int y = 1; y < m_height; ++y)
        std::memcpy(&m_data[y * rowBytes], m_data.data(), rowBytes);
}

Color4B FrameBuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    const unsigned char* p = &m_data[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void FrameBuffer::setPixel(int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    unsigned char* p = &m_data[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

namespace {

void pngWriteError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngWriteWarning(png_structp, png_const_charp) {}

// No C++ object lives in this frame across the setjmp, so a longjmp skips no destructor.
bool encodePng(std::FILE* file, int width, int height, unsigned char* const* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngWriteError, pngWriteWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Screenshots are written often and read rarely: the fastest deflate and one cheap filter
    // (most of a frame repeats the row above) keep encoding off the critical path.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool FrameBuffer::writePng(const std::string& path) const {
    if (path.empty() || m_width <= 0 || m_height <= 0) {
        log("engine: FrameBuffer::writePng('%s'): nothing to write", path.c_str());
        return false;
    }
    // PNG holds straight alpha.
    std::vector<unsigned char> straight(m_data);
    for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
        unsigned a = straight[i + 3];
        if (a == 255 || a == 0)
            continue;
        for (std::size_t k = 0; k < 3; ++k)
            straight[i + k] = static_cast<unsigned char>(std::min(255u, (straight[i + k] * 255u + a / 2) / a));
    }
    std::vector<unsigned char*> rows(static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
        rows[y] = straight.data() + static_cast<std::size_t>(y) * m_width * 4;
    std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        log("engine: FrameBuffer::writePng: cannot create '%s'", temp.c_str());
        return false;
    }
    bool ok = encodePng(file, m_width, m_height, rows.data());
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temp.c_str());
    log("engine: FrameBuffer::writePng: cannot write '%s'", path.c_str());
    return false;
}

} // namespace engine
