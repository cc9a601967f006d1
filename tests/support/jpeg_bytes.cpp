/*
 * Compresses a grey ramp into a complete JPEG held in memory, feeding libjpeg one row at a time
 * and returning the result as a string.
 */
#include "support/jpeg_bytes.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace testing_support {

std::string jpegBytes(int width, int height, int quality, bool progressive) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Null and zero make libjpeg allocate the buffer itself; it is ours to free once the bytes are
    // copied.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality and progression
    // then adjust them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    // Width 5 gives 0, 63, 127, 191, 255; width 1 divides by 1 and gives 0.
    for (int x = 0; x < width; ++x)
        row[static_cast<std::size_t>(x) * 3] = row[static_cast<std::size_t>(x) * 3 + 1] =
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(x * 255 / (width > 1 ? width - 1 : 1));
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

}  // namespace testing_support
