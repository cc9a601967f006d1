#include "platform/net/png_decoding.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"

namespace engine {

namespace {

// A picture needs its header, palette, transparency, gamma and pixels; every other chunk (texts,
// profiles, suggested palettes, calibrations, chunks libpng does not know) is skipped unread, so
// a chunk whose header claims a gigabyte is never allocated: libpng reads each of those into a
// buffer of the length the file claims. The limits below hold for what is left all the same.
constexpr png_byte kChunksKept[] = "gAMA\0sRGB\0";
constexpr png_alloc_size_t kMaxPngChunkBytes = 256 * 1024;
constexpr png_uint_32 kMaxPngChunks = 32;

// One decode: the bytes read, the memory it holds against its budget, and why it failed.
struct PngSession {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
    std::size_t budget;
    std::size_t held;      // bytes libpng and the pixels hold now
    std::size_t refused;   // the largest allocation refused for the budget, 0 when none
    char message[160];
};

// Every block libpng takes carries its size in front, so it is given back to the budget.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

png_voidp allocate(png_structp png, png_alloc_size_t size) {
    auto* s = static_cast<PngSession*>(png_get_mem_ptr(png));
    if (size > s->budget - s->held) {
        if (size > s->refused) s->refused = size;
        return nullptr;  // libpng skips what it may do without, and refuses the picture otherwise
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    s->held += size;
    return block + kBlockHeader;
}

void release(png_structp png, png_voidp p) {
    if (!p) return;
    auto* s = static_cast<PngSession*>(png_get_mem_ptr(png));
    unsigned char* block = static_cast<unsigned char*>(p) - kBlockHeader;
    png_alloc_size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    s->held -= size;
    std::free(block);
}

// libpng reports a fatal error here and must not come back: the jump goes to decodePngInto.
[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* s = static_cast<PngSession*>(png_get_error_ptr(png));
    std::snprintf(s->message, sizeof s->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}  // damaged ancillary data is not written to stderr

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* s = static_cast<PngSession*>(png_get_io_ptr(png));
    if (length > s->size - s->at) png_error(png, "read beyond end of data");
    std::memcpy(out, s->data + s->at, length);
    s->at += length;
}

// Whatever the file holds, 8-bit RGBA in the sRGB gamma, straight alpha.
void askForRgba8(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    png_set_expand(png);  // palettes, gray under 8 bits and tRNS to full channels
    png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_GAMMA_sRGB);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

enum class PngOutcome { Decoded, TooLarge, OverBudget, Damaged };

// C-style on purpose: libpng leaves by a jump, which must skip nothing with a destructor, so the
// pixels and the row list are made by the caller and only sized here, before the pixels are read.
PngOutcome decodePngInto(PngSession& s, int maxSide, std::vector<std::uint8_t>& pixels, std::vector<png_bytep>& rows,
                   png_uint_32& width, png_uint_32& height) {
    png_structp png =
        png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &s, onPngError, onPngWarning, &s, allocate, release);
    if (!png) return PngOutcome::OverBudget;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngOutcome::OverBudget;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngOutcome::Damaged;
    }
    png_set_read_fn(png, &s, readFromMemory);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);  // all but IHDR PLTE tRNS IDAT IEND
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kChunksKept, 2);
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    png_set_chunk_cache_max(png, kMaxPngChunks);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const bool tooLarge = width == 0 || height == 0 || width > static_cast<png_uint_32>(maxSide) ||
                          height > static_cast<png_uint_32>(maxSide);
    const std::size_t neededBytes = std::size_t{width} * height * 4 + std::size_t{height} * sizeof(png_bytep);
    if (tooLarge || neededBytes > s.budget - s.held) {
        if (!tooLarge) s.refused = neededBytes;
        png_destroy_read_struct(&png, &info, nullptr);
        return tooLarge ? PngOutcome::TooLarge : PngOutcome::OverBudget;
    }
    askForRgba8(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_error(png, "unexpected row layout");
    s.held += neededBytes;
    pixels.resize(std::size_t{width} * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + std::size_t{y} * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    s.held -= neededBytes;
    return PngOutcome::Decoded;
}

}  // namespace

bool isPng(std::span<const std::uint8_t> bytes) { return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0; }

std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, std::string& error, DecodeLimits limits) {
    PngSession s{bytes.data(), bytes.size(), 0, limits.maxBytes, 0, 0, {}};
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0, height = 0;
    switch (decodePngInto(s, limits.maxSide, pixels, rows, width, height)) {
        case PngOutcome::Decoded: {
            DecodedImage out;
            out.width = static_cast<int>(width);
            out.height = static_cast<int>(height);
            out.rgba = std::move(pixels);
            return out;
        }
        case PngOutcome::TooLarge:
            error = concat("PNG of ", width, " x ", height, " is over the limit of ", limits.maxSide, " a side");
            return std::nullopt;
        case PngOutcome::OverBudget:
            error = overBudgetError("PNG", width, height, s.refused, limits.maxBytes);
            return std::nullopt;
        case PngOutcome::Damaged: break;
    }
    // An allocation the budget refused is the reason, whatever libpng said of it.
    error = s.refused > 0 && std::strstr(s.message, "memory") ? overBudgetError("PNG", width, height, s.refused,
                                                                                limits.maxBytes)
                                                              : concat("damaged PNG: ", s.message);
    return std::nullopt;
}

}  // namespace engine
