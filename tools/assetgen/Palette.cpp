/*
 * Looks up bubble colours and their names in two tables kept in the same order, so one index gives
 * a matching pair.
 */
#include "tools/assetgen/Palette.h"
#include <array>
#include <cstddef>

namespace assetgen {

namespace {
constexpr std::array<unsigned, Palette::kColourCount> kBubbleColours = {
    0xF0323C, // red
    0xFFC81E, // yellow
    0x2C8DFF, // blue
    0x3CCB46, // green
    0xA548E6, // purple
    0xFF8416, // orange
};
constexpr std::array<const char*, Palette::kColourCount> kNames = {
    "red", "yellow", "blue", "green", "purple", "orange"};
} // namespace

// The index wraps round the table, so 7 gives yellow just as 1 does.
Rgb Palette::bubble(int i) { return Rgb::hex(kBubbleColours[static_cast<size_t>(i) % kBubbleColours.size()]); }

const char* Palette::colourName(int i) { return kNames[static_cast<size_t>(i) % kNames.size()]; }

} // namespace assetgen
