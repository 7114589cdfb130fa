#include "engine/render/PictureHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

uint32_t bigEndian32(const unsigned char* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}
unsigned bigEndian16(const unsigned char* at) { return (unsigned{at[0]} << 8) | unsigned{at[1]}; }

// Sides beyond the int range are reported as the largest int, which every
// limit refuses.
int side(uint32_t value) { return value > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(value); }

} // namespace

bool PictureHeader::readSize(const unsigned char* bytes, size_t size, int& width, int& height) {
    if (!bytes) return false;
    return readPngSize(bytes, size, width, height) || readJpegSize(bytes, size, width, height);
}

bool PictureHeader::readPngSize(const unsigned char* bytes, size_t size, int& width, int& height) {
    // Signature, then the IHDR chunk: length, type, width, height.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    width = side(bigEndian32(bytes + 16));
    height = side(bigEndian32(bytes + 20));
    return true;
}

bool PictureHeader::readJpegSize(const unsigned char* bytes, size_t size, int& width, int& height) {
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return false;
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) { // fill byte before a marker
            ++at;
            continue;
        }
        // Markers without a length: restart markers, TEM; SOS/EOI end the headers.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;
        const unsigned length = bigEndian16(bytes + at + 2);
        if (length < 2) return false;
        // Frame headers SOF0..SOF15, apart from DHT (C4), JPG (C8) and DAC (CC).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > size) return false;
            height = static_cast<int>(bigEndian16(bytes + at + 5));
            width = static_cast<int>(bigEndian16(bytes + at + 7));
            return true;
        }
        at += 2 + length;
    }
    return false;
}

} // namespace engine
