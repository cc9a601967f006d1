/*
 * Reads and writes PNG files through libpng, with images held as rows of four bytes per pixel, top
 * row first. Both directions open the file, create libpng's structs, set a jump target and then
 * run the libpng calls in the order the library needs. A failure logs a line and comes back as
 * false or an empty optional. The file closes itself on return, but the libpng structs must be
 * destroyed by hand on each way out.
 */
#include "platform/render/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/core/log.h"

namespace engine {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp by default; these turn them into a flag and a line.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    logError(concat("PNG: ", message));
    // libpng does not allow an error handler to return, so this jumps to the setjmp point of the
    // read or write in progress.
    png_longjmp(png, 1);
}
void onPngWarning(png_structp, png_const_charp) {}
}  // namespace

Color PixelImage::at(int x, int y) const {
    // Outside the image the answer is transparent black, so callers may sample past the edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color::fromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

bool writePng(const std::string& path, const PixelImage& image) {
    // The row pointers below are computed from width and height, so a buffer of another size would
    // be read out of bounds.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        logError(concat("cannot write ", path, ": the image is empty"));
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        logError(concat("cannot write ", path));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    // info stays null if either allocation fails, so one check covers both.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        logError(concat("cannot write ", path, ": out of memory"));
        return false;
    }
    // Built before setjmp, so a jump back finds the vector complete and the return destroys it
    // normally. The rows point into the image without copying; the const_cast is there because
    // libpng's row type is not const.
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.rgba.data()) + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4;
    // setjmp gives 0 at first; an error in the libpng calls below comes back here with another
    // value and takes the cleanup branch.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        logError(concat("cannot write ", path));
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Written bytes may still sit in the stdio buffer, so a full disk may not show until this
    // flush.
    if (std::fflush(file.get()) != 0) {
        logError(concat("cannot write ", path));
        return false;
    }
    return true;
}

std::optional<PixelImage> readPng(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        logError(concat("cannot read ", path));
        return std::nullopt;
    }
    unsigned char signature[8] = {};
    // Checked before libpng is set up, so a file that is too short or of another kind gets its own
    // message.
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        logError(concat("not a PNG file: ", path));
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        logError(concat("cannot read ", path, ": out of memory"));
        return std::nullopt;
    }
    // Declared before setjmp so that a longjmp back here leaves nothing half-built behind it.
    auto image = std::make_unique<PixelImage>();
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        logError(concat("cannot read ", path));
        return std::nullopt;
    }
    png_init_io(png, file.get());
    // The signature is already read, and libpng must be told so or it would look for it at byte 8.
    png_set_sig_bytes(png, 8);
    // Set before the header is read, so an image wider or higher than the limit becomes an error
    // before its pixels are allocated.
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    png_read_info(png, info);
    // From here to the update call, every format is brought to 8-bit RGBA: palettes and low-bit
    // grey are expanded, 16-bit samples cut to 8, grey spread to RGB, and an alpha of 255 added
    // where there is none. The buffer size of four bytes per pixel depends on this.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Lets png_read_image() run the passes of an interlaced file itself.
    png_set_interlace_handling(png);
    // Applies the conversions requested above, so they must come before it.
    png_read_update_info(png, info);
    image->width = static_cast<int>(png_get_image_width(png, info));
    image->height = static_cast<int>(png_get_image_height(png, info));
    image->rgba.resize(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4);
    // Row pointers are filled after the pixel buffer has its final size, since resizing could move
    // it.
    rows.resize(static_cast<std::size_t>(image->height));
    for (int y = 0; y < image->height; ++y)
        rows[static_cast<std::size_t>(y)] = image->rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image->width) * 4;
    png_read_image(png, rows.data());
    // Reads on to the end of the file, so an error after the pixels also fails the read.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(*image);
}

}  // namespace engine
