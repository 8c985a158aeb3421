/*
 * Decodes PNG and JPEG data, or copies raw RGBA, into one buffer of 8-bit RGBA texels with
 * premultiplied alpha, and answers reads from it. The initialisers check their input, and the
 * decoders fill local buffers first, so a rejected image leaves the previous pixels in place.
 * Success also clears the content flag and captures the Director's scale factor. Single texels and
 * filtered samples read the buffer directly; the content box, row extents and outline bands are
 * computed on first request and kept until the pixels are replaced.
 */
#include "engine/Texture2D.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <png.h>
// After <cstdio>: the libjpeg header needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// memcpy reads four bytes at any alignment. The callers here only compare the value with zero, so
// byte order does not matter.
std::uint32_t loadTexel(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

constexpr std::size_t kMaxPngFileBytes = 64u << 20;

struct MemoryReader {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // offset never exceeds size, so the subtraction cannot wrap, and comparing this way avoids
    // overflow in offset + length. png_error does not return, so the copy runs only with enough
    // bytes left.
    if (length > reader->size - reader->offset)
        png_error(png, "truncated PNG data");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// libpng requires its error handler not to return; this one lands at decodePng's setjmp, and the
// message is dropped.
void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// Every C++ object this touches lives in the caller, so a longjmp out of libpng skips no
// destructor; `rows` only points into `out`.
bool decodePng(const unsigned char* data, std::size_t size, std::vector<unsigned char>& out,
               std::vector<png_bytep>& rows, png_uint_32& width, png_uint_32& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    MemoryReader reader{data, size, 0};
    // Reached again through pngError, with a non-zero result. png and info were set before this
    // point and do not change until the final cleanup, so they can still be used here to free
    // libpng's memory.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readFromMemory);
    // Set before the header is read, so an oversized image fails there and not after a huge
    // allocation.
    png_set_user_limits(png, Texture2D::kMaxPixelsPerSide, Texture2D::kMaxPixelsPerSide);
    png_read_info(png, info);
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // no-op when alpha is already there
    png_set_interlace_handling(png);
    // Transforms must be requested before this call; afterwards the row size and bit depth
    // describe the converted output.
    png_read_update_info(png, info);
    // The row pointers below are spaced width * 4 bytes apart, so a wider layout would write past
    // its row.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4 || png_get_bit_depth(png, info) != 8)
        png_error(png, "unexpected pixel layout");
    out.assign(static_cast<std::size_t>(width) * height * 4, 0);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = out.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    // Reads the chunks after the pixels, so data cut short there also fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back.
struct JpegError {
    // Must stay the first member: info->err points at it, and jpegErrorExit casts that pointer
    // back to JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void jpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// As with libpng, only the caller's objects are touched between setjmp and a longjmp.
bool decodeJpeg(const unsigned char* data, std::size_t size, std::vector<unsigned char>& out, unsigned& width,
                unsigned& height) {
    jpeg_decompress_struct info{};
    JpegError error{};
    // jpeg_std_error fills in the standard handlers, so the replacements have to follow it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegQuiet;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > static_cast<unsigned>(Texture2D::kMaxPixelsPerSide) ||
        info.image_height > static_cast<unsigned>(Texture2D::kMaxPixelsPerSide)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // jpeg_read_header chooses a default colour space, so this must come after it and before
    // jpeg_start_decompress fixes the output format.
    info.out_color_space = JCS_EXT_RGBA; // libjpeg-turbo writes the alpha byte as 255
    jpeg_start_decompress(&info);
    if (info.output_components != 4) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = info.output_width;
    height = info.output_height;
    out.assign(static_cast<std::size_t>(width) * height * 4, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.data() + static_cast<std::size_t>(info.output_scanline) * width * 4;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break; // a truncated file: libjpeg pads the rest with grey and warns
    }
    jpeg_finish_decompress(&info);
    const bool whole = error.manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return whole;
}

bool isJpeg(const unsigned char* data, std::size_t size) {
    return data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Rounds to nearest: colour 200 with alpha 128 gives (25600 + 127) / 255 = 100. Alpha 0 clears the
// colour as well, and contentBox relies on that to see transparent texels as zero.
void premultiply(std::vector<unsigned char>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255)
            continue;
        for (std::size_t k = 0; k < 3; ++k)
            rgba[i + k] = static_cast<unsigned char>((rgba[i + k] * a + 127) / 255);
    }
}

float currentContentScale() {
    return Director::getInstance()->getContentScaleFactor();
}

Color4F toColor4F(const Color4B& c) {
    constexpr float k = 1.0f / 255.0f;
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

} // namespace

Texture2D::Texture2D() = default;
Texture2D::~Texture2D() = default;

bool Texture2D::initWithImageFile(const std::string& fullPath) {
    std::vector<unsigned char> bytes;
    if (!FileUtils::getInstance()->getFileData(fullPath, bytes, kMaxPngFileBytes)) {
        log("engine: Texture2D: cannot read '%s'", fullPath.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("engine: Texture2D: '%s' is not a readable PNG or JPEG", fullPath.c_str());
        return false;
    }
    if (m_name.empty())
        m_name = fullPath;
    return true;
}

bool Texture2D::initWithImageData(const unsigned char* data, std::size_t size) {
    return isJpeg(data, size) ? initWithJpegData(data, size) : initWithPngData(data, size);
}

bool Texture2D::initWithJpegData(const unsigned char* data, std::size_t size) {
    if (!isJpeg(data, size))
        return false;
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    if (!decodeJpeg(data, size, pixels, width, height))
        return false;
    // No premultiplying is needed: with alpha 255 it would change nothing.
    m_pixels = std::move(pixels);
    // Without this, contentBox would keep describing the previous pixels.
    m_contentKnown = false;
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_contentScale = currentContentScale();
    return true;
}

bool Texture2D::initWithPngData(const unsigned char* data, std::size_t size) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    if (!decodePng(data, size, pixels, rows, width, height))
        return false;
    if (width == 0 || height == 0)
        return false;
    premultiply(pixels);
    m_pixels = std::move(pixels);
    m_contentKnown = false;
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_contentScale = currentContentScale();
    return true;
}

// rgba must hold pixelsWide * pixelsHigh * 4 bytes; they are copied. alreadyPremultiplied is taken
// at its word, so a texel passed that way with alpha 0 but some colour counts as content.
bool Texture2D::initWithRGBA(const unsigned char* rgba, int pixelsWide, int pixelsHigh, bool alreadyPremultiplied) {
    if (!rgba || pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > kMaxPixelsPerSide ||
        pixelsHigh > kMaxPixelsPerSide) {
        log("engine: Texture2D::initWithRGBA(%p, %d, %d) ignored", static_cast<const void*>(rgba), pixelsWide,
            pixelsHigh);
        return false;
    }
    m_width = pixelsWide;
    m_height = pixelsHigh;
    m_pixels.assign(rgba, rgba + static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4);
    m_contentKnown = false;
    if (!alreadyPremultiplied)
        premultiply(m_pixels);
    m_contentScale = currentContentScale();
    return true;
}

// Uses the scale captured at loading: 200 pixels at scale 2 measure 100, even if the Director's
// factor changes later.
Size Texture2D::getContentSize() const {
    return Size(m_width / m_contentScale, m_height / m_contentScale);
}

Color4B Texture2D::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    std::size_t i = (static_cast<std::size_t>(y) * m_width + x) * 4;
    if (i + 3 >= m_pixels.size())
        return {0, 0, 0, 0};
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

Color4F Texture2D::sample(float u, float v) const {
    if (m_width <= 0 || m_height <= 0 || m_pixels.size() < static_cast<std::size_t>(m_width) * m_height * 4)
        return {0, 0, 0, 0};
    // NaN-safe clamps to the edge texels.
    float x = u * m_width;
    float y = v * m_height;
    if (!m_antiAlias) {
        // A NaN fails the > 0 test and becomes 0. The upper clamp keeps u = 1 on the last texel.
        x = x > 0 ? std::min(x, m_width - 1.0f) : 0;
        y = y > 0 ? std::min(y, m_height - 1.0f) : 0;
        return toColor4F(pixelAt(static_cast<int>(x), static_cast<int>(y)));
    }
    // Texel centres lie at half coordinates. With width 4, u = 0.5 gives 1.5 here: texels 1 and 2
    // mixed equally.
    x -= 0.5f;
    y -= 0.5f;
    x = x > 0 ? std::min(x, m_width - 1.0f) : 0;
    y = y > 0 ? std::min(y, m_height - 1.0f) : 0;
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, m_width - 1), y1 = std::min(y0 + 1, m_height - 1);
    float fx = x - x0, fy = y - y0;
    Color4F c00 = toColor4F(pixelAt(x0, y0)), c10 = toColor4F(pixelAt(x1, y0));
    Color4F c01 = toColor4F(pixelAt(x0, y1)), c11 = toColor4F(pixelAt(x1, y1));
    auto mix = [&](float a, float b, float c, float d) {
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
            mix(c00.a, c10.a, c01.a, c11.a)};
}

// Bounds the texels that have a non-zero byte; x1 and y1 are exclusive. Though const, the first
// call after a load writes the cached box, rows and outline. The flag is set before the size
// check, so the result for an empty texture is kept too.
const Texture2D::TexelBox& Texture2D::contentBox() const {
    if (m_contentKnown)
        return m_content;
    m_contentKnown = true;
    m_content = {};
    m_contentRows.clear();
    m_outline = {};
    if (m_width <= 0 || m_height <= 0 || m_pixels.size() < static_cast<std::size_t>(m_width) * m_height * 4)
        return m_content;
    // A row left at 0, 0 is empty, which is how outlineRows recognises it.
    m_contentRows.assign(static_cast<std::size_t>(m_height) * 2, 0);
    // Starts inverted so that the first non-empty row sets it; if there is none, x0 stays above x1
    // and the default box is returned.
    TexelBox box{m_width, m_height, 0, 0};
    const unsigned char* texels = m_pixels.data();
    for (int y = 0; y < m_height; ++y) {
        const unsigned char* row = texels + static_cast<std::size_t>(y) * m_width * 4;
        int first = 0;
        while (first < m_width && loadTexel(row + first * 4) == 0)
            ++first;
        if (first == m_width)
            continue;
        // A non-zero texel is known to exist in this row, so the loop needs no bound. With texels
        // 2 to 4 filled, the row stores 2 and 5.
        int last = m_width - 1;
        while (loadTexel(row + last * 4) == 0)
            --last;
        m_contentRows[static_cast<std::size_t>(y) * 2] = first;
        m_contentRows[static_cast<std::size_t>(y) * 2 + 1] = last + 1;
        box.x0 = std::min(box.x0, first), box.x1 = std::max(box.x1, last + 1);
        box.y0 = std::min(box.y0, y), box.y1 = y + 1;
    }
    if (box.x0 < box.x1) {
        m_content = box;
        outlineRows();
    }
    return m_content;
}

// Along a row a band's measure is linear in x: its ends bound it.
void Texture2D::outlineRows() const {
    bool first = true;
    for (int y = 0; y < m_height; ++y) {
        int x0 = m_contentRows[static_cast<std::size_t>(y) * 2],
            x1 = m_contentRows[static_cast<std::size_t>(y) * 2 + 1];
        if (x0 >= x1)
            continue;
        for (int k = 0; k < kOutlineCount; ++k) {
            int dx = kOutlineDirections[k][0], dy = kOutlineDirections[k][1];
            // x1 is exclusive, hence x1 - 1. For a direction (1, 1), row 3 with extent 2 to 5
            // gives 5 and 7. Taking both min and max below works whichever sign dx has.
            int a = x0 * dx + y * dy, b = (x1 - 1) * dx + y * dy;
            OutlineBand& band = m_outline[k];
            band.lo = first ? std::min(a, b) : std::min({band.lo, a, b});
            band.hi = first ? std::max(a, b) : std::max({band.hi, a, b});
        }
        first = false;
    }
}

} // namespace engine
