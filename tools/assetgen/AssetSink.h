#pragma once
#include "tools/assetgen/Armature.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ShapeFile.h"
#include <string>
#include <vector>

namespace assetgen {

// Where generated files go: paths are relative to the resource root. Keeps
// the list of pictures written (for the contact sheet) and whether any write
// failed.
class AssetSink {
public:
    explicit AssetSink(std::string root) : root_(std::move(root)) {}

    void picture(const std::string& path, const Canvas& canvas);
    void jpeg(const std::string& path, const Canvas& canvas, int quality);
    void text(const std::string& path, const std::string& content);
    // "tx_effect/<name>/<name>.ExportJson", refused when the armature is
    // inconsistent or names a picture that was not written.
    void armature(const Armature& armature);
    // Several armatures in one file "tx_effect/<file>/<file>.ExportJson",
    // each checked as above; names must differ.
    void armatureFile(const std::string& file, const std::vector<const Armature*>& armatures);
    void shapes(const std::string& path, const ShapeFile& shapes);

    // Whether this run wrote that picture.
    bool written(const std::string& path) const;
    std::string fullPath(const std::string& path) const { return root_ + "/" + path; }
    const std::vector<std::string>& pictures() const { return pictures_; }
    bool ok() const { return ok_; }
    void fail(const std::string& message);

private:
    bool prepareFolder(const std::string& path);

    std::string root_;
    std::vector<std::string> pictures_;
    bool ok_ = true;
};

} // namespace assetgen
