// vorod_assetgen: draws the game's generated pictures, armature files and
// physics shape files.
//
//   vorod_assetgen [--out FOLDER] [--sheet PICTURE.png]
//
// --out is the resource root to write into (default "Resources"). With
// --sheet and no --out, everything is drawn into a scratch folder and only
// the contact sheet is kept.
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/ContactSheet.h"
#include <cairo.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string out;
    std::string sheet;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--sheet") == 0 && hasValue) {
            sheet = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--out FOLDER] [--sheet PICTURE.png]\n", argv[0]);
            return 2;
        }
    }
    bool scratch = false;
    if (out.empty()) {
        if (sheet.empty()) {
            out = "Resources";
        } else {
            out = (std::filesystem::temp_directory_path() / "vorod_assetgen_sheet").string();
            scratch = true;
        }
    }
    assetgen::AssetSink sink(out);
    assetgen::AssetGenerator::generateAll(sink);
    bool ok = sink.ok();
    if (!sheet.empty()) {
        if (!assetgen::ContactSheet::write(out, sink.pictures(), sheet)) {
            std::fprintf(stderr, "assetgen: cannot write the sheet %s\n", sheet.c_str());
            ok = false;
        }
    }
    // Cairo keeps freed patterns and font data for reuse; hand them back so
    // leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    if (scratch) {
        std::error_code ignored;
        std::filesystem::remove_all(out, ignored);
        std::printf("assetgen: %zu pictures on %s%s\n", sink.pictures().size(), sheet.c_str(), ok ? "" : " (with errors)");
    } else {
        std::printf("assetgen: %zu pictures into %s%s\n", sink.pictures().size(), out.c_str(), ok ? "" : " (with errors)");
    }
    return ok ? 0 : 1;
}
