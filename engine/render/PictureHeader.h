#pragma once
#include <cstddef>

namespace engine {

// The size a PNG or JPEG states in its header, read without decoding, so a
// picture can be refused before its decoder reserves memory for it: a 2 KB
// file may claim 65536 x 65536 pixels, which is 16 GiB once decoded.
class PictureHeader {
public:
    // Pictures wider or taller than this are refused.
    static constexpr int kMaxSide = 8192;

    // False when the bytes are neither a PNG (IHDR first) nor a JPEG with a
    // frame header; width and height are then left as they were.
    static bool readSize(const unsigned char* bytes, size_t size, int& width, int& height);

private:
    static bool readPngSize(const unsigned char* bytes, size_t size, int& width, int& height);
    static bool readJpegSize(const unsigned char* bytes, size_t size, int& width, int& height);
};

} // namespace engine
