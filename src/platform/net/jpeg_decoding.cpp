#include "platform/net/jpeg_decoding.h"

// jpeglib.h needs FILE and size_t declared first.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include "platform/core/log.h"

namespace engine {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to decodeInto. Nothing between the setjmp and the jump has a destructor to skip.
struct JpegErrors {
    jpeg_error_mgr base;
    jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

void onFatal(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->back, 1);
}

void onMessage(j_common_ptr) {}  // warnings on damaged data are not written to stderr

struct ScanLimit {
    jpeg_progress_mgr base;
};

void onProgress(j_common_ptr info) {
    auto* d = reinterpret_cast<j_decompress_ptr>(info);
    if (d->input_scan_number > kMaxJpegScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(errors->back, 1);
    }
}

enum class Outcome { Decoded, TooLarge, OverBudget, Damaged };

std::size_t pixelBytes(unsigned width, unsigned height) { return std::size_t{width} * height * 4; }

// C-style on purpose (see JpegErrors). Without `pixels` it stops after the header (the size in
// width and height); with them it decodes into those width x height x 4 bytes, its own buffers
// (a progressive picture's coefficients above all) held to what the budget leaves beside them.
Outcome decodeInto(const std::uint8_t* data, std::size_t size, DecodeLimits limits, std::uint8_t* pixels,
                   JpegErrors& errors, unsigned& width, unsigned& height) {
    const int maxSide = limits.maxSide;
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onFatal;
    errors.base.output_message = onMessage;
    errors.message[0] = '\0';
    ScanLimit limit{};
    limit.base.progress_monitor = onProgress;
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        // Without a backing store, buffers beyond the budget end the decode with this error.
        return errors.base.msg_code == JERR_NO_BACKING_STORE ? Outcome::OverBudget : Outcome::Damaged;
    }
    jpeg_create_decompress(&info);
    if (pixels) info.mem->max_memory_to_use = static_cast<long>(limits.maxBytes - pixelBytes(width, height));
    info.progress = &limit.base;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!pixels) {
        width = info.image_width;
        height = info.image_height;
        const bool tooLarge = width == 0 || height == 0 || width > static_cast<unsigned>(maxSide) ||
                              height > static_cast<unsigned>(maxSide);
        jpeg_destroy_decompress(&info);
        if (tooLarge) return Outcome::TooLarge;
        return pixelBytes(width, height) >= limits.maxBytes ? Outcome::OverBudget : Outcome::Decoded;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width != width || info.output_height != height || info.output_components != 4) {
        std::snprintf(errors.message, sizeof errors.message, "the picture changed size while decoding");
        jpeg_destroy_decompress(&info);
        return Outcome::Damaged;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Outcome::Decoded;
}

}  // namespace

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t> bytes, std::string& error, DecodeLimits limits) {
    JpegErrors errors{};
    unsigned w = 0, h = 0;
    Outcome outcome = decodeInto(bytes.data(), bytes.size(), limits, nullptr, errors, w, h);
    DecodedImage out;
    if (outcome == Outcome::Decoded) {
        // Allocated here, from the checked header, so nothing of C++ runs inside the decode.
        out.width = static_cast<int>(w);
        out.height = static_cast<int>(h);
        out.rgba.resize(static_cast<std::size_t>(w) * h * 4);
        outcome = decodeInto(bytes.data(), bytes.size(), limits, out.rgba.data(), errors, w, h);
    }
    switch (outcome) {
    case Outcome::Decoded:
        return out;
    case Outcome::TooLarge:
        error = concat("JPEG of ", w, " x ", h, " is over the limit of ", limits.maxSide, " a side");
        return std::nullopt;
    case Outcome::OverBudget:
        error = overBudgetError("JPEG", w, h, pixelBytes(w, h), limits.maxBytes);
        return std::nullopt;
    case Outcome::Damaged:
        break;
    }
    error = concat("damaged JPEG: ", errors.message);
    return std::nullopt;
}

}  // namespace engine
