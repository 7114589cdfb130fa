/*
 * Writes generated pictures and text files to disk, making their folders on the way, and checks
 * armatures and shapes before writing them. Failures are printed to stderr and clear a shared flag
 * that nothing here sets again, so one failure marks the whole run while later files are still
 * tried. Pictures written with success are remembered by path, and armatures are checked against
 * that list.
 */
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/JpegWriter.h"
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace assetgen {

void AssetSink::fail(const std::string& message) {
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    ok_ = false;
}

// Makes the folders above the file, not the file itself; folders that already exist are no error.
// The error_code form reports a failure through fail() instead of throwing.
bool AssetSink::prepareFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(fullPath(path)).parent_path(), error);
    if (error) fail("cannot create the folder of " + path + ": " + error.message());
    return !error;
}

void AssetSink::picture(const std::string& path, const Canvas& canvas) {
    if (!prepareFolder(path)) return;
    if (!canvas.writePng(fullPath(path))) {
        fail("cannot write " + path);
        return;
    }
    // Recorded only after the write succeeded, so an armature showing a picture that failed is
    // reported as well.
    pictures_.push_back(path);
}

void AssetSink::jpeg(const std::string& path, const Canvas& canvas, int quality) {
    if (!prepareFolder(path)) return;
    if (!JpegWriter::write(canvas, fullPath(path), quality)) {
        fail("cannot write " + path);
        return;
    }
    pictures_.push_back(path);
}

void AssetSink::text(const std::string& path, const std::string& content) {
    if (!prepareFolder(path)) return;
    std::ofstream out(fullPath(path), std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) fail("cannot write " + path);
}

void AssetSink::armature(const Armature& armature) { armatureFile(armature.name(), {&armature}); }

void AssetSink::armatureFile(const std::string& file, const std::vector<const Armature*>& armatures) {
    // The name serves as both folder and file: "star" gives "tx_effect/star/star.ExportJson".
    const std::string path = "tx_effect/" + file + "/" + file + ".ExportJson";
    std::set<std::string> names;
    for (const Armature* armature : armatures) {
        if (!names.insert(armature->name()).second) {
            fail(path + ": armature " + armature->name() + " twice");
            return;
        }
        const std::string fault = armature->fault();
        if (!fault.empty()) {
            fail(path + ": " + (armatures.size() > 1 ? armature->name() + ": " : std::string()) + fault);
            return;
        }
        for (const Bone& bone : armature->bones()) {
            for (const BoneDisplay& display : bone.displays) {
                // Unlike the faults above, a missing picture does not stop the work: each one is
                // reported and the file is still written.
                if (!display.path.empty() && !written(display.path)) fail(path + ": picture " + display.path + " was not written");
            }
        }
    }
    text(path, Armature::fileJson(armatures));
}

void AssetSink::shapes(const std::string& path, const ShapeFile& shapes) {
    const std::string fault = shapes.fault();
    if (!fault.empty()) {
        fail(path + ": " + fault);
        return;
    }
    text(path, shapes.toPlist());
}

// Compares the path exactly as it was given to picture() or jpeg(), so another spelling of the
// same file does not match.
bool AssetSink::written(const std::string& path) const {
    return std::find(pictures_.begin(), pictures_.end(), path) != pictures_.end();
}

} // namespace assetgen
